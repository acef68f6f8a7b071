#include "JXTextUI.h"

#include "Page.h"

#include <FontObject.h>

JXTextUI::JXTextUI(Page* owner, int32_t left, int32_t right, int32_t top, int32_t bottom, FontObject* font)
    : ProgramObject(owner), m_font(font), m_text(left, right, top, bottom, "", font ? font->GetFont() : nullptr) {}

JXTextUI::JXTextUI() : m_text(0, 0, 0, 0, "", nullptr) {}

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
  m_font.reset(font);
  m_text.SetFontHandle(font ? font->GetFont() : nullptr);
}
