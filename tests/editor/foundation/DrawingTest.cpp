/*
 * Checks the GDI wrappers for device contexts, brushes and bitmaps, and the masks and disabled
 * images rendered from them. Bitmaps are filled and painted one pixel at a time, passed through
 * the method under test, and read back from the GDI handle, so a wrapper's own pixel access is not
 * used to confirm itself. Images use magenta as the transparent colour; in a monochrome mask white
 * means transparent and black means visible. Misuse runs under an AssertionCapture, which counts
 * the assertions while the call answers failure.
 */
#include <FoundationDoubles.h>
#include <JXBitmapBW.h>
#include <JXBitmapColor.h>
#include <JXBrush.h>
#include <JXDC.h>
#include <TestSeams.h>
#include <foundation_ids.h>
#include <gtest/gtest.h>

namespace {

constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
// Equals the default m_crShadow of 0x02808080 without its high byte.
constexpr COLORREF kShadow = RGB(128, 128, 128);

// A colour bitmap of the screen's format filled with one colour.
void MakeColour(JXBitmapColor& bitmap, int width, int height, COLORREF fill, COLORREF mask) {
  // The bitmap comes back through the reference because ASSERT_TRUE compiles only in functions
  // that return void.
  ASSERT_TRUE(bitmap.CreateCompatible(nullptr, width, height, mask));
  bitmap.Fill(GetRValue(fill), GetGValue(fill), GetBValue(fill));
}

// Paints through a DC of its own. GDI lets a bitmap be selected into one DC at a time, so the old
// bitmap goes back before the DC is deleted and leaves this one free for the next user.
void PaintPixel(JXBitmap& bitmap, int x, int y, COLORREF colour) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap.m_hObject);
  SetPixel(dc, x, y, colour);
  SelectObject(dc, old);
  DeleteDC(dc);
}

COLORREF At(const JXBitmap& bitmap, int x, int y) { return PixelOfBitmap(bitmap.m_hObject, x, y); }

} // namespace

TEST(JXDC, SelectingAnswersAHolderThatRestoresTheDC) {
  JXBitmapColor bitmap;
  MakeColour(bitmap, 4, 4, kBlack, kMagenta);
  // Kept apart from the wrapper, so that the handle can be checked once the DC and its holder are
  // gone.
  HBITMAP mine = bitmap.m_hObject;
  {
    JXDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    HGDIOBJ original = GetCurrentObject(dc.m_hDC, OBJ_BITMAP);
    JXBitmap* previous = dc.SelectObject(&bitmap);
    ASSERT_NE(previous, nullptr);
    EXPECT_EQ(previous->m_hObject, original);
    EXPECT_EQ(GetCurrentObject(dc.m_hDC, OBJ_BITMAP), mine);
    // The holder that the first call answered is passed back in to restore the DC, which has to
    // happen while dc still lives.
    dc.SelectObject(previous);
    EXPECT_EQ(GetCurrentObject(dc.m_hDC, OBJ_BITMAP), original);
  }
  // Neither the DC nor its holder deleted the bitmap.
  EXPECT_EQ(GetObjectType(mine), static_cast<DWORD>(OBJ_BITMAP));
  EXPECT_EQ(bitmap.GetWidth(), 4);
}

TEST(JXDC, ABrushHolderRestoresTheBrushAndDeletesNothing) {
  JXBitmapBW pattern;
  // No pixel data is given: this test compares brush handles only, so the pattern's content does
  // not matter.
  ASSERT_TRUE(pattern.Create(8, 8, nullptr));
  JXBrush brush;
  ASSERT_TRUE(brush.CreatePatternBrush(&pattern));
  JXDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  HGDIOBJ original = GetCurrentObject(dc.m_hDC, OBJ_BRUSH);
  JXBrush* previous = dc.SelectObject(&brush);
  EXPECT_EQ(GetCurrentObject(dc.m_hDC, OBJ_BRUSH), brush.m_hObject);
  dc.SelectObject(previous);
  EXPECT_EQ(GetCurrentObject(dc.m_hDC, OBJ_BRUSH), original);
}

TEST(JXDC, OnlyTheScreenCompatibleFormIsSupported) {
  JXDC other;
  ASSERT_TRUE(other.CreateCompatibleDC(nullptr));
  AssertionCapture capture;
  JXDC dc;
  // A valid DC is refused as well: the argument has to be null, which stands for the screen.
  EXPECT_FALSE(dc.CreateCompatibleDC(&other));
  EXPECT_TRUE(capture.Saw("(pDC == 0)"));
}

// The system may refuse a device context at any time: a wrapper left
// without one goes quietly.
TEST(JXDC, AWrapperThatGotNoDCGoesWithoutAnAssertion) {
  AssertionCapture capture;
  { JXDC dc; }
  EXPECT_EQ(capture.Count(), 0);
}

TEST(JXDC, AWrappedDCIsLeftToItsOwner) {
  HDC owned = CreateCompatibleDC(nullptr);
  {
    JXDC wrapper(owned);
    // A new memory DC has black text on a white background, and each setter answers the colour it
    // replaces.
    EXPECT_EQ(wrapper.SetTextColor(RGB(1, 2, 3)), kBlack);
    EXPECT_EQ(wrapper.SetBkColor(RGB(4, 5, 6)), kWhite);
  }
  // The wrapper is gone, yet the DC is alive and keeps the text colour set through it, so the test
  // itself has to delete it.
  EXPECT_EQ(GetObjectType(owned), static_cast<DWORD>(OBJ_MEMDC));
  EXPECT_EQ(GetTextColor(owned), RGB(1, 2, 3));
  DeleteDC(owned);
}

TEST(JXBrush, APatternBrushPaintsItsBitmapsPattern) {
  // Sixteen bytes for eight rows: a row of 8 one-bit pixels is padded to two bytes.
  const BYTE checker[16] = {0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0};
  JXBitmapBW pattern;
  ASSERT_TRUE(pattern.Create(8, 8, checker));
  JXBrush brush;
  ASSERT_TRUE(brush.CreatePatternBrush(&pattern));
  PixelCanvas canvas(8, 8);
  // A monochrome pattern brush paints its 0 bits in the text colour and its 1 bits in the
  // background colour, so these two calls decide which squares come out black.
  SetTextColor(canvas.DC(), kBlack);
  SetBkColor(canvas.DC(), kWhite);
  HGDIOBJ old = SelectObject(canvas.DC(), brush.m_hObject);
  PatBlt(canvas.DC(), 0, 0, 8, 8, PATCOPY);
  SelectObject(canvas.DC(), old);
  EXPECT_EQ(canvas.At(0, 0), kWhite);
  EXPECT_EQ(canvas.At(1, 0), kBlack);
  EXPECT_EQ(canvas.At(0, 1), kBlack);
  EXPECT_EQ(canvas.At(1, 1), kWhite);
}

TEST(JXBitmap, LoadsABitmapOfTheProgramsModule) {
  AppServicesDouble services;
  JXBitmap bitmap;
  ASSERT_TRUE(bitmap.LoadBitmap(IDB_POWERBLOCK_ICONS));
  EXPECT_EQ(bitmap.GetWidth(), 1000);
  EXPECT_EQ(bitmap.GetHeight(), 40);
  EXPECT_EQ(At(bitmap, 0, 0), kMagenta);

  // kernel32 is a loaded module without this bitmap. The load now fails, which shows that the
  // resource is looked up in whatever module the services name at that moment.
  services.programInstance = GetModuleHandleA("kernel32.dll");
  AssertionCapture capture;
  JXBitmap missing;
  EXPECT_FALSE(missing.LoadBitmap(IDB_POWERBLOCK_ICONS));
  EXPECT_TRUE(capture.Saw("(m_hObject != 0)"));
}

TEST(JXBitmap, DrawCopiesTheWholeBitmapWithTheRasterOperation) {
  JXBitmapColor bitmap;
  MakeColour(bitmap, 3, 2, RGB(255, 0, 0), kMagenta);
  PixelCanvas canvas(8, 8);
  JXDC dc(canvas.DC());
  // A 3 by 2 bitmap at (4,5) covers x 4 to 6 and y 5 to 6, so (6,6) is its last pixel while (7,6)
  // and (3,5) lie just outside.
  EXPECT_TRUE(bitmap.Draw(&dc, 4, 5, 0, SRCCOPY, nullptr));
  EXPECT_EQ(canvas.At(4, 5), RGB(255, 0, 0));
  EXPECT_EQ(canvas.At(6, 6), RGB(255, 0, 0));
  EXPECT_EQ(canvas.At(7, 6), kWhite);
  EXPECT_EQ(canvas.At(3, 5), kWhite);
  // DSTINVERT ignores the source and inverts the target, so white turns black although the bitmap
  // is red.
  EXPECT_TRUE(bitmap.Draw(&dc, 0, 0, 0, DSTINVERT, nullptr));
  EXPECT_EQ(canvas.At(0, 0), kBlack);

  AssertionCapture capture;
  // The fourth argument has to be 0; a 1 is refused with one assertion.
  EXPECT_FALSE(bitmap.Draw(&dc, 0, 0, 1, SRCCOPY, nullptr));
  EXPECT_EQ(capture.Count(), 1);
}

TEST(JXBitmap, AttachAndDetachHandOverTheHandle) {
  HBITMAP raw = CreateBitmap(2, 2, 1, 1, nullptr);
  {
    JXBitmap bitmap;
    bitmap.Attach(raw);
    EXPECT_EQ(bitmap.GetBitsPixel(), 1);
    // After Detach the wrapper's destructor has nothing to delete, so raw outlives the scope and
    // is deleted by the test.
    EXPECT_EQ(bitmap.Detach(), raw);
  }
  EXPECT_EQ(GetObjectType(raw), static_cast<DWORD>(OBJ_BITMAP));
  DeleteObject(raw);
}

TEST(JXBitmapBW, LockedPixelsAreWrittenBackOnlyWhenAsked) {
  JXBitmapBW bitmap;
  ASSERT_TRUE(bitmap.Create(20, 3, nullptr));
  bitmap.Fill(FALSE);
  ASSERT_TRUE(bitmap.LockBits());
  // The row comes before the column: this sets the pixel that At reads as x 17, y 1.
  bitmap.SetPixel(1, 17, 1);
  bitmap.SetPixel(2, 0, 3); // only the lowest bit counts
  bitmap.UnlockBits(TRUE);
  EXPECT_EQ(At(bitmap, 17, 1), kWhite);
  EXPECT_EQ(At(bitmap, 0, 2), kWhite);
  // Column 17 is the second bit of its row's third byte; both neighbours have to stay black, which
  // catches a shifted bit.
  EXPECT_EQ(At(bitmap, 16, 1), kBlack);
  EXPECT_EQ(At(bitmap, 18, 1), kBlack);

  // Both changes of this second round are given up by UnlockBits(FALSE), so the bitmap keeps what
  // the first round stored.
  ASSERT_TRUE(bitmap.LockBits());
  bitmap.SetPixel(0, 0, 1);
  bitmap.SetPixel(1, 17, 0);
  bitmap.UnlockBits(FALSE);
  EXPECT_EQ(At(bitmap, 0, 0), kBlack);
  EXPECT_EQ(At(bitmap, 17, 1), kWhite);
}

TEST(JXBitmapBW, LockingTwiceOrUnlockingUnlockedIsAProgrammingError) {
  JXBitmapBW bitmap;
  ASSERT_TRUE(bitmap.Create(8, 8, nullptr));
  AssertionCapture capture;
  ASSERT_TRUE(bitmap.LockBits());
  // Locks do not nest: the second one fails, and a single UnlockBits ends the first.
  EXPECT_FALSE(bitmap.LockBits());
  bitmap.UnlockBits(FALSE);
  bitmap.UnlockBits(FALSE);
  // Touching a pixel without a lock is the third misuse, after the double lock and the double
  // unlock.
  bitmap.SetPixel(0, 0, 1);
  EXPECT_EQ(capture.Count(), 3);
}

TEST(JXBitmapColor, LockedPixelsGiveColourAndLuminance) {
  JXBitmapColor bitmap;
  MakeColour(bitmap, 5, 3, kMagenta, kMagenta);
  PaintPixel(bitmap, 0, 0, RGB(128, 128, 128));
  PaintPixel(bitmap, 1, 0, RGB(127, 127, 127));
  PaintPixel(bitmap, 2, 0, RGB(255, 0, 0));
  PaintPixel(bitmap, 4, 2, RGB(10, 200, 30));
  ASSERT_TRUE(bitmap.LockBits());
  // Here x comes before y, unlike SetPixel of JXBitmapBW, which takes the row first.
  EXPECT_EQ(bitmap.GetPixel(4, 2), RGB(10, 200, 30));
  EXPECT_EQ(bitmap.GetPixel(3, 1), kMagenta);
  EXPECT_TRUE(bitmap.IsMaskColor(3, 1, kMagenta));
  // The high byte is ignored in the comparison: 0x02FF00FF has the same low 24 bits as magenta.
  EXPECT_TRUE(bitmap.IsMaskColor(3, 1, 0x02FF00FF));
  EXPECT_FALSE(bitmap.IsMaskColor(4, 2, kMagenta));
  EXPECT_EQ(bitmap.GetLuminance(0, 0), 128);
  EXPECT_EQ(bitmap.GetLuminance(1, 0), 127);
  // The weights are 30, 59 and 11 percent for red, green and blue. Pure red gives 30 * 255 / 100 =
  // 76.5, cut to 76.
  EXPECT_EQ(bitmap.GetLuminance(2, 0), 76);
  EXPECT_EQ(bitmap.GetLuminance(4, 2), (30 * 10 + 59 * 200 + 11 * 30) / 100);
  bitmap.UnlockBits(FALSE);
}

TEST(JXBitmapColor, UnlockingWithWriteStoresThePixels) {
  JXBitmapColor bitmap;
  MakeColour(bitmap, 7, 5, kBlack, kMagenta);
  ASSERT_TRUE(bitmap.LockBits());
  // Rows of 21 bytes padded to 24: the last pixel of a row.
  bitmap.m_pbBits[24 * 3 + 6 * 3 + 2] = 255;
  bitmap.UnlockBits(TRUE);
  // The offset is 72 + 18 + 2 = 92, the third byte of pixel 6 in row 3. Bytes run blue, green,
  // red, so it makes the pixel red, and rows are counted from the top.
  EXPECT_EQ(At(bitmap, 6, 3), RGB(255, 0, 0));
  EXPECT_EQ(At(bitmap, 0, 4), kBlack);
}

TEST(JXBitmapColor, EffectColoursKeepTheDefaultsForMinusOne) {
  JXBitmapColor bitmap;
  EXPECT_EQ(bitmap.m_crShadow, 0x02808080u);
  EXPECT_EQ(bitmap.m_crHighlight, 0x02FFFFFFu);
  // kNoColour in either place means keep the current value, so only the shadow changes here.
  bitmap.SetEffectColors(RGB(1, 2, 3), JXBitmapColor::kNoColour);
  EXPECT_EQ(bitmap.m_crShadow, RGB(1, 2, 3));
  EXPECT_EQ(bitmap.m_crHighlight, 0x02FFFFFFu);
  AssertionCapture capture;
  // Asking for a mask colour that was never set is an assertion, and the answer is kNoColour.
  EXPECT_EQ(bitmap.GetMaskColor(), JXBitmapColor::kNoColour);
  EXPECT_EQ(capture.Count(), 1);
}

TEST(CreateMask, PixelsOfTheMaskColourBecomeWhiteAndOnlyThey) {
  JXBitmapColor image;
  MakeColour(image, 6, 4, kMagenta, kMagenta);
  PaintPixel(image, 1, 1, kBlack);
  // One step of red away from magenta: the match has to be exact, so this pixel stays visible.
  PaintPixel(image, 2, 1, RGB(254, 0, 255));
  PaintPixel(image, 5, 3, kWhite);
  JXBitmapBW mask;
  ASSERT_TRUE(mask.Create(6, 4, nullptr));
  // With effect 0 no pattern is applied, and only the mask colour decides.
  ASSERT_TRUE(mask.CreateMask(&image, 0));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) {
      bool opaque = (x == 1 && y == 1) || (x == 2 && y == 1) || (x == 5 && y == 3);
      EXPECT_EQ(At(mask, x, y), opaque ? kBlack : kWhite) << x << "," << y;
    }
}

TEST(CreateMask, ASourceWithoutMaskColourIsRefused) {
  JXBitmapColor image;
  ASSERT_TRUE(image.CreateCompatible(nullptr, 4, 4, JXBitmapColor::kNoColour));
  JXBitmap plain;
  ASSERT_TRUE(plain.CreateCompatibleBitmap(nullptr, 4, 4));
  JXBitmapBW mask;
  ASSERT_TRUE(mask.Create(4, 4, nullptr));
  AssertionCapture capture;
  EXPECT_FALSE(mask.CreateMask(&image, 0));
  // A plain JXBitmap was never given a mask colour, so it fails like the colour bitmap made with
  // kNoColour.
  EXPECT_FALSE(mask.CreateMask(&plain, 0));
  EXPECT_EQ(capture.Count(), 2);
}

TEST(CreateMask, DitherPatternsKeepTheImageOnlyWhereTheyAreSet) {
  struct Case {
    DWORD effect;
    int visible; // pixels of 64 that stay black (visible)
    // A pixel that has to be black, and below it one that has to be white; -1 marks a case that
    // has no pixel of that colour.
    POINT black;
    POINT white;
  };
  // The share of kept pixels grows with the effect, from none of 64 at 0x02 over half at 0x10 to
  // all at 0x40.
  const Case cases[] = {
      {0x02, 0, {-1, -1}, {0, 0}}, {0x04, 2, {4, 4}, {1, 0}},  {0x08, 8, {2, 2}, {1, 0}},
      {0x10, 32, {0, 0}, {1, 0}},  {0x20, 56, {0, 0}, {3, 0}}, {0x40, 64, {7, 7}, {-1, -1}},
  };
  for (const Case& c : cases) {
    JXBitmapBW source, mask;
    ASSERT_TRUE(source.Create(8, 8, nullptr));
    // An all-black source is visible everywhere, so each white pixel in the mask comes from the
    // pattern.
    source.Fill(FALSE);
    ASSERT_TRUE(mask.Create(8, 8, nullptr));
    ASSERT_TRUE(mask.CreateMask(&source, c.effect));
    int visible = 0;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        visible += At(mask, x, y) == kBlack;
    EXPECT_EQ(visible, c.visible) << std::hex << c.effect;
    if (c.black.x >= 0) {
      EXPECT_EQ(At(mask, c.black.x, c.black.y), kBlack) << std::hex << c.effect;
    }
    if (c.white.x >= 0) {
      EXPECT_EQ(At(mask, c.white.x, c.white.y), kWhite) << std::hex << c.effect;
    }
  }
}

TEST(CreateMask, APatternNeverMakesATransparentPixelVisible) {
  JXBitmapBW source, mask;
  ASSERT_TRUE(source.Create(8, 8, nullptr));
  source.Fill(TRUE);
  ASSERT_TRUE(mask.Create(8, 8, nullptr));
  // Effect 0x40 keeps every visible pixel, so it is the strongest trial here: the all-white source
  // still has to give an all-white mask.
  ASSERT_TRUE(mask.CreateMask(&source, 0x40));
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(At(mask, x, y), kWhite);
}

TEST(DisabledImage, DarkPartsTakeTheShadowWithAWhiteEdgeBesideThem) {
  struct Case {
    DWORD edges;
    // Where the white pixel is expected: the dark pixel at (3,3) moved one step both ways, so down
    // and right gives (4,4) and up and left gives (2,2).
    POINT edge;
  };
  const Case cases[] = {
      {JXBMP_EDGE_DOWN | JXBMP_EDGE_RIGHT, {4, 4}},
      {JXBMP_EDGE_UP | JXBMP_EDGE_LEFT, {2, 2}},
      {JXBMP_EDGE_DOWN | JXBMP_EDGE_LEFT, {2, 4}},
  };
  for (const Case& c : cases) {
    JXBitmapColor source, disabled;
    MakeColour(source, 16, 16, kMagenta, kMagenta);
    PaintPixel(source, 3, 3, kBlack);
    // Filled with black, so that a pixel the rendering leaves out shows up against the expected
    // magenta.
    MakeColour(disabled, 16, 16, kBlack, JXBitmapColor::kNoColour);
    ASSERT_TRUE(disabled.RenderFrom(&source, JXBMP_DISABLED | c.edges, nullptr, nullptr));
    // The target was made without a mask colour and takes over the source's.
    EXPECT_EQ(disabled.m_crMask, kMagenta);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        COLORREF expected = kMagenta;
        if (x == 3 && y == 3)
          expected = kShadow;
        else if (x == c.edge.x && y == c.edge.y)
          expected = kWhite;
        EXPECT_EQ(At(disabled, x, y), expected) << x << "," << y << " edges " << c.edges;
      }
  }
}

TEST(DisabledImage, WithoutAVerticalEdgeFlagThereIsNoEdge) {
  JXBitmapColor source, disabled;
  MakeColour(source, 8, 8, kMagenta, kMagenta);
  PaintPixel(source, 3, 3, kBlack);
  MakeColour(disabled, 8, 8, kBlack, JXBitmapColor::kNoColour);
  // JXBMP_EDGE_RIGHT alone draws nothing: both the diagonal neighbour and the one directly to the
  // right stay magenta.
  ASSERT_TRUE(disabled.RenderFrom(&source, JXBMP_DISABLED | JXBMP_EDGE_RIGHT, nullptr, nullptr));
  EXPECT_EQ(At(disabled, 3, 3), kShadow);
  EXPECT_EQ(At(disabled, 4, 4), kMagenta);
  EXPECT_EQ(At(disabled, 4, 3), kMagenta);
}

TEST(DisabledImage, LuminanceOf128IsLightAnd127Dark) {
  JXBitmapColor source, disabled;
  MakeColour(source, 16, 16, kMagenta, kMagenta);
  PaintPixel(source, 2, 2, RGB(128, 128, 128));
  PaintPixel(source, 8, 8, RGB(127, 127, 127));
  MakeColour(disabled, 16, 16, kBlack, JXBitmapColor::kNoColour);
  // A blue shadow tells the configured colour apart from the default grey.
  disabled.SetEffectColors(RGB(0, 0, 255), JXBitmapColor::kNoColour);
  ASSERT_TRUE(disabled.RenderFrom(&source, JXBMP_DISABLED, nullptr, nullptr));
  // The light pixel becomes magenta, so it vanishes into the transparent background; only the dark
  // one is drawn.
  EXPECT_EQ(At(disabled, 2, 2), kMagenta);
  EXPECT_EQ(At(disabled, 8, 8), RGB(0, 0, 255));
}

TEST(DisabledImage, TheEdgeCoversImagesLargerThan16Pixels) {
  JXBitmapColor source, disabled;
  MakeColour(source, 40, 40, kMagenta, kMagenta);
  // Both the dark pixel at 30 and its edge at 31 lie beyond the first 16 by 16 block.
  PaintPixel(source, 30, 30, kBlack);
  MakeColour(disabled, 40, 40, kBlack, JXBitmapColor::kNoColour);
  ASSERT_TRUE(disabled.RenderFrom(&source, JXBMP_DISABLED | JXBMP_EDGE_DOWN | JXBMP_EDGE_RIGHT, nullptr, nullptr));
  EXPECT_EQ(At(disabled, 30, 30), kShadow);
  EXPECT_EQ(At(disabled, 31, 31), kWhite);
}

TEST(RenderFrom, MisuseIsRefusedAsAProgrammingError) {
  JXBitmapColor source, colour;
  MakeColour(source, 4, 4, kBlack, kMagenta);
  MakeColour(colour, 4, 4, kWhite, kMagenta);
  JXBitmapBW mono;
  ASSERT_TRUE(mono.Create(4, 4, nullptr));
  RECT rect{0, 0, 2, 2};
  AssertionCapture capture;
  // Three separate misuses follow: a rectangle with JXBMP_COPY, the disabled look on a monochrome
  // target, and two stretch flags at once.
  EXPECT_FALSE(colour.RenderFrom(&source, JXBMP_COPY, &rect, nullptr));
  EXPECT_FALSE(mono.RenderFrom(&source, JXBMP_DISABLED, nullptr, nullptr));
  EXPECT_FALSE(colour.RenderFrom(&source, JXBMP_STRETCH_CURRENT | JXBMP_STRETCH_HALFTONE, nullptr, nullptr));
  EXPECT_EQ(capture.Count(), 3);
  // The refused calls leave the target as it was.
  EXPECT_EQ(At(colour, 0, 0), kWhite);
}

TEST(RenderFrom, CopyAndStretchFillTheBitmapFromTheSource) {
  JXBitmapColor source;
  MakeColour(source, 4, 4, RGB(0, 0, 255), kMagenta);
  // The top left quarter turns red and the rest stays blue, so a shifted or wrongly scaled result
  // shows.
  PaintPixel(source, 0, 0, RGB(255, 0, 0));
  PaintPixel(source, 1, 0, RGB(255, 0, 0));
  PaintPixel(source, 0, 1, RGB(255, 0, 0));
  PaintPixel(source, 1, 1, RGB(255, 0, 0));

  JXBitmapColor copy;
  MakeColour(copy, 6, 6, kWhite, kMagenta);
  // The copy does not scale: pixel (3,3) is the source's last, and (5,5) lies outside it and keeps
  // its white.
  ASSERT_TRUE(copy.RenderFrom(&source, JXBMP_COPY, nullptr, nullptr));
  EXPECT_EQ(At(copy, 1, 1), RGB(255, 0, 0));
  EXPECT_EQ(At(copy, 3, 3), RGB(0, 0, 255));
  EXPECT_EQ(At(copy, 5, 5), kWhite);

  for (DWORD flag :
       {JXBMP_STRETCH_BLACKONWHITE, JXBMP_STRETCH_WHITEONBLACK, JXBMP_STRETCH_CURRENT, JXBMP_STRETCH_HALFTONE}) {
    JXBitmapColor stretched;
    MakeColour(stretched, 10, 10, kWhite, kMagenta);
    // Doubles the 4 by 4 source. The checks sit at the far corners, away from the red and blue
    // border at 4 where a halftone may blend, and (9,9) lies outside the rectangle.
    RECT dest{0, 0, 8, 8};
    ASSERT_TRUE(stretched.RenderFrom(&source, flag, &dest, nullptr)) << flag;
    EXPECT_EQ(At(stretched, 0, 0), RGB(255, 0, 0)) << flag;
    EXPECT_EQ(At(stretched, 7, 7), RGB(0, 0, 255)) << flag;
    EXPECT_EQ(At(stretched, 9, 9), kWhite) << flag;
  }
}

TEST(RenderFrom, AMonochromeMaskIsNeverHalftoned) {
  JXBitmapBW source, mask;
  ASSERT_TRUE(source.Create(16, 16, nullptr));
  source.Fill(TRUE);
  ASSERT_TRUE(mask.Create(32, 32, nullptr));
  // Black beforehand, so white at the three points proves that the stretch wrote there, and wrote
  // no dither dots.
  mask.Fill(FALSE);
  RECT doubled{0, 0, 32, 32};
  ASSERT_TRUE(mask.RenderFrom(&source, JXBMP_STRETCH_HALFTONE, &doubled, nullptr));
  for (POINT p : {POINT{0, 0}, POINT{10, 10}, POINT{31, 31}})
    EXPECT_EQ(At(mask, p.x, p.y), kWhite) << p.x << "," << p.y;
}
