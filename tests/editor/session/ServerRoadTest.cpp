// The editor's road on a server, through the frame's commands, the client
// library, the server's components and a private directory: started as the
// launcher starts it, it lists the server's applications, opens one (taking
// its lock), edits, saves and builds it to the server, exports it and undoes
// the export, defines voice items and imports and records them, defines a
// fax item and imports it from a fax TIFF, saves it under a new name, deletes
// another application and closes; a second editor meanwhile sees the lock and
// is refused.

#include "EditorHost.h"
#include "FrameProgramSample.h"
#include "FrameTestSupport.h"
#include "RoadSupport.h"
#include "LDAPValues.h"
#include "ModalDialogDriver.h"
#include "ServerEditor.h"
#include "ServerRig.h"

#include <JXMediaCalls.h>
#include <JXServerRec.h>
#include <JXUserApp.h>
#include <Page.h>
#include <PowerBlock.h>
#include <Program.h>
#include <ProgramFile.h>
#include <StatusLineChild.h>

#include <JXFieldValue.h>
#include <JXObArray.h>
#include <frame_ids.h>
#include <records_ids.h>
#include <session_ids.h>
#include <vok/VokTypes.h>

#include <items_ids.h>
#include <jxczdplayer/JXczdPlayer.h>
#include <kwxcd/KWxcd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

namespace {

using D = ModalDialogDriver;

const EditorLogin kFirst = {"100", "2", Env("JX_CONTEXT_ID")};
const EditorLogin kSecond = {"200", "3", Env("JX_CONTEXT_ID_2")};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Folder(const std::string& path) { return path.substr(0, path.find_last_of('\\') + 1); }

std::string Media(const char* name) {
  char exe[MAX_PATH];
  GetModuleFileNameA(nullptr, exe, MAX_PATH);
  return Folder(exe) + "..\\test-data\\media\\" + name;
}

std::string Text(unsigned id) {
  CString text;
  text.LoadString(GetModuleHandleA(nullptr), id);
  return text.c_str();
}

// Presses a button and returns when what it starts is over.
void Click(HWND dialog, int id) {
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// Types into an edit field as the keyboard does; a multi-line field tells no change of a plain text set.
void TypeOver(HWND dialog, int id, const char* text) {
  HWND field = GetDlgItem(dialog, id);
  SendMessageA(field, EM_SETSEL, 0, -1);
  SendMessageA(field, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text));
}

std::string EnvValue(const char* name) {
  char value[MAX_PATH] = "";
  const DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
  return length && length < sizeof value ? value : "";
}

// This process's temporary folder is a fresh one while this lives.
class OwnTempFolder {
public:
  OwnTempFolder() : m_tmp(EnvValue("TMP")), m_temp(EnvValue("TEMP")) {
    SetEnvironmentVariableA("TMP", m_folder.Path().c_str());
    SetEnvironmentVariableA("TEMP", m_folder.Path().c_str());
  }
  ~OwnTempFolder() {
    SetEnvironmentVariableA("TMP", m_tmp.empty() ? nullptr : m_tmp.c_str());
    SetEnvironmentVariableA("TEMP", m_temp.empty() ? nullptr : m_temp.c_str());
  }
  OwnTempFolder(const OwnTempFolder&) = delete;
  OwnTempFolder& operator=(const OwnTempFolder&) = delete;

  // The names of the files in it.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA((m_folder.Path() + "*").c_str(), &data);
    if (search == INVALID_HANDLE_VALUE)
      return names;
    do
      if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        names.push_back(data.cFileName);
    while (FindNextFileA(search, &data));
    FindClose(search);
    return names;
  }

private:
  std::string m_tmp, m_temp;
  TempFolder m_folder;
};

// The pages of a fax block; none when the file is no fax block or its lengths do not add up to its size.
std::vector<KWxcdFaxPageHeader> FaxBlockPages(const std::string& block) {
  KWxcdFaxBlockHeader header = {};
  if (block.size() < sizeof header)
    return {};
  std::memcpy(&header, block.data(), sizeof header);
  if (std::memcmp(header.magic, "VLFB", 4) != 0)
    return {};
  std::vector<KWxcdFaxPageHeader> pages;
  size_t at = sizeof header;
  for (unsigned i = 0; i < header.pageCount; ++i) {
    KWxcdFaxPageHeader page = {};
    if (block.size() - at < sizeof page)
      return {};
    std::memcpy(&page, block.data() + at, sizeof page);
    at += sizeof page;
    if (block.size() - at < page.dataLength)
      return {};
    at += page.dataLength;
    pages.push_back(page);
  }
  return at == block.size() ? pages : std::vector<KWxcdFaxPageHeader>{};
}

// What the second editor reported, one "key=value" line each.
struct SecondEditorRun {
  DWORD exitCode = 0;
  std::vector<std::string> lines;
  bool Has(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
};

class ServerRoad : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_FALSE(Env("JX_DIRECTORY_ADDRESS").empty()) << "run through tools/with-directory";
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    installation = std::make_unique<ProductInstallation>(programs.Path());
    UseLoginDouble();
    probe = std::make_unique<DirectoryProbe>("100", "2", kFirst.context);
    {
      SecretsOnStdin secrets(LaunchSecrets(kFirst));
      editor = std::make_unique<StartedEditor>(prefs.File("MERANDOL.INI"), LaunchLine(kFirst));
    }
    settings = std::make_unique<EveryBlockSet>();
  }
  void TearDown() override {
    SetMediaFileChooser(nullptr);
    JXczdPlayer_SetSource(nullptr);
    JXWinApp::SetSelectionRunner(nullptr);
    settings.reset();
    editor.reset();
    probe.reset();
    installation.reset();
    CoUninitialize();
  }

  UIMDIFrame& Frame() { return editor->Frame(); }
  JXWinApp& Session() { return *JXWinApp::Instance(); }
  Program* ActiveProgram() { return Frame().GetActiveProgram(); }
  std::string ProfileValue(int appID, const wchar_t* attribute) {
    return VisibleProfileValue(*probe, appID, attribute);
  }
  bool LockedBy(int appID, const std::wstring& user) { return ::LockedBy(*probe, appID, user); }
  // Application > Voice Items or Fax Items, Add as a user adds an item: its ID and name, and what
  // more fill types, in the Add dialog; then the steps of content in the content dialog that
  // follows, each over before both dialogs are closed. The captions of the dialogs as they opened.
  std::vector<std::string> AddItem(int command, const char* id, const char* name, const std::function<void(HWND)>& fill,
                                   const std::function<void(HWND)>& content) {
    D dialogs;
    HWND items = nullptr;
    dialogs.Then([&](HWND dialog) {
      items = dialog;
      D::Press(dialog, IDC_ITEMS_ADD);
    });
    dialogs.Then([&](HWND dialog) {
      D::Type(dialog, IDC_ITEM_ID, id);
      D::Type(dialog, IDC_ITEM_NAME, name);
      if (fill)
        fill(dialog);
      D::Press(dialog, IDOK);
    });
    dialogs.Then([&](HWND dialog) {
      content(dialog);
      D::Press(dialog, IDOK);
      D::Press(items, IDOK);
    });
    editor->Command(command);
    return dialogs.Captions();
  }
  // The file's voice or fax block as the converter makes it.
  std::string Converted(const std::string& source) {
    const bool fax = source.substr(source.size() - 4) == ".tif";
    const std::string block = reports.File(fax ? "expected.fax" : "expected.voice");
    DeleteFileA(block.c_str());
    const int32_t rc = fax ? KWxcdTiff2Faxblk(source.c_str(), block.c_str(), 1)
                           : KWxcdWavToVoiceblk(source.c_str(), block.c_str(), 2, 0, 0xC0320000u, 1);
    EXPECT_EQ(rc, 0) << source;
    return ReadFile(block);
  }

  // The second editor, started as the launcher starts it, opens the named
  // application; its process is stopped by its handle when it does not end.
  SecondEditorRun RunSecondEditor(const char* application) {
    SecondEditorRun run;
    const std::string reportPath = reports.File("second-editor.txt");
    DeleteFileA(reportPath.c_str());
    SetEnvironmentVariableA("JX_SECOND_EDITOR_OPEN", application);
    SetEnvironmentVariableA("JX_SECOND_EDITOR_REPORT", reportPath.c_str());
    EditorHostProcess process("session_second_editor.exe", kSecond);
    SetEnvironmentVariableA("JX_SECOND_EDITOR_OPEN", nullptr);
    SetEnvironmentVariableA("JX_SECOND_EDITOR_REPORT", nullptr);
    if (!process.Handle())
      return run;
    // This editor keeps answering its messages while the other one runs.
    const DWORD deadline = GetTickCount() + 60000;
    for (;;) {
      const DWORD now = GetTickCount();
      const DWORD left = now < deadline ? deadline - now : 0;
      const HANDLE handle = process.Handle();
      const DWORD woke = MsgWaitForMultipleObjects(1, &handle, FALSE, left, QS_ALLINPUT);
      if (woke == WAIT_OBJECT_0)
        break;
      if (woke != WAIT_OBJECT_0 + 1) {
        ADD_FAILURE() << "the second editor did not end";
        process.Kill();
        break;
      }
      StartedEditor::Pump();
    }
    run.exitCode = process.ExitCode();
    std::istringstream report(ReadFile(reportPath));
    for (std::string entry; std::getline(report, entry);) {
      if (!entry.empty() && entry.back() == '\r')
        entry.pop_back();
      run.lines.push_back(entry);
    }
    return run;
  }

  TempFolder prefs;
  TempFolder programs;
  TempFolder reports;
  MessageBoxScript boxes;
  std::unique_ptr<ProductInstallation> installation;
  std::unique_ptr<DirectoryProbe> probe;
  std::unique_ptr<StartedEditor> editor;
  // After the editor, whose start installs the real settings records.
  std::unique_ptr<EveryBlockSet> settings;
};

} // namespace

TEST_F(ServerRoad, OpenEditSaveExportSaveAsDeleteWithASecondEditorRefused) {
  ASSERT_FALSE(Session().IsStandalone()) << "the launcher's line connects the editor";
  EXPECT_NE(std::string(Session().GetSystemName()).find("Stand-in server"), std::string::npos);
  ASSERT_TRUE(PutFirstProgramOnServer(1210));

  // Open lists the server's applications and opens the chosen one under its lock.
  std::vector<ListedApplication> listed;
  JXWinApp::SetSelectionRunner(PickFromList(SDLG_FILE_OPEN, "Road Desk", &listed));
  editor->Command(CM_FILE_OPEN);
  std::vector<std::string> names;
  for (const ListedApplication& row : listed)
    names.push_back(row.name);
  for (const char* name : {"Road Desk", "Old Road", "Order Desk", "Main"})
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name << " is listed";
  ASSERT_NE(ActiveProgram(), nullptr);
  JXUserApp* app = Session().GetActiveDocument();
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(app->GetAppID(), 1210);
  const std::string local = programs.File("Road Desk.ed");
  EXPECT_EQ(std::string(ActiveProgram()->GetFileName()), local);
  EXPECT_TRUE(LockedBy(1210, L"100"));
  EXPECT_FALSE(ActiveProgram()->IsModified());
  EXPECT_STREQ(Frame().RecentProgramPath(1), "Road Desk|1210|1");

  // Edit: an End block after Begin makes the program complete.
  Page* main = ActiveProgram()->GetMainPage();
  ASSERT_NE(main, nullptr);
  ASSERT_NE(DrawEndAfterBegin(*main), nullptr);
  ASSERT_TRUE(app->IsComplete());

  // Save builds it and sends the program and its runtime file; the server offers it as a service.
  editor->Command(CM_FILE_SAVE);
  EXPECT_FALSE(ActiveProgram()->IsModified());
  ASSERT_TRUE(FileExists(programs.File("Road Desk.run")));
  EXPECT_EQ(ProfileValue(1210, L"compiledok"), "1");
  EXPECT_EQ(ReadFile(ProfileValue(1210, L"runfilepath")), ReadFile(programs.File("Road Desk.run")));
  EXPECT_TRUE(probe->Exists(L"(&(objectclass=APPSERVICE)(appid=1210)(sysserviceid=3))"));
  const std::string sent = ProfileValue(1210, L"appvernum");
  EXPECT_NE(ReadFile(ServerFile("kestrane\\apps\\1210\\v" + sent + ".ED")).find("Goodbye"), std::string::npos)
      << "the server holds the edited program as version " << sent;
  EXPECT_STREQ(Frame().GetStatusLine()->GetText(), "'Road Desk' was built and saved.") << "the save is confirmed";

  // Export: the Continue block, the library file on the server; then undone.
  editor->Command(CM_FILE_EXPORT);
  EXPECT_TRUE(app->IsExported());
  EXPECT_NE(main->FindPowerBlock("Continue"), nullptr);
  EXPECT_EQ(ProfileValue(1210, L"importable"), "1");
  ASSERT_TRUE(FileExists(programs.File("Road Desk.rll")));
  EXPECT_EQ(ReadFile(ProfileValue(1210, L"rllfilepath")), ReadFile(programs.File("Road Desk.rll")));
  EXPECT_FALSE(ActiveProgram()->IsModified());
  EXPECT_STREQ(Frame().GetStatusLine()->GetText(), "'Road Desk' was built and exported.");
  editor->Command(CM_FILE_UNDO_EXPORT);
  EXPECT_FALSE(app->IsExported());
  EXPECT_EQ(main->FindPowerBlock("Continue"), nullptr);
  EXPECT_EQ(ProfileValue(1210, L"importable"), "0");
  EXPECT_FALSE(ActiveProgram()->IsModified());
  EXPECT_STREQ(Frame().GetStatusLine()->GetText(), "The export of 'Road Desk' was undone.");

  // A voice item as a user makes it: Application > Voice Items, Add with its ID and name, and
  // Import in the content dialog that follows, from the WAV file chosen in the file dialog.
  ASSERT_TRUE(Session().GetCommandHandler()->IsEnabled(CM_DEFINE_VOICE_ITEMS));
  const std::string wav = Media("voice-8k-pcm16.wav");
  ASSERT_TRUE(FileExists(wav)) << wav;
  std::string chooserTitle;
  SetMediaFileChooser([&](HWND, const JXMediaFileKind& kind, std::string& path) {
    chooserTitle = SessionString(kind.titleId).c_str();
    path = wav;
    return true;
  });
  std::string voiceImported;
  const std::vector<std::string> captions = AddItem(CM_DEFINE_VOICE_ITEMS, "5", "Welcome", nullptr, [&](HWND dialog) {
    Click(dialog, IDC_ITEM_IMPORT);
    voiceImported = Frame().GetStatusLine()->GetText();
  });
  SetMediaFileChooser(nullptr);
  EXPECT_EQ(captions, (std::vector<std::string>{"Define voice items", "Add voice item", "Edit voice item content"}));
  EXPECT_EQ(chooserTitle, "Import voice item");
  EXPECT_EQ(voiceImported, "The voice item 'Welcome' was imported.") << "the import is confirmed at once";
  ASSERT_EQ(app->VoiceItems()->GetSize(), 1);
  auto* welcome = static_cast<JXSoftRec*>(app->VoiceItems()->GetAt(0));
  EXPECT_EQ(std::string(JXFieldValue(FLD_VOICE_NAME, welcome).GetText().c_str()), "Welcome");
  EXPECT_EQ(JXFieldValue(FLD_VOICE_ID, welcome).GetInt16(), 5);
  EXPECT_TRUE(ActiveProgram()->IsModified());
  // The server holds the converted recording in the application's media file.
  const std::string media = JXFieldValue(FLD_APP_MISA_PATH, app).GetText().c_str();
  EXPECT_EQ(ReadFile(media + "\\R5.WAV").substr(0, 4), "VLVB") << media;

  // A WAV file the converter refuses (44.1 kHz stereo) is refused with its reason and leaves no
  // temporary file; then Record stores the file the recorder is given in place of a telephone
  // recording as the new item's record on the server.
  const std::string refusedWav = Media("voice-44k-stereo.wav");
  const std::string recordedWav = Media("voice-8k-ulaw.wav");
  SetMediaFileChooser([&](HWND, const JXMediaFileKind&, std::string& path) {
    path = refusedWav;
    return true;
  });
  JXczdPlayer_SetSource(recordedWav.c_str());
  std::vector<std::string> refusalBoxes, tempAfterRefusal;
  bool storedAfterRefusal = true;
  {
    OwnTempFolder temp;
    MessageBoxScript refusal;
    refusal.Then(IDOK);
    EXPECT_EQ(AddItem(CM_DEFINE_VOICE_ITEMS, "6", "Farewell", nullptr,
                      [&](HWND dialog) {
                        Click(dialog, IDC_ITEM_IMPORT);
                        for (const RecordedBox& box : refusal.Boxes())
                          refusalBoxes.push_back(box.text);
                        tempAfterRefusal = temp.Files();
                        storedAfterRefusal = FileExists(media + "\\R6.WAV");
                        Click(dialog, IDC_ITEM_RECORD);
                      }),
              (std::vector<std::string>{"Define voice items", "Add voice item", "Edit voice item content"}));
    EXPECT_EQ(refusal.Boxes().size(), 1u) << "only the refusal is told";
    EXPECT_TRUE(temp.Files().empty()) << temp.Files().front();
  }
  SetMediaFileChooser(nullptr);
  JXczdPlayer_SetSource(nullptr);
  EXPECT_EQ(refusalBoxes, std::vector<std::string>{"The format of the selected .wav file is not supported.\r\nA voice "
                                                   "item is taken from a WAV file of one channel at 8000 Hz: 8- or "
                                                   "16-bit PCM, or mu-law."})
      << "the refusal names what is taken";
  EXPECT_TRUE(tempAfterRefusal.empty()) << "the refused conversion's temporary file is gone";
  EXPECT_FALSE(storedAfterRefusal) << "a refused file stores no record";
  ASSERT_EQ(app->VoiceItems()->GetSize(), 2);
  EXPECT_EQ(ReadFile(media + "\\R6.WAV"), Converted(recordedWav)) << "the recording is the server's record";

  // A fax item as a user makes it: Application > Fax Items, Add, and in the content dialog
  // Import from a fax TIFF of two pages and Record for its spoken confirmation.
  ASSERT_TRUE(Session().GetCommandHandler()->IsEnabled(CM_DEFINE_FAX_ITEMS));
  const std::string tif = Media("fax-two-pages.tif");
  ASSERT_TRUE(FileExists(tif)) << tif;
  chooserTitle.clear();
  SetMediaFileChooser([&](HWND, const JXMediaFileKind& kind, std::string& path) {
    chooserTitle = SessionString(kind.titleId).c_str();
    path = tif;
    return true;
  });
  JXczdPlayer_SetSource(wav.c_str());
  std::string faxImported, faxLabel, spokenLabel;
  {
    OwnTempFolder temp;
    EXPECT_EQ(AddItem(
                  CM_DEFINE_FAX_ITEMS, "5", "Brochure",
                  [](HWND dialog) {
                    TypeOver(dialog, IDC_ITEM_DESCRIPTION, "The brochure");
                    TypeOver(dialog, IDC_ITEM_CONFIRMATION, "Your brochure is on its way");
                  },
                  [&](HWND dialog) {
                    char label[64] = "";
                    GetDlgItemTextA(dialog, IDC_ITEM_FAX_LABEL, label, sizeof label);
                    faxLabel = label;
                    GetDlgItemTextA(dialog, IDC_ITEM_SPOKEN_LABEL, label, sizeof label);
                    spokenLabel = label;
                    Click(dialog, IDC_ITEM_IMPORT_FAX);
                    faxImported = Frame().GetStatusLine()->GetText();
                    Click(dialog, IDC_ITEM_RECORD_VOICE);
                  }),
              (std::vector<std::string>{"Define fax items", "Add fax item", "Edit fax item content"}));
    EXPECT_TRUE(temp.Files().empty()) << temp.Files().front();
  }
  SetMediaFileChooser(nullptr);
  JXczdPlayer_SetSource(nullptr);
  EXPECT_EQ(chooserTitle, "Import fax item");
  EXPECT_EQ(faxImported, "The fax item 'Brochure' was imported.");
  EXPECT_EQ(faxLabel, "Fax page (TIF):") << "each Import button says what it takes";
  EXPECT_EQ(spokenLabel, "Spoken confirmation (WAV):");
  ASSERT_EQ(app->FaxItems()->GetSize(), 1) << "the application's fax items hold the new one";
  auto* brochure = static_cast<JXSoftRec*>(app->FaxItems()->GetAt(0));
  EXPECT_EQ(std::string(JXFieldValue(FLD_FAX_DESCRIPTION, brochure).GetText().c_str()), "The brochure");
  EXPECT_EQ(std::string(JXFieldValue(FLD_FAX_NAME, brochure).GetText().c_str()), "Brochure");
  EXPECT_EQ(JXFieldValue(FLD_FAX_ID, brochure).GetInt16(), 5);
  EXPECT_EQ(std::string(JXFieldValue(FLD_FAX_CONFIRMATION, brochure).GetText().c_str()), "Your brochure is on its way");
  EXPECT_TRUE(probe->Exists(L"(&(objectclass=MMFSRECORD)(mmfsrecid=10005)(mmfsrectype=15))"));
  EXPECT_TRUE(probe->Exists(L"(&(objectclass=MMFSRECORD)(mmfsrecid=20005)(mmfsrectype=14))"));
  // The server's fax block holds both pages as the converter made them; the confirmation is the recording.
  const std::string faxBlock = ReadFile(media + "\\R10005.TIF");
  EXPECT_EQ(faxBlock, Converted(tif));
  const std::vector<KWxcdFaxPageHeader> pages = FaxBlockPages(faxBlock);
  ASSERT_EQ(pages.size(), 2u) << faxBlock.size() << " bytes";
  EXPECT_EQ(pages[0].width, 1728u);
  EXPECT_EQ(pages[0].height, 64u);
  EXPECT_EQ(pages[1].width, 1728u);
  EXPECT_EQ(pages[1].height, 32u);
  EXPECT_EQ(pages[0].compression, 3);
  EXPECT_EQ(ReadFile(media + "\\R20005.WAV"), Converted(wav));
  EXPECT_EQ(ReadFile(media + "\\R5.WAV"), Converted(wav)) << "the voice item's record is untouched";

  // Save As moves the application to a new name and ID and unlocks the old one.
  JXWinApp::SetSelectionRunner([](unsigned short dialog, int, JXServerRec& record) {
    EXPECT_EQ(dialog, SDLG_FILE_SAVE_AS);
    if (record.Applications()->GetSize() != 1)
      return 2;
    static_cast<JXUserApp*>(record.Applications()->GetAt(0))->SetIdentity("Road Copy", 1212, 1);
    return 1;
  });
  editor->Command(CM_FILE_SAVE_AS);
  ASSERT_EQ(Session().GetActiveDocument(), app);
  EXPECT_EQ(std::string(app->GetName().c_str()), "Road Copy");
  EXPECT_EQ(app->GetAppID(), 1212);
  EXPECT_EQ(std::string(ActiveProgram()->GetFileName()), programs.File("Road Copy.ed"));
  EXPECT_TRUE(FileExists(programs.File("Road Copy.ed")));
  {
    const std::string copy = ReadFile(programs.File("Road Copy.ed"));
    for (const char* item : {"Welcome", "Farewell", "Brochure"})
      EXPECT_NE(copy.find(item), std::string::npos) << item << " is in the saved program";
    const std::string copyVersion = ProfileValue(1212, L"appvernum");
    const std::string onServer = ReadFile(ServerFile("kestrane\\apps\\1212\\v" + copyVersion + ".ED"));
    for (const char* item : {"Welcome", "Farewell", "Brochure"})
      EXPECT_NE(onServer.find(item), std::string::npos) << item << " is in the server's program";
  }
  EXPECT_FALSE(FileExists(local)) << "the old name's local files go";
  EXPECT_TRUE(LockedBy(1212, L"100"));
  EXPECT_FALSE(LockedBy(1210, L"*"));
  EXPECT_EQ(ProfileValue(1212, L"compiledok"), "1");
  EXPECT_EQ(ProfileValue(1210, L"appname"), "Road Desk") << "the source stays as it was last saved";
  EXPECT_FALSE(ActiveProgram()->IsModified());
  EXPECT_STREQ(Frame().RecentProgramPath(1), "Road Copy|1212|1");

  // Delete another application.
  JXWinApp::SetSelectionRunner(PickFromList(SDLG_FILE_DELETE, "Old Road"));
  editor->Command(CM_FILE_DELETE);
  EXPECT_FALSE(probe->Exists(L"(&(objectclass=APPLICATION)(appid=1211))"));
  EXPECT_TRUE(probe->Exists(L"(&(objectclass=APPLICATION)(appid=1212))"));

  // A second editor sees the lock in its list and is refused the application.
  SecondEditorRun second = RunSecondEditor("Road Copy");
  EXPECT_EQ(second.exitCode, 0u);
  std::string report;
  for (const std::string& line : second.lines)
    report += line + "\n";
  EXPECT_TRUE(second.Has("connected=1")) << report;
  EXPECT_TRUE(second.Has("listed-lock=100")) << "its Open list shows who holds the lock";
  EXPECT_TRUE(second.Has("documents=0"));
  std::string refused = Text(IDS_OPEN_LOCKED);
  std::replace(refused.begin(), refused.end(), '\n', '|');
  EXPECT_TRUE(second.Has("box=" + refused)) << "it is told the application is being updated:\n" << report;
  EXPECT_TRUE(LockedBy(1212, L"100")) << "the first editor keeps its lock";

  // Close unlocks it and removes the local copy.
  JXWinApp::SetSelectionRunner(nullptr);
  editor->Command(CM_FILE_CLOSE);
  StartedEditor::Pump();
  EXPECT_EQ(Session().GetUserAppCount(), 0);
  EXPECT_EQ(ActiveProgram(), nullptr);
  EXPECT_FALSE(LockedBy(1212, L"*"));
  EXPECT_FALSE(FileExists(programs.File("Road Copy.ed")));
  EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Last().text;
}
