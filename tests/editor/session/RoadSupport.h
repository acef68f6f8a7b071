#pragma once

// What the road tests of the session need around a started editor: the
// program folder in the product's registry key, blocks that count as set, and
// the first drawing on a program's main page.

#include "FrameProgramSample.h"
#include "FrameTestSupport.h"
#include "ProgramFolderValue.h"

#include <BlockSettings.h>
#include <JXServerRec.h>
#include <JXUserApp.h>
#include <JXWinApp.h>
#include <Page.h>
#include <Program.h>
#include <ProgramFile.h>
#include <PowerBlock.h>
#include <ProgramFolders.h>

#include <JXObArray.h>
#include <TestSeams.h>
#include <frame_ids.h>
#include <vok/VokApi.h>
#include <vok/VokTypes.h>

#include <windows.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

// Stands for the settings the user gives every block: each block is complete.
class EveryBlockSet : public BlockSettingsRecords {
public:
  EveryBlockSet() : m_previous(SetBlockSettingsRecords(this)) {}
  ~EveryBlockSet() override { SetBlockSettingsRecords(m_previous); }
  EveryBlockSet(const EveryBlockSet&) = delete;
  EveryBlockSet& operator=(const EveryBlockSet&) = delete;
  int UpdateIconFinished(PowerBlock& block) override {
    vokSDOSetIconFinished(block.GetHandle(), 1);
    return 1;
  }
  void ReleaseReferences(PowerBlock&) override {}
  int EditProperties(PowerBlock&) override { return IDCANCEL; }

private:
  BlockSettingsRecords* m_previous;
};

// Runs an action inside the modal loop of the dialog that is about to open.
inline std::function<void(HWND)>& PendingDialogAction() {
  static std::function<void(HWND)> action;
  return action;
}

inline void CALLBACK RunDialogAction(HWND, UINT, UINT_PTR id, DWORD) {
  ::KillTimer(nullptr, id);
  HWND found = nullptr;
  ::EnumThreadWindows(
      ::GetCurrentThreadId(),
      [](HWND hWnd, LPARAM param) -> BOOL {
        char name[16] = "";
        ::GetClassNameA(hWnd, name, sizeof name);
        if (std::strcmp(name, "#32770") != 0 || !::IsWindowEnabled(hWnd))
          return TRUE;
        *reinterpret_cast<HWND*>(param) = hWnd;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  auto action = std::move(PendingDialogAction());
  PendingDialogAction() = nullptr;
  if (action)
    action(found);
}

inline void WhenDialogRuns(std::function<void(HWND)> action) {
  PendingDialogAction() = std::move(action);
  ::SetTimer(nullptr, 0, 1, RunDialogAction);
}

// An End block "Goodbye" after the page's Begin block; null when either is missing.
inline PowerBlock* DrawEndAfterBegin(Page& page) {
  PowerBlock* begin = page.FindPowerBlock("Begin");
  PowerBlock* end = begin ? PlaceBlock(page, vok::kBlockEnd, "Goodbye", 340, 119) : nullptr;
  if (end)
    begin->ConnectOutput(end, "Start", false);
  return end;
}

// File New as the user names the application in the selection dialog.
inline void NewApplicationNamed(StartedEditor& editor, const char* name) {
  JXWinApp::SetSelectionRunner([name](unsigned short, int, JXServerRec& record) {
    JXObArray* rows = record.Applications();
    if (rows->GetSize() != 1)
      return 2;
    auto* proposed = static_cast<JXUserApp*>(rows->GetAt(0));
    proposed->SetIdentity(name, proposed->GetAppID(), proposed->GetVolumeID());
    return 1;
  });
  editor.Command(CM_FILE_NEW);
}
