/*
 * Draws a bitmap by fetching its pixels as device-independent bits and stretching those onto the
 * target. GetDIBits runs twice on the same header: without a buffer it reports the format and
 * image size, then it fills a buffer of that size. A SelectedPalette made in between stays on dc
 * until the function returns. A missing bitmap, an image size of zero or a failed fetch ends the
 * work before anything is stretched.
 */
#include "DrawDib.h"

#include "BitmapObject.h"
#include "GdiScopes.h"

#include <vector>

namespace {

constexpr int kMaxColours = 256;
constexpr WORD kPaletteVersion = 0x300;

// Room for the header and a full colour table, as GetDIBits may fill it.
struct DibInfo {
  BITMAPINFOHEADER header;
  RGBQUAD colours[kMaxColours];
};

// A logical palette selected into a DC and realised; on scope exit the previous
// one comes back and the made one is deleted.
class SelectedPalette {
public:
  SelectedPalette(HDC dc, const DibInfo& info) : m_hDC(dc) {
    // Without a usable count m_hPalette stays null and the destructor does nothing; a count above
    // 256 would read past info.colours.
    DWORD used = info.header.biClrUsed;
    if (used == 0 || used > kMaxColours)
      return;
    // LOGPALETTE already holds one entry, so 16 colours get room for 17.
    std::vector<BYTE> storage(sizeof(LOGPALETTE) + used * sizeof(PALETTEENTRY));
    auto* description = reinterpret_cast<LOGPALETTE*>(storage.data());
    description->palVersion = kPaletteVersion;
    description->palNumEntries = static_cast<WORD>(used);
    // RGBQUAD stores blue first and PALETTEENTRY red first, so the channels are copied by name.
    for (DWORD i = 0; i < used; ++i)
      description->palPalEntry[i] = {info.colours[i].rgbRed, info.colours[i].rgbGreen, info.colours[i].rgbBlue, 0};
    m_hPalette = CreatePalette(description);
    if (m_hPalette) {
      m_hPrevious = SelectPalette(dc, m_hPalette, FALSE);
      RealizePalette(dc);
    }
  }
  ~SelectedPalette() {
    if (!m_hPalette)
      return;
    UnrealizeObject(m_hPalette);
    // The previous palette goes back first, because a palette should not be deleted while a DC has
    // it selected.
    SelectPalette(m_hDC, m_hPrevious, FALSE);
    RealizePalette(m_hDC);
    DeleteObject(m_hPalette);
  }
  SelectedPalette(const SelectedPalette&) = delete;
  SelectedPalette& operator=(const SelectedPalette&) = delete;

private:
  HDC m_hDC;
  HPALETTE m_hPalette = nullptr;
  HPALETTE m_hPrevious = nullptr;
};

} // namespace

void DrawDib(HDC dc, const BitmapObject* bitmap, const RECT* dest) {
  if (!bitmap || !dest)
    return;
  const BitmapObject::CacheEntry& loaded = bitmap->GetEntry(0);
  if (!loaded.bitmap)
    return;

  DibInfo info{};
  info.header.biSize = sizeof(BITMAPINFOHEADER);
  info.header.biWidth = loaded.width;
  info.header.biHeight = loaded.height;
  info.header.biPlanes = 1;
  ScreenDC screen;
  auto* bmi = reinterpret_cast<BITMAPINFO*>(&info);
  GetDIBits(screen, loaded.bitmap, 0, loaded.height, nullptr, bmi, DIB_RGB_COLORS);
  SelectedPalette palette(dc, info);
  if (info.header.biSizeImage == 0)
    return;
  std::vector<BYTE> bits(info.header.biSizeImage);
  if (GetDIBits(screen, loaded.bitmap, 0, loaded.height, bits.data(), bmi, DIB_RGB_COLORS) <= 0)
    return;
  StretchDIBits(dc, dest->left, dest->top, dest->right - dest->left, dest->bottom - dest->top, 0, 0, loaded.width,
                loaded.height, bits.data(), bmi, DIB_RGB_COLORS, SRCCOPY);
}
