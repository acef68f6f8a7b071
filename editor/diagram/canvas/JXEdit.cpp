/*
 * Wraps one EDIT control behind its window handle. Until Create has succeeded the handle is null,
 * and the other calls do nothing or answer zero, an empty string or an empty rectangle.
 */
#include "JXEdit.h"

#include <vector>

JXEdit::~JXEdit() {
  // Windows destroys child windows with their parent, so the control may be gone before its
  // wrapper.
  if (m_hWnd && IsWindow(m_hWnd))
    DestroyWindow(m_hWnd);
}

bool JXEdit::Create(DWORD style, const RECT& rect, HWND parent) {
  // A second call keeps the first control and ignores the new style, rectangle and parent.
  if (!m_hWnd) {
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE));
    m_hWnd = CreateWindowExA(WS_EX_LEFT, "EDIT", "", style, rect.left, rect.top, rect.right - rect.left,
                             rect.bottom - rect.top, parent, nullptr, instance, nullptr);
  }
  return m_hWnd != nullptr;
}

void JXEdit::SetText(const char* text) {
  if (m_hWnd)
    SetWindowTextA(m_hWnd, text ? text : "");
}

int JXEdit::GetText(char* buffer, int count) const {
  if (!buffer || count <= 0)
    return 0;
  // The caller gets a terminated string even when there is no control.
  buffer[0] = '\0';
  return m_hWnd ? GetWindowTextA(m_hWnd, buffer, count) : 0;
}

std::string JXEdit::GetText() const {
  const int length = GetTextLength();
  // The extra character is for the terminating zero. The length Windows reports may exceed the
  // text, so the string takes the count really read.
  std::vector<char> buffer(static_cast<size_t>(length) + 1, '\0');
  const int read = GetText(buffer.data(), length + 1);
  return std::string(buffer.data(), static_cast<size_t>(read));
}

int JXEdit::GetTextLength() const { return m_hWnd ? GetWindowTextLengthA(m_hWnd) : 0; }

void JXEdit::LimitText(int count) {
  if (m_hWnd)
    SendMessageA(m_hWnd, EM_LIMITTEXT, static_cast<WPARAM>(count), 0);
}

void JXEdit::SetFont(HFONT font, bool redraw) {
  if (m_hWnd)
    SendMessageA(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), MAKELPARAM(redraw ? TRUE : FALSE, 0));
}

void JXEdit::SetFocus() {
  if (m_hWnd)
    ::SetFocus(m_hWnd);
}

RECT JXEdit::GetRectInParent() const {
  RECT rect{};
  if (!m_hWnd)
    return rect;
  GetWindowRect(m_hWnd, &rect);
  // GetWindowRect answers screen coordinates, and the null source window below stands for the
  // screen.
  POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
  MapWindowPoints(nullptr, GetParent(m_hWnd), corners, 2);
  return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}
