#pragma once

#include <windows.h>

class ConflictItemQueries;
class JXFaultHandlerObj;
class JXToolBar;
class JXWinAppServices;
class TConflictResolveObj;

// What the command states read of the active application document
// (JXUserApp), which belongs to the session layer.
class UIActiveApplication {
public:
  virtual ~UIActiveApplication() = default;
  virtual bool IsComplete() = 0;
  virtual bool IsExported() = 0;
  virtual int GetImportCount() = 0;
  // 1 PowerBlocks, 2 text notes, 3 a goto line, 0 nothing.
  virtual int GetSelectionKind() = 0;
  virtual int GetSelectionCount() = 0;
  virtual bool IsEditingTextNote() = 0;
  // The zoom percentage the application keeps for its canvas.
  virtual int GetZoom() { return 100; }
  virtual void SetZoom(int percent) {}
};

// What the application object, the frame and its commands call of the
// session controller (JXWinApp), which the session layer implements.
class UISessionServices {
public:
  virtual ~UISessionServices() = default;

  // The same controller as the fault reporter and as the records' application.
  virtual JXFaultHandlerObj* AsFaultHandler() = 0;
  virtual JXWinAppServices* AsRecordServices() = 0;

  // Start and end of the session.
  virtual void ConnectToServer(const char* commandLine) = 0;
  virtual void DisconnectFromServer() = 0;
  virtual bool IsStandalone() = 0;
  // The system name with the server version, for the frame's caption.
  virtual const char* GetSystemName() = 0;
  // The server address the session was started with; empty without a server.
  virtual const char* GetServerAddress() { return ""; }
  virtual bool HasAdvancedApps() = 0;
  virtual bool HasFaxMessaging() = 0;
  virtual bool HasSpeechRecognition() = 0;
  virtual bool MeetsServerVersion() = 0;
  virtual void RecoverApplications() = 0;
  virtual void AutoSave() = 0;

  // Command states: recomputed from the active application, then shown by
  // the main menu and the tool bar.
  virtual void UpdateCommandUI() = 0;
  virtual void SetToolBar(JXToolBar* pToolBar) = 0;
  virtual bool IsPaletteShown() = 0;
  virtual bool IsFullScreen() = 0;
  virtual UIActiveApplication* GetActiveUserApp() = 0;
  virtual bool IsBlockClipboardEmpty() = 0;
  // JXWinApp::SetBlocksCopied: the item clipboard starts anew for a copy of
  // blocks or a page.
  virtual int SetBlocksCopied() { return 0; }
  // What the paste-conflict decisions ask of the session's items; null without them.
  virtual ConflictItemQueries* GetConflictItemQueries() { return nullptr; }
  // A canvas paste brings the copied blocks' items into the active
  // application first, in this order, with the frame's decisions on the name
  // conflicts (null when there were none); -1 when there is nothing to paste
  // them into or nothing of the kind was copied.
  virtual int PasteCopiedVoiceItems(TConflictResolveObj* resolver) { return -1; }
  virtual int PasteCopiedFaxItems(TConflictResolveObj* resolver) { return -1; }
  virtual int PasteCopiedImports() { return -1; }
  virtual int PasteCopiedResPermLists() { return -1; }

  // The application commands that the frame forwards.
  virtual int FileNew() = 0;
  // With a recent-programs entry, that application; else the selection dialog.
  virtual int FileOpen(const char* recentEntry) = 0;
  virtual int FileSave() = 0;
  virtual int FileSaveAs() = 0;
  virtual int FileClose() = 0;
  virtual int FileImport() = 0;
  virtual int FileRemoveImport() = 0;
  virtual int FileExport() = 0;
  virtual int FileUndoExport() = 0;
  virtual int FileDelete() = 0;
  virtual int FileLocks() = 0;
  virtual int FileProperties() = 0;
  virtual int DefineVoiceItems() = 0;
  virtual int DefineFaxItems() = 0;
  virtual int AutoSaveOptions() = 0;
  virtual int ShowAboutDialog() = 0;
};

// The one session controller of the process; null before the application
// object makes it and after it has deleted it.
void SetSessionServices(UISessionServices* session);
UISessionServices* GetSessionServices();

// Makes the session controller of the program's instance; the application
// object owns it.
UISessionServices* CreateSessionController(HINSTANCE instance);
