// DIBs from bitmap files, sound and damaged, and the splash window: shown,
// painted with its gauge, closed by a click or by its time-out.
#include "OwlTestSupport.h"

#include <owl/owl.h>

#include <TestSeams.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Exercises two stages of the same path: a bitmap file is written to a temporary folder and loaded
// as a TDib, and that TDib is handed to a TSplashWindow. The DIB tests load a sound file, then
// copies with a single byte changed or the end cut off. The splash tests share a fixture that
// writes a 120 x 80 blue bitmap before the test body runs. Clicks and timer messages are sent
// straight to the window, so no message loop or waiting is needed.
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A file that cannot be opened gives an empty vector, the same result as an empty file.
std::vector<unsigned char> ReadBytes(const std::string& path) {
  std::vector<unsigned char> bytes;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr)
    return bytes;
  // Kept as an int so that a 0xFF byte stays distinct from EOF; in a char the loop could end
  // inside the pixel data.
  int c;
  while ((c = std::fgetc(file)) != EOF)
    bytes.push_back(static_cast<unsigned char>(c));
  std::fclose(file);
  return bytes;
}

void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
  // Mode "wb" empties an existing file first, so a shortened copy keeps no old tail, and it stops
  // 0x0A bytes from being expanded to CR LF.
  FILE* file = std::fopen(path.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

TEST(Dib, ReadsAnUncompressedBitmapFile) {
  TempFolder folder;
  WriteSolidBitmap(folder.File("splash.bmp"), 30, 20, kBlue);
  TDib dib(folder.File("splash.bmp").c_str());
  ASSERT_TRUE(dib.IsOK());
  EXPECT_EQ(dib.Width(), 30);
  EXPECT_EQ(dib.Height(), 20);
  EXPECT_NE(dib.GetBits(), nullptr);
}

struct Damage {
  // Becomes the last part of the test's name, so it must be unique and made of letters, digits and
  // underscores.
  const char* name;
  size_t offset; // byte to overwrite, or the new length when truncating
  int value;     // -1: truncate at offset
};

class DamagedDib : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedDib, IsNotOKAndDrawsNothing) {
  TempFolder folder;
  const std::string path = folder.File("bad.bmp");
  // Starts from a sound file for each entry, so the single change below is the only reason for the
  // refusal.
  WriteSolidBitmap(path, 16, 8, kBlue);
  std::vector<unsigned char> bytes = ReadBytes(path);
  const Damage& damage = GetParam();
  // The sign picks the kind of damage: {30, -1} cuts the file to 30 bytes, inside the headers,
  // while {28, 7} overwrites byte 28 with 7. Zeroing byte 18 is enough to make the whole width
  // zero, because 16 fits in the low byte.
  if (damage.value < 0)
    bytes.resize(damage.offset);
  else
    bytes[damage.offset] = static_cast<unsigned char>(damage.value);
  WriteBytes(path, bytes);

  TDib dib(path.c_str());
  EXPECT_FALSE(dib.IsOK());
  // A refused file must leave no half-read header behind: the size reads as zero and the info
  // pointer as null.
  EXPECT_EQ(dib.Width(), 0);
  EXPECT_EQ(dib.GetInfo(), nullptr);
  TMemoryDC dc;
  EXPECT_FALSE(dib.StretchTo(dc, TRect(0, 0, 4, 4)));
}

// Offsets in the file: 0 type, 10 offset of the bits, 14 + 4 width, 14 + 12 planes, 14 + 14 bit count, 14 + 16
// compression.
const Damage kDamages[] = {
    {"wrong_type", 0, 'X'},         {"truncated_header", 30, -1},
    {"truncated_bits", 100, -1},    {"bits_offset_past_the_end", 11, 0x7F},
    {"zero_width_low_byte", 18, 0}, {"two_planes", 26, 2},
    {"odd_bit_count", 28, 7},       {"compressed", 30, BI_RLE8},
};

// The lambda names the cases after their damage, giving for example
// Files/DamagedDib.IsNotOKAndDrawsNothing/two_planes.
INSTANTIATE_TEST_SUITE_P(Files, DamagedDib, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

TEST(Dib, AMissingFileIsNotOK) {
  TDib dib("C:\\no\\such\\splash.bmp");
  EXPECT_FALSE(dib.IsOK());
  // A null name is accepted and ends in the same state as a missing file.
  TDib none(nullptr);
  EXPECT_FALSE(none.IsOK());
}

struct Splash : ::testing::Test {
  void SetUp() override { WriteSolidBitmap(folder.File("splash.bmp"), 120, 80, kBlue); }
  TDib Dib() { return TDib(folder.File("splash.bmp").c_str()); }
  // As a fixture member it outlives the locals of the test body, including the splash windows.
  TempFolder folder;
};

TEST_F(Splash, ShrinksToTheBitmapShowsAndClosesOnAClick) {
  TSplashWindow splash(Dib(), 800, 600,
                       TSplashWindow::ShrinkToFit | TSplashWindow::MakeGauge | TSplashWindow::CaptureMouse, 2000);
  ASSERT_TRUE(splash.Create());
  splash.Show(SW_SHOW);
  splash.SetText("");
  splash.SetPercentDone(5);
  // Forces the paint at once; without it WM_PAINT would wait for a message loop that this test
  // does not run.
  splash.UpdateWindow();
  EXPECT_TRUE(splash.IsWindowVisible());
  // ShrinkToFit overrides the 800 x 600 asked for with the bitmap's own size.
  EXPECT_EQ(splash.GetClientRect(), TRect(0, 0, 120, 80));
  EXPECT_EQ(::GetCapture(), splash.HWindow);

  ::SendMessageA(splash.HWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  // The message is sent, not posted, so closing has finished here. Only the screen window is gone;
  // the object is a local and stays usable.
  EXPECT_EQ(splash.HWindow, nullptr);
  EXPECT_EQ(::GetCapture(), nullptr);
  // Progress after closing changes nothing on screen and does no harm.
  splash.SetPercentDone(80);
  EXPECT_EQ(splash.GetPercentDone(), 80);
}

TEST_F(Splash, ClosesItselfWhenItsTimeOutPasses) {
  TSplashWindow splash(Dib(), 800, 600, TSplashWindow::ShrinkToFit, 2000);
  ASSERT_TRUE(splash.Create());
  // Saved because closing resets HWindow to null, and the last check still needs the old handle.
  HWND hWnd = splash.HWindow;
  // The time-out's timer is running: killing it succeeds; start it again and let it "expire".
  EXPECT_TRUE(::KillTimer(hWnd, TSplashWindow::TimerId));
  ::SendMessageA(hWnd, WM_TIMER, TSplashWindow::TimerId, 0);
  EXPECT_EQ(splash.HWindow, nullptr);
  EXPECT_FALSE(::IsWindow(hWnd));
}

TEST_F(Splash, WithoutATimeOutItStaysOpen) {
  TSplashWindow splash(Dib(), 200, 100);
  ASSERT_TRUE(splash.Create());
  // KillTimer fails when the window has no timer with that id, which shows that none was started.
  EXPECT_FALSE(::KillTimer(splash.HWindow, TSplashWindow::TimerId));
  // Without ShrinkToFit the window keeps the size asked for.
  EXPECT_EQ(splash.GetClientRect(), TRect(0, 0, 200, 100));
}

TEST_F(Splash, PaintsTheBitmapTextAndGaugeProgress) {
  // Create is never called: Paint works from the object's own size, text and percentage.
  TSplashWindow splash(Dib(), 120, 80, TSplashWindow::MakeGauge | TSplashWindow::MakeStatic);
  splash.SetText("Loading");
  splash.SetPercentDone(50);
  HBITMAP bitmap = ::CreateBitmap(120, 80, 1, 32, nullptr);
  {
    // The inner scope ends the DC before the bitmap is deleted, since GDI does not delete a bitmap
    // that is still selected.
    TMemoryDC dc;
    dc.SelectObject(bitmap);
    TRect all(0, 0, 120, 80);
    splash.Paint(dc, true, all);

    const TRect gauge = splash.GaugeRect();
    // The gauge keeps 8 pixels from the left, right and bottom edges and is 14 high: 120 - 8 =
    // 112, 80 - 8 = 72, 72 - 14 = 58.
    EXPECT_EQ(gauge, TRect(8, 58, 112, 72));
    EXPECT_EQ(dc.GetPixel(60, 2), kBlue);
    // The gauge is 104 wide, so 50 percent fills 52 pixels, up to x = 60. The pixel at x = 18 is
    // filled, and the one at x = 102 is not.
    EXPECT_EQ(dc.GetPixel(gauge.left + 10, gauge.top + 5), ::GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(dc.GetPixel(gauge.right - 10, gauge.top + 5), ::GetSysColor(COLOR_BTNFACE));

    splash.SetPercentDone(150);
    // Values above 100 are clamped, so the second paint fills the pixel at x = 102 as well.
    EXPECT_EQ(splash.GetPercentDone(), 100);
    splash.Paint(dc, true, all);
    EXPECT_EQ(dc.GetPixel(gauge.right - 10, gauge.top + 5), ::GetSysColor(COLOR_HIGHLIGHT));
    // The text line lies above the gauge, inside the bitmap.
    const TRect text = splash.TextRect();
    // Equality is allowed because a rectangle's bottom edge is exclusive: the two may touch
    // without overlapping.
    EXPECT_LE(text.bottom, gauge.top);
    EXPECT_STREQ(splash.GetText(), "Loading");
  }
  ::DeleteObject(bitmap);
}

TEST_F(Splash, ADamagedBitmapStillGivesAWindowThatCloses) {
  WriteTextFile(folder.File("broken.bmp"), "not a bitmap");
  TSplashWindow splash(TDib(folder.File("broken.bmp").c_str()), 300, 200, TSplashWindow::ShrinkToFit, 2000);
  ASSERT_TRUE(splash.Create());
  splash.Show(SW_SHOW);
  splash.UpdateWindow();
  // With no usable bitmap there is nothing to shrink to, so the requested size stands despite
  // ShrinkToFit.
  EXPECT_EQ(splash.GetClientRect(), TRect(0, 0, 300, 200));
  ::SendMessageA(splash.HWindow, WM_RBUTTONDOWN, 0, 0);
  // The right button closes the window just as the left one does.
  EXPECT_EQ(splash.HWindow, nullptr);
}

} // namespace
