#pragma once

#include "FontObject.h"

#include <classlib/Array.h>

#include <cstdint>

struct FontDescriptor {
  const char* name;
  const char* face; // null ends a descriptor list
  int16_t height;
  int16_t weight;
};

// The editor's fonts by name: "icon_label", "powerblock_label", "status_line"
// and "default_textnotes".
extern const FontDescriptor kFontDescriptors[];

// The table of named fonts; it owns them.
class Fonts : public Array {
public:
  explicit Fonts(const FontDescriptor* descriptors);

  // With replace 1 the font of that name goes first.
  void Add(FontObject* pFont, int replace);
};

FontObject* FindFont(const Fonts* table, const char* name);

// The application object makes the program's table at start and deletes it
// at exit; the drawing code finds it here.
void SetProgramFonts(Fonts* fonts);
Fonts* GetProgramFonts();
