#pragma once

#include "LaunchCommandLine.h"
#include "SessionServices.h"

#include <JXAppServices.h>
#include <JXFaultHandler.h>
#include <JXWinAppServices.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class JXCommandHandler;
class JXMainMenu;
class JXObArray;
class JXServerRec;
class JXToolBar;
class JXUserApp;
class SessionItemReferences;
class UIMDIFrame;
class ConflictQuestions;
class TConflictResolveObj;
struct JXItemFamily;
struct JXItemRecord;

// The editor's session controller: the connection to the server (or a
// session without one), the open application documents and their commands,
// the cached server lists, and the program-wide fault handler.
class JXWinApp : public JXFaultHandlerObj, public UISessionServices, public JXWinAppServices, public JXAppServices {
public:
  explicit JXWinApp(HINSTANCE instance);
  ~JXWinApp() override;

  // How a failed start ends the process; tests put their own in place.
  using ExitFunction = std::function<void(unsigned exitCode)>;
  static ExitFunction SetExitFunction(ExitFunction exit);
  // Where the secrets of the command line are read; standard input by default.
  static JXSecretsReader SetSecretsReader(JXSecretsReader reader);
  // The application-selection dialogs' run on their temporary record: the
  // soft dialog by default (1 Done, 2 Cancel).
  using SelectionRunner = std::function<int(unsigned short dialogId, int helpId, JXServerRec& record)>;
  static SelectionRunner SetSelectionRunner(SelectionRunner runner);

  static JXWinApp* Instance() { return m_pWinApp; }

  JXFaultHandlerObj* AsFaultHandler() override { return this; }
  JXWinAppServices* AsRecordServices() override { return this; }

  // Start and end of the session.
  void ConnectToServer(const char* commandLine) override;
  void DisconnectFromServer() override;
  bool IsStandalone() override { return m_bStandalone; }
  const char* GetSystemName() override { return m_systemName.c_str(); }
  const char* GetSystemLocation() const { return m_systemLocation.c_str(); }
  const char* GetServerAddress() override { return m_serverAddress.c_str(); }
  static const char* GetServerVersion() { return m_serverVersion; }
  bool HasAdvancedApps() override { return m_nAdvancedApps != 0; }
  bool HasFaxMessaging() override { return m_nFaxMessaging != 0; }
  bool HasSpeechRecognition() override { return m_nSpeechRecognition != 0; }
  bool MeetsServerVersion() override;
  bool IsPowerBlockTypeUnavailable(int32_t blockType);
  void RecoverApplications() override;
  void AutoSave() override;

  // Caption, cursors and command states.
  void UpdateCaption() override;
  static void SetWaitCursor();
  static void SetCrossCursor();
  // The arrow at once (the base's SetArrowCursor does the same for its callers).
  static void RestoreArrowCursor();
  void UpdateCommandUI() override;
  void UpdateMainMenu();
  void UpdateToolBar();
  void SetToolBar(JXToolBar* pToolBar) override { m_pToolBar = pToolBar; }
  bool IsPaletteShown() override;
  bool IsFullScreen() override;
  JXCommandHandler* GetCommandHandler() const { return m_pCommandHandler.get(); }

  // Open documents.
  UIActiveApplication* GetActiveUserApp() override;
  JXUserApp* GetActiveDocument();
  JXUserApp* FindUserAppByName(const char* name);
  JXUserApp* FindUserAppByID(int32_t appID);
  void RemoveUserApp(JXUserApp* app);
  int GetUserAppCount() const;
  JXUserApp* GetUserApp(int index) const;
  bool IsBlockClipboardEmpty() override { return !m_bBlocksCopied; }

  // The program clipboard's hook and the item questions of its paste.
  int SetBlocksCopied() override;
  ConflictItemQueries* GetConflictItemQueries() override;

  // Server lists.
  // A fresh record decides the Thru-Dial and Language Select blocks of the
  // programs shown again, against the lists it read.
  JXServerRec* GetServerRec(int32_t listMode);
  // Also forgets the minimum password length, which is read again with the lists.
  void ReleaseServerRec();
  bool GetDataSource(unsigned short dataSourceId, JXFieldValue& value) override;
  void RefreshDataSource(unsigned short dataSourceId);
  void AppendDataSource(unsigned short dataSourceId, int32_t startPosition);
  // The soft dialogs' application event: the payload is the start position.
  void AppendDataSource(unsigned short dataSourceId, void* payload) override;
  // True for the attached view while the cached lists hold an application list.
  bool IsFillingDataSource(HWND hWnd) const override;

  // Application-selection dialogs.
  int SelectApplications(unsigned short dialogId, int helpId, bool newRow, bool checkID, bool checkName,
                         JXUserApp* singleTarget, JXServerRec* multipleTarget);
  void AddNewApplicationRow(JXServerRec& selection);
  int CheckApplicationChoice(bool checkID, bool checkName, JXSoftRec& chosen);
  int SplitApplicationNames(const char* text, JXObArray& target);

  // The application commands.
  int FileNew() override;
  int FileOpen(const char* recentEntry) override;
  int FileSave() override;
  int FileSaveAs() override;
  int FileClose() override;
  int FileImport() override;
  int FileRemoveImport() override;
  int FileExport() override;
  int FileUndoExport() override;
  int FileDelete() override;
  int FileLocks() override;
  int FileProperties() override;
  int AutoSaveOptions() override;
  int ShowAboutDialog() override;

  // The records' application.
  HINSTANCE GetInstanceHandle() const override { return m_hInstance; }
  bool IsStandalone() const override { return m_bStandalone; }
  unsigned short GetMinPasswordLength() override;
  JXSoftRecDataLink* CreateDataItem(RecordTypeId recordTypeId) override;
  void ShowHelp(int helpId) override;
  void AttachView(HWND hWnd) override;
  void DetachView(HWND hWnd) override;
  bool HasAttachedView() const override { return m_hAttachedView != nullptr; }

  // Voice and fax item commands and the item records' services.
  int DefineVoiceItems() override;
  int DefineFaxItems() override;
  int RecordVoiceItem(JXSoftRec* item) override;
  int ImportVoiceItem(JXSoftRec* item) override;
  int ImportFaxItem(JXSoftRec* item) override;
  int RecordVoiceForFaxItem(JXSoftRec* item) override;
  int ImportVoiceForFaxItem(JXSoftRec* item) override;
  int RecordSpokenName(JXSoftRec* application) override;
  int ImportSpokenName(JXSoftRec* application) override;
  int RemoveFaxItemOnServer(JXSoftRec* item) override;
  JXSoftRec* GetActiveUserAppRecord() override;
  JXSoftRec* NewVoiceItem() override;
  JXSoftRec* NewFaxItem() override;
  bool IsVoiceItemIDInUse(int id);
  bool IsFaxItemIDInUse(int id);
  int CheckNewVoiceItem(const char* name, int id, int& nameFree, int& idFree) override;
  int CheckNewFaxItem(const char* name, int id, int& nameFree, int& idFree) override;
  int AddVoiceItem(JXSoftRec* item) override;
  int DeleteVoiceItem(JXSoftRec* item) override;
  int AddFaxItem(JXSoftRec* item) override;
  int DeleteFaxItem(JXSoftRec* item) override;

  // The item clipboard.
  void ClearItemClipboard();
  // Drops the copied items and every copied-kind flag; the program clipboard stays.
  void ForgetCopiedItems();
  int CopyVoiceItemToClipboard(JXSoftRec* item, int clearFirst, int markNotInUse) override;
  int CopyFaxItemToClipboard(JXSoftRec* item, int clearFirst, int markNotInUse) override;
  int CopyVoiceItemByID(int16_t id, int clearFirst, int markNotInUse);
  int CopyFaxItemByID(int16_t id, int clearFirst, int markNotInUse);
  JXItemPasteResolution* CreatePasteResolution(TClipInfo** list, int32_t count) override;
  int PasteVoiceItems(JXItemPasteResolution* resolution) override;
  int PasteFaxItems(JXItemPasteResolution* resolution) override;
  int PasteItems(const JXItemFamily& family, TConflictResolveObj* resolver);
  // 0 go on with the item, 1 skip it, 2 replace the target's item.
  static constexpr int kItemGoOn = 0;
  static constexpr int kItemSkip = 1;
  static constexpr int kItemReplace = 2;
  int ResolveItemConflict(const JXItemFamily& family, TConflictResolveObj* resolver, JXSoftRec* item);
  int CopyImportToClipboard(const char* library);
  int PasteImports();
  int CopyResPermToClipboard(JXSoftRec* list, int clearFirst);
  int CopyResPermListToClipboard(int32_t listId, int clearFirst);
  int PasteResPermLists();
  // A canvas paste's items; a program without its application document takes its blocks alone.
  int PasteCopiedVoiceItems(TConflictResolveObj* resolver) override;
  int PasteCopiedFaxItems(TConflictResolveObj* resolver) override;
  int PasteCopiedImports() override;
  int PasteCopiedResPermLists() override;
  bool IsClipboardFromActiveApp() override;
  bool FindItem(int32_t media, int32_t id, const char* name);
  bool IsVoiceItemClipboardEmpty() override { return !m_bVoiceItemsCopied; }
  bool IsFaxItemClipboardEmpty() override { return !m_bFaxItemsCopied; }
  JXUserApp* GetClipUserApp() const { return m_pClipUserApp; }

  // The base library's application services.
  HINSTANCE GetProgramInstance() override { return m_hInstance; }
  HINSTANCE GetBitmapModule() override;
  JXFrameServices* GetMainFrame() override;
  JXMainFrame* GetFrameWindow() override;

  // Auto-save and recovery.
  static void StartAutoSaveTimer();
  void StopAutoSaveTimer();
  // How long a minute of the auto-save interval lasts; tests make it short.
  // Answers the previous length; 0 restores the real minute.
  static UINT SetAutoSaveMinute(UINT milliseconds);
  // Offers each program file of the program folder back (recovery without
  // its test for a session without a server); 0.
  int RecoverProgramFolder();
  // Offers each recovery copy that the auto-save of the editor alone left; 0.
  int RecoverLocalCopies();

  // The frame the documents work through; null without one.
  static UIMDIFrame* Frame();
  // Text of the version gate: 0 equal, 2 a lower than b, 1 a higher.
  static int CompareVersions(const char* a, const char* b);

private:
  void DecideServerListBlocks();
  int ChangeItemOnServer(JXSoftRec* item, const JXItemFamily& family, bool add);
  int DefineItems(unsigned short dialogId, int helpId, int noActiveMsg);
  int RecordItem(const JXItemRecord& record, bool serverFullMessages);
  int ImportItem(const JXItemRecord& record, bool fax, int noActiveMsg);
  JXItemRecord SpokenNameRecord(JXSoftRec* application);
  bool EnsureSpokenNameItem(int noActiveMsg);
  int CopyItemToClipboard(const JXItemFamily& family, JXSoftRec* item, int clearFirst, int markNotInUse);
  int CopyItemByID(const JXItemFamily& family, int16_t id, int clearFirst, int markNotInUse);
  // The clipboard application with the active application's name and ID; null without an active one.
  JXUserApp* PrepareClipUserApp();
  bool IsClipboardSourceActive();
  // A name with one of the characters no file name may hold: 8121.
  bool RejectForbiddenName(const CString& name);
  void PushRecent(JXUserApp& app);
  // Without a server the program file is the application: an open of a name
  // already open here brings its window forward instead of a second document.
  bool ActivateOpenDocument(const char* name);
  // Without a server: the replace question when another program of that name
  // lies in the program folder; false when the user keeps it.
  bool MayReplaceLocalProgram(JXUserApp& target);
  int ReportDeleteFailure(int result, const char* name);
  // The recovery question for each name, and the recovery (OpenFile kind) of each agreed one.
  int RecoverNamed(const std::vector<std::string>& names, int kind);
  // The import commands: the active application, the choice of the dialog,
  // and the work on each chosen application.
  int ForEachChosenApplication(int noActiveMessage, unsigned short dialogId, int helpId,
                               const std::function<void(JXUserApp& active, JXUserApp& chosen)>& work);

  static JXWinApp* m_pWinApp;
  static HINSTANCE m_hInstance;
  static char m_serverVersion[34];

  std::string m_systemLocation;
  std::string m_systemName;
  std::string m_serverAddress;
  bool m_bStandalone = false;
  bool m_bBlocksCopied = false;
  bool m_bVoiceItemsCopied = false;
  bool m_bFaxItemsCopied = false;
  bool m_bImportsCopied = false;
  bool m_bResPermCopied = false;
  int32_t m_nAdvancedApps = 0;
  int32_t m_nFaxMessaging = 0;
  int32_t m_nSpeechRecognition = 0;
  HWND m_hAttachedView = nullptr;
  std::unique_ptr<JXObArray> m_pUserAppArray;
  JXServerRec* m_pServerRec = nullptr;
  // The customer profile's minimum password length, once read.
  std::optional<unsigned short> m_minPasswordLength;
  JXUserApp* m_pClipUserApp = nullptr;
  std::unique_ptr<JXMainMenu> m_pMainMenu;
  std::unique_ptr<JXCommandHandler> m_pCommandHandler;
  JXToolBar* m_pToolBar = nullptr;
  JXAppServices* m_pPreviousAppServices = nullptr;
  JXWinApp* m_pPreviousWinApp = nullptr;
  std::unique_ptr<SessionItemReferences> m_pItemReferences;
};

// The version text as its four numbers (major, minor, build, letter flag).
struct JXVersion {
  int major = 0, minor = 0, build = 0, letter = 0;
};
JXVersion ParseVersion(const char* text);

// The questions of the item pastes' conflict resolution; null asks nothing
// and takes every default. Answers the questions it replaces.
ConflictQuestions* SetPasteConflictQuestions(ConflictQuestions* questions);
