// The program's variables and voice sentences: the model's two pickers, run
// for real and driven by a timer inside their modal loops, and the blocks
// whose settings name them.
#include "ModalDialogDriver.h"
#include "ModelTestKit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The list box has this same id in both the variable picker and the sentence picker.
constexpr int kPickList = 33801;

// Each test starts with two variables, two voice sentences and one voice/fax item. They are added
// out of alphabetical order, "Total" before "Caller_number", so that a sorted list can be told
// from an unsorted one. The item belongs to neither picker. The program is a member, so it exists
// and is active before SetUp adds to it.
class VokVariables : public testing::Test {
protected:
  void SetUp() override {
    Add("Total", vok::kSymbolVariable);
    Add("Caller_number", vok::kSymbolVariable);
    Add("Opening_hours", vok::kSymbolVoiceSentence);
    Add("Closed", vok::kSymbolVoiceSentence);
    Add("Welcome", vok::kSymbolVoiceFaxItem);
  }
  void Add(const char* name, int16_t type) {
    Symbol* symbol = nullptr;
    // A failed ASSERT leaves only Add, but it counts as fatal during SetUp, so gtest then skips
    // the test body.
    ASSERT_EQ(vokAddSymbol(&symbol, name, type, 1, 0, 1, 0, nullptr), 1) << name;
  }
  // Stores the text in the block's text setting of that name.
  void SetText(vokHandleType block, int32_t type, const char* setting, const char* text) {
    // The setting is found by its label within the block's type. The returned buffer is written in
    // place, so no separate call to store the text follows.
    char* buffer = vokSDOAllocateMem(type, setting, block, vokSDOGetSymbolOffset(type, setting));
    ASSERT_NE(buffer, nullptr) << setting;
    std::strcpy(buffer, text);
  }

  TestProgram program;
};

TEST_F(VokVariables, TheVariablePickerListsTheVariablesAndAnswersTheChosenOne) {
  ModalDialogDriver driver;
  std::vector<std::string> listed;
  // The step runs while vokSelectVariable sits in its modal loop, so it has to be queued before
  // that call. The list is read before OK is pressed, because its controls go away with the
  // dialog.
  driver.Then([&](HWND dialog) {
    listed = ModalDialogDriver::Lines(dialog, kPickList);
    EXPECT_TRUE(ModalDialogDriver::SelectLine(dialog, kPickList, "Total"));
    ModalDialogDriver::Press(dialog, IDOK);
  });
  vokHandleType chosen = vokSelectVariable(0, nullptr);
  EXPECT_EQ(driver.Captions(), (std::vector<std::string>{"Select Variable"}));
  EXPECT_EQ(listed, (std::vector<std::string>{"Caller_number", "Total"})) << "variables only, sorted";
  ASSERT_NE(chosen, nullptr);
  char name[40] = "";
  ASSERT_EQ(vokGetVariableInfo(chosen, name, sizeof name), vok::kOk);
  EXPECT_STREQ(name, "Total");
  EXPECT_STREQ(vokGetSymbolName(chosen), "Total");
}

TEST_F(VokVariables, CancelOrOkWithoutAChoiceAnswersNothing) {
  ModalDialogDriver driver;
  // One step for each of the three dialogs opened below, in that order: choose and cancel, OK with
  // nothing chosen, then the sentence picker chosen and cancelled.
  driver
      .Then([](HWND dialog) {
        ModalDialogDriver::SelectLine(dialog, kPickList, "Total");
        ModalDialogDriver::Press(dialog, IDCANCEL);
      })
      .Then([](HWND dialog) { ModalDialogDriver::Press(dialog, IDOK); })
      .Then([](HWND dialog) {
        ModalDialogDriver::SelectLine(dialog, kPickList, "Closed");
        ModalDialogDriver::Press(dialog, IDCANCEL);
      });
  EXPECT_EQ(vokSelectVariable(0, nullptr), nullptr);
  EXPECT_EQ(vokSelectVariable(0, nullptr), nullptr);
  EXPECT_EQ(vokPickVoiceSentence("", nullptr), nullptr);
}

TEST_F(VokVariables, TheSentencePickerStartsOnTheGivenNameAndADoubleClickChooses) {
  ModalDialogDriver driver;
  std::vector<std::string> listed;
  std::string selected;
  driver
      .Then([&](HWND dialog) {
        listed = ModalDialogDriver::Lines(dialog, kPickList);
        HWND list = GetDlgItem(dialog, kPickList);
        char line[64] = "";
        // LB_GETCURSEL gives the index and LB_GETTEXT the line at it. Nothing has been selected by
        // the test yet, so this is the line the picker itself started on.
        SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(SendMessageA(list, LB_GETCURSEL, 0, 0)),
                     reinterpret_cast<LPARAM>(line));
        selected = line;
        ModalDialogDriver::Press(dialog, IDOK);
      })
      .Then([](HWND dialog) {
        HWND list = GetDlgItem(dialog, kPickList);
        ModalDialogDriver::SelectLine(dialog, kPickList, "Closed");
        // The notification carries no line, so the line is selected first. It is posted, not sent,
        // so the step has returned before the dialog acts on it and closes.
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(kPickList, LBN_DBLCLK), reinterpret_cast<LPARAM>(list));
      });
  vokHandleType first = vokPickVoiceSentence("Opening_hours", nullptr);
  EXPECT_EQ(driver.Captions().front(), "Select Voice Sentence");
  EXPECT_EQ(listed, (std::vector<std::string>{"Closed", "Opening_hours"}));
  EXPECT_EQ(selected, "Opening_hours");
  ASSERT_NE(first, nullptr);
  EXPECT_STREQ(vokGetSymbolName(first), "Opening_hours");
  vokHandleType second = vokPickVoiceSentence("", nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_STREQ(vokGetSymbolName(second), "Closed");

  // A sentence is no variable, and a deleted symbol's handle is refused.
  char name[40] = "unchanged";
  EXPECT_EQ(vokGetVariableInfo(second, name, sizeof name), vok::kErrInvalidHandle);
  // A refusal still empties the caller's buffer, so "unchanged" does not survive.
  EXPECT_STREQ(name, "");
  ASSERT_EQ(vokDeleteSymbol("Closed", vok::kSymbolVoiceSentence), vok::kOk);
  EXPECT_EQ(vokGetSymbolName(second), nullptr);
}

TEST_F(VokVariables, ANameThatDoesNotFitIsNotCut) {
  ModalDialogDriver driver;
  driver.Then([](HWND dialog) {
    ModalDialogDriver::SelectLine(dialog, kPickList, "Caller_number");
    ModalDialogDriver::Press(dialog, IDOK);
  });
  vokHandleType chosen = vokSelectVariable(0, nullptr);
  ASSERT_NE(chosen, nullptr);
  char name[8] = "x";
  // "Caller_number" has 13 characters and needs 14 bytes with its terminator. With 8 bytes the
  // call fails and leaves an empty text, not "Caller_".
  EXPECT_EQ(vokGetVariableInfo(chosen, name, sizeof name), vok::kErrInvalidArgument);
  EXPECT_STREQ(name, "");
  EXPECT_EQ(vokGetVariableInfo(chosen, nullptr, 40), vok::kErrInvalidArgument);
}

TEST_F(VokVariables, ABlockUsesWhatOneOfItsTextSettingsNames) {
  vokHandleType transfer = program.AddBlock(vok::kBlockCallTransfer, "Transfer");
  vokHandleType menu = program.AddBlock(vok::kBlockMenu, "Menu1");
  vokHandleType announcement = program.AddBlock(vok::kBlockAnnouncement, "Hello");
  SetText(transfer, vok::kBlockCallTransfer, "Extension number for transfer", "Caller_number");
  SetText(menu, vok::kBlockMenu, "Invalid choice", "Opening_hours");
  SetText(announcement, vok::kBlockAnnouncement, "Custom voice file", "caller_number");

  // Each row holds a block, a name and the expected answers of the two checks, 1 for used and 0
  // for not. The kind of the symbol matters as well as the text: "Caller_number" in the transfer
  // block counts as a variable and not as a sentence.
  struct Case {
    vokHandleType block;
    const char* name;
    int32_t variable;
    int32_t sentence;
  } cases[] = {
      {transfer, "Caller_number", 1, 0},
      {transfer, "Total", 0, 0},
      {menu, "Opening_hours", 0, 1},
      {menu, "Closed", 0, 0},
      // Names are compared with their case; a name the program lacks is used by nobody.
      {announcement, "Caller_number", 0, 0},
      {announcement, "caller_number", 0, 0},
      {transfer, "Welcome", 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vokIsPBUseVariable(c.block, c.name), c.variable) << c.name;
    EXPECT_EQ(vokIsPBUseVSentence(c.block, c.name), c.sentence) << c.name;
  }
  // A null name or block gives -1, so a bad call differs from the 0 of a name that is not used.
  EXPECT_EQ(vokIsPBUseVariable(transfer, nullptr), -1);
  EXPECT_EQ(vokIsPBUseVSentence(nullptr, "Closed"), -1);
}

} // namespace
