/*
 * Passes a block's name between the caller's buffer and an edit field, and tidies what was typed
 * on the way back. The dialog keeps just the pointer and size, so the buffer must outlive it;
 * TransferData first fills the field from the buffer and later overwrites it with the normalized
 * text.
 */
#include "TNamePBDialog.h"

#include "FrameStrings.h"

#include <blockdialogs_ids.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

namespace {

// The cast is needed because isspace is undefined for a negative char, such as an accented letter.
bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

} // namespace

std::string NormalizeBlockName(const std::string& typed) {
  std::size_t first = 0;
  std::size_t last = typed.size();
  // Text made of blanks alone ends with first equal to last and gives an empty name.
  while (first < last && IsBlank(typed[first]))
    ++first;
  while (last > first && IsBlank(typed[last - 1]))
    --last;
  std::string name = typed.substr(first, last - first);
  std::replace(name.begin(), name.end(), ' ', '_');
  return name;
}

TNamePBDialog::TNamePBDialog(TWindow* parent, char* name, int nameSize, const char* caption, bool renameMode)
    : TBaseDialog(parent, "NAMEPB"), m_name(name), m_nameSize(nameSize), m_caption(caption ? caption : "") {
  FindHelpID(FrameString(renameMode ? IDS_NAMEPB_HELP_RENAME : IDS_NAMEPB_HELP_ADD).c_str());
}

void TNamePBDialog::SetupWindow() {
  TBaseDialog::SetupWindow();
  if (!m_caption.empty())
    SetCaption(m_caption.c_str());
  SendDlgItemMessage(IDC_NAMEPB_NAME, EM_LIMITTEXT, kMaxName, 0);
  CenterWindow(HWindow);
}

unsigned TNamePBDialog::TransferData(TTransferDirection direction) {
  if (!m_name || m_nameSize <= 0)
    return 0;
  if (direction == tdSetData) {
    SetDlgItemText(IDC_NAMEPB_NAME, m_name);
    return 1;
  }
  if (direction == tdGetData) {
    std::vector<char> typed(kMaxName + 1, '\0');
    GetDlgItemText(IDC_NAMEPB_NAME, typed.data(), kMaxName + 1);
    const std::string name = NormalizeBlockName(typed.data());
    // Keeps one place for the terminator: with a buffer of 11, a longer name is cut to 10
    // characters.
    const std::size_t length = std::min<std::size_t>(name.size(), static_cast<std::size_t>(m_nameSize) - 1);
    std::memcpy(m_name, name.data(), length);
    m_name[length] = '\0';
    return 1;
  }
  return 0;
}
