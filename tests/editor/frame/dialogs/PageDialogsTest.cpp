// The page dialogs driven for real: naming a new page, renaming one with
// every block that refers to it, the page list, and the define dialog's
// export flag, delete and rename.
#include "ModalDialogDriver.h"

#include <CanvasTestKit.h>
#include <PageDialogs.h>

#include <ClipboardProgram.h>
#include <Goto.h>
#include <ListWalk.h>
#include <PowerBlockIcon.h>
#include <pages_ids.h>

namespace {

using D = ModalDialogDriver;

// Adds a SuperBlock page and a verification page to the canvas fixture, so each type of dialog has
// exactly one page to list at the start. Tests queue their handlers on a driver first and then
// execute the dialog, which blocks until a handler closes it.
class PageDialogs : public CanvasTest {
protected:
  PageDialogs() {
    orders = AddPage("Orders", Page::kSuperBlockPage);
    orders->CreateSuperDefaultBlocks(Page::kSuperBlockPage);
    check = AddPage("Check", Page::kVerificationPage);
    // Adding pages can leave another page active, so the program and then its main page are
    // activated to give every test the same starting point.
    programObject->Activate();
    mainPage->Activate();
  }
  // A block on the main page that stands for the SuperBlock page.
  PowerBlock* AddReference(const char* name, const char* pageName) {
    // Starts from the catalogue's entry for the End block, so the remaining fields are filled, and
    // then overrides the type and the name of the page referred to.
    referenceInfo = *catalogue.IconOf(vok::kBlockEnd).GetInfo();
    referenceInfo.blockType = vok::kBlockSuperBlockReference;
    referenceInfo.typeName = pageName;
    mainPage->Activate();
    int32_t refused = -1;
    auto* block = new PowerBlock(mainPage, name, &referenceInfo, nullptr, 100, 100, &refused);
    // An EXPECT is used because an ASSERT cannot return from a function that has a result. The
    // handle shows that the model accepted the block.
    EXPECT_NE(block->GetHandle(), nullptr);
    mainPage->AddPowerBlock(*block);
    return block;
  }
  int RunDefine(uint32_t type) {
    TDefinePagesDialog dialog(&workspace->Frame(), programObject, type);
    return dialog.Execute();
  }

  Page* orders = nullptr;
  Page* check = nullptr;
  // A member and not a local, so the address given to the blocks stays valid after AddReference
  // returns. A second call fills the same struct again; the test that makes two references passes
  // the same page name both times.
  PowerBlockInfo referenceInfo{};
};

TEST_F(PageDialogs, TheNameDialogSaysWhichPageItAsksForAndGivesTheTypedName) {
  for (uint32_t type : {Page::kSuperBlockPage, Page::kVerificationPage}) {
    // The buffer works in both directions: the dialog shows its text at the start and overwrites
    // it when OK is pressed.
    char name[kPageNameBufferSize] = "Old";
    std::string label, text;
    D driver;
    driver.Then([&](HWND dialog) {
      label = D::ItemText(dialog, IDC_PAGE_NAME_LABEL);
      text = D::ItemText(dialog, IDC_PAGE_NAME);
      // Typing stops at the limit.
      SendDlgItemMessageA(dialog, IDC_PAGE_NAME, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("ABCDEFGHIJKLMNOPQ"));
      // Setting the text directly is not bound by an edit control's typing limit, so that text is
      // selected whole and cleared before the letters are typed.
      SendDlgItemMessageA(dialog, IDC_PAGE_NAME, EM_SETSEL, 0, -1);
      SendDlgItemMessageA(dialog, IDC_PAGE_NAME, WM_CLEAR, 0, 0);
      // WM_CHAR takes the path of real typing, where the limit applies. Of the 17 letters sent, A
      // to O are kept, which makes 15.
      for (char c : std::string("ABCDEFGHIJKLMNOPQ"))
        SendDlgItemMessageA(dialog, IDC_PAGE_NAME, WM_CHAR, c, 0);
      D::Press(dialog, IDOK);
    });
    TNamePageDialog dialog(&workspace->Frame(), name, type);
    EXPECT_EQ(dialog.Execute(), IDOK);
    const bool super = type == Page::kSuperBlockPage;
    ASSERT_EQ(driver.Captions().size(), 1u);
    EXPECT_EQ(driver.Captions()[0], super ? "Add New SuperBlock" : "Add New Verification Block");
    EXPECT_EQ(label, super ? "Enter new SuperBlock name:" : "Enter new Verification Block name:");
    EXPECT_EQ(text, "Old");
    EXPECT_STREQ(name, "ABCDEFGHIJKLMNO");
  }
}

TEST_F(PageDialogs, TheDefineDialogListsSuperBlocksAndTheExportBoxRewritesTheLine) {
  std::vector<std::string> before, after;
  // Starts as true so that the later check fails if the handler did not run. The box is expected
  // to be disabled while no page is selected.
  bool exportEnabledAtStart = true;
  D driver;
  driver.Then([&](HWND dialog) {
    before = D::Lines(dialog, IDC_PAGE_LIST);
    exportEnabledAtStart = IsWindowEnabled(GetDlgItem(dialog, IDC_PAGE_EXPORT)) != FALSE;
    EXPECT_TRUE(D::SelectLine(dialog, IDC_PAGE_LIST, "Orders"));
    CheckDlgButton(dialog, IDC_PAGE_EXPORT, BST_CHECKED);
    // CheckDlgButton changes the mark without notifying the dialog, so the click notification has
    // to be sent by hand for the new state to be applied.
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_PAGE_EXPORT, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDC_PAGE_EXPORT)));
    after = D::Lines(dialog, IDC_PAGE_LIST);
    D::Press(dialog, IDOK);
  });
  EXPECT_EQ(RunDefine(Page::kSuperBlockPage), IDOK);
  EXPECT_EQ(driver.Captions()[0], "Define SuperBlocks");
  EXPECT_FALSE(exportEnabledAtStart);
  // The name is padded to 16 characters before the tab. The verification page is absent because
  // the dialog lists only pages of the type it was opened for.
  EXPECT_EQ(before, std::vector<std::string>{"Orders          \tInternal"});
  EXPECT_EQ(after, std::vector<std::string>{"Orders          \tExport"});
  // Asks the model as well, since a rewritten line alone would not prove that the export flag was
  // stored.
  EXPECT_EQ(vokGetPageType(programObject->GetHandle(), "Orders"), 1);
}

TEST_F(PageDialogs, DeletingAPageInUseGivesItsMessageAndDeletesNothing) {
  AddReference("Take", "Orders");
  boxes.Then(IDOK);
  D driver;
  driver.Then([&](HWND dialog) {
    D::SelectLine(dialog, IDC_PAGE_LIST, "Orders");
    // BN_CLICKED is 0, so the bare control ID serves as the complete wParam. SendMessageA returns
    // after the message box has been answered, and only then is OK pressed.
    SendMessageA(dialog, WM_COMMAND, IDC_PAGE_DELETE, 0);
    D::Press(dialog, IDOK);
  });
  EXPECT_EQ(RunDefine(Page::kSuperBlockPage), IDOK);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Last().text, "This block cannot be delete because it is still in use.");
  // Compares with the original pointer, so a page deleted and created again under the same name
  // would not pass.
  EXPECT_EQ(programObject->FindPage("Orders"), orders);
}

TEST_F(PageDialogs, OnlyYesDeletesAPage) {
  // Yes comes last because it removes the page the other two answers still need.
  for (int answer : {IDNO, IDCANCEL, IDYES}) {
    boxes.Then(answer);
    std::vector<std::string> lines;
    D driver;
    driver.Then([&](HWND dialog) {
      D::SelectLine(dialog, IDC_PAGE_LIST, "Check");
      SendMessageA(dialog, WM_COMMAND, IDC_PAGE_DELETE, 0);
      // Read while the dialog is open, to show that the list follows the deletion at once. Check
      // is the only verification page, so the list is then empty.
      lines = D::Lines(dialog, IDC_PAGE_LIST);
      D::Press(dialog, IDOK);
    });
    EXPECT_EQ(RunDefine(Page::kVerificationPage), IDOK);
    EXPECT_EQ(boxes.Last().text, "Are you sure you want to delete Check?");
    EXPECT_EQ(boxes.Last().caption, "Warning");
    // The editor's page object and the model's page, checked two lines below, have to disappear
    // together.
    EXPECT_EQ(programObject->FindPage("Check") != nullptr, answer != IDYES) << answer;
    EXPECT_EQ(lines.empty(), answer == IDYES) << answer;
    EXPECT_EQ(vokFindPage("Check") != nullptr, answer != IDYES) << answer;
  }
}

// Three dialogs take part: the define dialog and two rename dialogs opened from it, each served by
// the next handler in the queue. Two blocks refer to the page, so fixing just the first one found
// would fail.
TEST_F(PageDialogs, ARenameFixesEveryReferringBlockAndARefusedOneRenamesNothing) {
  PowerBlock* take = AddReference("Take", "Orders");
  PowerBlock* again = AddReference("Again", "Orders");
  std::string renameCaption, renameStart;
  std::vector<std::string> lines;
  // The first handler stores the define dialog's window here, because the later handlers receive
  // only the rename dialog but must also work the one behind it.
  HWND define = nullptr;
  boxes.Then(IDOK);
  D driver;
  driver
      .Then([&](HWND dialog) {
        define = dialog;
        D::SelectLine(dialog, IDC_PAGE_LIST, "Orders");
        D::Press(dialog, IDC_PAGE_RENAME);
      })
      .Then([&](HWND rename) {
        renameCaption = D::Text(rename);
        renameStart = D::ItemText(rename, IDC_PAGE_NAME);
        D::Type(rename, IDC_PAGE_NAME, "Sales");
        D::Press(rename, IDOK);
        // Back in the define dialog, a second rename.
        D::Press(define, IDC_PAGE_RENAME);
      })
      .Then([&](HWND rename) {
        // Read while the second rename dialog is open, so it shows the list as the first rename
        // left it.
        lines = D::Lines(define, IDC_PAGE_LIST);
        // A name the model has keeps the dialog open, and Cancel leaves it.
        D::Type(rename, IDC_PAGE_NAME, "Take");
        // Take is the name of a block and not of a page, but it is refused all the same, since the
        // model already has a symbol with that name. This uses the one queued box answer.
        D::Press(rename, IDOK);
        D::Press(rename, IDCANCEL);
        D::Press(define, IDOK);
      });

  TDefinePagesDialog dialog(&workspace->Frame(), programObject, Page::kSuperBlockPage);
  EXPECT_EQ(dialog.Execute(), IDOK);
  EXPECT_EQ(renameCaption, "Renaming Orders.");
  EXPECT_EQ(renameStart, "");
  EXPECT_STREQ(orders->GetName(), "Sales");
  EXPECT_NE(vokFindPage("Sales"), nullptr);
  EXPECT_STREQ(take->GetCustomTypeName(), "Sales");
  EXPECT_STREQ(again->GetCustomTypeName(), "Sales");
  EXPECT_EQ(lines, std::vector<std::string>{"Sales           \tInternal"});
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Last().text, "A Symbol with this name already exists.");
}

// The refused name leads to a second name dialog, which is why two handlers follow the one for the
// define dialog. No message box answer is queued for the refusal.
TEST_F(PageDialogs, AddAsksAgainForANameTheModelRefusesAndListsTheNewPage) {
  HWND define = nullptr;
  std::vector<std::string> lines;
  D driver;
  driver
      .Then([&](HWND dialog) {
        define = dialog;
        D::Press(dialog, IDC_PAGE_ADD);
      })
      .Then([&](HWND name) {
        D::Type(name, IDC_PAGE_NAME, "two words");
        D::Press(name, IDOK);
      })
      .Then([&](HWND name) {
        D::Type(name, IDC_PAGE_NAME, "Extra");
        D::Press(name, IDOK);
        D::Press(define, IDOK);
      });
  TDefinePagesDialog dialog(&workspace->Frame(), programObject, Page::kVerificationPage);
  EXPECT_EQ(dialog.Execute(), IDOK);
  EXPECT_EQ(programObject->FindPage("two words"), nullptr);
  Page* extra = programObject->FindPage("Extra");
  ASSERT_NE(extra, nullptr);
  EXPECT_EQ(extra->GetType(), Page::kVerificationPage);
  // A verification page made through the dialog already contains its Begin and Success blocks.
  EXPECT_NE(extra->FindPowerBlock("Begin"), nullptr);
  EXPECT_NE(extra->FindPowerBlock("Success"), nullptr);
}

TEST_F(PageDialogs, TheViewDialogWantsASelectionAndAnswersThePage) {
  Page* chosen = nullptr;
  boxes.Then(IDOK);
  D driver;
  driver.Then([&](HWND dialog) {
    // Pressed with nothing selected: the message appears, the dialog stays open and chosen is not
    // settled until the second OK.
    SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    D::SelectLine(dialog, IDC_PAGE_LIST, "Check");
    D::Press(dialog, IDOK);
  });
  TViewPagesDialog dialog(&workspace->Frame(), programObject, &chosen, Page::kVerificationPage);
  EXPECT_EQ(dialog.Execute(), IDOK);
  EXPECT_EQ(driver.Captions()[0], "View Verification Block");
  EXPECT_EQ(chosen, check);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Last().text, "Please select a block to view or press Cancel.");
}

// Copy puts the page with its blocks and their gotos on the program
// clipboard; Paste makes a page of its own of it in the active window's
// program, and a paste before any copy only says so.
TEST_F(PageDialogs, CopyAndPasteMakeAPageOfItsOwnWithTheBlocksAndTheirGotos) {
  // Owned by the test, while the services keep only a pointer to it.
  ClipboardProgram clipboard;
  services.clipboard = &clipboard;
  orders->Activate();
  PowerBlock* hello = AddBlock(*orders, vok::kBlockAnnouncement, "Hello", 100, 100);
  PowerBlock* bye = AddBlock(*orders, vok::kBlockAnnouncement, "Bye", 300, 100);
  ASSERT_NE(hello->ConnectOutput(bye, "Done", false), nullptr);
  mainPage->Activate();
  EditMDI* window = OpenPageWindow();
  ASSERT_NE(window, nullptr);
  // A paste goes to the active page window's program, so a window has to be open and active before
  // the dialog runs.
  services.ActivatePageWindow(window);
  boxes.Then(IDOK);
  std::vector<std::string> lines;
  D driver;
  driver.Then([&](HWND dialog) {
    // This first paste finds an empty clipboard and causes the only message box. The copy and the
    // second paste further down must run without one.
    SendMessageA(dialog, WM_COMMAND, IDC_PAGE_PASTE, 0);
    D::SelectLine(dialog, IDC_PAGE_LIST, "Orders");
    SendMessageA(dialog, WM_COMMAND, IDC_PAGE_COPY, 0);
    SendMessageA(dialog, WM_COMMAND, IDC_PAGE_PASTE, 0);
    lines = D::Lines(dialog, IDC_PAGE_LIST);
    D::Press(dialog, IDOK);
  });
  EXPECT_EQ(RunDefine(Page::kSuperBlockPage), IDOK);
  // Cleared before the assertions that follow, because a failing ASSERT returns at once and the
  // services would keep a pointer to a destroyed local.
  services.clipboard = nullptr;
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Last().text, "You must first select a superblock or verification block to copy.");
  // The name Orders is still taken by the original, so the pasted page is called Orders1.
  EXPECT_EQ(lines, (std::vector<std::string>{"Orders          \tInternal", "Orders1         \tInternal"}));
  Page* pasted = programObject->FindPage("Orders1");
  ASSERT_NE(pasted, nullptr);
  EXPECT_EQ(pasted->GetType(), Page::kSuperBlockPage);
  PowerBlock* pastedHello = pasted->FindPowerBlock("Hello");
  ASSERT_NE(pastedHello, nullptr);
  ASSERT_NE(pastedHello->FindGoto("Done"), nullptr);
  // The target must be the pasted Bye. A goto that still led to the block on the original page
  // would have the right name but fail here.
  EXPECT_EQ(pastedHello->FindGoto("Done")->GetTarget(), pasted->FindPowerBlock("Bye"));
  EXPECT_EQ(orders->FindPowerBlock("Hello"), hello) << "the original stays";
  // The counts also cover the default blocks that the page received in the fixture, beyond the two
  // added here.
  EXPECT_EQ(BlockNames(*orders).size(), BlockNames(*pasted).size());
}

} // namespace
