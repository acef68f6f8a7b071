/*
 * Checks the tables of named brushes, pens and fonts and the cache of stretched bitmaps. Objects
 * are looked up by name, and GetObject then reads the attributes back from the GDI handle, so the
 * tests see what Windows really created. AppServicesDouble decides which modules a bitmap is
 * loaded from, and MessageBoxScript catches the report of a failed creation or load. The drawing
 * tests put a 4 x 2 bitmap, red on its left half and blue on its right, on a green canvas and read
 * single pixels.
 */
#include <BitmapObject.h>
#include <Brushes.h>
#include <DrawDib.h>
#include <Fonts.h>
#include <FoundationDoubles.h>
#include <NamedResources.h>
#include <Pens.h>
#include <foundation_ids.h>
#include <TestSeams.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// Each entry is cast to FontObject without a check, so this may only be used on a table of fonts.
// The walk ends when the iterator yields null.
int CountNamed(const Array& table, const char* name) {
  int count = 0;
  for (auto it = table.initIterator(); *it;)
    count += lstrcmpA(static_cast<FontObject&>((*it)++).GetName(), name) == 0;
  return count;
}

} // namespace

TEST(Brushes, TheProgramsBrushesAreTheDescriptorsSolidColours) {
  Brushes* brushes = GetProgramBrushes();
  ASSERT_NE(brushes, nullptr);
  EXPECT_EQ(brushes->getItemsInContainer(), 23);
  // A second call must return the same table and not build another.
  EXPECT_EQ(GetProgramBrushes(), brushes);
  const std::pair<const char*, COLORREF> samples[] = {
      {"palette_background", RGB(165, 255, 255)},
      {"selected_powerblock", RGB(255, 0, 0)},
      {"normal_powerblock", RGB(0, 0, 128)},
      {"gotoblock_text_background", RGB(255, 255, 192)},
      {"goto_label_background", RGB(255, 204, 204)},
      {"powerblock_current", RGB(0, 128, 0)},
      {"text_note", RGB(0, 0, 0)},
  };
  for (const auto& [name, colour] : samples) {
    BrushObject* brush = FindBrush(brushes, name);
    ASSERT_NE(brush, nullptr) << name;
    EXPECT_STREQ(brush->GetName(), name);
    EXPECT_EQ(brush->GetColour(), colour) << name;
    LOGBRUSH logBrush{};
    // Reads the brush back from GDI, since the object's own colour would look right even if the
    // handle were wrong.
    ASSERT_TRUE(GetObjectA(brush->GetBrush(), sizeof logBrush, &logBrush));
    EXPECT_EQ(logBrush.lbStyle, static_cast<UINT>(BS_SOLID));
    EXPECT_EQ(logBrush.lbColor, colour) << name;
  }
  // This is the name of a pen. Each table knows only its own names, and a null table finds
  // nothing.
  EXPECT_EQ(FindBrush(brushes, "page_grid"), nullptr);
  EXPECT_EQ(FindBrush(nullptr, "text_note"), nullptr);
}

TEST(Pens, PageGridIsAOnePixelSolidLightGreyPen) {
  Pens* pens = GetProgramPens();
  EXPECT_EQ(pens->getItemsInContainer(), 8);
  PenObject* pen = FindPen(pens, "page_grid");
  ASSERT_NE(pen, nullptr);
  LOGPEN logPen{};
  ASSERT_TRUE(GetObjectA(pen->GetPen(), sizeof logPen, &logPen));
  EXPECT_EQ(logPen.lopnStyle, static_cast<UINT>(PS_SOLID));
  EXPECT_EQ(logPen.lopnWidth.x, 1);
  EXPECT_EQ(logPen.lopnColor, RGB(192, 192, 192));
  PenObject* selected = FindPen(pens, "selected_goto");
  ASSERT_NE(selected, nullptr);
  ASSERT_TRUE(GetObjectA(selected->GetPen(), sizeof logPen, &logPen));
  EXPECT_EQ(logPen.lopnWidth.x, 2);
  EXPECT_EQ(logPen.lopnColor, RGB(255, 0, 0));
  EXPECT_EQ(FindPen(pens, "selected_powerblock"), nullptr);
}

TEST(Fonts, AreMadeFromTheDescriptorsAndFoundCaseSensitively) {
  Fonts fonts(kFontDescriptors);
  EXPECT_EQ(fonts.getItemsInContainer(), 4);
  FontObject* label = FindFont(&fonts, "icon_label");
  ASSERT_NE(label, nullptr);
  EXPECT_STREQ(label->GetFace(), "arial");
  // A negative height asks Windows for the height of the characters, without the internal leading.
  EXPECT_EQ(label->GetRequestedHeight(), -11);
  EXPECT_FALSE(label->IsItalic());
  FontObject* status = FindFont(&fonts, "status_line");
  ASSERT_NE(status, nullptr);
  LOGFONTA logFont{};
  ASSERT_TRUE(GetObjectA(status->GetFont(), sizeof logFont, &logFont));
  EXPECT_EQ(logFont.lfHeight, -10);
  EXPECT_EQ(logFont.lfWeight, 700);
  EXPECT_EQ(logFont.lfCharSet, ANSI_CHARSET);
  EXPECT_EQ(logFont.lfQuality, PROOF_QUALITY);
  EXPECT_STREQ(logFont.lfFaceName, "Helv");
  // The lookup is case sensitive, so the same name in other letter case is not found.
  EXPECT_EQ(FindFont(&fonts, "Icon_Label"), nullptr);
  EXPECT_EQ(FindFont(&fonts, "page_grid"), nullptr);
}

// The table measures its fonts on one shared screen DC: each measures as it
// does on a screen DC of its own.
TEST(Fonts, TheTablesFontsMeasureAsEachMadeAlone) {
  Fonts fonts(kFontDescriptors);
  // The descriptor list has no count; an entry with a null face ends it.
  for (const FontDescriptor* d = kFontDescriptors; d->face; ++d) {
    FontObject* inTable = FindFont(&fonts, d->name);
    ASSERT_NE(inTable, nullptr) << d->name;
    FontObject alone(d->name, d->face, d->height, d->weight, 0, nullptr);
    // Two fonts that were never measured would agree as well, so a real height is required first.
    EXPECT_GT(inTable->GetCharHeight(), 0) << d->name;
    EXPECT_EQ(inTable->GetCharHeight(), alone.GetCharHeight()) << d->name;
    EXPECT_EQ(inTable->GetAveCharWidth(), alone.GetAveCharWidth()) << d->name;
    EXPECT_EQ(inTable->GetInternalLeading(), alone.GetInternalLeading()) << d->name;
    EXPECT_EQ(inTable->GetWeight(), alone.GetWeight()) << d->name;
  }
}

TEST(Fonts, AddWithReplaceLeavesOneFontOfTheNameTheNewOne) {
  Fonts fonts(kFontDescriptors);
  auto* replacement = new FontObject("icon_label", "arial", -14, 700, 1, nullptr);
  // With 1 the new font takes the place of the one with the same name, so the table still has 4
  // entries.
  fonts.Add(replacement, 1);
  EXPECT_EQ(CountNamed(fonts, "icon_label"), 1);
  EXPECT_EQ(FindFont(&fonts, "icon_label"), replacement);
  EXPECT_EQ(fonts.getItemsInContainer(), 4);

  auto* second = new FontObject("icon_label", "arial", -9, 400, 0, nullptr);
  // With 0 the font is added beside the existing one. The lookup then still finds the earlier of
  // the two.
  fonts.Add(second, 0);
  EXPECT_EQ(CountNamed(fonts, "icon_label"), 2);
  EXPECT_EQ(FindFont(&fonts, "icon_label"), replacement);
}

TEST(Fonts, TheProgramsTableIsTheOneTheApplicationRegisters) {
  // Holds only while no test before this one leaves a table registered.
  EXPECT_EQ(GetProgramFonts(), nullptr);
  Fonts fonts(kFontDescriptors);
  SetProgramFonts(&fonts);
  EXPECT_EQ(GetProgramFonts(), &fonts);
  // The table is a local variable, so it must be unregistered before it goes out of scope, or the
  // program would keep a pointer to a dead object.
  SetProgramFonts(nullptr);
}

TEST(NamedResources, AnEntryThatCouldNotBeMadeIsReportedAndWhatExistsIsKept) {
  const std::pair<UINT, const char*> cases[] = {
      {IDS_CANNOT_CREATE_FONT, "Unable to create font status_line"},
      {IDS_CANNOT_CREATE_BRUSH, "Unable to create brush status_line"},
      {IDS_CANNOT_CREATE_PEN, "Unable to create pen status_line"},
  };
  for (const auto& [id, text] : cases) {
    Array table(5, 0, 5);
    MessageBoxScript boxes;
    boxes.Then(IDOK).Then(IDOK);
    // Without an object there is only the report and nothing to keep.
    AddMadeEntry(table, nullptr, false, id, "status_line");
    // Here an object exists, but the third argument says that its handle could not be made. It is
    // reported too, yet it stays in the table, so after both calls the table has one entry.
    auto* handleless = new BrushObject("status_line", 0);
    AddMadeEntry(table, handleless, false, id, "status_line");
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Last().text, text);
    EXPECT_EQ(boxes.Last().caption, "Cadenzo");
    EXPECT_EQ(boxes.Last().style, static_cast<UINT>(MB_ICONWARNING));
    EXPECT_EQ(table.getItemsInContainer(), 1);
  }
}

TEST(FontObject, HeightsOfMinusSevenAndAboveBecomeMinusEight) {
  // The result is the smaller of the asked height and -8: -7 and the positive 12 both become -8,
  // while -11 stays.
  const std::pair<int, int> cases[] = {{0, -8}, {12, -8}, {-7, -8}, {-8, -8}, {-11, -11}, {-30, -30}};
  for (const auto& [asked, made] : cases) {
    FontObject font("f", "arial", asked, 400, 0, nullptr);
    EXPECT_EQ(font.GetRequestedHeight(), made) << asked;
    LOGFONTA logFont{};
    ASSERT_TRUE(GetObjectA(font.GetFont(), sizeof logFont, &logFont));
    EXPECT_EQ(logFont.lfHeight, made) << asked;
  }
}

TEST(FontObject, MeasuresItsFontOnTheGivenDC) {
  FontObject font("powerblock_label", "arial", -20, 700, 1, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font.GetFont());
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  SIZE extent{};
  // The average width is the extent of these 52 letters divided by 52 in whole numbers, not the
  // average that the text metrics give.
  GetTextExtentPoint32A(dc, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &extent);
  // The old font goes back in before the DC is deleted, so the tested font is no longer selected
  // anywhere.
  SelectObject(dc, old);
  // The character height leaves out the internal leading, which the object reports separately.
  EXPECT_EQ(font.GetCharHeight(), metrics.tmHeight - metrics.tmInternalLeading);
  EXPECT_EQ(font.GetInternalLeading(), metrics.tmInternalLeading);
  EXPECT_EQ(font.GetWeight(), metrics.tmWeight);
  EXPECT_EQ(font.GetAveCharWidth(), extent.cx / 52);
  EXPECT_GT(font.GetAveCharWidth(), 0);
  EXPECT_TRUE(font.IsItalic());

  // Measuring on a DC from the caller must give the same height as measuring without one.
  FontObject measuredHere("x", "arial", -20, 700, 1, dc);
  EXPECT_EQ(measuredHere.GetCharHeight(), font.GetCharHeight());
  DeleteDC(dc);
}

TEST(FontObject, ACopyUnderANewNameTakesTheOthersFont) {
  FontObject original("default_textnotes", "arial", -15, 700, 1, nullptr);
  FontObject copy("icon_label", &original);
  EXPECT_STREQ(copy.GetName(), "icon_label");
  EXPECT_STREQ(copy.GetFace(), "arial");
  EXPECT_EQ(copy.GetRequestedHeight(), -15);
  EXPECT_TRUE(copy.IsItalic());
  LOGFONTA logFont{};
  ASSERT_TRUE(GetObjectA(copy.GetFont(), sizeof logFont, &logFont));
  EXPECT_EQ(logFont.lfHeight, -15);
  EXPECT_EQ(logFont.lfWeight, 700);
  // The copy has a font handle of its own. With a shared one, deleting it through one object would
  // take the font from the other.
  EXPECT_NE(copy.GetFont(), original.GetFont());
  EXPECT_EQ(copy.GetCharHeight(), original.GetCharHeight());
}

TEST(BitmapObject, LoadsFromTheProgramFirstThenFromTheBitmapModule) {
  AppServicesDouble services;
  {
    BitmapObject bitmap("JXTEST_QUADRANTS");
    EXPECT_EQ(bitmap.GetEntry(0).width, 4);
    EXPECT_EQ(bitmap.GetEntry(0).height, 2);
    ASSERT_NE(bitmap.GetEntry(0).bitmap, nullptr);
  }
  // This module does not have the bitmap, so the first search fails and the second, in the bitmap
  // module, has to find it.
  services.programInstance = GetModuleHandleA("kernel32.dll");
  services.bitmapModule = GetModuleHandleA(nullptr);
  BitmapObject fallback("JXTEST_QUADRANTS");
  ASSERT_NE(fallback.GetEntry(0).bitmap, nullptr);
  EXPECT_EQ(PixelOfBitmap(fallback.GetEntry(0).bitmap, 3, 1), kBlue);
}

TEST(BitmapObject, ABitmapFoundNowhereIsReported) {
  AppServicesDouble services;
  services.bitmapModule = GetModuleHandleA("user32.dll");
  MessageBoxScript boxes;
  boxes.Then(IDOK);
  BitmapObject missing("NO_SUCH_ICON");
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Last().text, "Error loading bitmap NO_SUCH_ICON");
  EXPECT_EQ(boxes.Last().caption, "Cadenzo");
  EXPECT_EQ(boxes.Last().style, static_cast<UINT>(MB_OK));
  EXPECT_EQ(missing.GetEntry(0).bitmap, nullptr);
  // After a failed load there is nothing to stretch, so other sizes give null as well.
  EXPECT_EQ(missing.GetBitmap(10, 10), nullptr);
}

TEST(BitmapObject, AnEmptyNameLoadsNothing) {
  BitmapObject empty(nullptr);
  EXPECT_STREQ(empty.GetName(), "");
  EXPECT_EQ(empty.GetEntry(0).bitmap, nullptr);
}

TEST(BitmapObject, ItsOwnSizeIsTheLoadedBitmapAndOtherSizesAreStretchedCopies) {
  BitmapObject bitmap("JXTEST_QUADRANTS");
  HBITMAP loaded = bitmap.GetEntry(0).bitmap;
  // A request for the loaded size returns the loaded handle itself and uses no cache entry.
  EXPECT_EQ(bitmap.GetBitmap(4, 2), loaded);
  EXPECT_EQ(bitmap.GetEntry(1).bitmap, nullptr);

  HBITMAP doubled = bitmap.GetBitmap(8, 4);
  ASSERT_NE(doubled, nullptr);
  EXPECT_NE(doubled, loaded);
  // Asking again for the same size gives the same handle, so the copy is not made twice.
  EXPECT_EQ(bitmap.GetBitmap(8, 4), doubled);
  EXPECT_EQ(PixelOfBitmap(doubled, 0, 0), kRed);
  // The factor is 2, so columns 0 to 3 come from the red half and 4 to 7 from the blue one.
  EXPECT_EQ(PixelOfBitmap(doubled, 3, 3), kRed);
  EXPECT_EQ(PixelOfBitmap(doubled, 4, 0), kBlue);
  EXPECT_EQ(PixelOfBitmap(doubled, 7, 3), kBlue);
}

TEST(BitmapObject, TheLastFourSizesStayInEntriesOneToFour) {
  BitmapObject bitmap("JXTEST_QUADRANTS");
  HBITMAP loaded = bitmap.GetEntry(0).bitmap;
  // Six sizes go through four entries, so 10 and 11 are pushed out and 12 to 15 remain.
  for (int size = 10; size <= 15; ++size)
    ASSERT_NE(bitmap.GetBitmap(size, size), nullptr);
  // A set, because the test does not fix which entry holds which size.
  std::set<int> kept;
  for (int entry = 1; entry < BitmapObject::kCacheEntries; ++entry)
    kept.insert(bitmap.GetEntry(entry).width);
  EXPECT_EQ(kept, (std::set<int>{12, 13, 14, 15}));
  // Entry 0 holds the loaded bitmap and must survive however many sizes are asked for.
  EXPECT_EQ(bitmap.GetEntry(0).bitmap, loaded);
  EXPECT_EQ(bitmap.GetEntry(0).width, 4);
}

TEST(IconBitmaps, GetMakesEachNamedBitmapOnceAndKeepsAFailedOne) {
  BitmapObject* first = IconBitmaps::Get("JXTEST_QUADRANTS");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(IconBitmaps::Get("JXTEST_QUADRANTS"), first);

  MessageBoxScript boxes;
  boxes.Then(IDOK);
  BitmapObject* missing = IconBitmaps::Get("JXTEST_ABSENT");
  ASSERT_NE(missing, nullptr);
  // The failed object is kept as well. Otherwise each further request would load again and show
  // another message; here two requests give one box.
  EXPECT_EQ(IconBitmaps::Get("JXTEST_ABSENT"), missing);
  EXPECT_EQ(boxes.Boxes().size(), 1u);
}

TEST(DrawDib, StretchesTheLoadedBitmapIntoTheRectangle) {
  BitmapObject bitmap("JXTEST_QUADRANTS");
  PixelCanvas canvas(12, 8, RGB(0, 255, 0));
  // The right and bottom sides are exclusive: the 4 x 2 bitmap fills 8 x 4 pixels, red in columns
  // 2 to 5 and blue in 6 to 9, and (10, 6) keeps the canvas colour.
  RECT dest{2, 2, 10, 6};
  DrawDib(canvas.DC(), &bitmap, &dest);
  EXPECT_EQ(canvas.At(2, 2), kRed);
  EXPECT_EQ(canvas.At(5, 5), kRed);
  EXPECT_EQ(canvas.At(6, 2), kBlue);
  EXPECT_EQ(canvas.At(9, 5), kBlue);
  EXPECT_EQ(canvas.At(1, 1), RGB(0, 255, 0));
  EXPECT_EQ(canvas.At(10, 6), RGB(0, 255, 0));
}

TEST(DrawDib, ForAnIconDrawsTheIconsBitmap) {
  // A type local to the test can only be accepted by a template, so DrawDib has to work with this
  // minimal type that offers GetBitmap.
  struct FakeIcon {
    BitmapObject* bitmap;
    BitmapObject* GetBitmap() const { return bitmap; }
  };
  BitmapObject bitmap("JXTEST_QUADRANTS");
  FakeIcon icon{&bitmap};
  PixelCanvas canvas(4, 2, RGB(0, 255, 0));
  RECT dest{0, 0, 4, 2};
  DrawDib(canvas.DC(), &icon, &dest);
  EXPECT_EQ(canvas.At(0, 0), kRed);
  EXPECT_EQ(canvas.At(3, 1), kBlue);
}

TEST(DrawDib, NothingLoadedDrawsNothing) {
  MessageBoxScript boxes;
  // The failed load shows a message that is not the subject here, so any box is simply answered.
  boxes.AllowUnplanned(IDOK);
  BitmapObject missing("JXTEST_NOT_THERE");
  PixelCanvas canvas(4, 4, RGB(0, 255, 0));
  RECT dest{0, 0, 4, 4};
  DrawDib(canvas.DC(), &missing, &dest);
  EXPECT_EQ(canvas.At(1, 1), RGB(0, 255, 0));
}
