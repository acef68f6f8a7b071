#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

class JXEdit;

// A text note's text, its rectangle in layout units and, while the note is
// edited in place, its editor: an EDIT control over the note.
class JXTextBase {
public:
  // The longest text a note keeps.
  static constexpr int kMaxText = 2048;

  JXTextBase(int32_t left, int32_t right, int32_t top, int32_t bottom, const char* text, HFONT font);
  ~JXTextBase();
  JXTextBase(const JXTextBase&) = delete;
  JXTextBase& operator=(const JXTextBase&) = delete;

  void GetRect(int32_t& left, int32_t& right, int32_t& top, int32_t& bottom) const;
  void SetRect(int32_t left, int32_t right, int32_t top, int32_t bottom);
  const std::string& GetText() const { return m_text; }
  void SetText(const char* text);
  HFONT GetFontHandle() const { return m_font; }
  void SetFontHandle(HFONT font) { m_font = font; }

  // Opens the editor over a device rectangle of the parent (or over the
  // stored rectangle when useOwnRect), its font scaled by the zoom.
  bool BeginEdit(HWND parent, bool useOwnRect, int left, int top, int right, int bottom, int zoom);
  // Takes the editor's text and closes it; the rectangle is the editor's
  // client part in the parent's device pixels. False without an editor.
  bool EndEdit(RECT& deviceRect);
  // The point, in the parent's client coordinates, lies on the editor.
  bool HitTest(int x, int y) const;
  HWND GetEditorWindow() const;

private:
  std::string m_text;
  int32_t m_left;
  int32_t m_right;
  int32_t m_top;
  int32_t m_bottom;
  HFONT m_font;
  std::unique_ptr<JXEdit> m_editor;
  HFONT m_editorFont = nullptr; // the zoomed font, as long as the editor lives
};
