#include "TAboutDialog.h"

#include "TBaseDialog.h"

#include <MessageBoxes.h>
#include <ProgramFolders.h>
#include <vok/VokApi.h>
#include <zoom_about_ids.h>

#include <algorithm>
#include <cstdio>

namespace {

const char* const kVersionValue = "Cadenzo Version";
constexpr std::size_t kVersionSize = 32;
// A value longer than that is no build text.
constexpr DWORD kLongestValue = 1024;

// The build text the installation recorded; false when there is none.
bool ReadBuildText(const std::string& keyPath, std::string& build) {
  HKEY key = nullptr;
  // Reading needs no more right than that; asking for all would fail for
  // a person without administrator rights.
  if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
    return false;
  DWORD type = 0;
  DWORD size = 0;
  LONG result = ::RegQueryValueExA(key, kVersionValue, nullptr, &type, nullptr, &size);
  std::string text;
  if (result == ERROR_SUCCESS && type == REG_SZ && size <= kLongestValue) {
    text.assign(size, '\0');
    result = ::RegQueryValueExA(key, kVersionValue, nullptr, &type, reinterpret_cast<BYTE*>(&text[0]), &size);
  }
  ::RegCloseKey(key);
  if (result != ERROR_SUCCESS || type != REG_SZ || size > kLongestValue)
    return false;
  text.resize(std::min<std::size_t>(size, text.size()));
  build = text.c_str(); // the stored terminator, if any, ends it
  if (build.size() > kVersionSize)
    build.resize(kVersionSize);
  return true;
}

} // namespace

TAboutDialog::TAboutDialog(TWindow* parent, const char* installationKey)
    : TDialog(parent, "ABOUT"), m_installationKey(installationKey ? installationKey : kProductRegistryKey) {}

void TAboutDialog::SetupWindow() {
  TDialog::SetupWindow();
  std::string build;
  if (!ReadBuildText(m_installationKey, build))
    return;
  std::string format, server;
  LoadEditorString(IDS_ABOUT_PRODUCT_LINE, format);
  LoadEditorString(IDS_ABOUT_SERVER_PRODUCT, server);
  char line[kProductLineSize] = "";
  std::snprintf(line, sizeof line, format.c_str(), vokGetProductName(), server.c_str(), build.c_str());
  ::SetDlgItemTextA(HWindow, kProductLine, line);
}

unsigned TAboutDialog::TransferData(TTransferDirection direction) {
  if (direction == tdSetData)
    CenterWindow(HWindow);
  return TDialog::TransferData(direction);
}

int RunAboutDialog(TWindow* parent) {
  TAboutDialog(parent).Execute();
  return 0;
}
