#pragma once

#include "ClassIds.h"
#include "JXTextBase.h"
#include "ProgramObject.h"

#include <cstdint>
#include <memory>

class FontObject;
class Page;
class TextNoteCopier;

// A text note of a page: a rectangle in layout units with word-wrapped text
// in a font of its own. It has no twin in the model library.
class JXTextUI : public ProgramObject {
public:
  // Takes the font.
  JXTextUI(Page* owner, int32_t left, int32_t right, int32_t top, int32_t bottom, FontObject* font);
  // An empty note that the program file reader fills.
  JXTextUI();
  ~JXTextUI() override;

  classType ClassId() const override { return kClassTextNote; }
  Page* GetPage() const override;

  void GetRect(int32_t& left, int32_t& right, int32_t& top, int32_t& bottom) const;
  RECT GetRect() const;
  // Marks the program modified.
  void SetRect(int32_t left, int32_t right, int32_t top, int32_t bottom);
  const char* GetText() const { return m_text.GetText().c_str(); }
  // Marks the program modified.
  void SetText(const char* text);
  FontObject* GetFont() const { return m_font.get(); }
  // Takes the font; the text part draws and edits with it.
  void SetFont(FontObject* font);
  JXTextBase& TextPart() { return m_text; }

  // A copy with the same text and rectangle moved by (dx, dy), a font of its
  // own and no page yet; null when there is no memory for it.
  JXTextUI* Copy(int32_t dx, int32_t dy) const;

private:
  // The text part, with an open editor, goes before its font.
  std::unique_ptr<FontObject> m_font;
  JXTextBase m_text;
};

// The clipboard's copier of text notes.
TextNoteCopier& TextNoteClipboardCopier();
