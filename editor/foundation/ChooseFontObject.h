#pragma once

class FontObject;
namespace owl {
class TWindow;
}

// The common font dialog over the owner's window, seeded with the font
// (screen fonts only). A new FontObject of the same name with the face,
// height, weight and italic chosen, or null when the user cancels; the caller
// adds it to the fonts with replace.
FontObject* ChooseFontObject(FontObject* pFont, owl::TWindow* pOwner);
