// The program save dialog over a program folder of the test's own: the name
// check, the list of programs, and the overwrite question, which touches no
// file until the new program is written.
#include "ModalDialogDriver.h"

#include <ProgramFolders.h>
#include <SaveProgramDialog.h>
#include <TestSeams.h>
#include <saveas_ids.h>

#include <gtest/gtest.h>

#include <fstream>

namespace {

using D = ModalDialogDriver;

// Every test starts with a registry key that holds one value, the program folder, so the dialog
// lists, checks and writes in a temporary folder. The key is dropped before as well as after a
// test, which clears what a broken-off run may have left behind.
class SaveProgramDialogTest : public testing::Test {
protected:
  void SetUp() override {
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, kProductRegistryKey);
    HKEY key = nullptr;
    ASSERT_EQ(
        RegCreateKeyExA(HKEY_LOCAL_MACHINE, kProductRegistryKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
        ERROR_SUCCESS);
    // The size counts the terminating null, as a REG_SZ value should.
    RegSetValueExA(key, "ProgDir", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.Path().c_str()),
                   static_cast<DWORD>(folder.Path().size() + 1));
    RegCloseKey(key);
  }
  void TearDown() override { RegDeleteTreeA(HKEY_LOCAL_MACHINE, kProductRegistryKey); }
  // Binary mode keeps "\r\n" and an embedded null byte for byte, and the temporary stream closes
  // at the end of the statement, so the file is complete before a dialog reads it.
  void Write(const char* name, const std::string& text) { std::ofstream(folder.File(name), std::ios::binary) << text; }
  // The marker tells a missing file from an empty one, which gives "".
  std::string Read(const char* name) {
    return FileExists(folder.File(name)) ? ReadTextFile(folder.File(name)) : "<none>";
  }
  // Types the name and description and presses OK.
  static D::Step Accept(const char* name, const char* description = "") {
    // The step keeps only the pointers, so both texts must live until the dialog has run; the
    // literals passed here do.
    return [name, description](HWND dialog) {
      D::Type(dialog, IDC_SAVEAS_NAME, name);
      D::Type(dialog, IDC_SAVEAS_DESCRIPTION, description);
      D::Press(dialog, IDOK);
    };
  }

  // As a member it is made before SetUp runs and destroyed after TearDown, so the registry never
  // names a folder that is gone.
  TempFolder folder;
  MessageBoxScript boxes;
};

TEST(ProgramNames, AProgramNameIsOneFileNameWithoutTheRefusedCharacters) {
  // A space inside a name is accepted, one at its end is not, and device names are refused in
  // capitals and small letters alike.
  struct Case {
    const char* name;
    bool valid;
  } cases[] = {{"a b", true},  {"Sales", true}, {"CON", false}, {"a.b", false}, {"x ", false},  {"", false},
               {"a:b", false}, {"a\\b", false}, {"a+b", false}, {"a=b", false}, {"nul", false}, {"a;b", false}};
  for (const Case& c : cases)
    EXPECT_EQ(IsValidProgramName(c.name), c.valid) << '"' << c.name << '"';
}

TEST_F(SaveProgramDialogTest, ARefusedNameKeepsTheDialogOpenAndAnAcceptedOneIsAnsweredWithItsExtension) {
  for (const char* refused : {"CON", "a.b", "x "}) {
    // The answer is queued first because the message comes up while the step is still pressing OK.
    boxes.Then(IDOK);
    D driver;
    driver.Then([refused](HWND dialog) {
      Accept(refused)(dialog);
      // Still open after the message: Cancel ends it.
      D::Press(dialog, IDCANCEL);
    });
    char name[kPathBufferSize] = "";
    EXPECT_FALSE(SaveAsDialog(name)) << refused;
    EXPECT_EQ(boxes.Last().text, "Invalid filename.") << refused;
  }
  D driver;
  driver.Then(Accept("a b", "The first one"));
  char name[kPathBufferSize] = "";
  ASSERT_TRUE(SaveAsDialog(name));
  EXPECT_STREQ(name, "a b.ed");
  EXPECT_EQ(driver.Captions()[0], "Save application file");
  // The description file ends with a null byte, so the expected text needs one too.
  EXPECT_EQ(Read("a b.dsc"), std::string("The first one") + '\0');
  // One box for each of the three refused names; the accepted name added none.
  EXPECT_EQ(boxes.Boxes().size(), 3u);
}

TEST_F(SaveProgramDialogTest, TheListShowsEachProgramWithItsDescriptionAndADoubleClickTakesItsName) {
  // Alpha has a two-line description of which only the first line is listed. Beta has no
  // description file and is listed with nothing after the tab.
  Write("Alpha.ed", "x");
  Write("Alpha.dsc", std::string("First line\r\nsecond") + '\0');
  Write("Beta.ed", "x");
  std::vector<std::string> lines;
  std::string picked;
  D driver;
  driver.Then([&](HWND dialog) {
    lines = D::Lines(dialog, IDC_SAVEAS_LIST);
    HWND list = GetDlgItem(dialog, IDC_SAVEAS_LIST);
    // Selecting by message sends the dialog no notification, so the double click is announced by
    // hand on the next line.
    SendMessageA(list, LB_SETCURSEL, 0, 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_SAVEAS_LIST, LBN_DBLCLK), reinterpret_cast<LPARAM>(list));
    picked = D::ItemText(dialog, IDC_SAVEAS_NAME);
    D::Press(dialog, IDCANCEL);
  });
  char name[kPathBufferSize] = "";
  TSaveProgramDialog dialog(nullptr, name);
  EXPECT_EQ(dialog.Execute(), IDCANCEL);
  EXPECT_EQ(lines, (std::vector<std::string>{"Alpha\tFirst line", "Beta\t"}));
  EXPECT_EQ(picked, "Alpha");
}

TEST_F(SaveProgramDialogTest, NoAndCancelTouchNothingAndYesRemovesTheOldFilesOnlyAfterTheSave) {
  Write("Sales.ed", "old program");
  Write("Sales.dsc", std::string("old") + '\0');
  Write("Sales.run", "old runtime");
  // This name begins with "Sales" too and shows that the removal goes by the whole name, not by
  // its beginning.
  Write("Salesman.ed", "another program");
  for (int answer : {IDNO, IDCANCEL}) {
    boxes.Then(answer);
    D driver;
    // After No or Cancel to the question the save dialog is still open, so the step has to cancel
    // it for the modal loop to end.
    driver.Then([](HWND dialog) {
      Accept("Sales", "new")(dialog);
      D::Press(dialog, IDCANCEL);
    });
    char name[kPathBufferSize] = "";
    EXPECT_FALSE(SaveAsDialog(name)) << answer;
    EXPECT_EQ(boxes.Last().text, "That file already exists. Do you wish to overwrite it?");
    EXPECT_EQ(boxes.Last().caption, "Warning");
    EXPECT_EQ(Read("Sales.ed"), "old program");
    EXPECT_EQ(Read("Sales.dsc"), std::string("old") + '\0');
    EXPECT_EQ(Read("Sales.run"), "old runtime");
  }

  boxes.Then(IDYES);
  D driver;
  driver.Then(Accept("Sales", "new"));
  char name[kPathBufferSize] = "";
  // It carries what is left to do from the dialog to CompleteSaveAs, which must run only once the
  // new program is written.
  SaveAsOutcome outcome;
  ASSERT_TRUE(SaveAsDialog(name, &outcome));
  EXPECT_STREQ(name, "Sales.ed");
  // Nothing is gone before the program is written.
  EXPECT_EQ(Read("Sales.ed"), "old program");
  EXPECT_EQ(Read("Sales.run"), "old runtime");
  // Stands in for the editor's own save, between the two calls.
  Write("Sales.ed", "new program");
  CompleteSaveAs(outcome);
  EXPECT_EQ(Read("Sales.ed"), "new program");
  EXPECT_EQ(Read("Sales.dsc"), std::string("new") + '\0');
  // The old runtime file belonged to the replaced program, and nothing wrote a new one.
  EXPECT_EQ(Read("Sales.run"), "<none>");
  EXPECT_EQ(Read("Salesman.ed"), "another program");
}

TEST_F(SaveProgramDialogTest, AnyFileOfTheNameAsksBeforeItIsReplaced) {
  // There is no Sales.ed here: a runtime file alone is enough for the question, even with the name
  // typed in small letters.
  Write("Sales.run", "old runtime");
  boxes.Then(IDNO);
  D driver;
  driver.Then([](HWND dialog) {
    Accept("sales")(dialog);
    D::Press(dialog, IDCANCEL);
  });
  char name[kPathBufferSize] = "";
  EXPECT_FALSE(SaveAsDialog(name));
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Last().text, "That file already exists. Do you wish to overwrite it?");
  // Answering No leaves no description file behind for the typed name.
  EXPECT_EQ(Read("sales.dsc"), "<none>");
}

} // namespace
