/*
 * Exercises what the editor relies on while starting: the named event that admits one instance,
 * the modules that dialog templates and bitmaps come from, the reading of preferences, and the
 * help topic and place of a dialog. Message boxes do not wait for a person: a script answers them,
 * and the tests then look at the recorded text, caption and style. Tests that need the resource
 * modules run a started editor on a settings file in a temporary folder.
 */
#include "FrameTestSupport.h"

#include <StartupEvent.h>
#include <UIAppOptions.h>
#include <Preferences.h>
#include <TBaseDialog.h>
#include <bwcc/bwcc.h>

#include <gmock/gmock.h>

#include <algorithm>
#include <string>

namespace {

// The product's own name belongs to the second-instance test, which starts
// the editor twice; this one takes a name no other process uses.
std::string OwnEventName() { return std::string(kStartupEventName) + "-" + std::to_string(GetCurrentProcessId()); }

TEST(StartupEvent, TheFirstInstanceGoesOnAndASecondIsTurnedAway) {
  MessageBoxScript boxes;
  const std::string name = OwnEventName();
  HANDLE first = nullptr;
  ASSERT_TRUE(AcquireStartupEvent(&first, name.c_str()));
  ASSERT_NE(first, nullptr);
  // The answer is planned before the refused call, because the box comes up inside it.
  boxes.Then(IDOK);
  HANDLE second = nullptr;
  EXPECT_FALSE(AcquireStartupEvent(&second, name.c_str()));
  EXPECT_EQ(second, nullptr);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Last().text, "Cannot run more than one instance of Cadenzo.");
  EXPECT_EQ(boxes.Last().caption, "Cadenzo");
  EXPECT_EQ(boxes.Last().style & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
  // The event's name has to be free again after this, or the third call would be turned away like
  // the second.
  ReleaseStartupEvent();
  HANDLE again = nullptr;
  EXPECT_TRUE(AcquireStartupEvent(&again, name.c_str())) << "closed with the run";
  ReleaseStartupEvent();
}

TEST(DialogBase, TheTemplateComesFromTheProgramThenTheDialogModule) {
  TempFolder prefs;
  MessageBoxScript boxes;
  StartedEditor editor(prefs.File("MERANDOL.INI"));
  TBaseDialog fromModule(&editor.Frame(), "JXDLG_NOTICE");
  ASSERT_NE(editor.App().GetDialogModule(), nullptr);
  EXPECT_EQ(fromModule.GetModule(), editor.App().GetDialogModule());
  EXPECT_TRUE(fromModule.HasTemplate());
  ASSERT_TRUE(fromModule.Create()) << "a dialog opens from the dialog module's template";
  EXPECT_NE(GetDlgItem(fromModule.HWindow, IDOK), nullptr);
  // The template was found without a message, so the script is still empty here and the box
  // counted further down belongs to the missing template alone.
  fromModule.Destroy();
  EXPECT_TRUE(boxes.Boxes().empty());

  boxes.Then(IDOK);
  TBaseDialog missing(&editor.Frame(), "NO_SUCH_TEMPLATE");
  // The box is already there before Execute: the constructor looks for the template and reports
  // its absence. Execute then returns -1 instead of running a dialog.
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Last().text, "Unable to load dialog.");
  EXPECT_EQ(boxes.Last().caption, "Error");
  EXPECT_EQ(boxes.Last().style & MB_ICONMASK, static_cast<UINT>(MB_ICONEXCLAMATION));
  EXPECT_FALSE(missing.HasTemplate());
  EXPECT_EQ(missing.Execute(), -1);
}

TEST(ResourceModules, TheStartedEditorTakesFallbackBitmapsFromTheBitmapModule) {
  TempFolder prefs;
  MessageBoxScript boxes;
  StartedEditor editor(prefs.File("MERANDOL.INI"));
  ASSERT_NE(editor.App().GetBitmapInstance(), nullptr);
  // Asking the program's own module first proves that the bitmap loaded next can only come from
  // the bitmap module.
  EXPECT_EQ(LoadBitmapA(GetModuleHandleA(nullptr), "JXBMP_BLANK"), nullptr) << "the program lacks it";
  HBITMAP bitmap = LoadBitmapA(editor.App().GetBitmapInstance(), "JXBMP_BLANK");
  ASSERT_NE(bitmap, nullptr);
  BITMAP info{};
  GetObjectA(bitmap, sizeof info, &info);
  EXPECT_EQ(info.bmWidth, 16);
  EXPECT_EQ(info.bmHeight, 16);
  DeleteObject(bitmap);
  EXPECT_TRUE(boxes.Boxes().empty());
}

// The start reads each section of the preferences in one call; what it reads
// is what the key-by-key read gives, however the file was edited by hand.
TEST(StartupPreferences, ASectionReadInOneCallGivesWhatEachKeyReadAloneGives) {
  const std::string longEntry(200, 'x');
  // The lines vary what hand editing can do to an entry: spaces around key and value, other case,
  // double, single and doubled quotes, a key without an equals sign, an empty value, a key given
  // twice and a commented line.
  const char* lines[] = {
      "Last Opened 1=Plain|1|1",
      "  Last Opened 2  =   Spaced|2|2   ",
      "LAST OPENED 3=Case|3|3",
      "Last Opened 4=\"Quoted|4|4\"",
      "Last Opened 5='Single'",
      "Last Opened 6=\"\"Twice\"\"",
      "Last Opened 7",
      "Last Opened 8=",
      "Last Opened 9=First",
      "Last Opened 9=Second",
      "; Last Opened 10=Comment",
  };
  std::string text = "[Cadenzo Past Programs Opened]\r\nNumber of Past Programs Opened= 7 \r\n";
  for (const char* line : lines)
    text += std::string(line) + "\r\n";
  text += "Last Opened 10=" + longEntry + "\r\n";
  text += "[Main]\r\nTool Bar = false\r\nstatus line=\"FALSE\"\r\nSmart Routing\r\nDiag Level = 7 \r\n";
  text += "Log Level=\"3\"\r\nLog Interval=x\r\nleft=10\r\ntop=20\r\nRIGHT=300\r\nbottom = 400\r\nWinState=3\r\n";
  TempFolder folder;
  PreferencesFile file(folder.File("MERANDOL.INI"));
  WriteTextFile(file.Path(), text);

  RecentPrograms recent;
  ReadRecentPrograms(file, recent);
  EXPECT_EQ(recent.limit, file.ReadInt("Cadenzo Past Programs Opened", "Number of Past Programs Opened", -1));
  for (int i = 0; i < kMaxRecentPrograms; ++i) {
    const std::string key = "Last Opened " + std::to_string(i + 1);
    std::string alone = file.ReadText("Cadenzo Past Programs Opened", key.c_str());
    // An entry in the list has room for kRecentEntrySize characters with its terminator, so the
    // text read alone is cut to one less before the two are compared. The long tenth entry is
    // there for this.
    alone.resize(std::min<size_t>(alone.size(), kRecentEntrySize - 1));
    EXPECT_EQ(recent.entries[i], alone) << key;
  }
  // Two reads that agree could still both be wrong, so some results are also spelled out: the
  // spaces around the second entry are gone, and of the two lines for entry 9 the first one
  // counts.
  EXPECT_EQ(std::string(recent.entries[0]), "Plain|1|1");
  EXPECT_EQ(std::string(recent.entries[1]), "Spaced|2|2");
  EXPECT_EQ(std::string(recent.entries[8]), "First");

  AppPreferences read = ReadAppPreferences(file);
  // The flags are asked for with a default of true, so a key that is not understood would show up
  // as true. "Tool Bar = false" has to come out false in both reads.
  EXPECT_EQ((read.options & OPT_TOOL_BAR) != 0, file.ReadFlag("Main", "Tool Bar", true));
  EXPECT_EQ((read.options & OPT_STATUS_LINE) != 0, file.ReadFlag("Main", "Status Line", true));
  EXPECT_EQ((read.options & OPT_SMART_ROUTING) != 0, file.ReadFlag("Main", "Smart Routing", true));
  EXPECT_EQ(read.diagLevel, file.ReadInt("Main", "Diag Level", kDefaultDiagLevel));
  EXPECT_EQ(read.logLevel, file.ReadInt("Main", "Log Level", kDefaultLogLevel));
  EXPECT_EQ(read.logInterval, file.ReadInt("Main", "Log Interval", kDefaultLogInterval));
  EXPECT_EQ(read.diagLevel, 7);
  EXPECT_EQ(read.options & OPT_TOOL_BAR, 0u);

  WINDOWPLACEMENT placement{};
  // Starts as a normal window, so that the maximized state at the end can only come from
  // WinState=3 in the file.
  placement.showCmd = SW_SHOWNORMAL;
  ReadWindowPlacement(file, placement);
  EXPECT_EQ(placement.rcNormalPosition.left, file.ReadInt("Main", "left", 0));
  EXPECT_EQ(placement.rcNormalPosition.right, file.ReadInt("Main", "right", 0));
  EXPECT_EQ(placement.rcNormalPosition.bottom, 400);
  EXPECT_EQ(placement.showCmd, static_cast<UINT>(SW_SHOWMAXIMIZED));
}

TEST(DialogBase, TheHelpTopicComesFromTheTitle) {
  // Boxes raised through BWCC go to the same answerer as the others, and the missing template's
  // box is allowed without being planned.
  BWCCSetMessageBoxHook(JXShowMessageBox);
  MessageBoxScript boxes;
  boxes.AllowUnplanned(IDOK);
  TBaseDialog dialog(nullptr, "NO_SUCH_TEMPLATE");
  dialog.FindHelpID("Save Application");
  EXPECT_NE(dialog.GetHelpContext(), 0u);
  // The unknown title is looked up after a known one, to show that the earlier topic does not stay
  // behind.
  dialog.FindHelpID("A title nobody knows");
  EXPECT_EQ(dialog.GetHelpContext(), 0u);
}

TEST(DialogBase, ADialogTooLargeForItsOwnersPlaceIsCentredOnTheScreen) {
  int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  HWND owner = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  HWND dialog = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 400, 300, owner, nullptr, nullptr, nullptr);
  // The owner is 100 by 100 and cannot hold a dialog of 400 by 300, so the screen is used: at 1920
  // by 1080 the dialog lands at 760, 390.
  CenterWindow(dialog);
  RECT r;
  GetWindowRect(dialog, &r);
  EXPECT_EQ(r.left, (screenWidth - 400) / 2);
  EXPECT_EQ(r.top, (screenHeight - 300) / 2);
  // Now the owner is the larger one, and the dialog is centred within it: 200 + (600 - 400) / 2 =
  // 300 across and 200 + (500 - 300) / 2 = 300 down.
  MoveWindow(owner, 200, 200, 600, 500, FALSE);
  CenterWindow(dialog);
  GetWindowRect(dialog, &r);
  EXPECT_EQ(r.left, 200 + (600 - 400) / 2);
  EXPECT_EQ(r.top, 200 + (500 - 300) / 2);
  DestroyWindow(dialog);
  DestroyWindow(owner);
}

} // namespace
