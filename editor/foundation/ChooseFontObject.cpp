/*
 * Opens the common font dialog on the font's current settings and builds a new FontObject from the
 * answer, leaving the font passed in unchanged.
 */
#include "ChooseFontObject.h"

#include "FontObject.h"

#include <owl/window.h>
#include <commdlg.h>

#include <new>

FontObject* ChooseFontObject(FontObject* pFont, owl::TWindow* pOwner) {
  if (!pFont)
    return nullptr;
  LOGFONTA logFont{};
  if (pFont->GetFont())
    GetObjectA(pFont->GetFont(), sizeof logFont, &logFont);
  CHOOSEFONTA choice{};
  choice.lStructSize = sizeof choice;
  choice.hwndOwner = pOwner ? pOwner->HWindow : nullptr;
  choice.lpLogFont = &logFont;
  choice.Flags = CF_SCREENFONTS | CF_SCRIPTSONLY | CF_FORCEFONTEXIST | CF_INITTOLOGFONTSTRUCT;
  if (!ChooseFontA(&choice))
    return nullptr;
  // The null DC makes the constructor measure on the screen; a failed allocation of the object
  // answers null like a cancel.
  return new (std::nothrow)
      FontObject(pFont->GetName(), logFont.lfFaceName, logFont.lfHeight, logFont.lfWeight, logFont.lfItalic, nullptr);
}
