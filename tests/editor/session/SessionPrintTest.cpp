// The reports of the frame's print commands for the open application of a
// session, printed on the rig's PDF queue and read back, and the zoom the
// application keeps for its program and the command states it reads from
// the selection.

#include "FrameProgramSample.h"
#include "FrameTestSupport.h"
#include "PrintTestKit.h"
#include "EditorAloneRoad.h"
#include "RoadSupport.h"

#include <EditChild.h>
#include <EditMDI.h>
#include <FontObject.h>
#include <Fonts.h>
#include <JXCommandHandler.h>
#include <JXMediaItem.h>
#include <JXTextUI.h>
#include <JXServerRec.h>
#include <JXUserApp.h>
#include <Goto.h>
#include <Page.h>
#include <PowerBlock.h>
#include <Program.h>
#include <ProgramFile.h>

#include <JXFieldValue.h>
#include <JXObArray.h>
#include <frame_ids.h>
#include <records_ids.h>
#include <vok/VokTypes.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Runs the editor through the frame's commands for an open application and checks the outcome from
// outside. The report tests build the application in memory, send a print command, then take the
// finished PDF from the printer and search its text. The zoom test goes through save, close and
// reopen, with OpenApplication answering the Open dialog. The selection test changes the canvas
// selection directly and compares the resulting command states. Commands act on the active
// application, so each test creates one before sending a command.
class SessionPrint : public EditorAloneRoad {
protected:
  EditChild* ActiveCanvas() {
    EditMDI* window = editor->Frame().GetActivePageWindow();
    // Null when no page window is active, so tests assert the result before using it.
    return window ? window->GetCanvas() : nullptr;
  }

  // File New as the user names the application in the selection dialog.
  JXUserApp* NewApplication(const char* name) {
    NewApplicationNamed(*editor, name);
    return Session().GetActiveDocument();
  }
  // File Open of the application from the Open dialog's list.
  void OpenApplication(const char* name) {
    // Stands in for the Open dialog: 1 means a row was chosen and put into the record, 2 that
    // nothing was. The runner is not unset here and keeps the raw name pointer, so pass text that
    // outlives it, such as a literal.
    JXWinApp::SetSelectionRunner([this, name](unsigned short, int, JXServerRec& record) {
      // Refreshed before it is read, so that the list can show an application saved a moment ago.
      Session().RefreshDataSource(2306);
      JXFieldValue list;
      if (!Session().GetDataSource(2306, list))
        return 2;
      JXObArray* shown = static_cast<JXServerRec*>(list.GetRecord())->Applications();
      for (int i = 0; i < shown->GetSize(); ++i) {
        auto* row = static_cast<JXUserApp*>(shown->GetAt(i));
        if (row->GetName() != CString(name))
          continue;
        // The record gets a new object with the row's name, ID and volume; the row itself stays in
        // the list.
        auto* chosen = new JXUserApp("");
        chosen->SetIdentity(name, row->GetAppID(), row->GetVolumeID());
        record.Applications()->Add(chosen);
        return 1;
      }
      return 2;
    });
    editor->Command(CM_FILE_OPEN);
  }
  // An item record of the document, as the item editor leaves it.
  template <class Item>
  static void AddItem(JXObArray* items, FieldId nameField, FieldId idField, FieldId descriptionField, const char* name,
                      int16_t id, const char* description) {
    auto* item = new Item(nullptr);
    JXFieldValue(nameField, item).SetText(name);
    JXFieldValue(idField, item).SetInt16(id);
    JXFieldValue(descriptionField, item).SetText(description);
    // A failed commit is reported under the item's name, but the test goes on and the item is
    // still added.
    EXPECT_EQ(item->Commit(), 1) << name;
    items->Add(item);
  }
  // Takes one print job per call. With nothing printed, pages becomes -1 and the text is empty, so
  // a page count check fails too.
  std::string PrintedText(int& pages) {
    const std::string pdf = printer.NextPrinted();
    pages = pdf.empty() ? -1 : printer_rig::PageCount(pdf);
    return pdf.empty() ? "" : printer_rig::Text(pdf);
  }
  static bool Holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

  RigPrinter printer;
};

TEST_F(SessionPrint, TheItemScriptPrintsTheOpenApplicationsItems) {
  ASSERT_FALSE(printer_rig::Folder().empty()) << "no printer rig";
  JXUserApp* app = NewApplication("Sales");
  ASSERT_NE(app, nullptr);
  AddItem<JXVoiceItem>(app->VoiceItems(), FLD_VOICE_NAME, FLD_VOICE_ID, FLD_VOICE_DESCRIPTION, "Welcome", 5,
                       "Hello caller");
  // The empty description is deliberate: the report must show "<no description>" in its place.
  AddItem<JXFaxItem>(app->FaxItems(), FLD_FAX_NAME, FLD_FAX_ID, FLD_FAX_DESCRIPTION, "PriceList", 7, "");
  const std::string id = std::to_string(app->GetAppID());

  editor->Command(CM_PRINT_VOICE_FAX_ITEMS);
  int pages = 0;
  const std::string text = PrintedText(pages);
  EXPECT_EQ(pages, 2);
  // A form feed ends each page's text, so the first one divides the voice sheet from the fax
  // sheet.
  const std::size_t sheetEnd = text.find('\f');
  // A missing text gives npos, which is never below sheetEnd, so this fails for an absent heading
  // as well as for one on the second page.
  EXPECT_LT(text.find("Cadenzo Voice Items (Sales/" + id + ")"), sheetEnd) << text;
  EXPECT_LT(text.find("Welcome/5"), sheetEnd) << text;
  EXPECT_LT(text.find("\"Hello caller\""), sheetEnd) << text;
  EXPECT_GT(text.find("Cadenzo Fax Items (Sales/" + id + ")"), sheetEnd) << text;
  for (const char* part : {"PriceList/7", "<no description>", "Page 2"})
    EXPECT_TRUE(Holds(text, part)) << part << "\n" << text;
  EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Last().text;
}

TEST_F(SessionPrint, TheBlockReportPrintsTheOpenApplicationsBlocks) {
  ASSERT_FALSE(printer_rig::Folder().empty()) << "no printer rig";
  JXUserApp* app = NewApplication("Sales");
  ASSERT_NE(app, nullptr);
  PowerBlock* greeting = PlaceBlock(*ActiveProgram()->GetMainPage(), vok::kBlockAnnouncement, "Greeting", 340, 119);
  ASSERT_NE(greeting, nullptr);
  greeting->SetDescription("Says hello");
  // Placing and describing the block are edits; clearing the mark here lets the last check show
  // that printing itself changes nothing.
  ActiveProgram()->ClearModified();

  editor->Command(CM_PRINT_BLOCK_DETAILS);
  int pages = 0;
  const std::string text = PrintedText(pages);
  EXPECT_GE(pages, 1);
  // Every part is spelled as std::string because a braced list in a range-based for needs a single
  // element type.
  for (const std::string part :
       {"Cadenzo Block Report \"Sales (" + std::to_string(app->GetAppID()) + ")\"", std::string("Begin"),
        std::string("Greeting"), std::string("Says hello"), std::string("Block Fields"), std::string("Page 1")})
    EXPECT_TRUE(Holds(text, part)) << part << "\n" << text;
  EXPECT_FALSE(ActiveProgram()->IsModified());
  EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Last().text;
}

// Zoom Out twice from 100 gives 79; the application keeps it in its program
// file, and the canvas opens at it again.
TEST_F(SessionPrint, TheZoomIsKeptByTheApplicationAndComesBackWithIt) {
  JXUserApp* app = NewApplication("Sales");
  ASSERT_NE(app, nullptr);
  ASSERT_NE(ActiveCanvas(), nullptr);
  // A set starting zoom makes the expected 79 independent of the zoom a new canvas opens with.
  ActiveCanvas()->SetZoom(100, 11);
  editor->Command(CM_ZOOM_OUT);
  editor->Command(CM_ZOOM_OUT);
  EXPECT_EQ(ActiveCanvas()->GetZoom(), 79);
  EXPECT_EQ(app->GetZoom(), 79);
  EXPECT_EQ(ActiveProgram()->GetZoomLevel(), 79);

  // Set by hand, so the save does not depend on whether zooming alone counts as a change.
  ActiveProgram()->SetModified();
  // Its Begin block has no settings yet.
  boxes.Then(IDOK);
  editor->Command(CM_FILE_SAVE);
  editor->Command(CM_FILE_CLOSE);
  StartedEditor::Pump();
  // The application must be gone first, or the zoom read below could come from the one still open
  // instead of the file.
  ASSERT_EQ(Session().GetUserAppCount(), 0);
  OpenApplication("Sales");
  ASSERT_NE(ActiveCanvas(), nullptr);
  EXPECT_EQ(ActiveCanvas()->GetZoom(), 79);
  EXPECT_EQ(ActiveCanvas()->GetZoomStep(), 1);
  EXPECT_EQ(Session().GetActiveDocument()->GetZoom(), 79);
  // Only one answer was scripted, and save, close and reopen together may show just that one box.
  EXPECT_EQ(boxes.Boxes().size(), 1u);
}

// A selected note enables the note commands, a selected block the block
// commands, a selected goto the line commands.
TEST_F(SessionPrint, TheSelectionKindFollowsWhatIsSelected) {
  JXUserApp* app = NewApplication("Sales");
  ASSERT_NE(app, nullptr);
  EditChild* canvas = ActiveCanvas();
  ASSERT_NE(canvas, nullptr);
  Page* main = ActiveProgram()->GetMainPage();
  PowerBlock* begin = main->FindPowerBlock("Begin");
  PowerBlock* greeting = PlaceBlock(*main, vok::kBlockAnnouncement, "Greeting", 340, 119);
  ASSERT_TRUE(begin && greeting);
  Goto* line = begin->ConnectOutput(greeting, "Start", false);
  ASSERT_NE(line, nullptr);
  auto* note =
      new JXTextUI(main, 40, 200, 300, 360, new FontObject("", FindFont(GetProgramFonts(), "default_textnotes")));
  main->AddTextNote(*note);
  // Pairs each object with the kind it should give and a command that only its selection should
  // enable.
  struct Case {
    UIObject* selected;
    int kind;
    unsigned enabledCommand;
  } cases[] = {{note, 2, CM_CHANGE_TEXT_NOTE_FONT}, {greeting, 1, CM_EDIT_RENAME}, {line, 3, CM_REROUTE_LINE}};
  for (const Case& c : cases) {
    // Emptied each round, so the selection holds exactly one object and kinds never mix.
    canvas->ClearSelection();
    canvas->Selection().add(*c.selected);
    EXPECT_EQ(app->GetSelectionKind(), c.kind);
    // The command states are brought up to date here, before they are read below.
    Session().UpdateCommandUI();
    // Compares addresses, so just the selected case's own command may be enabled. With greeting
    // selected, rename must be on while the note font and reroute commands are off; three rounds
    // give nine checks.
    for (const Case& other : cases)
      EXPECT_EQ(Session().GetCommandHandler()->IsEnabled(other.enabledCommand), &other == &c)
          << c.kind << " " << other.enabledCommand;
  }
}

} // namespace
