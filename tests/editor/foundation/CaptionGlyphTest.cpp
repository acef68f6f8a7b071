// The caption buttons of every window draw their symbols from Wine's own
// symbol font; a prefix without it draws them as the letters "0 1 r".

#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

namespace {

constexpr int kSize = 36;

// The dark pixels of one caption button drawn into memory.
std::vector<std::vector<bool>> DrawButton(UINT state) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, kSize, kSize);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  RECT rect{0, 0, kSize, kSize};
  FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  DrawFrameControl(dc, &rect, DFC_CAPTION, state);
  std::vector<std::vector<bool>> dark(kSize, std::vector<bool>(kSize));
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      COLORREF c = GetPixel(dc, x, y);
      dark[y][x] = GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 64;
    }
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return dark;
}

// The glyph's dark pixels, without the button's own border (4 pixels).
int Mismatches(const std::vector<std::vector<bool>>& dark, bool mirrorRows) {
  int mismatches = 0;
  for (int y = 4; y < kSize - 4; ++y)
    for (int x = 4; x < kSize - 4; ++x) {
      int mx = mirrorRows ? x : kSize - 1 - x;
      int my = mirrorRows ? kSize - 1 - y : y;
      if (dark[y][x] != dark[my][mx])
        ++mismatches;
    }
  return mismatches;
}

int DarkCount(const std::vector<std::vector<bool>>& dark) {
  int count = 0;
  for (int y = 4; y < kSize - 4; ++y)
    for (int x = 4; x < kSize - 4; ++x)
      count += dark[y][x];
  return count;
}

TEST(CaptionGlyphTest, TheSymbolFontIsInstalled) {
  HFONT font = CreateFontA(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, SYMBOL_CHARSET, 0, 0, 0, 0, "Marlett");
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  char face[LF_FACESIZE] = "";
  GetTextFaceA(dc, sizeof face, face);
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(font);
  EXPECT_STREQ(face, "Marlett");
}

// The close button's cross is the same mirrored left to right and top to
// bottom; the letter "r" that stands in for it without the font is neither.
TEST(CaptionGlyphTest, TheCloseButtonShowsASymmetricCross) {
  auto dark = DrawButton(DFCS_CAPTIONCLOSE);
  ASSERT_GT(DarkCount(dark), 10) << "nothing drawn";
  int tolerance = DarkCount(dark) / 10;
  EXPECT_LE(Mismatches(dark, false), tolerance);
  EXPECT_LE(Mismatches(dark, true), tolerance);
}

// The minimise symbol is a bar at the bottom: mirrored left to right it
// stays, top to bottom it does not.
TEST(CaptionGlyphTest, TheMinimiseButtonShowsABarAtTheBottom) {
  auto dark = DrawButton(DFCS_CAPTIONMIN);
  ASSERT_GT(DarkCount(dark), 4) << "nothing drawn";
  int upper = 0, lower = 0;
  for (int y = 4; y < kSize - 4; ++y)
    for (int x = 4; x < kSize - 4; ++x)
      (y < kSize / 2 ? upper : lower) += dark[y][x];
  EXPECT_GT(lower, 3 * upper) << "upper " << upper << ", lower " << lower;
}

} // namespace
