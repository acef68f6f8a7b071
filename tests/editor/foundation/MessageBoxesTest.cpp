/*
 * Checks the functions that show a message box from a string id or a text, without opening real
 * boxes. A MessageBoxScript is given the answers in advance through Then and records the text,
 * caption, owner and style of each box. The fixture creates a hidden window and offers it through
 * a callback as the main window, which is the owner of the boxes whose caller names none.
 */
#include "FoundationTestIds.h"

#include <AppMainWindow.h>
#include <MessageBoxes.h>
#include <TestSeams.h>
#include <diagram_ids.h>
#include <gtest/gtest.h>

namespace {

HWND g_mainWindow = nullptr;
// The source is a plain function without an argument, so the window has to be kept in a global.
HWND MainWindow() { return g_mainWindow; }

class MessageBoxes : public testing::Test {
protected:
  void SetUp() override {
    g_mainWindow = CreateWindowExA(0, "STATIC", "main", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                                   GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(g_mainWindow, nullptr);
    JXSetMainWindowSource(&MainWindow);
  }
  void TearDown() override {
    // The source is removed before the window is destroyed, so no caller can be handed a dead
    // window.
    JXSetMainWindowSource(nullptr);
    DestroyWindow(g_mainWindow);
    g_mainWindow = nullptr;
  }
  // Each test runs on a fixture object of its own, so recorded boxes and unused answers never
  // carry over.
  MessageBoxScript boxes;
};

} // namespace

TEST_F(MessageBoxes, ByIdShowsTheStringOverTheMainWindow) {
  boxes.Then(IDOK);
  EXPECT_EQ(MessageBoxById(IDS_CANT_MOVE_BETWEEN_PAGES, MB_ICONWARNING), IDOK);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Last().text, "Can not move PowerBlocks between pages.");
  EXPECT_EQ(boxes.Last().caption, "Cadenzo");
  EXPECT_EQ(boxes.Last().owner, g_mainWindow);
  EXPECT_EQ(boxes.Last().style, static_cast<UINT>(MB_ICONWARNING));
}

TEST_F(MessageBoxes, ByIdFillsTheFormat) {
  boxes.Then(IDOK);
  MessageBoxById(IDS_CANT_FIND_POWERBLOCK, MB_ICONWARNING, "Menu1");
  EXPECT_EQ(boxes.Last().text, "Couldn't find PowerBlock: Menu1.");
}

TEST_F(MessageBoxes, MissingStringAnswersMinusOneAndShowsNothing) {
  // No string has this id. All three variants must answer -1, which is no button's id, and since
  // no box appears no answer is planned.
  EXPECT_EQ(MessageBoxById(64998, MB_OK), -1);
  EXPECT_EQ(MessageBoxByIdFor(g_mainWindow, 64998, MB_OK), -1);
  EXPECT_EQ(MessageBoxByIdFrom(nullptr, GetModuleHandleA(nullptr), 64998, MB_OK), -1);
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(MessageBoxes, EveryVariantHasTheProductCaptionAndTheCallersStyle) {
  // One answer for each of the five calls below.
  for (int i = 0; i < 5; ++i)
    boxes.Then(IDYES);
  HINSTANCE self = GetModuleHandleA(nullptr);
  EXPECT_EQ(MessageBoxText("%s has %d", MB_ICONWARNING | MB_YESNO, "page", 3), IDYES);
  MessageBoxTextFor(nullptr, "plain", MB_OK);
  MessageBoxByIdFor(g_mainWindow, IDS_CANT_MOVE_BETWEEN_PAGES, MB_ICONERROR);
  MessageBoxByIdFrom(nullptr, self, IDS_CANT_FIND_POWERBLOCK, MB_ICONWARNING, "X");
  // A null module must find the same string as the module handle passed in the line before.
  MessageBoxByIdFrom(g_mainWindow, nullptr, IDS_CANT_FIND_POWERBLOCK, MB_ICONWARNING, "Y");
  ASSERT_EQ(boxes.Boxes().size(), 5u);
  for (const auto& box : boxes.Boxes())
    EXPECT_EQ(box.caption, "Cadenzo");
  EXPECT_EQ(boxes.Boxes()[0].text, "page has 3");
  EXPECT_EQ(boxes.Boxes()[0].owner, g_mainWindow);
  EXPECT_EQ(boxes.Boxes()[0].style, static_cast<UINT>(MB_ICONWARNING | MB_YESNO));
  // A null owner given explicitly stays null and is not replaced by the main window.
  EXPECT_EQ(boxes.Boxes()[1].owner, nullptr);
  EXPECT_EQ(boxes.Boxes()[2].style, static_cast<UINT>(MB_ICONERROR));
  EXPECT_EQ(boxes.Boxes()[3].owner, nullptr);
  EXPECT_EQ(boxes.Boxes()[3].text, "Couldn't find PowerBlock: X.");
  EXPECT_EQ(boxes.Boxes()[4].text, "Couldn't find PowerBlock: Y.");
}

TEST_F(MessageBoxes, WithoutAMainWindowTheBoxHasNoOwner) {
  JXSetMainWindowSource(nullptr);
  boxes.Then(IDOK);
  MessageBoxText("x", MB_OK);
  EXPECT_EQ(boxes.Last().owner, nullptr);
}

TEST_F(MessageBoxes, LongFilledFormatsAreShownWithoutOverrun) {
  boxes.Then(IDOK);
  // With 1000 characters the filled text far exceeds the format, and nothing of it may be cut off.
  std::string name(1000, 'q');
  MessageBoxById(IDS_CANT_FIND_POWERBLOCK, MB_ICONWARNING, name.c_str());
  EXPECT_EQ(boxes.Last().text, "Couldn't find PowerBlock: " + name + ".");
}

TEST_F(MessageBoxes, ALongMessageTextIsShownWhole) {
  boxes.Then(IDOK);
  MessageBoxById(IDS_TEST_LONG_MESSAGE, MB_OK, "C:\\old.BAK");
  const std::string& text = boxes.Last().text;
  ASSERT_GT(text.size(), 128u);
  // The last 21 characters include the end mark, so a text cut anywhere would fail here.
  EXPECT_EQ(text.substr(text.size() - 21), "previous file is: END") << text;
  EXPECT_NE(text.find("C:\\old.BAK"), std::string::npos);
}

// A window of another module is active (as a library's dialog is): the text
// still comes from the editor's own strings.
TEST_F(MessageBoxes, TheTextComesFromTheEditorsModuleWhileAnotherModulesWindowIsActive) {
  HINSTANCE other = GetModuleHandleA("user32.dll");
  ASSERT_NE(other, nullptr);
  HWND foreign = CreateWindowExA(0, "STATIC", "foreign", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 50, 50, nullptr,
                                 nullptr, other, nullptr);
  ASSERT_NE(foreign, nullptr);
  SetActiveWindow(foreign);
  // Without a foreign window really active the test would prove nothing, so this precondition is
  // checked first.
  ASSERT_EQ(reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(GetActiveWindow(), GWLP_HINSTANCE)), other);
  boxes.Then(IDOK);
  EXPECT_EQ(MessageBoxById(IDS_CANT_MOVE_BETWEEN_PAGES, MB_OK), IDOK);
  EXPECT_EQ(boxes.Last().text, "Can not move PowerBlocks between pages.");
  DestroyWindow(foreign);
}
