#include "FrameTestSupport.h"

#include <StartupEvent.h>
#include <TBaseDialog.h>
#include <bwcc/bwcc.h>

#include <gmock/gmock.h>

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
  boxes.Then(IDOK);
  HANDLE second = nullptr;
  EXPECT_FALSE(AcquireStartupEvent(&second, name.c_str()));
  EXPECT_EQ(second, nullptr);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Last().text, "Cannot run more than one instance of Cadenzo.");
  EXPECT_EQ(boxes.Last().caption, "Cadenzo");
  EXPECT_EQ(boxes.Last().style & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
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
  fromModule.Destroy();
  EXPECT_TRUE(boxes.Boxes().empty());

  boxes.Then(IDOK);
  TBaseDialog missing(&editor.Frame(), "NO_SUCH_TEMPLATE");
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

TEST(DialogBase, TheHelpTopicComesFromTheTitle) {
  BWCCSetMessageBoxHook(JXShowMessageBox);
  MessageBoxScript boxes;
  boxes.AllowUnplanned(IDOK);
  TBaseDialog dialog(nullptr, "NO_SUCH_TEMPLATE");
  dialog.FindHelpID("Save Application");
  EXPECT_NE(dialog.GetHelpContext(), 0u);
  dialog.FindHelpID("A title nobody knows");
  EXPECT_EQ(dialog.GetHelpContext(), 0u);
}

TEST(DialogBase, ADialogTooLargeForItsOwnersPlaceIsCentredOnTheScreen) {
  int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  HWND owner = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  HWND dialog = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 400, 300, owner, nullptr, nullptr, nullptr);
  CenterWindow(dialog);
  RECT r;
  GetWindowRect(dialog, &r);
  EXPECT_EQ(r.left, (screenWidth - 400) / 2);
  EXPECT_EQ(r.top, (screenHeight - 300) / 2);
  MoveWindow(owner, 200, 200, 600, 500, FALSE);
  CenterWindow(dialog);
  GetWindowRect(dialog, &r);
  EXPECT_EQ(r.left, 200 + (600 - 400) / 2);
  EXPECT_EQ(r.top, 200 + (500 - 300) / 2);
  DestroyWindow(dialog);
  DestroyWindow(owner);
}

} // namespace
