/*
 * Offers zoom percentages in a combo box and puts the entry back into the caller's variable.
 * TransferData fills the list and both fields from m_zoom and later parses the text. The parsing
 * makes no check of its own and relies on CanClose having accepted the entry through IsValidZoom.
 * Since m_zoom is a reference, the variable must outlive the dialog.
 */
#include "TScaleDialog.h"

#include <MessageBoxes.h>
#include <zoom_about_ids.h>

#include <cctype>
#include <cstdlib>
#include <string>

namespace {

constexpr int kEntryLength = 4;
constexpr int kCurrentLength = 9;
constexpr int kFirstListed = 50;
constexpr int kListStep = 10;
const char* const kHelpTitle = "View Options";

} // namespace

DEFINE_RESPONSE_TABLE1(TScaleDialog, TBaseDialog)
EV_CBN_SELCHANGE(TScaleDialog::kNewZoom, EvNewZoomSelChange), END_RESPONSE_TABLE;

TScaleDialog::TScaleDialog(TWindow* parent, int32_t& zoom) : TBaseDialog(parent, "SCALE"), m_zoom(zoom) {
  FindHelpID(kHelpTitle);
}

bool IsValidZoom(const char* text) {
  // Demanding a leading digit rejects an empty text, a sign and leading blanks, which atoi would
  // let through.
  if (text == nullptr || !std::isdigit(static_cast<unsigned char>(text[0])))
    return false;
  const std::size_t length = std::char_traits<char>::length(text);
  if (length > kEntryLength)
    return false;
  std::size_t digits = 0;
  while (digits < length && std::isdigit(static_cast<unsigned char>(text[digits])))
    ++digits;
  // Either the digits fill the text or a single "%" is left over: "80%" has 2 digits and length 3,
  // while "8%0" stops after 1 digit and fails.
  if (digits != length && !(digits + 1 == length && text[digits] == '%'))
    return false;
  // atoi stops at the "%", so "80%" gives 80.
  const int value = std::atoi(text);
  return value >= TScaleDialog::kMinZoom && value <= TScaleDialog::kMaxZoom;
}

std::string TScaleDialog::NewZoomText() const {
  HWND combo = GetDlgItem(kNewZoom);
  // The extra character is for the terminator that GetWindowTextA writes; the second resize drops
  // it again.
  std::string text(static_cast<std::size_t>(::GetWindowTextLengthA(combo)) + 1, '\0');
  text.resize(static_cast<std::size_t>(::GetWindowTextA(combo, &text[0], static_cast<int>(text.size()))));
  return text;
}

// Over the page it zooms, not in the screen's corner over the palette.
void TScaleDialog::SetupWindow() {
  TBaseDialog::SetupWindow();
  CenterWindow(HWindow);
}

unsigned TScaleDialog::TransferData(TTransferDirection direction) {
  if (direction == tdSetData) {
    HWND combo = GetDlgItem(kNewZoom);
    ::SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    // Lists 50, 60 and so on up to 100; zooms from 35 to 49 are valid but have to be typed.
    for (int zoom = kFirstListed; zoom <= kMaxZoom; zoom += kListStep)
      ::SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_string(zoom).c_str()));
    const std::string current = std::to_string(m_zoom).substr(0, kCurrentLength);
    ::SetDlgItemTextA(HWindow, kCurrentZoom, current.c_str());
    ::SetWindowTextA(combo, current.c_str());
  } else if (direction == tdGetData) {
    m_zoom = std::atoi(NewZoomText().substr(0, kEntryLength).c_str());
  }
  return 0;
}

bool TScaleDialog::CanClose() {
  if (IsValidZoom(NewZoomText().c_str()))
    return true;
  MessageBoxByIdFor(HWindow, IDS_INVALID_ZOOM_ENTRY, MB_OK);
  return false;
}

// The edit field shows a chosen item at once.
void TScaleDialog::EvNewZoomSelChange() {
  HWND combo = GetDlgItem(kNewZoom);
  ::SendMessageA(combo, CB_SETCURSEL, ::SendMessageA(combo, CB_GETCURSEL, 0, 0), 0);
}
