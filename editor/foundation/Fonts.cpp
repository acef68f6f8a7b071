/*
 * Builds a table of named fonts from a descriptor list and keeps the pointer to the program's
 * table. The constructor hands each new font to AddMadeEntry together with whether it got a
 * handle. SetProgramFonts only stores its pointer, so replacing a table does not delete the old
 * one.
 */
#include "Fonts.h"

#include "GdiScopes.h"
#include "NamedResources.h"
#include "foundation_ids.h"

#include <new>

namespace {

constexpr int kUpperBound = 5;
constexpr int kGrowth = 5;

Fonts* g_programFonts = nullptr;

} // namespace

const FontDescriptor kFontDescriptors[] = {
    {"icon_label", "arial", -11, 400}, {"powerblock_label", "arial", -11, 400},
    {"status_line", "Helv", -10, 700}, {"default_textnotes", "arial", -15, 400},
    {nullptr, nullptr, 0, 0},
};

Fonts::Fonts(const FontDescriptor* descriptors) : Array(kUpperBound, 0, kGrowth) {
  // One screen DC measures the whole table rather than one per font.
  ScreenDC screen;
  for (const FontDescriptor* d = descriptors; d && d->face; ++d) {
    auto* font = new (std::nothrow) FontObject(d->name, d->face, d->height, d->weight, 0, screen);
    AddMadeEntry(*this, font, font && font->GetFont(), IDS_CANNOT_CREATE_FONT, d->name);
  }
}

void Fonts::Add(FontObject* pFont, int replace) {
  // Without the find test, adding a font the table already holds with replace 1 would delete that
  // very object and then add it.
  if (!pFont || find(*pFont) >= 0)
    return;
  if (replace == 1)
    if (FontObject* old = FindFont(this, pFont->GetName()))
      detach(*old, Delete);
  add(*pFont);
}

FontObject* FindFont(const Fonts* table, const char* name) { return FindByName<FontObject>(table, name); }

void SetProgramFonts(Fonts* fonts) { g_programFonts = fonts; }

Fonts* GetProgramFonts() { return g_programFonts; }
