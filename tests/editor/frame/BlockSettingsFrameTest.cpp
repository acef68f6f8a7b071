// A block's settings through the real frame: dropped from the palette, named
// in the name dialog, its context menu, its property sheet, and its values
// after the program is saved and opened again.
#include "FrameProgramSample.h"
#include "FrameTestSupport.h"

#include "../records/dialogs/DialogTestSupport.h"

#include <DisplayObject.h>
#include <FoundationDoubles.h>
#include <EditChild.h>
#include <JXFieldValue.h>
#include <JXSoftRecDef.h>
#include <JXSoftRecPBV.h>
#include <JXValue.h>
#include <JXVirtualField.h>
#include <JXMapWordToOb.h>
#include <EditMDI.h>
#include <JXContextMenus.h>
#include <ListWalk.h>
#include <Page.h>
#include <PaletteIconTable.h>
#include <PaletteMessages.h>
#include <PowerBlock.h>
#include <PowerBlockIcon.h>
#include <Goto.h>
#include <GotoBlock.h>
#include <Pens.h>
#include <PowerBlockObject.h>
#include <Program.h>
#include <ProgramFile.h>
#include <TNamePBDialog.h>
#include <frame_ids.h>
#include <vok/VokApi.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// The system class of dialog boxes. Property sheets are windows of this class as well, so the same
// search finds both.
constexpr const char* kDialogClass = "#32770";

// Carries the search through the LPARAM of the enumeration: className goes in, found comes out and
// stays null when nothing matches.
struct FoundWindow {
  const char* className;
  HWND found;
};

// Accepts only visible and enabled windows. A modal dialog disables its owner, so a window waiting
// beneath another dialog is passed over. Returning FALSE ends the enumeration at the first match.
BOOL CALLBACK FindByClass(HWND hWnd, LPARAM lParam) {
  auto* search = reinterpret_cast<FoundWindow*>(lParam);
  char name[64] = {};
  ::GetClassNameA(hWnd, name, sizeof name);
  // A dialog is of the BWCC class while the application has BWCC enabled.
  const bool wanted = std::strcmp(name, search->className) == 0 ||
                      (std::strcmp(search->className, kDialogClass) == 0 && std::strcmp(name, "BORDLG") == 0);
  if (wanted && ::IsWindowVisible(hWnd) && ::IsWindowEnabled(hWnd)) {
    search->found = hWnd;
    return FALSE;
  }
  return TRUE;
}

// Looks once, without waiting, and returns null when there is no such window now. That is enough
// for a modeless window such as Find; a modal one needs WhenShown.
HWND ThreadWindow(const char* className) {
  FoundWindow search{className, nullptr};
  ::EnumThreadWindows(::GetCurrentThreadId(), FindByClass, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Runs the action on the window of the class once its modal loop shows it
// (and, when given, once the previous one of the class is gone).
void WhenShown(const char* className, std::function<void(HWND)> action, HWND previous = nullptr, int tries = 300) {
  // Everything is copied, since the attempt runs after this function has returned. What the action
  // itself captured by reference must live until then; it does in these tests, whose locals wait
  // in the modal call.
  WhenRunning([=] {
    HWND shown = ThreadWindow(className);
    // With a previous window given, being a different one is not enough: the old one must also be
    // destroyed, or a dialog that is just closing could be confused with its successor.
    if (shown && shown != previous && !(previous && ::IsWindow(previous)))
      action(shown);
    else if (tries > 0)
      WhenShown(className, action, previous, tries - 1);
    else {
      // Lists the windows that were there instead. "#32770+v+e" is a visible, enabled dialog; one
      // without "+e" is probably waiting under another modal window.
      std::string seen;
      ::EnumThreadWindows(
          ::GetCurrentThreadId(),
          [](HWND hWnd, LPARAM lParam) -> BOOL {
            char name[64] = {};
            ::GetClassNameA(hWnd, name, sizeof name);
            *reinterpret_cast<std::string*>(lParam) +=
                std::string(name) + (::IsWindowVisible(hWnd) ? "+v" : "") + (::IsWindowEnabled(hWnd) ? "+e " : " ");
            return TRUE;
          },
          reinterpret_cast<LPARAM>(&seen));
      ADD_FAILURE() << "no window of class " << className << "; the thread's windows: " << seen;
    }
  });
}

std::vector<std::string> MenuTexts(HMENU menu) {
  std::vector<std::string> texts;
  for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
    char text[128] = "";
    ::GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    // The state is tested before the conditional picks a text, so a separator, which has no text
    // of its own, becomes "-". The & marks of the shortcuts stay in the other texts, and expected
    // lists must include them.
    texts.push_back(::GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR ? "-" : text);
  }
  return texts;
}

// Reads a setting straight from the model, so a check does not depend on what a dialog displays.
// The symbol name leads to an offset, and the offset to the cell of this block.
int16_t ModelInt16(PowerBlock& block, const char* symbol) {
  const int32_t offset = vokSDOGetSymbolOffset(block.GetBlockType(), symbol);
  const void* cell = vokSDOGetSymbolPtr(block.GetBlockType(), symbol, block.GetHandle(), offset);
  // Stays -1 when the model has no cell for the symbol, which no test here takes for the expected
  // 1.
  int16_t n = -1;
  if (cell)
    std::memcpy(&n, cell, sizeof n);
  return n;
}

class BlockSettingsFrame : public testing::Test {
protected:
  void SetUp() override {
    // The settings file lies in the fixture's folder. Tests that restart the editor pass the same
    // path, so the second editor starts from the same file.
    editor = std::make_unique<StartedEditor>(folder.File("MERANDOL.INI"));
    path = folder.File("Holidays.ed");
    ASSERT_TRUE(WriteSampleProgram(path));
  }
  // The editor goes first, while the folder with its files and the message box script still exist.
  void TearDown() override { editor.reset(); }
  UIMDIFrame& Frame() { return editor->Frame(); }
  EditMDI* Open() {
    // Drops find their window under a screen point: other test programs'
    // windows on the same desktop must not lie above this frame.
    SetWindowPos(Frame().HWindow, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // The result 0 means that the file was opened. Pumping then handles the messages posted
    // meanwhile, before the active page window is asked for; that may be null, so callers check
    // it.
    EXPECT_EQ(Frame().OpenProgramFile(path.c_str()), 0);
    StartedEditor::Pump();
    return Frame().GetActivePageWindow();
  }
  LPARAM ScreenParam(EditChild& canvas, POINT client) {
    ::ClientToScreen(canvas.HWindow, &client);
    // The drop message takes screen positions in two words. The casts keep the low 16 bits, so -5
    // on a screen to the left travels as 65531.
    return MAKELPARAM(static_cast<WORD>(client.x), static_cast<WORD>(client.y));
  }
  // Finds where to click on a block. A block can have views of other kinds or on other canvases,
  // so the canvas and the class are checked first, and the class check is also what makes the cast
  // to PowerBlockObject valid.
  POINT IconMiddle(EditChild& canvas, PowerBlock* block) {
    for (DisplayObject* view : ElementsOf<DisplayObject>(block->DisplayObjects())) {
      if (view->GetCanvas() != &canvas || view->ClassId() != kViewPowerBlock)
        continue;
      const RECT icon = static_cast<PowerBlockObject*>(view)->IconRect();
      TPoint p((icon.left + icon.right) / 2, (icon.top + icon.bottom) / 2);
      // Converts the point in place from the canvas's logical coordinates to client ones, which
      // mouse messages need.
      canvas.LogicalToClient(p);
      return POINT{p.x, p.y};
    }
    ADD_FAILURE() << "no view of " << block->GetName();
    return POINT{};
  }
  // SendMessage returns after the canvas has dealt with the message, so a test can check the
  // effect at once unless part of it was posted.
  static void Send(EditChild& canvas, UINT message, WPARAM keys, POINT at) {
    ::SendMessageA(canvas.HWindow, message, keys, MAKELPARAM(static_cast<WORD>(at.x), static_cast<WORD>(at.y)));
  }

  // Declared before the editor and therefore destroyed after it, so files that the editor may
  // still use are not taken away under it.
  TempFolder folder;
  // Answers message boxes in place of a user and records them. A planned answer has to be in place
  // before the command that brings the box up.
  MessageBoxScript boxes;
  std::unique_ptr<StartedEditor> editor;
  std::string path;
};

TEST(BlockNameDialog, TheTypedNameLosesItsOuterBlanksAndItsInnerSpacesBecomeUnderscores) {
  struct {
    const char* typed;
    const char* name;
  } cases[] = {{"  My day ", "My_day"}, {"Main menu two", "Main_menu_two"}, {"\tx\t", "x"}, {"   ", ""}};
  // Trimming comes before replacing: "  My day " turns into "My_day" and not "__My_day_". Tabs at
  // the ends count as blanks, and a name of blanks alone ends up empty.
  for (const auto& c : cases)
    EXPECT_EQ(NormalizeBlockName(c.typed), c.name) << c.typed;
}

TEST_F(BlockSettingsFrame, ADroppedBlockIsNamedChangedAndKeepsItsSettingsThroughSaveAndLoad) {
  EditMDI* window = Open();
  ASSERT_NE(window, nullptr);
  EditChild& canvas = *window->GetCanvas();
  Page* page = window->GetPage();
  PowerBlockIcon* icon = editor->App().GetCurrentIconTable()->FindIconByType(vok::kBlockDayControl);
  ASSERT_NE(icon, nullptr);

  // Drop: "Auto Name" is off, so the name dialog asks; the model refuses a
  // name in use, says so, and the dialog asks again.
  const std::string refused = "The specified Block Name is either invalid or currently in use.";
  // One answer for the one refusal that is expected.
  boxes.Then(IDOK);
  std::vector<std::string> captions;
  WhenShown(kDialogClass, [&](HWND dialog) {
    captions.push_back(TextOf(dialog));
    ::SetDlgItemTextA(dialog, 101, "Main");
    ::SendMessageA(::GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    // Planned from within the first dialog, as the drop message is still being handled. Passing
    // dialog as the previous window makes the step wait until the refused dialog is gone and the
    // new one is up.
    WhenShown(
        kDialogClass,
        [&](HWND again) {
          captions.push_back(TextOf(again));
          ::SetDlgItemTextA(again, 101, "  My day  ");
          ::SendMessageA(::GetDlgItem(again, IDOK), BM_CLICK, 0, 0);
        },
        dialog);
  });
  ::SendMessageA(canvas.HWindow, WM_UI_DROPICON, reinterpret_cast<WPARAM>(icon), ScreenParam(canvas, POINT{320, 260}));
  // Two captions prove that the dialog came up twice within the one drop message.
  EXPECT_EQ(captions, (std::vector<std::string>{"Add Day Control Block", "Add Day Control Block"}));
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, refused);
  // Typed as "  My day  ", so finding it under this name shows that the dialog applies
  // NormalizeBlockName.
  PowerBlock* block = page->FindPowerBlock("My_day");
  ASSERT_NE(block, nullptr);

  // Right-click: the block's context menu, "Properties" its default item.
  std::vector<std::string> items;
  UINT defaultItem = 0;
  bool selectedFirst = false;
  // "#32768" is the system class of popup menus. The menu window gives up its HMENU through
  // MN_GETHMENU, and the contents must be read while the menu is open.
  WhenShown("#32768", [&](HWND menuWindow) {
    HMENU menu = menuWindow ? reinterpret_cast<HMENU>(::SendMessageA(menuWindow, MN_GETHMENU, 0, 0)) : nullptr;
    if (menu) {
      items = MenuTexts(menu);
      // FALSE asks for the command id and not the position; GMDI_USEDISABLED also accepts a
      // default item that is disabled.
      defaultItem = ::GetMenuDefaultItem(menu, FALSE, GMDI_USEDISABLED);
    }
    // Noted while the menu is up, because afterwards nobody could tell whether the selection came
    // before it. EndMenu then closes the menu; until it does, the mouse message that opened it
    // cannot return.
    selectedFirst = canvas.SelectedCount() == 1;
    ::EndMenu();
  });
  const POINT at = IconMiddle(canvas, block);
  Send(canvas, WM_RBUTTONDOWN, MK_RBUTTON, at);
  Send(canvas, WM_RBUTTONUP, 0, at);
  EXPECT_EQ(items, (std::vector<std::string>{"Cu&t", "&Copy", "&Delete", "&Rename", "-", "Hide/Show Outputs", "-",
                                             "P&roperties"}));
  EXPECT_EQ(defaultItem, static_cast<UINT>(CM_BLOCK_PROPERTIES));
  EXPECT_TRUE(selectedFirst) << "the block is selected before its menu shows";

  // Properties: check "Check for holidays", write a note, OK.
  std::string sheetCaption;
  bool holidayShown = true;
  // The sheet's page has to be asked for each time, since PSM_GETCURRENTPAGEHWND returns only the
  // one now showing. Control ids repeat between pages: 301 is the check box here and the list of
  // outputs on the next page.
  WhenShown(kDialogClass, [&](HWND sheet) {
    sheetCaption = TextOf(sheet);
    HWND parameters = reinterpret_cast<HWND>(::SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    ::SendMessageA(::GetDlgItem(parameters, 301), BM_CLICK, 0, 0);
    ::SendMessageA(sheet, PSM_SETCURSEL, 1, 0);
    // A page shown for the first time fills its controls from posted
    // notifications, and the controls post what they changed: each step
    // waits for the one before.
    WhenRunning([&, sheet] {
      // The outer callback has returned by now, which is why sheet was captured by value. The
      // current page is now the second one, chosen by PSM_SETCURSEL.
      HWND outputs = reinterpret_cast<HWND>(::SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
      // Typed: a multi-line edit reports no change for WM_SETTEXT.
      HWND notes = ::GetDlgItem(outputs, 304);
      ::SendMessageA(notes, EM_SETSEL, 0, -1);
      ::SendMessageA(notes, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("Closed on holidays"));
      holidayShown = ::SendDlgItemMessageA(outputs, 301, LVM_GETITEMCOUNT, 0, 0) > 0;
      // OK is pressed one step later, so that the change posted by the notes field has been
      // handled before the sheet takes over its values.
      WhenRunning([sheet] { ::SendMessageA(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0); });
    });
  });
  // What the menu's Properties item sends.
  ::SendMessageA(Frame().HWindow, WM_COMMAND, CM_BLOCK_PROPERTIES, 0);
  EXPECT_EQ(sheetCaption.find("Day Control"), 0u) << sheetCaption;
  EXPECT_TRUE(holidayShown) << "the outputs page lists the outputs";
  // Read from the block itself, so the sheet's OK must have carried the check mark into the model.
  EXPECT_EQ(ModelInt16(*block, "Check for holidays"), 1);
  ASSERT_NE(block->GetDescription(), nullptr);
  EXPECT_STREQ(block->GetDescription(), "Closed on holidays");

  // Save, then open the file in a new editor.
  ASSERT_EQ(SaveProgramFile(path.c_str(), *window->GetProgram(), nullptr), 1);
  // The old editor must be gone before another starts. Assigning alone would build the new one
  // first and destroy the old one afterwards. The pointers to the window, page and block end here
  // too.
  editor.reset();
  editor = std::make_unique<StartedEditor>(folder.File("MERANDOL.INI"));
  EditMDI* reopened = Open();
  ASSERT_NE(reopened, nullptr);
  PowerBlock* loaded = reopened->GetPage()->FindPowerBlock("My_day");
  ASSERT_NE(loaded, nullptr);
  // This value can only come from the file, as the block was built anew by opening it.
  EXPECT_EQ(ModelInt16(*loaded, "Check for holidays"), 1);
  ASSERT_NE(loaded->GetDescription(), nullptr);
  EXPECT_STREQ(loaded->GetDescription(), "Closed on holidays");
  EXPECT_EQ(boxes.Boxes().size(), 1u) << "no box after the refused name";
}

// A program of Call Transfer blocks, every other one with its transfer option
// given and its outputs led to the end, so complete.
bool WriteTransfers(const std::string& path, int count) {
  constexpr FieldId kTransferOption = 28052;
  std::unique_ptr<Program> program(new Program(path.c_str(), Program::kForEditing));
  auto* page = new Page(program.get(), "Main", Page::kMainPage, Page::kProgramPage);
  program->AddPage(*page);
  PowerBlock* end = PlaceBlock(*page, vok::kBlockEnd, "End", 700, 40);
  if (end == nullptr)
    return false;
  for (int i = 0; i < count; ++i) {
    const std::string name = "Transfer" + std::to_string(i);
    // Lays the blocks out five to a row: block 7 is in column 2 of row 1, at x 40 + 2 * 120 = 280
    // and y 40 + 90 = 130. The last column starts at 520, left of the End block at 700.
    PowerBlock* block = PlaceBlock(*page, vok::kBlockCallTransfer, name.c_str(), 40 + (i % 5) * 120, 40 + (i / 5) * 90);
    if (block == nullptr)
      return false;
    // Odd blocks keep neither option nor connections, which leaves them incomplete.
    if (i % 2 != 0)
      continue;
    const PowerBlockInfo* info = block->GetInfo();
    // Connects just those outputs whose optional bit is clear, the ones that a complete block
    // needs. A null result from ConnectOutput means that the line could not be made.
    for (int o = 0; info && o < info->numOutputs; ++o)
      if (!(vokSDOIsOutputOptionalApplicable(block->GetBlockType(), block->GetHandle(), info->outputs[o].name) &
            vok::kOutputOptional) &&
          block->ConnectOutput(end, info->outputs[o].name, false) == nullptr)
        return false;
    // The option is written to a record made for the block, and Commit brings it into the block;
    // the record must live until then. Commit answers 1 on success.
    JXSoftRecPBV record(block->GetRecordTypeId(), block, block->GetHandle(), block->GetBlockType());
    record.MarkTouched();
    JXFieldValue(kTransferOption, &record).SetInt16(1);
    if (record.Commit() != 1)
      return false;
  }
  return SaveProgramFile(path.c_str(), *program, nullptr) == 1;
}

// File > Open decides every block as the block itself would, parses each
// settings definition once however many blocks share it, and leaves none
// behind once the program is open.
TEST_F(BlockSettingsFrame, OpeningAProgramDecidesEveryBlockAndParsesEachDefinitionOnce) {
  const std::string few = folder.File("Few.ed");
  const std::string many = folder.File("Many.ed");
  ASSERT_TRUE(WriteTransfers(few, 2));
  ASSERT_TRUE(WriteTransfers(many, 30));
  // LoadsMade only ever tells a running total, so the loads of one opening are the difference
  // around it. Pumping comes before the second reading so that work posted by the opening is
  // counted as well.
  auto loadsOfOpening = [&](const std::string& file) {
    const long before = JXSoftRecDef::LoadsMade();
    EXPECT_EQ(Frame().OpenProgramFile(file.c_str()), 0) << file;
    StartedEditor::Pump();
    return JXSoftRecDef::LoadsMade() - before;
  };
  const long fewLoads = loadsOfOpening(few);
  // The first program is closed and its windows checked to be gone, so that no definition it might
  // hold could spare the second opening a load.
  editor->Command(CM_FILE_CLOSE);
  StartedEditor::Pump();
  ASSERT_TRUE(Frame().GetPageWindows().empty());
  const long manyLoads = loadsOfOpening(many);
  // Guards the comparison that follows: without a single load in either case, equal numbers would
  // say nothing about sharing.
  EXPECT_GT(fewLoads, 0);
  // 2 blocks and 30 blocks cost the same number of loads, so the number follows the kinds of
  // definitions and not the blocks.
  EXPECT_EQ(manyLoads, fewLoads);

  EditMDI* window = Frame().GetActivePageWindow();
  ASSERT_NE(window, nullptr);
  int complete = 0, incomplete = 0;
  for (PowerBlock* block : ElementsOf<PowerBlock>(window->GetPage()->PowerBlocks())) {
    if (block->GetBlockType() != vok::kBlockCallTransfer)
      continue;
    EXPECT_FALSE(JXSoftRecDef::IsCached(block->GetRecordTypeId())) << "no record of the type is left";
    // Keeps the decision made while opening, then lets the block decide again by itself; the two
    // have to agree.
    const bool opened = block->IsComplete();
    block->DecideComplete();
    EXPECT_EQ(block->IsComplete(), opened) << block->GetName();
    // The conditional selects the variable itself, so exactly one of the two counters goes up per
    // block.
    ++(opened ? complete : incomplete);
  }
  // Of the blocks 0 to 29 the even ones were completed, which makes 15 of each.
  EXPECT_EQ(complete, 15);
  EXPECT_EQ(incomplete, 15);
  EXPECT_TRUE(boxes.Boxes().empty());
}

// Copy, Paste into another program and Delete of a page's blocks parse each
// settings definition once however many blocks share it, and the paste
// routes each pasted line once.
TEST_F(BlockSettingsFrame, CopyPasteAndDeleteParseEachDefinitionOnceAndRouteEachPastedLineOnce) {
  // What one run over a file cost: definitions loaded by each of the three commands, and for the
  // paste also the routes made and the lines that arrived.
  struct Loads {
    long copy = 0;
    long paste = 0;
    long remove = 0;
    long pasteRoutes = 0;
    long pastedLines = 0;
  };
  // Collects the pointers afresh at each call. They must not be kept over a delete, after which
  // the blocks are gone.
  auto transfersOf = [](Page& page) {
    std::vector<PowerBlock*> found;
    for (PowerBlock* block : ElementsOf<PowerBlock>(page.PowerBlocks()))
      if (block->GetBlockType() == vok::kBlockCallTransfer)
        found.push_back(block);
    return found;
  };
  // A changed program shows " *" at the end of its window's caption. The length test demands some
  // text before the mark and keeps the position from running below zero.
  auto captionTellsOfAChange = [](EditMDI& window) {
    char caption[MAX_PATH] = "";
    ::GetWindowTextA(window.HWindow, caption, sizeof caption);
    const std::string text(caption);
    return text.size() > 2 && text.compare(text.size() - 2, 2, " *") == 0;
  };
  // Counts the loads around a command, including those of messages it posted, which are pumped
  // before the second reading.
  auto loadsOfCommand = [&](auto command) {
    const long before = JXSoftRecDef::LoadsMade();
    command();
    StartedEditor::Pump();
    return JXSoftRecDef::LoadsMade() - before;
  };
  // The close command acts on the active window, so that is switched first. Both programs have
  // been changed, so the question about saving is answered with No, planned before the command is
  // sent.
  auto close = [&](EditMDI* window) {
    Frame().ActivatePageWindow(window);
    StartedEditor::Pump();
    boxes.Then(IDNO);
    editor->Command(CM_FILE_CLOSE);
    StartedEditor::Pump();
  };
  // The records' pooled parts in use, so that one left behind shows.
  auto recordPartsInUse = [] {
    return std::vector<long long>{
        JXVirtualField::PooledInUse(), JXMapWordToOb::PooledInUse(), JXMapWordToOb::ImplPair::PooledInUse(),
        JXInt16::PooledInUse(),        JXInt32::PooledInUse(),       JXBool::PooledInUse(),
        JXText::PooledInUse()};
  };
  // One full round: opens the file as source and the sample program as target, copies all
  // transfers, pastes them into the target, deletes them in the source and closes both. The caller
  // compares the costs of two rounds that differ only in the number of blocks.
  auto loadsOf = [&](const std::string& file, int count) {
    Loads loads;
    const std::vector<long long> partsBefore = recordPartsInUse();
    EXPECT_EQ(Frame().OpenProgramFile(file.c_str()), 0) << file;
    StartedEditor::Pump();
    EditMDI* source = Frame().GetActivePageWindow();
    EXPECT_EQ(Frame().OpenProgramFile(path.c_str()), 0) << path;
    StartedEditor::Pump();
    EditMDI* target = Frame().GetActivePageWindow();
    // Copying between programs needs two separate windows; the rest would make no sense if the
    // second file had not got a window of its own.
    if (source == nullptr || target == nullptr || source == target) {
      ADD_FAILURE() << file;
      return loads;
    }
    Page& sourcePage = *source->GetPage();
    EditChild& sourceCanvas = *source->GetCanvas();
    auto selectTransfers = [&] {
      sourceCanvas.ClearSelection();
      for (PowerBlock* block : transfersOf(sourcePage))
        sourceCanvas.Select(block, false, 1);
    };
    Frame().ActivatePageWindow(source);
    StartedEditor::Pump();
    selectTransfers();
    EXPECT_EQ(sourceCanvas.SelectedCount(), count);
    // Remembered while there still are blocks to ask, for the cache check after all of them have
    // been deleted.
    const uint16_t recordType = transfersOf(sourcePage).front()->GetRecordTypeId();
    loads.copy = loadsOfCommand([&] { editor->Command(CM_EDIT_COPY); });

    Frame().ActivatePageWindow(target);
    StartedEditor::Pump();
    const long routesBefore = Goto::RoutesMade();
    // Pasting takes two steps: the command only puts the canvas into its mode for choosing a
    // point, and PasteAt then supplies the point. Both are inside the measured part.
    loads.paste = loadsOfCommand([&] {
      editor->Command(CM_EDIT_PASTE);
      EXPECT_EQ(target->GetCanvas()->GetMode(), kModePastePoint);
      target->GetCanvas()->PasteAt(40, 700, ObjectChild::kPaste);
    });
    loads.pasteRoutes = Goto::RoutesMade() - routesBefore;
    const std::vector<PowerBlock*> pasted = transfersOf(*target->GetPage());
    EXPECT_EQ(static_cast<int>(pasted.size()), count) << "the copies are in the other program";
    EXPECT_TRUE(target->GetProgram()->IsModified());
    EXPECT_TRUE(captionTellsOfAChange(*target)) << "after the paste";
    // Each line of a pasted block has to have a view on the target's canvas. A line that exists
    // only in the model would be counted but reported as not drawn.
    for (PowerBlock* block : pasted)
      for (Goto* line : ElementsOf<Goto>(block->Gotos())) {
        ++loads.pastedLines;
        bool drawn = false;
        for (DisplayObject* view : ElementsOf<DisplayObject>(line->DisplayObjects()))
          drawn = drawn || view->GetCanvas() == target->GetCanvas();
        EXPECT_TRUE(drawn) << block->GetName() << " " << line->GetName();
      }
    // The copies keep the pattern of WriteTransfers: 1 of 2 blocks complete, or 15 of 30.
    const long complete = std::count_if(pasted.begin(), pasted.end(), [](PowerBlock* b) { return b->IsComplete(); });
    EXPECT_EQ(complete, count / 2) << "complete as their originals";

    Frame().ActivatePageWindow(source);
    StartedEditor::Pump();
    selectTransfers();
    loads.remove = loadsOfCommand([&] { editor->Command(CM_EDIT_DELETE); });
    EXPECT_TRUE(transfersOf(sourcePage).empty()) << "all deleted";
    EXPECT_TRUE(source->GetProgram()->IsModified());
    EXPECT_TRUE(captionTellsOfAChange(*source)) << "after the delete";
    EXPECT_FALSE(JXSoftRecDef::IsCached(recordType)) << "no record of the type is left";
    close(target);
    close(source);
    EXPECT_TRUE(Frame().GetPageWindows().empty());
    // Compared with the snapshot from before either file was opened, so a record part that
    // copying, pasting or deleting left in use shows here.
    EXPECT_EQ(recordPartsInUse(), partsBefore) << "no part of a record is left";
    return loads;
  };
  const std::string few = folder.File("Few.ed");
  const std::string many = folder.File("Many.ed");
  ASSERT_TRUE(WriteTransfers(few, 2));
  ASSERT_TRUE(WriteTransfers(many, 30));
  const Loads fewLoads = loadsOf(few, 2);
  const Loads manyLoads = loadsOf(many, 30);
  EXPECT_GT(fewLoads.copy, 0);
  EXPECT_EQ(manyLoads.copy, fewLoads.copy);
  EXPECT_EQ(manyLoads.paste, fewLoads.paste);
  EXPECT_EQ(manyLoads.remove, fewLoads.remove);
  EXPECT_GT(manyLoads.pastedLines, fewLoads.pastedLines);
  // Differences are compared so that routes made for other reasons cancel out. If each paste makes
  // k extra routes, few lines cost few + k and many cost many + k, and k drops out of the
  // subtraction. A line routed twice would still count twice.
  EXPECT_EQ(manyLoads.pasteRoutes - fewLoads.pasteRoutes, manyLoads.pastedLines - fewLoads.pastedLines)
      << "each pasted line is routed once";
}

// The frame along a block's icon follows its sheet and its gotos, and a paint
// reads what was decided then.
TEST_F(BlockSettingsFrame, TheIconsFrameFollowsTheAcceptedSheetAndTheConnectedGoto) {
  EditMDI* window = Open();
  ASSERT_NE(window, nullptr);
  EditChild& canvas = *window->GetCanvas();
  Page* page = window->GetPage();
  PowerBlock* transfer = PlaceBlock(*page, vok::kBlockCallTransfer, "Transfer", 238, 306);
  // The sample's own End block serves as the target of the lines.
  PowerBlock* end = page->FindPowerBlock("Goodbye");
  ASSERT_TRUE(transfer && end);
  // The block was put straight onto the page and not dropped on the canvas, so the canvas is
  // rebuilt before the test looks for its view.
  canvas.Rebuild();
  // Paints the whole canvas into a bitmap and reads the pixel halfway down the left edge of the
  // block's icon, where its frame runs. The bitmap is as large as the client area, so client
  // coordinates serve as pixel positions.
  auto frameColour = [&] {
    RECT client{};
    ::GetClientRect(canvas.HWindow, &client);
    PixelCanvas pixels(client.right, client.bottom);
    canvas.PaintInto(pixels.DC(), RECT{0, 0, pixels.Width(), pixels.Height()});
    for (DisplayObject* view : ElementsOf<DisplayObject>(transfer->DisplayObjects())) {
      if (view->GetCanvas() != &canvas || view->ClassId() != kViewPowerBlock)
        continue;
      const RECT icon = static_cast<PowerBlockObject*>(view)->IconRect();
      TPoint p(icon.left, (icon.top + icon.bottom) / 2);
      canvas.LogicalToClient(p);
      return pixels.At(p.x, p.y);
    }
    ADD_FAILURE() << "no view of the block";
    return COLORREF{};
  };
  // Takes the expected colours from the program's own pens, so a changed pen colour does not break
  // the test.
  auto penColour = [](const char* name) {
    LOGPEN pen{};
    ::GetObjectA(FindPen(GetProgramPens(), name)->GetPen(), sizeof pen, &pen);
    return pen.lopnColor;
  };
  const COLORREF pink = penColour("pink_frame");
  const COLORREF gray = penColour("gray_frame");
  EXPECT_EQ(frameColour(), pink) << "no extension and nothing connected";

  // Its outputs connected through the canvas: the extension is still missing.
  auto boxMiddle = [&](const std::string& output) {
    for (DisplayObject* view : ElementsOf<DisplayObject>(transfer->FindGotoBlock(output.c_str())->DisplayObjects())) {
      if (view->GetCanvas() != &canvas || view->ClassId() != kViewGotoBlock)
        continue;
      const RECT& r = view->GetRect();
      TPoint p((r.left + r.right) / 2, (r.top + r.bottom) / 2);
      canvas.LogicalToClient(p);
      return POINT{p.x, p.y};
    }
    ADD_FAILURE() << "no box " << output;
    return POINT{};
  };
  // Draws a line as a user does: one click on the output's box starts it and one on the End
  // block's icon finishes it. The line is then looked up in the block, since a click that missed
  // would otherwise go unnoticed until the colour check.
  auto connect = [&](const std::string& output) {
    Send(canvas, WM_LBUTTONDOWN, MK_LBUTTON, boxMiddle(output));
    Send(canvas, WM_LBUTTONUP, 0, boxMiddle(output));
    Send(canvas, WM_LBUTTONDOWN, MK_LBUTTON, IconMiddle(canvas, end));
    Send(canvas, WM_LBUTTONUP, 0, IconMiddle(canvas, end));
    StartedEditor::Pump();
    EXPECT_NE(transfer->FindGoto(output.c_str()), nullptr) << output;
  };
  // "No Answer" and "Busy" need a connection, "Rotary" does not.
  connect("No Answer");
  // One of the two required outputs is still open.
  EXPECT_EQ(frameColour(), pink);
  connect("Busy");
  // Both are connected now, so only the missing setting still keeps the frame pink.
  EXPECT_EQ(frameColour(), pink);

  // The sheet accepted with the default attendant chosen: complete.
  Send(canvas, WM_LBUTTONDOWN, MK_LBUTTON, IconMiddle(canvas, transfer));
  Send(canvas, WM_LBUTTONUP, 0, IconMiddle(canvas, transfer));
  bool sheetShown = false;
  // The click just made selected the transfer block, which is the one the Properties command works
  // on. The sheet's steps are planned before the command is sent, because it returns only when the
  // sheet has closed.
  WhenShown(kDialogClass, [&](HWND sheet) {
    sheetShown = true;
    HWND parameters = reinterpret_cast<HWND>(::SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    ::SendMessageA(::GetDlgItem(parameters, 304), BM_CLICK, 0, 0);
    // Left to a later step, so that whatever the click on the option posted is handled before OK.
    WhenRunning([sheet] { ::SendMessageA(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0); });
  });
  ::SendMessageA(Frame().HWindow, WM_COMMAND, CM_BLOCK_PROPERTIES, 0);
  // Without this stop, a sheet that never opened would appear below merely as a wrong colour.
  ASSERT_TRUE(sheetShown);
  EXPECT_EQ(frameColour(), gray);

  // A goto deleted through the Edit menu, then connected again.
  Goto* line = transfer->FindGoto("Busy");
  ASSERT_NE(line, nullptr);
  // The transfer block is still selected from the click, and deleting now would take it as well,
  // so the selection is emptied and given the line alone.
  canvas.ClearSelection();
  canvas.Selection().add(*line);
  ::SendMessageA(Frame().HWindow, WM_COMMAND, CM_EDIT_DELETE, 0);
  StartedEditor::Pump();
  ASSERT_EQ(transfer->FindGoto("Busy"), nullptr);
  // Losing one required line is enough to make the block incomplete again.
  EXPECT_EQ(frameColour(), pink);
  connect("Busy");
  // Reconnecting suffices: the setting accepted in the sheet was not lost along with the line.
  EXPECT_EQ(frameColour(), gray);
  EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Last().text;
}

TEST_F(BlockSettingsFrame, TheOutputsMenuListsTheOptionalOutputsThatApply) {
  EditMDI* window = Open();
  ASSERT_NE(window, nullptr);
  // The expected lines of the menu, and whether Show all and Hide all can be chosen. A block
  // without outputs says so and has both grayed. The Begin block's menu names no output, so it
  // starts with the separator, and only Show all is available.
  struct Case {
    int type;
    const char* name;
    std::vector<std::string> items;
    bool showAll, hideAll;
  } cases[] = {
      {vok::kBlockEnd, "Stop", {"(No outputs)", "-", "&Show all", "&Hide all"}, false, false},
      {vok::kBlockBegin, "Start", {"-", "&Show all", "&Hide all"}, true, false},
  };
  for (const Case& c : cases) {
    PowerBlock* block = PlaceBlock(*window->GetPage(), c.type, c.name, 40, 40);
    ASSERT_NE(block, nullptr) << c.name;
    JXGotoMenu menu(block);
    ASSERT_TRUE(menu.CreatePopup());
    menu.Build();
    EXPECT_EQ(MenuTexts(menu.GetHandle()), c.items) << c.name;
    // A command that is not in the menu yields -1, in which the gray bit is set too, so it would
    // look disabled. The comparison of the texts above rules that case out.
    const UINT showState = ::GetMenuState(menu.GetHandle(), CM_SHOW_ALL_OUTPUTS, MF_BYCOMMAND);
    const UINT hideState = ::GetMenuState(menu.GetHandle(), CM_HIDE_ALL_OUTPUTS, MF_BYCOMMAND);
    EXPECT_EQ((showState & MF_GRAYED) == 0, c.showAll) << c.name;
    EXPECT_EQ((hideState & MF_GRAYED) == 0, c.hideAll) << c.name;
  }
}

TEST_F(BlockSettingsFrame, TheCanvasMenuHasTheProgramsCommands) {
  JXUserAppCtxtMenu menu;
  ASSERT_TRUE(menu.CreatePopup());
  menu.Build();
  // Update sets the state of the commands it knows. Create Text Note is not one of them, so the
  // check at the end expects it to remain available.
  menu.Update();
  EXPECT_EQ(MenuTexts(menu.GetHandle()),
            (std::vector<std::string>{"Save", "-", "Zoom In", "Zoom Out", "Zoom Normal", "-", "Paste", "-",
                                      "Create Text Note", "Edit Text Note"}));
  EXPECT_EQ(::GetMenuState(menu.GetHandle(), CM_CREATE_TEXT_NOTE, MF_BYCOMMAND) & MF_GRAYED, 0u)
      << "not among the updated commands";
}

} // namespace

#include <TPBSearchInfo.h>

namespace {

TEST(BlockSearch, NamePatternsMatchTheBlockNameAfterThePage) {
  // Case does not count, the pattern must cover the whole name, and the page before the $ is left
  // out: "Main*" does not find "Main$Menu1". Two stars inside a pattern are not two wildcards:
  // M*n*1 matches "Mn*1", where the first star stands for nothing and the second for itself, but
  // not "Menu1".
  struct {
    const char* pattern;
    const char* symbol;
    bool matches;
  } cases[] = {
      {"*", "Main$Menu1", true},      {"men*", "Main$MENU1", true}, {"men*", "Main$Amen", false},
      {"*1", "Main$Menu1", true},     {"*m", "Main$Menu1", false},  {"*nu*", "Sub$Menu1", true},
      {"m*1", "Main$Menu1", true},    {"m*2", "Main$Menu1", false}, {"menu1", "Main$Menu1", true},
      {"menu", "Main$Menu1", false},  {"M*n*1", "Main$Mn*1", true}, {"M*n*1", "Main$Menu1", false},
      {"Main*", "Main$Menu1", false}, {"Menu1", "Menu1", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MatchBlockName(c.symbol, c.pattern), c.matches) << c.pattern << " on " << c.symbol;
}

TEST(BlockSearch, TheHistoryKeepsTenDistinctTextsNewestFirst) {
  TPBSearchInfo info;
  EXPECT_TRUE(info.AddHistory("a*"));
  // A text that is already in the list is not added again, and the result says so.
  EXPECT_FALSE(info.AddHistory("a*"));
  // With a* these make eleven texts, one more than the list holds, so the oldest falls out.
  for (int i = 0; i < 10; ++i)
    EXPECT_TRUE(info.AddHistory("t" + std::to_string(i)));
  ASSERT_EQ(info.History().size(), 10u);
  EXPECT_EQ(info.History().front(), "t9");
  EXPECT_EQ(info.History().back(), "t0") << "the oldest, a*, was pushed out";
}

TEST(BlockSearch, ATypeIsFoundByItsName) {
  EXPECT_EQ(FindBlockTypeByName("Menu"), vok::kBlockMenu);
  // Unlike the name patterns, the lookup of a type distinguishes upper and lower case; -1 stands
  // for no such type.
  EXPECT_EQ(FindBlockTypeByName("menu"), -1);
  EXPECT_EQ(FindBlockTypeByName("No such type"), -1);
}

} // namespace

#include <TFindPBDialog.h>

namespace {

TEST_F(BlockSettingsFrame, TheSearchListsBlocksByPatternKindAndScope) {
  EditMDI* window = Open();
  ASSERT_NE(window, nullptr);
  vokHandleType program = window->GetProgram()->GetHandle();
  TPBSearchInfo info;
  std::vector<std::string> all = SearchBlocks(program, info);
  // Sorted first, so that the test does not depend on the order in which the search comes across
  // the blocks.
  std::sort(all.begin(), all.end());
  EXPECT_EQ(all, (std::vector<std::string>{"Main$Begin", "Main$Goodbye", "Main$MainMenu", "Main$Opening"}));

  // All four blocks are on the page Main, yet only MainMenu is found: the text is matched with the
  // block's name and not with the page.
  info.searchText = "main*";
  EXPECT_EQ(SearchBlocks(program, info), (std::vector<std::string>{"Main$MainMenu"}));
  info.scope = 1;
  EXPECT_EQ(SearchBlocks(program, info), (std::vector<std::string>{"MainMenu"})) << "one SuperBlock: bare names";

  // Starting over drops the text and the scope, so the type alone decides and the names carry
  // their page again.
  info = TPBSearchInfo();
  info.searchKind = TPBSearchInfo::kByType;
  info.blockType = vok::kBlockDayControl;
  EXPECT_EQ(SearchBlocks(program, info), (std::vector<std::string>{"Main$Opening"}));

  // The frame's Find command opens the find window, which lists what the search finds.
  ::SendMessageA(Frame().HWindow, WM_COMMAND, CM_FIND_POWERBLOCKS, 0);
  // The command has returned with the Find window still open, so it is modeless and a single look
  // finds it.
  HWND find = ThreadWindow(kDialogClass);
  ASSERT_NE(find, nullptr);
  EXPECT_EQ(::SendDlgItemMessageA(find, 105, LB_GETCOUNT, 0, 0), 4);
  EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(find, 103)) == FALSE) << "the type list belongs to kind 3";
  ::SendMessageA(::GetDlgItem(find, 109), BM_CLICK, 0, 0);
  EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(find, 103)) != FALSE);
  ::SendMessageA(::GetDlgItem(find, 106), BM_CLICK, 0, 0);
  ::SendMessageA(find, WM_COMMAND, IDOK, 0);
}

} // namespace

#include "ModalDialogDriver.h"

namespace {

constexpr int kFindResults = 105;
constexpr int kFindSearch = 107;
constexpr int kFindByVariable = 113;
constexpr int kFindVariable = 114;
constexpr int kFindPickVariable = 115;
constexpr int kFindBySentence = 116;
constexpr int kFindPickSentence = 117;
constexpr int kFindSentence = 118;
// The list inside the picker dialogs; the other ids belong to the Find window itself.
constexpr int kPickList = 33801;

// Gives a block a text setting without going through its sheet: the model allocates the room for
// the symbol and the text is copied in. The ASSERT leaves only this helper, so the calling test
// goes on with the failure recorded.
void SetModelText(PowerBlock& block, const char* symbol, const char* text) {
  const int32_t offset = vokSDOGetSymbolOffset(block.GetBlockType(), symbol);
  char* buffer = vokSDOAllocateMem(block.GetBlockType(), symbol, block.GetHandle(), offset);
  ASSERT_NE(buffer, nullptr) << symbol;
  std::strcpy(buffer, text);
}

// The kind radios lie hidden below the template's visible area; they are
// checked and reported as a click would.
void ChooseKind(HWND find, int id) {
  // BM_SETCHECK neither clears the other radios nor tells the dialog, so the whole group is set by
  // hand and the BN_CLICKED follows separately.
  for (int kind : {106, 108, 120, 109, kFindByVariable, kFindBySentence})
    ::SendDlgItemMessageA(find, kind, BM_SETCHECK, kind == id ? BST_CHECKED : BST_UNCHECKED, 0);
  ::SendMessageA(find, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(find, id)));
}

// Tells the dialog about a click without touching the button, so it works for hidden controls too.
// It returns only after the handler is done, which for a picker button means after the picker has
// closed.
void Press(HWND find, int id) {
  ::SendMessageA(find, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(find, id)));
}

// Reading straight after the press is fine, as the search has finished when Press returns.
std::vector<std::string> Found(HWND find) {
  Press(find, kFindSearch);
  return ModalDialogDriver::Lines(find, kFindResults);
}

// Builds a step for the driver to run later, inside the picker: choose the line, then press the
// button. The name is copied as a pointer, so it has to outlive the step, as the literals used
// here do.
ModalDialogDriver::Step Pick(const char* name, int button) {
  return [=](HWND picker) {
    EXPECT_TRUE(ModalDialogDriver::SelectLine(picker, kPickList, name)) << name;
    ModalDialogDriver::Press(picker, button);
  };
}

TEST_F(BlockSettingsFrame, FindKindsFourAndFiveListTheBlocksThatUseAVariableOrSentenceAfterAReopen) {
  EditMDI* window = Open();
  ASSERT_NE(window, nullptr);
  Page* page = window->GetPage();
  // vokAddSymbol is not told which program is meant, so this one is made the active one before
  // symbols are added.
  window->GetProgram()->Activate();
  // Total is added but used by no block. It serves as the search without a result and as the
  // choice that gets cancelled.
  for (const auto& symbol :
       {std::make_pair("Caller_number", vok::kSymbolVariable), std::make_pair("Total", vok::kSymbolVariable),
        std::make_pair("Opening_hours", vok::kSymbolVoiceSentence)}) {
    Symbol* added = nullptr;
    ASSERT_EQ(vokAddSymbol(&added, symbol.first, symbol.second, 1, 0, 1, 0, nullptr), 1) << symbol.first;
  }
  PowerBlock* transfer = PlaceBlock(*page, vok::kBlockCallTransfer, "Transfer", 238, 300);
  ASSERT_NE(transfer, nullptr);
  SetModelText(*transfer, "Extension number for transfer", "Caller_number");
  PowerBlock* menu = page->FindPowerBlock("MainMenu");
  ASSERT_NE(menu, nullptr);
  SetModelText(*menu, "Invalid choice", "Opening_hours");
  // Saving and reopening make the search work on what the file kept, not on the values just
  // written to memory. All pointers into the old editor end with the reset.
  ASSERT_EQ(SaveProgramFile(path.c_str(), *window->GetProgram(), nullptr), 1);
  editor.reset();
  editor = std::make_unique<StartedEditor>(folder.File("MERANDOL.INI"));
  ASSERT_NE(Open(), nullptr);

  ::SendMessageA(Frame().HWindow, WM_COMMAND, CM_FIND_POWERBLOCKS, 0);
  HWND find = ThreadWindow(kDialogClass);
  ASSERT_NE(find, nullptr);
  // The pickers are the only dialogs the driver is to see.
  ::SetPropA(find, "ModalDialogDriver.Seen", reinterpret_cast<HANDLE>(1));

  ChooseKind(find, kFindByVariable);
  EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(find, kFindPickVariable)) != FALSE);
  ::SetDlgItemTextA(find, kFindVariable, "Total");
  EXPECT_TRUE(Found(find).empty()) << "no block uses Total";
  {
    // The picker is modal and opens inside Press, so its answers are planned ahead. The two steps
    // are used in order, one for each press.
    ModalDialogDriver driver;
    driver.Then(Pick("Caller_number", IDOK)).Then(Pick("Total", IDCANCEL));
    Press(find, kFindPickVariable);
    EXPECT_EQ(ModalDialogDriver::ItemText(find, kFindVariable), "Caller_number");
    Press(find, kFindPickVariable);
    // Total was selected in the list before Cancel, so a picker that took over the mere selection
    // would be caught here.
    EXPECT_EQ(ModalDialogDriver::ItemText(find, kFindVariable), "Caller_number") << "a cancel changes nothing";
    EXPECT_EQ(driver.Captions(), (std::vector<std::string>{"Select Variable", "Select Variable"}));
  }
  EXPECT_EQ(Found(find), (std::vector<std::string>{"Main$Transfer"}));

  ChooseKind(find, kFindBySentence);
  // Without a sentence the search finds nothing; the empty name is not taken to match all blocks.
  EXPECT_TRUE(Found(find).empty()) << "no sentence named yet";
  {
    ModalDialogDriver driver;
    driver.Then(Pick("Opening_hours", IDOK));
    Press(find, kFindPickSentence);
  }
  EXPECT_EQ(ModalDialogDriver::ItemText(find, kFindSentence), "Opening_hours");
  EXPECT_EQ(Found(find), (std::vector<std::string>{"Main$MainMenu"}));
  // The choices made in the window end up in the shared search settings and remain there, which is
  // why the next test begins by resetting them.
  EXPECT_EQ(PBSearchInfo().referenceVariable, "Caller_number");
  EXPECT_EQ(PBSearchInfo().referenceSentence, "Opening_hours");
  ::SendMessageA(find, WM_COMMAND, IDOK, 0);
}

// An open Find window searches again when another program's window becomes
// active, and when the active one closes: its results follow the active
// program, and its caption names the program once it changed.
TEST_F(BlockSettingsFrame, TheFindWindowFollowsTheActiveProgram) {
  // The search settings are shared by the whole process, and an earlier test may have left a kind
  // or name that would hide the block looked for here.
  PBSearchInfo() = TPBSearchInfo();
  EditMDI* holidays = Open();
  ASSERT_NE(holidays, nullptr);
  const std::string secondPath = folder.File("Second.ed");
  ASSERT_TRUE(WriteSampleProgram(secondPath));
  ASSERT_EQ(Frame().OpenProgramFile(secondPath.c_str()), 0);
  StartedEditor::Pump();
  EditMDI* second = Frame().GetActivePageWindow();
  ASSERT_NE(second, holidays);
  // Both files hold the same sample, so a block found only in the second tells whose results are
  // listed. It is never saved, which makes closing that program ask a question.
  ASSERT_NE(PlaceBlock(*second->GetPage(), vok::kBlockCallTransfer, "OnlyInSecond", 238, 300), nullptr);
  // Find must open on the first program, so that the later change of results comes from switching
  // windows.
  Frame().ActivatePageWindow(holidays);
  StartedEditor::Pump();

  ::SendMessageA(Frame().HWindow, WM_COMMAND, CM_FIND_POWERBLOCKS, 0);
  HWND find = ThreadWindow(kDialogClass);
  ASSERT_NE(find, nullptr);
  // Reads the caption at each call, since the Find window changes it while the test runs.
  auto caption = [find] {
    char text[MAX_PATH + 64] = "";
    ::GetWindowTextA(find, text, sizeof text);
    return std::string(text);
  };
  auto listsSecondsBlock = [find] {
    const std::vector<std::string> lines = ModalDialogDriver::Lines(find, kFindResults);
    return std::find(lines.begin(), lines.end(), "Main$OnlyInSecond") != lines.end();
  };
  EXPECT_FALSE(listsSecondsBlock());

  Frame().ActivatePageWindow(second);
  StartedEditor::Pump();
  EXPECT_NE(caption().find("Second"), std::string::npos) << caption();
  EXPECT_TRUE(listsSecondsBlock());

  // Answers No to whatever box the close brings up, so the added block is discarded.
  boxes.AllowUnplanned(IDNO);
  editor->Command(CM_FILE_CLOSE);
  StartedEditor::Pump();
  // Closing the second program must make the first one active again, or the last two checks would
  // be looking at the wrong program.
  ASSERT_EQ(Frame().GetActivePageWindow(), holidays);
  EXPECT_NE(caption().find("Holidays"), std::string::npos) << caption();
  EXPECT_FALSE(listsSecondsBlock());
  ::SendMessageA(find, WM_COMMAND, IDOK, 0);
}

} // namespace
