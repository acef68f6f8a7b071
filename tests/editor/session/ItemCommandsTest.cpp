// The item commands of the Application menu, the items and lists a document
// loads from its program, and the item clipboard between two applications,
// through the real frame and session without a server.

#include "FrameProgramSample.h"
#include "FrameTestSupport.h"
#include "ProgramFolderValue.h"

#include <JXItemFamily.h>
#include <JXMediaCalls.h>
#include <JXMediaItem.h>
#include <EditMDI.h>
#include <JXResPermItem.h>
#include <JXServerRec.h>
#include <JXSoftRecPBV.h>
#include <JXUserApp.h>
#include <Page.h>
#include <PowerBlock.h>
#include <Program.h>
#include <ProgramFile.h>
#include <TConflictResolveObj.h>
#include <UIAppOptions.h>

#include <JXFieldValue.h>
#include <JXObArray.h>
#include <frame_ids.h>
#include <powerblock_ids.h>
#include <records_ids.h>
#include <vok/VokApi.h>
#include <vok/VokSymbolData.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A fixture made with sox or the libtiff tools at build time.
std::string Media(const char* name) {
  // The path starts from the running program's own folder, so the tests do not depend on the
  // current directory. Cutting after the last backslash keeps the separator for the part that is
  // appended.
  char exe[MAX_PATH];
  GetModuleFileNameA(nullptr, exe, MAX_PATH);
  std::string folder(exe);
  folder.resize(folder.find_last_of('\\') + 1);
  return folder + "..\\test-data\\media\\" + name;
}

// What the client library was asked, and what it answers next.
struct LibraryCalls {
  // One string per call, in order, so a test can compare a whole sequence at once. Tests clear it
  // after their preparations, because adding an item already makes a library call.
  std::vector<std::string> calls;
  // Used up from the front, one answer per call. With {JX_RC_OK, JX_RC_SERVER_DISK_FULL} the first
  // call succeeds, the second fails, and any later one gets JX_RC_OK again.
  std::vector<JXResultCode> answers;
  std::string path;
  JXItemRecord last = {};
  JXItemRecord pasteTarget = {};

  // The call is logged before its answer is chosen, so a failing call appears in the list too.
  JXResultCode Next(const std::string& call) {
    calls.push_back(call);
    if (answers.empty())
      return JX_RC_OK;
    const JXResultCode answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  }
};
// The replaced library functions are plain function pointers with no room for a context, so they
// reach the running test's record through this global. It is set in SetUp and is valid only until
// TearDown.
LibraryCalls* g_calls = nullptr;

// The log reads operation, media type, item ID: "item 21 14 1" is operation 21 on item 1 of type
// 14. The record itself is copied, so that a test can read it after the call has returned.
JXResultCode __cdecl Manipulate(int32_t, int32_t, int32_t operation, const JXItemRecord* item) {
  g_calls->last = *item;
  return g_calls->Next("item " + std::to_string(operation) + " " + std::to_string(item->MediaType) + " " +
                       std::to_string(item->ItemID));
}
JXResultCode __cdecl Record(int32_t, int32_t, const JXItemRecord* item) {
  g_calls->last = *item;
  return g_calls->Next("record " + std::to_string(item->MediaType) + " " + std::to_string(item->ItemID));
}
JXResultCode __cdecl ImportVoice(int32_t, int32_t, const JXItemRecord* item, const char* path) {
  g_calls->last = *item;
  g_calls->path = path;
  return g_calls->Next("import wav " + std::to_string(item->MediaType));
}
JXResultCode __cdecl ImportFax(int32_t, int32_t, const JXItemRecord* item, const char* path) {
  g_calls->last = *item;
  g_calls->path = path;
  return g_calls->Next("import tif " + std::to_string(item->MediaType));
}
// The log takes the source's name, while the target record is kept whole for a look at what the
// paste would create.
JXResultCode __cdecl CutCopyPaste(int32_t, int32_t, int32_t, const JXItemRecord* source, int32_t, int32_t,
                                  const JXItemRecord* target) {
  g_calls->pasteTarget = *target;
  return g_calls->Next(std::string("paste ") + source->Name);
}

// The paste-conflict questions answered as the user would: each clash takes
// what the script says (cancel, skip, or a new ID).
class ScriptedQuestions : public ConflictQuestions {
public:
  enum Choice { kCancel, kSkip, kNewId, kDefaults };
  // Installs itself as the one answering paste conflicts and remembers who did before. The
  // destructor puts that one back, so two scripts must not overlap except as nested scopes.
  explicit ScriptedQuestions(Choice answer, int32_t newId = 0) : m_answer(answer), m_newId(newId) {
    m_previous = SetPasteConflictQuestions(this);
  }
  ~ScriptedQuestions() override { SetPasteConflictQuestions(m_previous); }
  // Both kinds of question get the same scripted answer and count in the same counter.
  int AskIdenticalItem(int, TClipInfo& clip, bool&, bool&) override { return Answer(clip); }
  int AskClash(int, TClipInfo& clip, bool&) override { return Answer(clip); }
  int asked = 0;

private:
  // Only kCancel ends the resolution. The other choices return kGoOn and differ in what they write
  // into the clip: a skip mark, a new ID, or nothing, which leaves the proposal as it came.
  int Answer(TClipInfo& clip) {
    ++asked;
    switch (m_answer) {
    case kCancel:
      return TConflictResolveObj::kCancelled;
    case kSkip:
      clip.Skip = 1;
      break;
    case kNewId:
      clip.NewId = m_newId;
      // With an empty new name the item keeps its own: Welcome given ID 7 arrives as "Welcome#7".
      clip.NewName[0] = '\0';
      break;
    case kDefaults:
      break;
    }
    return TConflictResolveObj::kGoOn;
  }
  Choice m_answer;
  int32_t m_newId;
  ConflictQuestions* m_previous;
};

class ItemCommands : public testing::Test {
protected:
  // File New copies the default program, so a minimal one, a main page with its Begin block, must
  // be on disk before any test makes an application.
  void SetUp() override {
    editor = std::make_unique<StartedEditor>(prefs.File("MERANDOL.INI"));
    ASSERT_TRUE(CreateDirectoryA(programs.File("default").c_str(), nullptr));
    std::unique_ptr<Program> model(new Program(programs.File("default\\default.ed").c_str(), Program::kForEditing));
    auto* page = new Page(model.get(), "Main", Page::kMainPage, Page::kProgramPage);
    model->AddPage(*page);
    ASSERT_NE(PlaceBlock(*page, vok::kBlockBegin, "Begin", 34, 119), nullptr);
    ASSERT_EQ(SaveProgramFile(programs.File("default\\default.ed").c_str(), *model, nullptr), 1);
    // Set before the functions below are installed, since each of them dereferences it without a
    // check.
    g_calls = &library;
    MediaCalls() = {&Manipulate, &Record, &ImportVoice, &ImportFax, &CutCopyPaste};
  }
  void TearDown() override {
    // The media calls, the file chooser and the selection runner are global. Left in place, they
    // would carry over into the next test, and a chooser may hold references to locals of the test
    // that has ended.
    ResetMediaCalls();
    SetMediaFileChooser(nullptr);
    JXWinApp::SetSelectionRunner(nullptr);
    editor.reset();
    g_calls = nullptr;
  }

  JXWinApp& Session() { return *JXWinApp::Instance(); }
  UIMDIFrame& Frame() { return editor->Frame(); }

  // Answers the File New dialog by giving the proposed application this name and ID, then runs the
  // command. The new application is the active one afterwards. A failure is only recorded here, so
  // the caller must check the result for null.
  JXUserApp* NewApplication(const char* name, int32_t id) {
    JXWinApp::SetSelectionRunner([name, id](unsigned short, int, JXServerRec& record) {
      auto* proposed = static_cast<JXUserApp*>(record.Applications()->GetAt(0));
      proposed->SetIdentity(name, id, 1);
      return 1;
    });
    editor->Command(CM_FILE_NEW);
    JXUserApp* app = Session().GetActiveDocument();
    EXPECT_NE(app, nullptr) << name;
    return app;
  }

  // An item added as the item editor adds it: a new record that joins the list.
  JXSoftRec* AddItem(JXUserApp& app, const JXItemFamily& family, const char* name, const char* description,
                     int16_t id = 0) {
    // Families are told apart by address, not by content; anything but the voice family makes a
    // fax item.
    JXSoftRec* item = &family == &VoiceItemFamily() ? Session().NewVoiceItem() : Session().NewFaxItem();
    JXFieldValue(family.name, item).SetText(name);
    JXFieldValue(family.description, item).SetText(description);
    // With ID 0 the item keeps the number it was created with, the next free one of its family: 1
    // for the first item, 2 for the second.
    if (id != 0)
      JXFieldValue(family.id, item).SetInt16(id);
    // AddSymbol enters the item into the program's model and calls the library with operation 21;
    // the list entry is a separate step. An item needs both to be found by name and to be shown.
    EXPECT_EQ(static_cast<JXMediaItem*>(item)->AddSymbol(), 1) << name;
    app.ItemList(family)->Add(item);
    return item;
  }

  static std::string Text(JXSoftRec* record, FieldId field) { return JXFieldValue(field, record).GetText().c_str(); }

  TempFolder prefs;
  TempFolder programs;
  // Its initializer reads the path of programs, which therefore has to be declared, and so
  // constructed, before it.
  ProgramFolderValue folderValue{programs.Path()};
  MessageBoxScript boxes;
  LibraryCalls library;
  std::unique_ptr<StartedEditor> editor;
};

} // namespace

TEST_F(ItemCommands, ItemsAndUsedListsComeBackFromTheProgramWhenTheApplicationOpensAgain) {
  JXUserApp* app = NewApplication("Items", 1000);
  ASSERT_NE(app, nullptr);
  AddItem(*app, VoiceItemFamily(), "Welcome", "Hello caller");
  // Built by hand because AddItem does not set the confirmation text, which is checked after
  // reopening.
  JXSoftRec* fax = Session().NewFaxItem();
  JXFieldValue(FLD_FAX_NAME, fax).SetText("Brochure");
  JXFieldValue(FLD_FAX_DESCRIPTION, fax).SetText("Price list");
  JXFieldValue(FLD_FAX_CONFIRMATION, fax).SetText("Your brochure");
  ASSERT_EQ(static_cast<JXMediaItem*>(fax)->AddSymbol(), 1);
  app->FaxItems()->Add(fax);
  // Voice items are type 14 and fax items type 15. Each family numbers its own items, so both get
  // ID 1.
  EXPECT_EQ(library.calls, (std::vector<std::string>{"item 21 14 1", "item 21 15 1"}));
  ASSERT_EQ(app->AddResPermReference(7), 0);
  ASSERT_EQ(app->AddResPermReference(7), 0);
  ASSERT_NE(vokFindSymbol("RP7"), nullptr);
  // Two references to list 7 share one symbol, RP7, and raise its count to 2 instead of adding a
  // second symbol.
  EXPECT_EQ(vokFindSymbol("RP7")->RefCnt, 2);

  // A fresh document over the same program finds the lists in the model's symbols.
  JXUserApp again("Items");
  again.SetProgram(app->GetProgram());
  again.LoadResPermLists();
  ASSERT_EQ(again.ResPermLists()->GetSize(), 1);
  auto* row = static_cast<JXSoftRec*>(again.ResPermLists()->GetAt(0));
  EXPECT_EQ(JXFieldValue(FLD_USED_RESPERM_LIST_ID, row).GetInt32(), 7);
  EXPECT_EQ(JXFieldValue(FLD_USED_RESPERM_COUNT, row).GetInt32(), 2);
  // Takes the program away from the second document again, as the first one goes on using it for
  // the save and close below.
  again.SetProgram(nullptr);

  // The local file: the program is incomplete, so it is not put into service.
  ASSERT_EQ(app->Save(0), 0);
  // With the modified flag cleared, the close has no changes to ask about; the test ends by
  // checking that no box appeared.
  app->GetProgram()->ClearModified();
  editor->Command(CM_FILE_CLOSE);
  StartedEditor::Pump();
  ASSERT_EQ(Session().GetUserAppCount(), 0);
  editor->Command(CM_RECENT_PROGRAM_1);
  // The earlier document went with the close, so the pointer must be fetched again before any use.
  app = Session().GetActiveDocument();
  ASSERT_NE(app, nullptr);
  ASSERT_EQ(app->VoiceItems()->GetSize(), 1);
  ASSERT_EQ(app->FaxItems()->GetSize(), 1);
  auto* voice = static_cast<JXSoftRec*>(app->VoiceItems()->GetAt(0));
  EXPECT_EQ(Text(voice, FLD_VOICE_NAME), "Welcome");
  EXPECT_EQ(JXFieldValue(FLD_VOICE_ID, voice).GetInt16(), 1);
  EXPECT_EQ(Text(voice, FLD_VOICE_DESCRIPTION), "Hello caller");
  auto* brochure = static_cast<JXSoftRec*>(app->FaxItems()->GetAt(0));
  EXPECT_EQ(Text(brochure, FLD_FAX_NAME), "Brochure");
  EXPECT_EQ(Text(brochure, FLD_FAX_DESCRIPTION), "Price list");
  EXPECT_EQ(Text(brochure, FLD_FAX_CONFIRMATION), "Your brochure");
  // The loaded item counts as taken: with Welcome at ID 1, the next free ID is 2.
  EXPECT_EQ(app->NextFreeVoiceItemID(), 2);
  // The lists the server does not offer are dropped as the open sends them; no block names them.
  EXPECT_EQ(app->ResPermLists()->GetSize(), 0);
  EXPECT_EQ(vokFindSymbol("RP7"), nullptr);
  EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Last().text;
}

TEST_F(ItemCommands, ANameTheModelKnowsOrAnIdInUseIsNotFree) {
  JXUserApp* app = NewApplication("Items", 1000);
  ASSERT_NE(app, nullptr);
  AddItem(*app, VoiceItemFamily(), "Welcome", "");
  struct Case {
    const char* name;
    int id;
    // The first two are the expected outputs, and answer is 1 only when both are 1. "Begin" is
    // refused although no item has that name: a block has it, and the model's names are shared by
    // blocks and items.
    int nameFree, idFree, answer;
  } cases[] = {{"Fresh", 2, 1, 1, 1}, {"Welcome", 2, 0, 1, 0}, {"Begin", 2, 0, 1, 0}, {"Fresh", 1, 1, 0, 0}};
  for (const Case& c : cases) {
    // Starting at -1 shows that the call fills in both values, even when the first already decides
    // the answer.
    int nameFree = -1, idFree = -1;
    EXPECT_EQ(Session().CheckNewVoiceItem(c.name, c.id, nameFree, idFree), c.answer) << c.name << c.id;
    EXPECT_EQ(nameFree, c.nameFree) << c.name;
    EXPECT_EQ(idFree, c.idFree) << c.id;
  }
  // A fax item's ID is its own family's.
  int nameFree = 0, idFree = 0;
  // ID 1 belongs to the voice item Welcome, yet it is free for a fax item.
  EXPECT_EQ(Session().CheckNewFaxItem("Fresh", 1, nameFree, idFree), 1);
}

TEST_F(ItemCommands, ImportsShowTheMessageOfTheLibrarysAnswer) {
  JXUserApp* app = NewApplication("Items", 1000);
  ASSERT_NE(app, nullptr);
  JXSoftRec* voice = AddItem(*app, VoiceItemFamily(), "Welcome", "");
  JXSoftRec* fax = AddItem(*app, FaxItemFamily(), "Brochure", "");
  // The library's answer is scripted, so the format of the file does not decide the outcome here.
  // Result 0 goes with no message, and result 1 with exactly one box whose text must match in
  // full.
  struct Case {
    bool fax;
    const char* file;
    JXResultCode answer;
    int result;
    const char* message;
  } cases[] = {
      {false, "voice-8k-pcm16.wav", JX_RC_OK, 0, nullptr},
      {false, "voice-44k-stereo.wav", JX_RC_FORMAT_UNSUPPORTED, 1,
       "The format of the selected .wav file is not supported.\r\nA voice item is taken from a WAV file of one channel "
       "at 8000 Hz: 8- or 16-bit PCM, or mu-law."},
      {false, "voice-8k-ulaw.wav", JX_RC_SERVER_DISK_FULL, 1,
       "Server disk is full. Server will not perform any operation"},
      {false, "voice-8k-alaw.wav", JX_RC_FAILURE, 1,
       "The system could not import the voice item onto the server.\r\nPlease check the connection to the server and "
       "try again."},
      {true, "fax-g3.tif", JX_RC_OK, 0, nullptr},
      {true, "fax-gray.tif", JX_RC_FORMAT_UNSUPPORTED, 1,
       "The tiff format of the selected fax is not supported.\r\nA fax item is taken from a TIFF file of "
       "black-and-white "
       "pages 1728, 2048 or 2432 pixels wide, uncompressed or coded as CCITT Group 3 or Group 4 faxes are."},
      {true, "fax-g4.tif", JX_RC_MISA_FULL, 1, "MISA space is full.Server will not perform any operation"},
      {true, "fax-text.tif", JX_RC_FAILURE, 1,
       "The system could not import the fax item onto the server.\r\nPlease check the connection to the server and "
       "try again."},
  };
  for (const Case& c : cases) {
    const std::string file = Media(c.file);
    ASSERT_TRUE(FileExists(file)) << file;
    std::string dialogTitle;
    // Stands in for the file dialog. It holds references to this pass's locals and is replaced in
    // each pass, before the next import can call it.
    SetMediaFileChooser([&](HWND, const JXMediaFileKind& kind, std::string& path) {
      dialogTitle = SessionString(kind.titleId).c_str();
      path = file;
      return true;
    });
    // Cleared in each pass, so that the check below shows the effect of this import alone: a
    // successful import modifies the program, a failed one leaves it unmodified.
    app->GetProgram()->ClearModified();
    MessageBoxScript seen;
    if (c.message)
      seen.Then(IDOK);
    library.answers = {c.answer};
    const int result = c.fax ? Session().ImportFaxItem(fax) : Session().ImportVoiceItem(voice);
    EXPECT_EQ(result, c.result) << c.file;
    EXPECT_EQ(library.path, file);
    // Also holds for the refused imports, since the record is stored before the answer is given.
    EXPECT_EQ(library.last.MediaType, c.fax ? 15 : 14) << c.file;
    EXPECT_EQ(dialogTitle, c.fax ? "Import fax item" : "Import voice item");
    EXPECT_EQ(app->GetProgram()->IsModified(), c.result == 0) << c.file;
    if (c.message) {
      ASSERT_EQ(seen.Boxes().size(), 1u) << c.file;
      EXPECT_EQ(seen.Last().text, c.message);
    } else {
      EXPECT_TRUE(seen.Boxes().empty()) << c.file;
    }
  }

  // A cancelled file choice asks the library nothing.
  library.calls.clear();
  // A chooser that returns false is a cancelled dialog. The commands then return -1, which sets a
  // cancel apart from 0 for success and 1 for a failure.
  SetMediaFileChooser([](HWND, const JXMediaFileKind&, std::string&) { return false; });
  EXPECT_EQ(Session().ImportVoiceItem(voice), -1);
  EXPECT_EQ(Session().ImportVoiceForFaxItem(fax), -1);
  EXPECT_TRUE(library.calls.empty());
}

// A WAV or TIF file deep in a folder tree is imported as any other: a path
// of 128 characters or more is no reason to stop.
TEST_F(ItemCommands, AFileOnALongPathIsImported) {
  JXUserApp* app = NewApplication("Items", 1000);
  ASSERT_NE(app, nullptr);
  JXSoftRec* voice = AddItem(*app, VoiceItemFamily(), "Welcome", "");
  JXSoftRec* fax = AddItem(*app, FaxItemFamily(), "Brochure", "");
  TempFolder media;
  std::string folder = media.File("");
  // Each level adds 41 characters, 40 letters and a backslash, until the folder has at least 190.
  // The shorter file name has 10, which gives the 200 checked below. From a start under 190 the
  // folder stays within 230, so even the longer name of 18 ends at 248, below MAX_PATH.
  while (folder.size() < 190) {
    folder += std::string(40, 'm') + "\\";
    ASSERT_TRUE(::CreateDirectoryA(folder.c_str(), nullptr) || ::GetLastError() == ERROR_ALREADY_EXISTS) << folder;
  }
  for (const auto& c : {std::make_pair(false, "voice-8k-pcm16.wav"), std::make_pair(true, "fax-g3.tif")}) {
    const std::string file = folder + c.second;
    ASSERT_GE(file.size(), 200u);
    ASSERT_TRUE(::CopyFileA(Media(c.second).c_str(), file.c_str(), FALSE)) << file;
    SetMediaFileChooser([&](HWND, const JXMediaFileKind&, std::string& path) {
      path = file;
      return true;
    });
    // An empty log before the import lets the size of 1 prove that the library was called exactly
    // once.
    library.calls.clear();
    library.answers = {JX_RC_OK};
    MessageBoxScript seen;
    EXPECT_EQ(c.first ? Session().ImportFaxItem(fax) : Session().ImportVoiceItem(voice), 0) << file;
    EXPECT_EQ(library.path, file);
    EXPECT_EQ(library.calls.size(), 1u) << file;
    EXPECT_TRUE(seen.Boxes().empty());
  }
}

TEST_F(ItemCommands, RecordingTheSpokenNameCreatesItsItemFirstAndAFaxConfirmationAlwaysSays8032) {
  JXUserApp* app = NewApplication("Items", 1000);
  ASSERT_NE(app, nullptr);
  JXSoftRec* voice = AddItem(*app, VoiceItemFamily(), "Welcome", "");
  JXSoftRec* fax = AddItem(*app, FaxItemFamily(), "Brochure", "");
  library.calls.clear();

  EXPECT_FALSE(app->IsSpokenNameRecorded());
  EXPECT_EQ(Session().RecordSpokenName(app), 0);
  // The spoken name is a voice item with the fixed ID 9999. Its item is created with operation 21
  // before anything is recorded into it, so the order of the two entries matters.
  EXPECT_EQ(library.calls, (std::vector<std::string>{"item 21 14 9999", "record 14 9999"}));
  EXPECT_TRUE(app->IsSpokenNameRecorded());
  EXPECT_EQ(Text(app, FLD_APP_SPOKEN_NAME), Text(app, FLD_APP_MISA_PATH) + "_R9999");

  library.calls.clear();
  boxes.Then(IDOK).Then(IDOK);
  // Both recordings get the same answer but show different texts: the voice item reports the full
  // disk, the fax confirmation the general recording message.
  library.answers = {JX_RC_SERVER_DISK_FULL, JX_RC_SERVER_DISK_FULL};
  EXPECT_EQ(Session().RecordVoiceItem(voice), 1);
  EXPECT_EQ(Session().RecordVoiceForFaxItem(fax), 1);
  ASSERT_EQ(boxes.Boxes().size(), 2u);
  EXPECT_EQ(boxes.Boxes()[0].text, "Server disk is full. Server will not perform any operation");
  EXPECT_EQ(boxes.Boxes()[1].text.substr(0, 57), "The system could not record the voice item on the server.");
  EXPECT_EQ(library.calls, (std::vector<std::string>{"record 14 1", "record 15 1"}));
}

TEST_F(ItemCommands, RemovingAFaxConfirmationAnsweredNoAsksTheServerNothing) {
  JXUserApp* app = NewApplication("Items", 1000);
  ASSERT_NE(app, nullptr);
  JXSoftRec* fax = AddItem(*app, FaxItemFamily(), "Brochure", "");
  library.calls.clear();
  editor->App().SetOption(OPT_CONFIRM_DELETES, 1);
  boxes.Then(IDNO).Then(IDYES);
  // A declined question returns 1, a completed removal 0. The log is checked between the two
  // calls, so the later removal cannot hide a call made after the "No".
  EXPECT_EQ(Session().RemoveFaxItemOnServer(fax), 1);
  EXPECT_TRUE(library.calls.empty());
  EXPECT_EQ(Session().RemoveFaxItemOnServer(fax), 0);
  // The removal reaches the library as operation 25 on item 1 of type 15.
  EXPECT_EQ(library.calls, (std::vector<std::string>{"item 25 15 1"}));
  ASSERT_EQ(boxes.Boxes().size(), 2u);
  EXPECT_EQ(boxes.Last().text, "Are you sure you want to delete the selected item?");
}

TEST_F(ItemCommands, WithoutAnActiveApplicationEveryCommandSaysWhatToSelect) {
  // A record without an application is enough here: each command stops at the missing active
  // document with -1 and never reaches the library.
  JXVoiceItem voice(nullptr);
  boxes.Then(IDOK).Then(IDOK).Then(IDOK).Then(IDOK);
  EXPECT_EQ(Session().DefineVoiceItems(), -1);
  EXPECT_EQ(Session().DefineFaxItems(), -1);
  EXPECT_EQ(Session().ImportVoiceItem(&voice), -1);
  EXPECT_EQ(Session().RecordVoiceItem(&voice), -1);
  ASSERT_EQ(boxes.Boxes().size(), 4u);
  EXPECT_EQ(boxes.Boxes()[0].text, "Select an application window before attempting to define voice items.");
  EXPECT_EQ(boxes.Boxes()[1].text, "Select an application window before attempting to define fax items.");
  EXPECT_EQ(boxes.Boxes()[2].text, "Select an application window before attempting to import a voice item.");
  EXPECT_EQ(boxes.Boxes()[3].text, "Select an application window before attempting to record a voice item.");
  EXPECT_TRUE(library.calls.empty());
}

// Two applications: items copied in the first, pasted into the second.
class ItemClipboard : public ItemCommands {
protected:
  // Welcome and Bye take IDs 1 and 2 in the source, and the target's Other is given ID 1. A paste
  // of both therefore clashes for Welcome and not for Bye. The target is created last and so is
  // the active application, and the log is cleared to leave only the calls of the test itself.
  void SetUp() override {
    ItemCommands::SetUp();
    source = NewApplication("Source", 1000);
    ASSERT_NE(source, nullptr);
    welcome = AddItem(*source, VoiceItemFamily(), "Welcome", "Hello");
    AddItem(*source, VoiceItemFamily(), "Bye", "Goodbye");
    ASSERT_EQ(source->AddResPermReference(4), 0);
    target = NewApplication("Target", 1001);
    ASSERT_NE(target, nullptr);
    AddItem(*target, VoiceItemFamily(), "Other", "", 1);
    library.calls.clear();
  }
  void Activate(JXUserApp* app) {
    // Looks for the page window that shows this application's program. The assertion after the
    // loop catches the case where none was found.
    for (EditMDI* window : Frame().GetPageWindows())
      if (window->GetProgram() == app->GetProgram())
        Frame().ActivatePageWindow(window);
    ASSERT_EQ(Session().GetActiveDocument(), app);
  }
  void CopyBoth() {
    // The copy commands take IDs without an application and look them up in the active one, so the
    // source has to be active first.
    Activate(source);
    Session().CopyVoiceItemByID(1, 1, 0);
    Session().CopyVoiceItemByID(2, 0, 0);
    Session().CopyResPermListToClipboard(4, 0);
  }
  // The resolution of the model's conflicts, as the item editor's paste makes it.
  std::unique_ptr<JXItemPasteResolution> Resolution() {
    std::vector<TClipInfo*> conflicts;
    // Conflicts are those of the clipboard with the active application, so the tests call this
    // with the target active.
    const int32_t count = Session().GetItemNameConflicts(conflicts);
    return std::unique_ptr<JXItemPasteResolution>(Session().CreatePasteResolution(conflicts.data(), count));
  }
  // Gives "name#ID" in list order, so a single comparison covers names, numbers, order and count.
  std::vector<std::string> Names(JXUserApp* app) {
    std::vector<std::string> names;
    for (int i = 0; i < app->VoiceItems()->GetSize(); ++i)
      names.push_back(
          Text(static_cast<JXSoftRec*>(app->VoiceItems()->GetAt(i)), FLD_VOICE_NAME) + "#" +
          std::to_string(JXFieldValue(FLD_VOICE_ID, static_cast<JXSoftRec*>(app->VoiceItems()->GetAt(i))).GetInt16()));
    return names;
  }

  JXUserApp* source = nullptr;
  JXUserApp* target = nullptr;
  JXSoftRec* welcome = nullptr;
};

TEST_F(ItemClipboard, OnlyTheCopiesAreConnectedAndAPasteIntoTheSourceDoesNothing) {
  CopyBoth();
  JXUserApp* clip = Session().GetClipUserApp();
  ASSERT_NE(clip, nullptr);
  ASSERT_EQ(clip->VoiceItems()->GetSize(), 2);
  ASSERT_EQ(clip->ResPermLists()->GetSize(), 1);
  EXPECT_EQ(Text(static_cast<JXSoftRec*>(clip->VoiceItems()->GetAt(0)), FLD_VOICE_CONNECTED), "Yes");
  EXPECT_EQ(
      JXFieldValue(FLD_USED_RESPERM_CONNECTED, static_cast<JXSoftRec*>(clip->ResPermLists()->GetAt(0))).GetInt32(), 1);
  // The connected mark is set on the clipboard's copy; the source's own record still says "No",
  // which shows that the two are separate records.
  EXPECT_EQ(Text(welcome, FLD_VOICE_CONNECTED), "No");
  auto* sourceList = static_cast<JXResPermItem*>(source->ResPermLists()->GetAt(0));
  EXPECT_EQ(JXFieldValue(FLD_USED_RESPERM_CONNECTED, sourceList).GetInt32(), 0);
  EXPECT_NE(sourceList->GetSymbol(), nullptr);
  EXPECT_TRUE(Session().IsClipboardFromActiveApp());
  // With -1 in front the name decides: "Bye" is found and an empty name is not. Otherwise ID 2,
  // which is Bye's, is looked up: it is found under 0 and not under 3.
  EXPECT_TRUE(Session().FindItem(-1, 0, "Bye"));
  EXPECT_TRUE(Session().FindItem(0, 2, ""));
  EXPECT_FALSE(Session().FindItem(3, 2, ""));
  EXPECT_FALSE(Session().FindItem(-1, 0, ""));

  // The source is still active, so the clipboard's items are already there. The paste reports
  // success with 0, adds nothing and needs no resolution.
  EXPECT_EQ(Session().PasteVoiceItems(nullptr), 0);
  EXPECT_EQ(source->VoiceItems()->GetSize(), 2);
  EXPECT_TRUE(library.calls.empty());
}

TEST_F(ItemClipboard, ACancelledResolutionPastesNothingAndANewIdIsTaken) {
  CopyBoth();
  Activate(target);
  EXPECT_FALSE(Session().IsClipboardFromActiveApp());
  {
    // Lives in a block of its own so that the earlier questions are back in place before the
    // second script is installed.
    ScriptedQuestions cancel(ScriptedQuestions::kCancel);
    std::unique_ptr<JXItemPasteResolution> resolution = Resolution();
    ASSERT_NE(resolution, nullptr);
    // As the item editor and the canvas do: nothing is pasted after a cancel.
    EXPECT_EQ(resolution->Resolve(), TConflictResolveObj::kCancelled);
    // Shows that the cancel came from a question really asked and not from a resolution that
    // failed before asking.
    EXPECT_GE(cancel.asked, 1);
  }
  EXPECT_EQ(Names(target), (std::vector<std::string>{"Other#1"}));
  EXPECT_TRUE(library.calls.empty());

  ScriptedQuestions renumber(ScriptedQuestions::kNewId, 7);
  std::unique_ptr<JXItemPasteResolution> resolution = Resolution();
  ASSERT_EQ(resolution->Resolve(), TConflictResolveObj::kGoOn);
  EXPECT_EQ(Session().PasteVoiceItems(resolution.get()), 0);
  // Welcome's ID 1 is taken by Other, so it is asked about and becomes 7. Bye's ID 2 is free in
  // the target, so there is no question and it keeps its number.
  EXPECT_EQ(Names(target), (std::vector<std::string>{"Other#1", "Welcome#7", "Bye#2"}));
  EXPECT_EQ(library.calls, (std::vector<std::string>{"paste Welcome", "paste Bye"}));
  // The pasted items are the model's too, made without a server call of their own.
  Symbol* pasted = vokFindSymbol("Welcome");
  ASSERT_NE(pasted, nullptr);
  // The new ID must be in the model's symbol as well as in the list; the description comes along
  // with it.
  EXPECT_EQ(pasted->ID, 7);
  ASSERT_NE(pasted->Variable, nullptr);
  EXPECT_STREQ(static_cast<ItemRC*>(pasted->Variable)->Description, "Hello");
  EXPECT_EQ(Session().PasteResPermLists(), 0);
}

TEST_F(ItemClipboard, ASecondItemsFailureStopsThePasteWithItsMessage) {
  CopyBoth();
  Activate(target);
  // Despite the variable's name, nothing is skipped: kDefaults accepts the clash as it was
  // proposed, so both items go on to the library.
  ScriptedQuestions skip(ScriptedQuestions::kDefaults);
  std::unique_ptr<JXItemPasteResolution> resolution = Resolution();
  ASSERT_EQ(resolution->Resolve(), TConflictResolveObj::kGoOn);
  // The first answer lets Welcome through, the second stops the paste at Bye.
  library.answers = {JX_RC_OK, JX_RC_SERVER_DISK_FULL};
  boxes.Then(IDOK);
  EXPECT_EQ(Session().PasteVoiceItems(resolution.get()), 1);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Last().text, "Server disk is full. Server will not perform any operation");
  EXPECT_EQ(library.calls.size(), 2u);
  // Other and Welcome make 2: what was pasted before the failure stays. Bye has neither a list
  // entry nor a symbol.
  ASSERT_EQ(target->VoiceItems()->GetSize(), 2);
  EXPECT_EQ(vokFindSymbol("Bye"), nullptr);
}

TEST_F(ItemClipboard, ImportsTravelOnceAndAPasteOfAnEmptyKindIsRefused) {
  Activate(source);
  // Nothing has been copied yet, and an empty kind is refused with -1, unlike the paste into the
  // source, which returns 0.
  EXPECT_EQ(Session().PasteVoiceItems(nullptr), -1);
  EXPECT_EQ(Session().PasteImports(), -1);
  EXPECT_EQ(Session().CopyImportToClipboard("Main.1234"), 0);
  // The same import a second time is refused with -1, so the clipboard holds one row. Its text is
  // split at the dot into the name "Main" and the ID 1234.
  EXPECT_EQ(Session().CopyImportToClipboard("Main.1234"), -1);
  JXUserApp* clip = Session().GetClipUserApp();
  ASSERT_NE(clip, nullptr);
  ASSERT_EQ(clip->Imports()->GetSize(), 1);
  auto* row = static_cast<JXUserApp*>(clip->Imports()->GetAt(0));
  EXPECT_EQ(std::string(row->GetName().c_str()), "Main");
  EXPECT_EQ(row->GetAppID(), 1234);
  Session().ClearItemClipboard();
  // No clipboard application is left after the clearing, so clip and row must not be used from
  // here on.
  EXPECT_EQ(Session().GetClipUserApp(), nullptr);
  EXPECT_FALSE(Session().IsClipboardFromActiveApp());
}

TEST_F(ItemCommands, ThruDialBlocksWithListsTheServerLacksAreNamedTenAtMost) {
  JXUserApp* app = NewApplication("Lists", 1000);
  ASSERT_NE(app, nullptr);
  Page* main = app->GetProgram()->GetMainPage();
  ASSERT_NE(main, nullptr);
  // Blocks 1 to 11 select list 7 and block 12 selects none. That makes eleven to report, one more
  // than the message names, so the line for further blocks has to appear.
  for (int n = 1; n <= 12; ++n) {
    const std::string name = "Dial" + std::to_string(n);
    PowerBlock* block = PlaceBlock(*main, vok::kBlockThruDial, name.c_str(), 34 * n, 300);
    ASSERT_NE(block, nullptr) << name;
    // The last block selects no list.
    JXSoftRecPBV values(REC_PB_THRU_DIAL, block, block->GetHandle(), vok::kBlockThruDial);
    JXFieldValue(FLD_PB_RESTRICTION_PERMISSION_LIST, &values).SetInt32(n == 12 ? 0 : 7);
    // Setting the field changes only the record; this call writes the value into the block, where
    // the check reads it.
    values.StoreField(FLD_PB_RESTRICTION_PERMISSION_LIST);
  }
  ASSERT_EQ(app->AddResPermReference(7), 0);
  MessageBoxScript seen;
  seen.Then(IDOK);
  app->CheckResPermLists();
  app->FreeResPermArray();
  ASSERT_EQ(seen.Boxes().size(), 1u);
  std::string expected = "The following blocks reference restriction/permission lists that are not available on this "
                         "system.\r\n\r\n";
  // In the page's list order, the newest block first; the names come as they are listed.
  for (int n = 11; n >= 2; --n)
    expected += "Dial" + std::to_string(n) + "\n";
  // Dial11 down to Dial2 are the ten names; Dial1, the eleventh, is covered by this line. Dial12
  // has no list and is not reported.
  expected += "<more blocks>\n\r\nPlease verify the restriction/permission list selected for each ThruDial block.";
  EXPECT_EQ(seen.Last().text, expected);
  // The list the server lacks leaves the used lists, and its symbol goes with it.
  EXPECT_EQ(app->ResPermLists()->GetSize(), 0);
  EXPECT_EQ(vokFindSymbol("RP7"), nullptr);
}

#include "ModalDialogDriver.h"

#include <ClipboardProgram.h>
#include <EditChild.h>
#include <UIMDIFrame.h>

namespace {

// A paste on the canvas of blocks copied in another application: the items
// and lists the blocks use come along, their conflicts asked in the real dialog.
class CanvasPaste : public ItemClipboard {
protected:
  // The model makes the block in its active program: the application's.
  PowerBlock* Place(JXUserApp& app, int type, const char* name, int y) {
    Activate(&app);
    PowerBlock* block = PlaceBlock(*app.GetProgram()->GetMainPage(), type, name, 238, y);
    EXPECT_NE(block, nullptr) << name;
    return block;
  }
  static void SetSetting(PowerBlock& block, uint16_t record, FieldId field, int32_t value) {
    JXSoftRecPBV values(record, &block, block.GetHandle(), block.GetBlockType());
    // The voice item field is read and set as 16 bits, the list field as 32, so the setter has to
    // follow the field.
    if (field == FLD_PB_CUSTOM_VOICE_ITEM)
      JXFieldValue(field, &values).SetInt16(static_cast<int16_t>(value));
    else
      JXFieldValue(field, &values).SetInt32(value);
    values.StoreField(field);
  }
  static int16_t VoiceItemOf(PowerBlock& block) {
    // A new record over the block each time, so the value is what the block holds now.
    JXSoftRecPBV values(REC_PB_ANNOUNCEMENT, &block, block.GetHandle(), block.GetBlockType());
    return JXFieldValue(FLD_PB_CUSTOM_VOICE_ITEM, &values).GetInt16();
  }
  EditChild* CanvasOf(JXUserApp* app) {
    for (EditMDI* window : Frame().GetPageWindows())
      if (window->GetProgram() == app->GetProgram())
        return window->GetCanvas();
    ADD_FAILURE() << "no page window";
    return nullptr;
  }
  void Copy(std::initializer_list<PowerBlock*> blocks) {
    Activate(source);
    EditChild* canvas = CanvasOf(source);
    // An earlier selection would be copied along, so it is emptied before the given blocks are
    // added.
    canvas->ClearSelection();
    for (PowerBlock* block : blocks)
      canvas->Selection().add(*block);
    editor->Command(CM_EDIT_COPY);
  }
  int PasteIntoTarget() {
    Activate(target);
    editor->Command(CM_EDIT_PASTE);
    EditChild* canvas = CanvasOf(target);
    // The paste command by itself inserts nothing; it puts the canvas into the mode that waits for
    // a point. PasteAt then does the work and returns 0 for a paste and 1 after a cancelled
    // conflict.
    EXPECT_EQ(canvas->GetMode(), kModePastePoint);
    const int result = canvas->PasteAt(400, 400, ObjectChild::kPaste);
    StartedEditor::Pump();
    return result;
  }
  PowerBlock* TargetBlock(const char* name) { return target->GetProgram()->GetMainPage()->FindPowerBlock(name); }
};

TEST_F(CanvasPaste, TheCopiedBlocksBringTheirItemsAndListsIntoTheOtherApplication) {
  PowerBlock* hello = Place(*source, vok::kBlockAnnouncement, "Hello", 300);
  // Item 2 is Bye, which the target has no ID or name against, so this paste asks nothing and
  // leaves Welcome behind.
  SetSetting(*hello, REC_PB_ANNOUNCEMENT, FLD_PB_CUSTOM_VOICE_ITEM, 2);
  PowerBlock* dial = Place(*source, vok::kBlockThruDial, "Dial", 450);
  SetSetting(*dial, REC_PB_THRU_DIAL, FLD_PB_RESTRICTION_PERMISSION_LIST, 4);
  Copy({hello, dial});
  // Cleared after the copy, so that the one expected entry is the paste's own.
  library.calls.clear();

  EXPECT_EQ(PasteIntoTarget(), 0);
  EXPECT_EQ(Names(target), (std::vector<std::string>{"Other#1", "Bye#2"})) << "only the item a block uses";
  EXPECT_EQ(library.calls, (std::vector<std::string>{"paste Bye"}));
  PowerBlock* pasted = TargetBlock("Hello");
  ASSERT_NE(pasted, nullptr);
  EXPECT_EQ(VoiceItemOf(*pasted), 2);
  ASSERT_NE(TargetBlock("Dial"), nullptr);
  ASSERT_EQ(target->ResPermLists()->GetSize(), 1);
  EXPECT_EQ(
      JXFieldValue(FLD_USED_RESPERM_LIST_ID, static_cast<JXSoftRec*>(target->ResPermLists()->GetAt(0))).GetInt32(), 4);
  // vokFindSymbol takes no program and searches the active one, so the target's must be made
  // active before its symbols are looked up.
  target->GetProgram()->Activate();
  ASSERT_NE(vokFindSymbol("Bye"), nullptr);
  EXPECT_EQ(vokFindSymbol("Bye")->ID, 2);
  EXPECT_NE(vokFindSymbol("RP4"), nullptr);
  EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Last().text;
}

// The item editor's paste: without a script of answers the user is asked in
// the real conflict dialog.
TEST_F(CanvasPaste, TheItemEditorsPasteAsksInTheConflictDialog) {
  Activate(source);
  // Only Welcome is copied, which is why the dialog counts "1 of 1".
  Session().CopyVoiceItemByID(1, 1, 0);
  Activate(target);
  {
    ModalDialogDriver driver;
    driver.Then([](HWND dialog) { ModalDialogDriver::Press(dialog, IDCANCEL); });
    std::unique_ptr<JXItemPasteResolution> resolution = Resolution();
    ASSERT_NE(resolution, nullptr);
    EXPECT_EQ(resolution->Resolve(), TConflictResolveObj::kCancelled);
    EXPECT_EQ(driver.Captions(), (std::vector<std::string>{"Voice item conflict (1 of 1)"}));
  }
  EXPECT_EQ(Names(target), (std::vector<std::string>{"Other#1"}));
  {
    ModalDialogDriver driver;
    // OK without a change accepts the ID the dialog proposes: 1 belongs to Other, so Welcome
    // becomes 2.
    driver.Then([](HWND dialog) { ModalDialogDriver::Press(dialog, IDOK); });
    std::unique_ptr<JXItemPasteResolution> resolution = Resolution();
    ASSERT_EQ(resolution->Resolve(), TConflictResolveObj::kGoOn);
    EXPECT_EQ(Session().PasteVoiceItems(resolution.get()), 0);
  }
  EXPECT_EQ(Names(target), (std::vector<std::string>{"Other#1", "Welcome#2"}));
}

TEST_F(CanvasPaste, ACancelledConflictPastesNothingAndADecidedOneRenumbersOnlyThePastedBlocks) {
  // Welcome has ID 1, which the target's Other has too.
  PowerBlock* hello = Place(*source, vok::kBlockAnnouncement, "Hello", 300);
  SetSetting(*hello, REC_PB_ANNOUNCEMENT, FLD_PB_CUSTOM_VOICE_ITEM, 1);
  Copy({hello});
  library.calls.clear();
  {
    ModalDialogDriver driver;
    driver.Then([](HWND dialog) { ModalDialogDriver::Press(dialog, IDCANCEL); });
    EXPECT_EQ(PasteIntoTarget(), 1);
    EXPECT_EQ(driver.Captions(), (std::vector<std::string>{"Voice item conflict (1 of 1)"}));
  }
  // After the cancel neither the block nor its item is in the target, and the library was not
  // called.
  EXPECT_EQ(TargetBlock("Hello"), nullptr);
  EXPECT_EQ(Names(target), (std::vector<std::string>{"Other#1"}));
  EXPECT_TRUE(library.calls.empty());

  {
    ModalDialogDriver driver;
    driver.Then([](HWND dialog) { ModalDialogDriver::Press(dialog, IDOK); });
    // The cancelled paste left the clipboard usable, so the same blocks are pasted again without
    // another copy.
    EXPECT_EQ(PasteIntoTarget(), 0);
  }
  EXPECT_EQ(Names(target), (std::vector<std::string>{"Other#1", "Welcome#2"}));
  PowerBlock* pasted = TargetBlock("Hello");
  ASSERT_NE(pasted, nullptr);
  // The item was renumbered from 1 to 2, and the pasted block's setting has to follow, or it would
  // play the target's Other.
  EXPECT_EQ(VoiceItemOf(*pasted), 2);
  // The clipboard's block keeps its own application's ID for a paste elsewhere.
  PowerBlock* kept = Frame().GetClipboard()->GetClipboardPage()->FindPowerBlock("Hello");
  ASSERT_NE(kept, nullptr);
  // Still 1, Welcome's ID in the source: the new number went into the pasted block alone.
  EXPECT_EQ(VoiceItemOf(*kept), 1);
  EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Last().text;
}

} // namespace
