/*
 * Makes a text note an object of a page: it owns the font, passes text and rectangle to its text
 * part, and marks changes to them as modified. The text part holds only the font's handle, so both
 * are set together. The clipboard reaches notes through one shared copier, which ends in Copy.
 */
#include "JXTextUI.h"

#include "ClipboardProgram.h"
#include "Page.h"

#include <new>

#include <FontObject.h>

JXTextUI::JXTextUI(Page* owner, int32_t left, int32_t right, int32_t top, int32_t bottom, FontObject* font)
    : ProgramObject(owner), m_font(font), m_text(left, right, top, bottom, "", font ? font->GetFont() : nullptr) {}

JXTextUI::JXTextUI() : m_text(0, 0, 0, 0, "", nullptr) {}

// Defined here, where FontObject is a complete type, as deleting the font requires.
JXTextUI::~JXTextUI() = default;

Page* JXTextUI::GetPage() const { return static_cast<Page*>(GetOwner()); }

void JXTextUI::GetRect(int32_t& left, int32_t& right, int32_t& top, int32_t& bottom) const {
  m_text.GetRect(left, right, top, bottom);
}

RECT JXTextUI::GetRect() const {
  int32_t left, right, top, bottom;
  m_text.GetRect(left, right, top, bottom);
  return RECT{left, top, right, bottom};
}

void JXTextUI::SetRect(int32_t left, int32_t right, int32_t top, int32_t bottom) {
  m_text.SetRect(left, right, top, bottom);
  SetModified();
}

void JXTextUI::SetText(const char* text) {
  m_text.SetText(text);
  SetModified();
}

void JXTextUI::SetFont(FontObject* font) {
  // Deletes the previous font, so the text part's handle to it is replaced at once.
  m_font.reset(font);
  m_text.SetFontHandle(font ? font->GetFont() : nullptr);
}

JXTextUI* JXTextUI::Copy(int32_t dx, int32_t dy) const {
  std::unique_ptr<FontObject> font;
  if (m_font) {
    // Each note deletes its own font, so the copy cannot share this one.
    font.reset(new (std::nothrow) FontObject("", m_font.get()));
    if (!font)
      return nullptr;
  }
  int32_t left, right, top, bottom;
  m_text.GetRect(left, right, top, bottom);
  auto* copy = new (std::nothrow) JXTextUI(nullptr, left + dx, right + dx, top + dy, bottom + dy, font.get());
  if (!copy)
    return nullptr;
  // The copy owns the font from here on; had its allocation failed, the local pointer would have
  // freed it.
  font.release();
  // No page yet: nothing to mark modified.
  copy->m_text.SetText(GetText());
  return copy;
}

namespace {

class NoteCopier : public TextNoteCopier {
public:
  ProgramObject* CopyNote(const ProgramObject& note, int32_t dx, int32_t dy) override {
    // The class check guards the cast below; other objects yield null.
    if (note.ClassId() != kClassTextNote)
      return nullptr;
    return static_cast<const JXTextUI&>(note).Copy(dx, dy);
  }
  POINT TopLeft(const ProgramObject& note) override {
    if (note.ClassId() != kClassTextNote)
      return POINT{0, 0};
    const RECT rect = static_cast<const JXTextUI&>(note).GetRect();
    return POINT{rect.left, rect.top};
  }
};

} // namespace

TextNoteCopier& TextNoteClipboardCopier() {
  // Created at the first call and shared by later ones; it holds no state.
  static NoteCopier copier;
  return copier;
}
