#pragma once

#include <JXCommandHandler.h>
#include <SessionServices.h>
#include <JXWinApp.h>
#include <TestSeams.h>
#include <UIApp.h>
#include <UIMDIFrame.h>

#include <memory>
#include <string>
#include <vector>

// The active application that the command states read.
struct ActiveAppDouble : UIActiveApplication {
  bool complete = false;
  bool exported = false;
  int imports = 0;
  int kind = 0;
  int count = 0;
  bool editingNote = false;
  int zoom = 0;
  bool IsComplete() override { return complete; }
  bool IsExported() override { return exported; }
  int GetImportCount() override { return imports; }
  int GetSelectionKind() override { return kind; }
  int GetSelectionCount() override { return count; }
  bool IsEditingTextNote() override { return editingNote; }
  void SetZoom(int percent) override { zoom = percent; }
};

// The session controller recording the commands forwarded to it, which can
// have an active application.
class RecordingSession : public JXWinApp {
public:
  RecordingSession() : JXWinApp(GetModuleHandleA(nullptr)) {}
  UIActiveApplication* GetActiveUserApp() override { return activeApp; }
  bool IsBlockClipboardEmpty() override { return clipboardEmpty; }
  bool IsPaletteShown() override { return paletteShown; }
  void AutoSave() override { calls.push_back("AutoSave"); }
  int FileNew() override { return Record("FileNew"); }
  int FileOpen(const char*) override { return Record("FileOpen"); }
  int FileSave() override { return Record("FileSave"); }
  int FileSaveAs() override { return Record("FileSaveAs"); }
  int FileImport() override { return Record("FileImport"); }
  int FileRemoveImport() override { return Record("FileRemoveImport"); }
  int FileExport() override { return Record("FileExport"); }
  int FileUndoExport() override { return Record("FileUndoExport"); }
  int FileDelete() override { return Record("FileDelete"); }
  int FileLocks() override { return Record("FileLocks"); }
  int FileProperties() override { return Record("FileProperties"); }
  int DefineVoiceItems() override { return Record("DefineVoiceItems"); }
  int DefineFaxItems() override { return Record("DefineFaxItems"); }
  int AutoSaveOptions() override { return Record("AutoSaveOptions"); }
  int ShowAboutDialog() override { return Record("ShowAboutDialog"); }

  UIActiveApplication* activeApp = nullptr;
  bool clipboardEmpty = true;
  bool paletteShown = false;
  std::vector<std::string> calls;

private:
  int Record(const char* name) {
    calls.push_back(name);
    return -1;
  }
};

// A started editor: the application object over a preferences file in a
// temporary folder, its frame created and set up, without the message loop;
// an empty command line starts it without a server.
class StartedEditor {
public:
  enum Start { kPump, kNoPump };
  // kNoPump leaves the messages of the start waiting, as before the message loop.
  explicit StartedEditor(const std::string& preferencesPath, const std::string& commandLine = "", Start start = kPump);
  ~StartedEditor();
  StartedEditor(const StartedEditor&) = delete;
  StartedEditor& operator=(const StartedEditor&) = delete;

  UIApp& App() { return *m_app; }
  UIMDIFrame& Frame() { return *m_app->GetMainFrame(); }
  // Puts a recording session in place of the application's own.
  RecordingSession& UseRecordingSession();
  // Sends a command as the menu does.
  void Command(unsigned id) { Frame().SendMessage(WM_COMMAND, id, 0); }
  // Runs the messages that are waiting.
  static void Pump();

private:
  std::unique_ptr<UIApp> m_app;
  std::unique_ptr<RecordingSession> m_recording;
};
