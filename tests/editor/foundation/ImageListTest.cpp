/*
 * Checks masked image lists by drawing them on small off-screen canvases and reading single pixels
 * back. Most tests load a fresh strip of two images, draw one through DrawEx or ImageList_Draw,
 * and compare pixels with known colours or with a second rendering. The CreateFrom tests build a
 * whole new list from the strip and hold each of its images against the same image processed
 * alone, through DrawEx or in a list of its own. The last tests take the palette's two lists from
 * static members of JXImageListEx, which are read only after CreatePaletteImageLists has run.
 */
#include "FoundationTestIds.h"

#include <FoundationDoubles.h>
#include <JXBitmapBW.h>
#include <JXBitmapColor.h>
#include <JXDC.h>
#include <JXImageList.h>
#include <TestSeams.h>
#include <gtest/gtest.h>

namespace {

constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
// Occurs neither in the strip nor among the shadow and edge colours expected below, so a pixel of
// this colour proves that nothing was painted there.
constexpr COLORREF kBackground = RGB(0, 255, 255);

// The two 16 x 16 test images, magenta transparent.
struct TestStrip {
  JXImageListEx list;
  // A fatal ASSERT cannot be used in a constructor. A failed load is therefore only recorded, and
  // the test body still runs on the list.
  TestStrip() { EXPECT_TRUE(list.LoadBitmap(IDB_TEST_STRIP, 16, 2, kMagenta)); }
};

// Draws image i of the list with the effect onto a canvas of the background colour.
struct Drawn {
  PixelCanvas canvas{16, 16, kBackground};
  // The drawing happens during construction, so the canvas holds the final picture as soon as the
  // object exists. An AssertionCapture meant to see the call has to be declared before it.
  Drawn(JXImageListEx& list, int i, DWORD dwExStyle, const SIZE* size = nullptr, COLORREF shadow = kBlack,
        UINT style = ILD_TRANSPARENT) {
    JXDC dc(canvas.DC());
    // The result is compared with 1 and not just with non-zero, in every test that draws through
    // this helper.
    EXPECT_EQ(list.DrawEx(&dc, i, 0, 0, style, dwExStyle, size, shadow, JXBitmapColor::kNoColour, 0), 1);
  }
  COLORREF At(int x, int y) const { return canvas.At(x, y); }
};

// The bounds are half open: with left and top 4 the square covers 4 to 7, and 8 is already
// outside.
bool InSquare(int x, int y, int left, int top) { return x >= left && x < left + 4 && y >= top && y < top + 4; }

} // namespace

TEST(JXImageListEx, LoadsAStripOfImagesWithItsMaskColourAsBackground) {
  TestStrip strip;
  EXPECT_EQ(strip.list.GetImageCount(), 2);
  EXPECT_EQ(strip.list.m_cxImage, 16);
  EXPECT_EQ(strip.list.m_cyImage, 16);
  // The colour given to LoadBitmap must end up in two places, as the remembered mask colour and as
  // the background colour of the list.
  EXPECT_EQ(strip.list.m_crMask, kMagenta);
  EXPECT_EQ(strip.list.GetBkColor(), kMagenta);
  IMAGEINFO info{};
  ASSERT_TRUE(strip.list.GetImageInfo(1, &info));
  // The images lie side by side in one bitmap, so image 1 begins where the 16 pixels of image 0
  // end.
  EXPECT_EQ(info.rcImage.left, 16);
}

TEST(JXImageListEx, GivesAnImageAndItsMask) {
  TestStrip strip;
  JXBitmapColor image;
  ASSERT_TRUE(image.CreateCompatible(nullptr, 16, 16, kMagenta));
  ASSERT_TRUE(strip.list.GetImageBitmap(0, &image, ILD_NORMAL));
  EXPECT_EQ(PixelOfBitmap(image.m_hObject, 5, 5), kBlack);
  EXPECT_EQ(PixelOfBitmap(image.m_hObject, 11, 3), kRed);
  // ILD_NORMAL paints transparent pixels in the list's background colour, which is why magenta
  // comes back here.
  EXPECT_EQ(PixelOfBitmap(image.m_hObject, 0, 0), kMagenta);
  JXBitmapBW mask;
  ASSERT_TRUE(mask.Create(16, 16, nullptr));
  ASSERT_TRUE(strip.list.GetImageMask(0, &mask));
  // In the mask black marks the pixels that are drawn and white the transparent ones.
  EXPECT_EQ(PixelOfBitmap(mask.m_hObject, 5, 5), kBlack);
  EXPECT_EQ(PixelOfBitmap(mask.m_hObject, 0, 0), kWhite);
}

TEST(JXImageListEx, DrawExWithoutEffectDrawsLikeTheImageList) {
  TestStrip strip;
  // The two styles differ on transparent pixels: ILD_NORMAL fills them with magenta, while
  // ILD_TRANSPARENT leaves the canvas colour. Both must match the common controls' own drawing
  // pixel by pixel.
  for (UINT style : {ILD_NORMAL, ILD_TRANSPARENT}) {
    Drawn ours(strip.list, 0, 0, nullptr, kBlack, style);
    PixelCanvas theirs(16, 16, kBackground);
    ImageList_Draw(strip.list.m_hImageList, 0, theirs.DC(), 0, 0, style);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        ASSERT_EQ(ours.At(x, y), theirs.At(x, y)) << x << "," << y << " style " << style;
  }
}

TEST(JXImageListEx, DrawExDisabledShowsDarkPartsInTheShadowAndLeavesTheRestTransparent) {
  TestStrip strip;
  // Taken before the draw to show that the effect leaves no additional image behind in the
  // caller's list.
  int before = strip.list.GetImageCount();
  Drawn drawn(strip.list, 0, JXILX_DISABLED | JXILX_EDGE_DOWN | JXILX_EDGE_RIGHT, nullptr, RGB(0, 0, 128));
  EXPECT_EQ(strip.list.GetImageCount(), before);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // Both squares are dark (red has luminance 76).
      COLORREF expected = kBackground;
      // The order of the two tests matters, because the white edge is the shape moved by (1, 1)
      // and lies under the shadow. For the square at 4 to 7 the moved copy covers 5 to 8: pixel
      // (7, 7) is in both and takes the shadow colour, while (8, 8) is only in the copy and is
      // white.
      if (InSquare(x, y, 4, 4) || InSquare(x, y, 10, 2))
        expected = RGB(0, 0, 128);
      else if (InSquare(x - 1, y - 1, 4, 4) || InSquare(x - 1, y - 1, 10, 2))
        expected = kWhite;
      EXPECT_EQ(drawn.At(x, y), expected) << x << "," << y;
    }
}

TEST(JXImageListEx, AFadeStepShowsTheImageOnlyWhereItsPatternIsSet) {
  TestStrip strip;
  // Step 3 is the checkerboard: (2, 2) and (3, 3) have an even sum of coordinates and are kept,
  // (3, 2) has an odd one and is dropped.
  Drawn drawn(strip.list, 1, JXILX_FADE_3);
  // Image 1 is green inside a 2-pixel border; the checkerboard keeps every other pixel.
  EXPECT_EQ(drawn.At(2, 2), kGreen);
  EXPECT_EQ(drawn.At(3, 2), kBackground);
  EXPECT_EQ(drawn.At(3, 3), kGreen);
  // The pattern keeps this position, but the pixel belongs to the transparent border. The fade
  // must not override the mask.
  EXPECT_EQ(drawn.At(0, 0), kBackground);
  // The ends of the scale: step 0 drops even a pixel that step 3 keeps, and step 5 shows one that
  // step 3 drops, still without the border.
  Drawn none(strip.list, 1, JXILX_FADE_0);
  EXPECT_EQ(none.At(2, 2), kBackground);
  Drawn all(strip.list, 1, JXILX_FADE_5);
  EXPECT_EQ(all.At(3, 2), kGreen);
  EXPECT_EQ(all.At(1, 1), kBackground);
}

TEST(JXImageListEx, ASilhouetteEndsAsTheShapeInOneColour) {
  TestStrip strip;
  // The shadow argument gives the colour of the shape. The black and the red square must both take
  // it, whatever their own colour was.
  Drawn drawn(strip.list, 0, JXILX_SILHOUETTE, nullptr, RGB(128, 0, 0));
  EXPECT_EQ(drawn.At(5, 5), RGB(128, 0, 0));
  EXPECT_EQ(drawn.At(11, 3), RGB(128, 0, 0));
  EXPECT_EQ(drawn.At(0, 0), kBackground);
  // With the disabled effect's edges this pixel would be white; a silhouette has no edge.
  EXPECT_EQ(drawn.At(8, 8), kBackground);
}

TEST(JXImageListEx, AnAnimationEndsWithThePlainImage) {
  TestStrip strip;
  int before = strip.list.GetImageCount();
  // The pixels are read after DrawEx has returned, so only the last state of the animation is
  // checked, not the steps before it.
  Drawn drawn(strip.list, 0, JXILX_ANIMATE);
  EXPECT_EQ(drawn.At(5, 5), kBlack);
  EXPECT_EQ(drawn.At(11, 3), kRed);
  EXPECT_EQ(drawn.At(0, 0), kBackground);
  EXPECT_EQ(strip.list.GetImageCount(), before);
}

TEST(JXImageListEx, AnimatedEffectsTakeNoFadeStep) {
  TestStrip strip;
  // Declared before Drawn, whose constructor makes the offending call. The helper still expects
  // DrawEx to return 1, so the wrong combination is reported but the draw goes through.
  AssertionCapture capture;
  Drawn drawn(strip.list, 0, JXILX_ANIMATE | JXILX_FADE_2);
  EXPECT_GE(capture.Count(), 1);
}

TEST(JXImageListEx, DrawExStretchesIntoASmallerSize) {
  TestStrip strip;
  SIZE half{8, 8};
  Drawn drawn(strip.list, 1, JXILX_STRETCH_CURRENT, &half);
  // The centre of the 8 x 8 result comes from about (8, 8) in the source, well inside the green.
  EXPECT_EQ(drawn.At(4, 4), kGreen);
  // At full size this pixel would be green, so finding the background here proves that the smaller
  // size was used.
  EXPECT_EQ(drawn.At(12, 12), kBackground);
}

TEST(JXImageListEx, CreateFromRendersEveryImageAtTheTargetSize) {
  TestStrip strip;
  for (DWORD style : {JXILX_STRETCH_HALFTONE, JXILX_STRETCH_CURRENT, JXILX_STRETCH_BLACKONWHITE}) {
    JXImageListEx resized;
    SIZE size{32, 32};
    ASSERT_TRUE(resized.CreateFrom(&strip.list, style, &size, JXBitmapColor::kNoColour, JXBitmapColor::kNoColour));
    ASSERT_EQ(resized.GetImageCount(), 2);
    EXPECT_EQ(resized.m_cxImage, 32);
    EXPECT_EQ(resized.GetBkColor(), kMagenta);
    IMAGEINFO info{};
    ASSERT_TRUE(resized.GetImageInfo(1, &info));
    EXPECT_EQ(info.rcImage.right - info.rcImage.left, 32);
    EXPECT_EQ(info.rcImage.bottom - info.rcImage.top, 32);
    PixelCanvas canvas(32, 32, kBackground);
    ImageList_Draw(resized.m_hImageList, 0, canvas.DC(), 0, 0, ILD_TRANSPARENT);
    // At twice the size each sample maps back by halving: (11, 11) to (5, 5) in the black square,
    // (23, 7) to (11, 3) in the red one, (2, 2) to (1, 1) and (20, 24) to (10, 12), both
    // transparent.
    EXPECT_EQ(canvas.At(11, 11), kBlack) << style;
    EXPECT_EQ(canvas.At(23, 7), kRed) << style;
    EXPECT_EQ(canvas.At(2, 2), kBackground) << style;
    EXPECT_EQ(canvas.At(20, 24), kBackground) << style;
  }
}

// Every pixel of image i of the resized list against the same image stretched
// alone (DrawEx runs the effect pipeline on one image).
static void ExpectLikeOneImageAtATime(JXImageListEx& source, JXImageListEx& resized, DWORD style, SIZE size) {
  // Both canvases start in the same colour, so a pixel that is transparent in one rendering and
  // painted in the other counts as a difference too.
  for (int i = 0; i < source.GetImageCount(); ++i) {
    PixelCanvas together(size.cx, size.cy, kBackground), alone(size.cx, size.cy, kBackground);
    ImageList_Draw(resized.m_hImageList, i, together.DC(), 0, 0, ILD_TRANSPARENT);
    JXDC dc(alone.DC());
    // The source list is drawn here, not the resized one. A fatal failure leaves only this helper,
    // and the calling test goes on with its next size or style.
    ASSERT_EQ(source.DrawEx(&dc, i, 0, 0, ILD_TRANSPARENT, style, &size, kBlack, JXBitmapColor::kNoColour, 0), 1);
    // Differences are counted first and reported once for each image, which keeps a bad stretch
    // from printing a message for every pixel.
    int differing = 0;
    for (int y = 0; y < size.cy; ++y)
      for (int x = 0; x < size.cx; ++x)
        differing += together.At(x, y) != alone.At(x, y);
    EXPECT_EQ(differing, 0) << "image " << i << ", style " << style << ", size " << size.cx;
  }
}

// A stretch over the strip as one bitmap could mix colours of neighbouring images at their seam.
// Comparing with each image stretched alone would show that.
TEST(JXImageListEx, CreateFromStretchesEveryImageAsIfAlone) {
  TestStrip strip;
  const DWORD styles[] = {JXILX_STRETCH_HALFTONE, JXILX_STRETCH_CURRENT, JXILX_STRETCH_BLACKONWHITE,
                          JXILX_STRETCH_WHITEONBLACK};
  // Covers no change of size, an even halving, uneven factors in both directions (16 to 11 and 16
  // to 13), and a change of the height only.
  const SIZE sizes[] = {{16, 16}, {8, 8}, {11, 13}, {16, 7}};
  for (DWORD style : styles)
    for (const SIZE& size : sizes) {
      JXImageListEx resized;
      ASSERT_TRUE(resized.CreateFrom(&strip.list, style, &size, JXBitmapColor::kNoColour, JXBitmapColor::kNoColour));
      ASSERT_EQ(resized.GetImageCount(), 2);
      ExpectLikeOneImageAtATime(strip.list, resized, style, size);
    }
}

// Enlarged, against each image alone in a list of its own.
TEST(JXImageListEx, CreateFromEnlargesEveryImageAsIfAlone) {
  TestStrip strip;
  // Enlarges by 1.5 across and 1.3125 down, so the target pixels do not line up with whole source
  // pixels.
  const SIZE size{24, 21};
  JXImageListEx resized;
  ASSERT_TRUE(resized.CreateFrom(&strip.list, JXILX_STRETCH_HALFTONE, &size, JXBitmapColor::kNoColour,
                                 JXBitmapColor::kNoColour));
  for (int i = 0; i < strip.list.GetImageCount(); ++i) {
    JXImageListEx single;
    ASSERT_TRUE(single.Create(16, 16, ILC_MASK, 1, 1));
    // The strip's list has magenta as its background colour, so the list with the single image
    // needs the same for an equal starting point.
    single.SetBkColor(kMagenta);
    JXBitmapColor colours;
    JXBitmapBW mask;
    ASSERT_TRUE(colours.CreateCompatible(nullptr, 16, 16, kMagenta));
    ASSERT_TRUE(mask.Create(16, 16, nullptr));
    colours.Fill(255, 0, 255);
    strip.list.GetImageBitmap(i, &colours, ILD_NORMAL);
    strip.list.GetImageMask(i, &mask);
    // Add answers the index of the new image; 0 confirms that it is the only one in the list.
    ASSERT_EQ(single.Add(&colours, &mask), 0);
    JXImageListEx alone;
    ASSERT_TRUE(
        alone.CreateFrom(&single, JXILX_STRETCH_HALFTONE, &size, JXBitmapColor::kNoColour, JXBitmapColor::kNoColour));
    PixelCanvas together(size.cx, size.cy, kBackground), apart(size.cx, size.cy, kBackground);
    ImageList_Draw(resized.m_hImageList, i, together.DC(), 0, 0, ILD_TRANSPARENT);
    ImageList_Draw(alone.m_hImageList, 0, apart.DC(), 0, 0, ILD_TRANSPARENT);
    int differing = 0;
    for (int y = 0; y < size.cy; ++y)
      for (int x = 0; x < size.cx; ++x)
        differing += together.At(x, y) != apart.At(x, y);
    EXPECT_EQ(differing, 0) << "image " << i;
  }
}

TEST(JXImageListEx, CreateFromDisabledGivesDisabledImages) {
  TestStrip strip;
  JXImageListEx disabled;
  // The size may be null here because no stretch style is given. With a stretch style it is a
  // programming error, as a later test shows.
  ASSERT_TRUE(disabled.CreateFrom(&strip.list, JXILX_DISABLED | JXILX_EDGE_DOWN | JXILX_EDGE_RIGHT, nullptr,
                                  RGB(0, 0, 128), JXBitmapColor::kNoColour));
  ASSERT_EQ(disabled.GetImageCount(), 2);
  PixelCanvas canvas(16, 16, kBackground);
  ImageList_Draw(disabled.m_hImageList, 0, canvas.DC(), 0, 0, ILD_TRANSPARENT);
  EXPECT_EQ(canvas.At(5, 5), RGB(0, 0, 128));
  // The white corners of the edges: the black square ends at (7, 7) and the red one at (13, 5),
  // and the edge lies one pixel further right and down.
  EXPECT_EQ(canvas.At(8, 8), kWhite);
  EXPECT_EQ(canvas.At(11, 3), RGB(0, 0, 128));
  EXPECT_EQ(canvas.At(14, 6), kWhite);
  EXPECT_EQ(canvas.At(1, 1), kBackground);
}

TEST(JXImageListEx, AStretchWithoutATargetSizeIsAProgrammingError) {
  TestStrip strip;
  JXImageListEx resized;
  AssertionCapture capture;
  resized.CreateFrom(&strip.list, JXILX_STRETCH_HALFTONE, nullptr, JXBitmapColor::kNoColour, JXBitmapColor::kNoColour);
  // Looks for the text of the failed condition, so changing how the check is written breaks this
  // test as well.
  EXPECT_TRUE(capture.Saw("(pDestSize != 0)"));
}

TEST(PaletteImageLists, AreTheIconStripAndItsCopyAtThePalettesSize) {
  // Both palette tests make this call so that each can run alone. It therefore has to work when
  // the lists were already created in the same process.
  CreatePaletteImageLists();
  JXImageListEx* base = JXImageListEx::m_pBaseIconIL;
  JXImageListEx* resized = JXImageListEx::m_pResizedIconIL;
  ASSERT_NE(base, nullptr);
  ASSERT_NE(resized, nullptr);
  EXPECT_EQ(base->GetImageCount(), 25);
  EXPECT_EQ(base->m_cxImage, 40);
  EXPECT_EQ(base->m_cyImage, 40);
  EXPECT_EQ(base->GetBkColor(), kMagenta);
  EXPECT_EQ(resized->GetImageCount(), 25);
  IMAGEINFO info{};
  // Index 24 is the last of the 25 images, so its rectangle shows that the copy reaches the end of
  // the strip at full size.
  ASSERT_TRUE(resized->GetImageInfo(24, &info));
  EXPECT_EQ(info.rcImage.right - info.rcImage.left, 40);
  EXPECT_EQ(info.rcImage.bottom - info.rcImage.top, 40);
  PixelCanvas canvas(40, 40, kBackground);
  ImageList_Draw(resized->m_hImageList, 3, canvas.DC(), 0, 0, ILD_TRANSPARENT);
  EXPECT_EQ(canvas.At(0, 0), kBackground);
  EXPECT_EQ(canvas.At(4, 20), kBlack);
  ExpectLikeOneImageAtATime(*base, *resized, JXILX_STRETCH_HALFTONE, SIZE{40, 40});
}

// At the palette's own size the copy is the strip itself, in every way it is drawn.
TEST(PaletteImageLists, TheCopyDrawsEveryImageAsTheStripDoes) {
  CreatePaletteImageLists();
  JXImageListEx* base = JXImageListEx::m_pBaseIconIL;
  JXImageListEx* resized = JXImageListEx::m_pResizedIconIL;
  ASSERT_NE(base, nullptr);
  ASSERT_NE(resized, nullptr);
  ASSERT_EQ(resized->GetImageCount(), base->GetImageCount());
  EXPECT_EQ(resized->GetBkColor(), base->GetBkColor());
  // ILD_MASK draws the mask itself, which reveals differences in the mask directly and not only
  // through their effect on the image.
  const UINT styles[] = {ILD_NORMAL, ILD_TRANSPARENT, ILD_MASK};
  for (UINT style : styles)
    for (int i = 0; i < base->GetImageCount(); ++i) {
      PixelCanvas fromCopy(40, 40, kBackground), fromStrip(40, 40, kBackground);
      // Success is required because two failed draws would leave two equal canvases and the
      // comparison would pass.
      ASSERT_TRUE(ImageList_Draw(resized->m_hImageList, i, fromCopy.DC(), 0, 0, style));
      ASSERT_TRUE(ImageList_Draw(base->m_hImageList, i, fromStrip.DC(), 0, 0, style));
      int differing = 0;
      for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
          differing += fromCopy.At(x, y) != fromStrip.At(x, y);
      EXPECT_EQ(differing, 0) << "image " << i << ", style " << style;
    }
}
