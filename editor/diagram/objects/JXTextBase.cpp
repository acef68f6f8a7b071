/*
 * Holds a note's text and rectangle and runs its in-place editor. BeginEdit creates the control
 * with a zoomed copy of the font and fills it from the stored text; EndEdit reads the text back,
 * reports the rectangle and discards both. The note's own font is only borrowed and is not deleted
 * here.
 */
#include "JXTextBase.h"

#include <JXEdit.h>

#include <new>

JXTextBase::JXTextBase(int32_t left, int32_t right, int32_t top, int32_t bottom, const char* text, HFONT font)
    : m_text(text ? text : ""), m_left(left), m_right(right), m_top(top), m_bottom(bottom), m_font(font) {}

JXTextBase::~JXTextBase() {
  // The control goes before the font it draws with.
  m_editor.reset();
  if (m_editorFont)
    DeleteObject(m_editorFont);
}

void JXTextBase::GetRect(int32_t& left, int32_t& right, int32_t& top, int32_t& bottom) const {
  left = m_left;
  right = m_right;
  top = m_top;
  bottom = m_bottom;
}

void JXTextBase::SetRect(int32_t left, int32_t right, int32_t top, int32_t bottom) {
  m_left = left;
  m_right = right;
  m_top = top;
  m_bottom = bottom;
}

void JXTextBase::SetText(const char* text) {
  m_text = text ? text : "";
  if (m_text.size() > static_cast<size_t>(kMaxText))
    m_text.resize(kMaxText);
}

bool JXTextBase::BeginEdit(HWND parent, bool useOwnRect, int left, int top, int right, int bottom, int zoom) {
  // An editor already open stays as it is, and the new rectangle and zoom are ignored.
  if (m_editor)
    return true;
  if (useOwnRect) {
    left = m_left;
    top = m_top;
    right = m_right;
    bottom = m_bottom;
  }
  const int cx = GetSystemMetrics(SM_CXFRAME);
  const int cy = GetSystemMetrics(SM_CYFRAME);
  // Widened by the frame so that the client part covers the note; with a frame of 8, left 100
  // becomes 92, and EndEdit adds the 8 back.
  const RECT frame{left - cx, top - cy, right + cx, bottom + cy};
  std::unique_ptr<JXEdit> editor(new (std::nothrow) JXEdit);
  if (!editor || !editor->Create(WS_CHILD | WS_VISIBLE | WS_THICKFRAME | ES_MULTILINE | ES_AUTOVSCROLL, frame, parent))
    return false;
  LOGFONTA logFont{};
  if (m_font && GetObjectA(m_font, sizeof logFont, &logFont) == sizeof logFont) {
    // The sign of the height survives: -20 at zoom 150 becomes -30.
    logFont.lfHeight = logFont.lfHeight * zoom / 100;
    m_editorFont = CreateFontIndirectA(&logFont);
  }
  if (m_editorFont)
    editor->SetFont(m_editorFont, true);
  editor->LimitText(kMaxText);
  editor->SetText(m_text.c_str());
  // Stored only once creation has succeeded, so a failed start leaves no editor behind.
  m_editor = std::move(editor);
  // A click just inside the frame gives the editor the focus and a caret.
  const LPARAM at = MAKELPARAM(2 * cx, 2 * cy);
  SendMessageA(m_editor->GetHandle(), WM_LBUTTONDOWN, 0, at);
  SendMessageA(m_editor->GetHandle(), WM_LBUTTONUP, 0, at);
  return true;
}

bool JXTextBase::EndEdit(RECT& deviceRect) {
  if (!m_editor)
    return false;
  // Must come before the reset below, which destroys the control; SetText also cuts to kMaxText.
  SetText(m_editor->GetText().c_str());
  const int cx = GetSystemMetrics(SM_CXFRAME);
  const int cy = GetSystemMetrics(SM_CYFRAME);
  RECT r = m_editor->GetRectInParent();
  r.left += cx;
  r.right -= cx;
  r.top += cy;
  r.bottom -= cy;
  // Keeps the note at least four frame widths wide: with a frame of 8, a width of 20 becomes 32.
  if (r.right - r.left < 4 * cx)
    r.right = r.left + 4 * cx;
  if (r.bottom - r.top < 4 * cy)
    r.bottom = r.top + 4 * cy;
  deviceRect = r;
  m_editor.reset();
  if (m_editorFont) {
    DeleteObject(m_editorFont);
    m_editorFont = nullptr;
  }
  return true;
}

bool JXTextBase::HitTest(int x, int y) const {
  if (!m_editor)
    return false;
  // The frame counts as part of the editor; the right and bottom edges do not.
  const RECT r = m_editor->GetRectInParent();
  const POINT p{x, y};
  return PtInRect(&r, p) != FALSE;
}

HWND JXTextBase::GetEditorWindow() const { return m_editor ? m_editor->GetHandle() : nullptr; }
