#pragma once

#include "SessionServices.h"

#include <JXAppServices.h>
#include <JXFaultHandler.h>
#include <JXWinAppServices.h>

#include <memory>

class JXCommandHandler;
class JXMainMenu;

// The session controller of a standalone editor, in place until the session
// layer exists: no server, no application documents, so no active
// application. It keeps the command states and refreshes their views, and it
// is the program's fault reporter and the records' application.
class StandaloneSession : public JXFaultHandlerObj,
                          public UISessionServices,
                          public JXWinAppServices,
                          public JXAppServices {
public:
  explicit StandaloneSession(HINSTANCE instance);
  ~StandaloneSession() override;

  JXFaultHandlerObj* AsFaultHandler() override { return this; }
  JXWinAppServices* AsRecordServices() override { return this; }

  void ConnectToServer(const char* commandLine) override {}
  void DisconnectFromServer() override {}
  bool IsStandalone() override { return true; }
  const char* GetSystemName() override { return ""; }
  bool HasAdvancedApps() override { return true; }
  bool HasFaxMessaging() override { return true; }
  bool HasSpeechRecognition() override { return true; }
  bool MeetsServerVersion() override { return true; }
  void RecoverApplications() override {}
  void AutoSave() override {}

  void UpdateCommandUI() override;
  void SetToolBar(JXToolBar* pToolBar) override { m_pToolBar = pToolBar; }
  bool IsPaletteShown() override;
  bool IsFullScreen() override;
  UIActiveApplication* GetActiveUserApp() override { return nullptr; }
  bool IsBlockClipboardEmpty() override { return true; }

  // Without a server there is no application to create, open or change;
  // saving writes the active program's layout file.
  int FileNew() override { return -1; }
  int FileOpen() override { return -1; }
  int FileSave() override;
  int FileSaveAs() override { return -1; }
  int FileClose() override { return -1; }
  int FileImport() override { return -1; }
  int FileRemoveImport() override { return -1; }
  int FileExport() override { return -1; }
  int FileUndoExport() override { return -1; }
  int FileDelete() override { return -1; }
  int FileLocks() override { return -1; }
  int FileProperties() override { return -1; }
  int DefineVoiceItems() override { return -1; }
  int DefineFaxItems() override { return -1; }
  int AutoSaveOptions() override { return -1; }
  int ShowAboutDialog() override;

  // The records' application.
  HINSTANCE GetInstanceHandle() const override { return m_hInstance; }
  bool IsStandalone() const override { return true; }
  unsigned short GetMinPasswordLength() override { return 0; }
  int RecordVoiceItem(JXSoftRec*) override { return -1; }
  int ImportVoiceItem(JXSoftRec*) override { return -1; }
  int ImportFaxItem(JXSoftRec*) override { return -1; }
  int RecordVoiceForFaxItem(JXSoftRec*) override { return -1; }
  int ImportVoiceForFaxItem(JXSoftRec*) override { return -1; }
  int RecordSpokenName(JXSoftRec*) override { return -1; }
  int ImportSpokenName(JXSoftRec*) override { return -1; }
  int RemoveFaxItemOnServer(JXSoftRec*) override { return -1; }
  JXSoftRecDataLink* CreateDataItem(RecordTypeId) override { return nullptr; }

  // The base library's application services.
  HINSTANCE GetProgramInstance() override { return m_hInstance; }
  HINSTANCE GetBitmapModule() override;
  JXFrameServices* GetMainFrame() override;
  JXMainFrame* GetFrameWindow() override;

  JXCommandHandler* GetCommandHandler() const { return m_pCommandHandler.get(); }
  JXMainMenu* GetMainMenu() const { return m_pMainMenu.get(); }

private:
  HINSTANCE m_hInstance;
  std::unique_ptr<JXCommandHandler> m_pCommandHandler;
  std::unique_ptr<JXMainMenu> m_pMainMenu;
  JXToolBar* m_pToolBar = nullptr;
  JXAppServices* m_pPreviousAppServices;
};
