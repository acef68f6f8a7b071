/*
 * Wraps the Windows edit control and moves its text to and from a transfer buffer. The text limit
 * counts the terminating zero: it is the size of the edit's field in that buffer and, less one,
 * the limit given to the control. Before the window exists, text is read from the stored title;
 * afterwards the control itself answers.
 */
#include <owl/edit.h>

#include <cstring>
#include <vector>

namespace owl {

TEdit::TEdit(TWindow* parent, int id, const char* text, int x, int y, int w, int h, unsigned textLimit, bool multiline,
             TModule* module)
    : TControl(parent, id, text, x, y, w, h, module), m_textLimit(textLimit) {
  Attr.Style |= ES_LEFT | ES_AUTOHSCROLL | WS_BORDER;
  if (multiline)
    Attr.Style |= ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | WS_HSCROLL;
  EnableTransfer();
}

TEdit::TEdit(TWindow* parent, int resourceId, unsigned textLimit, TModule* module)
    : TControl(parent, resourceId, module), m_textLimit(textLimit) {
  EnableTransfer();
}

void TEdit::SetupWindow() {
  TControl::SetupWindow();
  // A limit of 21 lets the user type 20 characters.
  if (m_textLimit > 0)
    SendMessage(EM_LIMITTEXT, m_textLimit - 1);
}

int TEdit::GetText(char* text, int maxChars) const {
  if (text == nullptr || maxChars <= 0)
    return 0;
  text[0] = '\0';
  if (HWindow == nullptr) {
    std::strncpy(text, m_title.c_str(), maxChars - 1);
    // strncpy writes no terminating zero when the title fills the buffer.
    text[maxChars - 1] = '\0';
    return static_cast<int>(std::strlen(text));
  }
  return ::GetWindowTextA(HWindow, text, maxChars);
}

void TEdit::SetText(const char* text) { SetCaption(text); }

int TEdit::GetTextLen() const {
  return HWindow != nullptr ? ::GetWindowTextLengthA(HWindow) : static_cast<int>(m_title.size());
}

void TEdit::SetTextLimit(unsigned textLimit) {
  m_textLimit = textLimit;
  if (HWindow != nullptr && textLimit > 0)
    ::SendMessageA(HWindow, EM_LIMITTEXT, textLimit - 1, 0);
}

// The field size is returned even for a null buffer or a size query, so the offsets of later
// fields stay right.
unsigned TEdit::Transfer(void* buffer, TTransferDirection direction) {
  if (m_textLimit == 0)
    return 0;
  char* text = static_cast<char*>(buffer);
  if (direction == tdGetData && text != nullptr) {
    GetText(text, static_cast<int>(m_textLimit));
  } else if (direction == tdSetData && text != nullptr) {
    // The buffer may hold no terminating zero within the limit.
    std::vector<char> copy(text, text + m_textLimit);
    // With a limit of 5, HELLO in the buffer is set as HELL.
    copy.back() = '\0';
    SetText(copy.data());
  }
  return m_textLimit;
}

} // namespace owl
