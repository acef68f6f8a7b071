#pragma once

#include "Preferences.h"
#include "UIAppOptions.h"
#include "UIMDIFrame.h"

#include <AppMainWindow.h>
#include <CanvasDragServices.h>
#include <DiagramServices.h>
#include <GotoBestFirstRouter.h>
#include <PaletteIconTable.h>
#include <ProgramFileServices.h>
#include <owl/owl.h>
#include <vok/VokRecords.h>

#include <memory>

class BlockSettingsRecords;
class Fonts;
class UISessionServices;

// The editor's application object: resource modules, preferences, the
// session controller and the main frame.
class UIApp : public TApplication, public DiagramServices, public DiagramSessionServices, public ProgramFileServices {
public:
  static constexpr int kCommandLineSize = 512;
  static constexpr const char* kDialogModuleName = "jxdlg.dll";
  static constexpr const char* kBitmapModuleName = "jxbmp.dll";

  UIApp(const char* name, HINSTANCE instance, HINSTANCE prevInstance, const char* cmdLine, int cmdShow,
        const PreferencesFile& preferences = PreferencesFile());
  ~UIApp() override;

  void InitInstance() override;
  void InitMainWindow() override;
  // The loop ended on an exception: the offer to save, then the editor ends.
  void UnexpectedException(const char* what) override;

  bool IsOptionSet(uint32_t bits) const { return (m_options & bits) != 0; }
  bool IsOptionSet(uint32_t bits) override { return (m_options & bits) != 0; }
  void SetOption(uint32_t bits, int on);
  uint32_t GetOptions() const { return m_options; }
  int32_t DiagLevelHas(int32_t bits) const { return bits & m_diagLevel; }
  void SetDiagLevel(int32_t level) { m_diagLevel = level; }
  int32_t GetDiagLevel() const { return m_diagLevel; }
  int32_t GetLogLevel() const { return m_logLevel; }
  void SetLogLevel(int32_t level) { m_logLevel = level; }
  bool IsLogLevel(int32_t level) const { return m_logLevel == level; }
  int32_t GetLogInterval() const { return m_logInterval; }
  void SetLogInterval(int32_t n) { m_logInterval = n; }
  int32_t GetGridStep() override { return m_gridStep; }

  // The program objects' view of the application.
  // The main window as the frame; null when it is something else.
  UIMDIFrame* GetMainFrame() override;
  // The palette icon tables over the two block catalogues, from the session's start on.
  PaletteIconTable* GetCurrentIconTable() override { return m_pCurrentIcons.get(); }
  PaletteIconTable* GetObsoleteIconTable() override { return m_pObsoleteIcons.get(); }
  void UpdateCommandUI() override;
  DiagramClipboardServices* GetProgramClipboard() override;
  DiagramSessionServices* GetSessionController() override { return m_pSession ? this : nullptr; }
  // The page windows' save and close go to the session controller.
  int FileSave() override;
  int FileClose() override;
  // A canvas paste's items, with the frame's decisions on its name conflicts.
  void PasteVoiceItems() override;
  void PasteFaxItems() override;
  void PasteImports() override;
  void PasteResPermLists() override;
  // The program file's view: no command-line build and no server release here.
  void SetBatchErrorFlag() override {}
  const char* GetServerReleaseText() override { return ""; }
  void ShowDialogHelp(const char* dialogTitle) override;

  TModule* GetDialogModule() const { return m_pDialogModule.get(); }
  HINSTANCE GetBitmapInstance() const { return m_hBitmapModule; }
  UISessionServices* GetSession() const { return m_pSession; }
  const PreferencesFile& GetPreferences() const { return m_preferences; }
  const char* GetCommandLineCopy() const { return m_commandLine; }
  IconGroupInfo** GetCurrentBlockList() { return m_currentBlocks; }
  IconGroupInfo** GetObsoleteBlockList() { return m_obsoleteBlocks; }

private:
  void LoadResourceModules();
  void ApplyStoredPlacement();

  PreferencesFile m_preferences;
  void (*m_pPreviousEndingHandler)(const char*) = nullptr;
  std::unique_ptr<TModule> m_pDialogModule;
  HINSTANCE m_hBitmapModule = nullptr;
  bool m_bBitmapModuleLoadedHere = false;
  std::unique_ptr<TModule> m_pBitmapModule;
  char m_commandLine[kCommandLineSize] = "";
  uint32_t m_options = 0;
  int32_t m_diagLevel = kDefaultDiagLevel;
  int32_t m_logLevel = kDefaultLogLevel;
  int32_t m_logInterval = kDefaultLogInterval;
  int32_t m_gridStep = kGridStep;
  UISessionServices* m_pSession = nullptr;
  Fonts* m_pFonts = nullptr;
  IconInfoTable m_currentBlocks = {};
  IconInfoTable m_obsoleteBlocks = {};
  std::unique_ptr<PaletteIconTable> m_pCurrentIcons;
  std::unique_ptr<PaletteIconTable> m_pObsoleteIcons;
  CanvasDragServices m_dragCanvas;
  GotoBestFirstRouter m_router;
  GotoAutoRouter* m_pPreviousRouter = nullptr;
  JXMainWindowSource m_pPreviousMainWindowSource = nullptr;
  BlockSettingsRecords* m_pPreviousSettingsRecords = nullptr;
  DiagramServices* m_pPreviousDiagramServices = nullptr;
  ProgramFileServices* m_pPreviousFileServices = nullptr;
  JXDragCanvas* m_pPreviousDragCanvas = nullptr;
};

// The running application object as the editor's; null when there is none.
UIApp* GetUIApp();

// The product name (vokGetProductName, at most 79 characters) and the splash
// window of the start, both program-wide.
const char* GetProductName();
void SetProductName(const char* name);
TSplashWindow* GetSplashWindow();
void SetSplashWindow(TSplashWindow* splash);
void SetSplashProgress(int percent);
