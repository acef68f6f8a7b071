// The auto-save timer of the main frame, its tick and its options dialog.

#include "AutoSaveSettings.h"
#include "JXUserApp.h"
#include "JXWinApp.h"

#include <FrameMessages.h>
#include <UIApp.h>
#include <UIMDIFrame.h>

#include <InterfaceUtilities.h>
#include <JXFieldValue.h>
#include <JXObArray.h>
#include <JXSoftRec.h>
#include <records_ids.h>

#include <memory>

namespace {

constexpr int kAutoSaveOptionsHelp = 11163;
constexpr UINT kMinuteMilliseconds = 60000;
UINT g_minuteMilliseconds = kMinuteMilliseconds;
// A tick that comes while the message of a failed save waits in its box
// would stack one more box for each interval.
bool g_ticking = false;

PreferencesFile Preferences() {
  UIApp* app = GetUIApp();
  return app ? app->GetPreferences() : PreferencesFile();
}

HWND FrameWindow() {
  UIMDIFrame* frame = JXWinApp::Frame();
  return frame ? frame->HWindow : nullptr;
}

void SetAutoSaveTimer(int intervalMinutes) {
  if (HWND frame = FrameWindow())
    ::SetTimer(frame, kAutoSaveTimer, static_cast<UINT>(ClampAutoSaveInterval(intervalMinutes)) * g_minuteMilliseconds,
               nullptr);
}

void KillAutoSaveTimer() {
  if (HWND frame = FrameWindow())
    ::KillTimer(frame, kAutoSaveTimer);
}

} // namespace

UINT JXWinApp::SetAutoSaveMinute(UINT milliseconds) {
  const UINT previous = g_minuteMilliseconds;
  g_minuteMilliseconds = milliseconds ? milliseconds : kMinuteMilliseconds;
  return previous;
}

void JXWinApp::StartAutoSaveTimer() {
  const AutoSaveSettings settings = ReadAutoSaveSettings(Preferences());
  // Turned off: a timer that runs already is left running.
  if (settings.enabled)
    SetAutoSaveTimer(settings.intervalMinutes);
}

void JXWinApp::StopAutoSaveTimer() {
  if (m_pUserAppArray->GetSize() == 0)
    KillAutoSaveTimer();
}

void JXWinApp::AutoSave() {
  JXUserApp* active = GetActiveDocument();
  // A tick that the routing's message pump runs would save a line half routed;
  // the next tick saves.
  if (!active || g_ticking || LongComputation::IsRunning())
    return;
  struct Tick {
    Tick() { g_ticking = true; }
    ~Tick() { g_ticking = false; }
  } tick;
  if (active->IsModified()) {
    if (m_bStandalone)
      active->SaveRecoveryCopy();
    else
      active->SaveLocalCopy();
    // Saved on this machine only: the server has still not seen the change.
    active->SetModified();
  }
  UpdateCommandUI();
}

int JXWinApp::AutoSaveOptions() {
  const PreferencesFile file = Preferences();
  const AutoSaveSettings before = ReadAutoSaveSettings(file);
  std::unique_ptr<JXSoftRec> options(JXSoftRec::CreateRecord(REC_AUTOSAVE_OPTIONS, 0));
  if (!options)
    return 0;
  JXFieldValue(FLD_AUTOSAVE_ENABLED, options.get()).SetInt32(before.enabled ? 1 : 0);
  JXFieldValue(FLD_AUTOSAVE_INTERVAL, options.get()).SetInt32(before.intervalMinutes);
  options->Commit();
  // Cancel leaves the values read above, which are written back unchanged.
  options->EditWithDialog(SDLG_AUTOSAVE_OPTIONS, kAutoSaveOptionsHelp);

  AutoSaveSettings after;
  after.enabled = JXFieldValue(FLD_AUTOSAVE_ENABLED, options.get()).GetInt32() == 1;
  after.intervalMinutes = ClampAutoSaveInterval(JXFieldValue(FLD_AUTOSAVE_INTERVAL, options.get()).GetInt32());
  WriteAutoSaveSettings(file, after);
  if (after.enabled) {
    if (m_pUserAppArray->GetSize() > 0)
      SetAutoSaveTimer(after.intervalMinutes);
  } else if (before.enabled) {
    KillAutoSaveTimer();
  }
  UpdateCommandUI();
  return 0;
}
