#pragma once

#include "SessionServices.h"

#include <JXSoftRecDataLink.h>
#include <jx/JXResultCodes.h>
#include <jx/JXSharedStructs.h>

#include <CString.h>

#include <cstdint>

class JXObArray;
class JXServerRec;
class Program;
struct JXItemFamily;
struct Symbol;

// One application of the server as the editor holds it while it is open: its
// "File properties" record (22004), the program that shows its flow and the
// lists that belong to it. Without a program it is a plain row of an
// application list or of a document's imports.
class JXUserApp : public JXSoftRecDataLink, public UIActiveApplication {
public:
  // Kinds of OpenFile.
  static constexpr int kOpen = 0;
  static constexpr int kNew = 1;
  static constexpr int kRecover = 2;
  // A recovery from the copy the auto-save of the editor alone keeps.
  static constexpr int kRecoverCopy = 3;
  // Modes of the list exchanges.
  static constexpr int kChangeMode = 0;
  static constexpr int kOpenMode = 1;

  // The name is a path or a file name; its file name without folder and
  // extension becomes "Name".
  explicit JXUserApp(const char* name);
  explicit JXUserApp(const JXAppListEntry& entry);
  ~JXUserApp() override;

  void StoreField(FieldId fieldId) override;
  void* GetFieldAddress(FieldId fieldId) override;
  int AddSymbol() override { return 1; }
  int DeleteSymbol() override { return 1; }

  // The fields the session reads most.
  CString GetName();
  int32_t GetAppID();
  int32_t GetVolumeID();
  int32_t GetModificationNumber();
  void SetIdentity(const char* name, int32_t appID, int32_t volumeID);

  Program* GetProgram() const { return m_pProgram; }
  void SetProgram(Program* program) { m_pProgram = program; }

  // Queries of the command states, the frame and the session controller.
  bool IsModified() const;
  bool IsComplete() override;
  bool IsExported() override;
  int GetImportCount() override;
  int GetSelectionKind() override;
  int GetSelectionCount() override;
  bool IsEditingTextNote() override;
  int GetZoom() override;
  JXResultCode IsImportedByOthers(int32_t* imported);
  void SetModified();
  void SetZoom(int percent) override;
  const unsigned char* GetStoredPassword() const { return m_StoredTelsetPassword; }
  static bool IsValidAppID(int32_t id) { return id >= 1000 && id <= 49999; }
  static bool IsNonEmptyText(const char* text) { return text && *text; }

  // Conversions of the properties.
  void FillOpenRequest(JXAppListEntry& request);
  // False when a retyped password could not be encoded (reported; the block
  // is then not to be sent).
  bool FillAppProperties(JXAppProperties& properties);
  void TakeAppProperties(const JXAppProperties* properties);
  void PropertiesToProgram();
  void PropertiesFromProgram();
  // The program folder, "Name" and ".ed"; empty when "Name" fails the name check.
  CString GetLocalFilePath();

  // Opening, creating and recovering.
  int OpenFile(int kind);
  int OpenLocalFile();
  // Without a server: the auto-save's copy read in place of the program file.
  int OpenRecoveryCopy();
  void CheckLanguages();

  // Saving, building, exporting and closing.
  int Save(int full);
  // False when the build was asked for and its files are missing (reported).
  bool SaveAndBuild(int build);
  int SaveAs(JXUserApp& target);
  int Export();
  int UndoExport();
  int UpdateProperties(int ask);
  int Close();
  int SaveLocalCopy();
  // Without a server the program file is the person's own: the auto-save
  // writes a recovery copy beside it instead (0 written, 1 not).
  int SaveRecoveryCopy();
  void SetExported(bool exported);
  void DeleteLocalFiles(const char* name);
  bool CopyRunToRll(const char* programPath);
  // The program diagnostics before a build; always 1.
  int RunDiagnostics();

  // Imported applications and restriction/permission lists.
  int FindImport(int32_t appID);
  static CString MakeLibraryName(int32_t appID, const char* name);
  void LoadImports();
  int AddImport(JXUserApp* row);
  int RemoveImport(JXUserApp* row);
  JXResultCode UpdateImportData(int mode);
  void BuildImportArray();
  void FreeImportArray();
  int AddResPermReference(int32_t listID);
  int ReleaseResPermReference(int32_t listID, int removeAll);
  JXResultCode UpdateResPermData(int mode);
  void CheckResPermLists();
  void FreeResPermArray();

  // Voice and fax items (kind 0 voice, 3 fax, as the model's data records say).
  void LoadItems(int kind);
  void AddItemsFromSymbols(int kind, Symbol** symbols, int32_t count);
  void LoadResPermLists();
  JXSoftRec* FindItem(const JXItemFamily& family, int16_t id);
  JXObArray* ItemList(const JXItemFamily& family);
  bool HasVoiceItem(int16_t id);
  bool HasFaxItem(int16_t id);
  int16_t NextFreeItemID(const JXItemFamily& family);
  int16_t NextFreeVoiceItemID();
  int16_t NextFreeFaxItemID();
  JXSoftRec* NewVoiceItemRecord();
  JXSoftRec* NewFaxItemRecord();
  // The client library's item call on the server (0 done; a failure is
  // reported with the message of the operation).
  JXResultCode ManipulateItemOnServer(const JXItemFamily& family, int32_t operation, const CString& name, int16_t id,
                                      const CString& description, int failedMsg);
  JXResultCode AddVoiceItemOnServer(const CString& name, int16_t id, const CString& description);
  JXResultCode DeleteVoiceItemOnServer(const CString& name, int16_t id, const CString& description);
  JXResultCode AddFaxItemOnServer(const CString& name, int16_t id, const CString& description);
  JXResultCode DeleteFaxItemOnServer(const CString& name, int16_t id, const CString& description);
  JXResultCode ResetFaxConfirmationOnServer(JXSoftRec* item);
  void ChangeItemUse(const JXItemFamily& family, int16_t id, bool add);
  void AddVoiceItemUse(int16_t id);
  void ReleaseVoiceItemUse(int16_t id);
  void AddFaxItemUse(int16_t id);
  void ReleaseFaxItemUse(int16_t id);
  bool IsSpokenNameRecorded();
  JXResultCode AddSpokenNameItem();

  JXObArray* VoiceItems() { return Array(25251); }
  JXObArray* FaxItems() { return Array(25252); }
  JXObArray* Imports() { return Array(25253); }
  JXObArray* ResPermLists() { return Array(25286); }

  // The fixed text the password fields hold instead of a password.
  static const char* PasswordPlaceholder();

private:
  JXObArray* Array(FieldId fieldId);
  void InitEmpty(const char* name);
  int RestoreNoticeStep();
  bool IsStandaloneSession() const;
  int ServerSave(int operation, int complete);
  // After a granted open or new whose local program file could not be opened.
  void EndFailedServerOpen(int kind);
  void AddContinueBlock();
  void RemoveContinueBlock();

  Program* m_pProgram = nullptr;
  JXImportEntry* m_pAppArray = nullptr;
  JXResPermUseEntry* m_pResPermArray = nullptr;
  unsigned char m_StoredTelsetPassword[8] = {};
  // What the record held before a receive forced it: the Monitor Thru-Dial flag.
  bool m_bStoring = false;
};

// Shows a message of the string table through the fault handler.
int ReportMessage(unsigned long cause, int severity, int buttons, int defaultAnswer, int messageId,
                  const char* insert = nullptr);
// The string-table text of the editor program.
CString SessionString(unsigned id);
// 8063 to 8065 for the server's full conditions (62 to 64), else 0.
int ServerFullMessage(JXResultCode result);
