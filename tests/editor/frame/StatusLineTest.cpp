/*
 * Drives a status line child in a plain parent window and checks its priorities: a text of lower
 * priority than the current one is ignored, and the timer lowers the priority again. Texts are
 * read back from the line itself, and only the colour test paints, onto a canvas in memory.
 */
#include <FoundationDoubles.h>
#include <StatusLineChild.h>
#include <TestSeams.h>

#include <gmock/gmock.h>

#include <string>

namespace {

class StatusLineTest : public testing::Test {
protected:
  void SetUp() override {
    parent.Create();
    line = new StatusLineChild(&parent);
    ASSERT_TRUE(line->Create());
  }
  TWindow parent{static_cast<TWindow*>(nullptr), "status line test"};
  StatusLineChild* line = nullptr;
};

TEST_F(StatusLineTest, StartsWithItsInitialTextAtTheLowestPriority) {
  EXPECT_STREQ(line->GetText(), "Initializing...");
  EXPECT_EQ(line->GetPriority(), kStatusPriorityNormal);
  EXPECT_FALSE(line->IsShown());
}

TEST_F(StatusLineTest, ATimedMessageResistsHintsUntilItsTimerHasRun) {
  line->SetText(kStatusPriorityTimed, "Saved.", true);
  line->SetText(kStatusPriorityNormal, "a hint", false);
  EXPECT_STREQ(line->GetText(), "Saved.");
  // The timer message is handed over directly, so the test does not wait for the real timer.
  line->HandleMessage(WM_TIMER, StatusLineChild::kTimerId);
  EXPECT_EQ(line->GetPriority(), kStatusPriorityNormal);
  EXPECT_STREQ(line->GetText(), "Saved.") << "the text stays until the next one";
  line->SetText(kStatusPriorityNormal, "a hint", false);
  EXPECT_STREQ(line->GetText(), "a hint");
}

TEST_F(StatusLineTest, ProgressGrowsWithDotsAndIgnoresHintsUntilReset) {
  line->SetText(kStatusPriorityProgress, "Routing", false);
  line->AppendText(kStatusPriorityProgress, ".", false);
  line->AppendText(kStatusPriorityProgress, ".", false);
  line->SetText(kStatusPriorityNormal, "hint", false);
  line->AppendText(kStatusPriorityNormal, "x", false);
  EXPECT_STREQ(line->GetText(), "Routing..");
  // Appending at a higher priority replaces the text instead of adding to it: the result is
  // "Done", not "Routing..Done".
  line->AppendText(kStatusPriorityTimed, "Done", false);
  EXPECT_STREQ(line->GetText(), "Done");
}

TEST_F(StatusLineTest, ALongTextIsCutTo255CharactersAndAFullLineTakesNoMore) {
  std::string longText(300, 'a');
  line->SetText(kStatusPriorityNormal, longText.c_str(), false);
  EXPECT_EQ(std::string(line->GetText()).size(), 255u);
  // The line already holds 255 of the 300 characters, so the appended letter is dropped and
  // nothing before it changes.
  line->AppendText(kStatusPriorityNormal, "b", false);
  EXPECT_EQ(std::string(line->GetText()), std::string(255, 'a'));
}

TEST_F(StatusLineTest, ANullTextClearsTheLine) {
  line->SetText(kStatusPriorityNormal, nullptr, false);
  EXPECT_STREQ(line->GetText(), "");
}

TEST_F(StatusLineTest, ATimedMessageIsPaintedRed) {
  line->Show(true);
  line->MoveWindow(0, 0, 300, 20, false);
  line->SetText(kStatusPriorityTimed, "WWWWWWWW", true);
  PixelCanvas canvas(300, 20, RGB(255, 255, 255));
  TDC dc(canvas.DC());
  TRect all(0, 0, 300, 20);
  line->Paint(dc, true, all);
  bool red = false;
  // One pixel of exactly this red is enough, and the search stops at it. The wide letters start at
  // the left, so 120 of the 300 columns are searched.
  for (int y = 0; y < 20 && !red; ++y)
    for (int x = 0; x < 120 && !red; ++x)
      red = canvas.At(x, y) == RGB(255, 0, 0);
  EXPECT_TRUE(red);
}

} // namespace
