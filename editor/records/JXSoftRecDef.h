#pragma once

#include "JXSoftObjDef.h"
#include "JXSoftTypes.h"

#include <windows.h>

// The records' dialog factory shares its name with the system's macro.
#ifdef CreateDialog
#undef CreateDialog
#endif

class JXFieldStatement;
class JXSoftDlg;
class JXSoftPropSheet;
class JXSoftRec;

// The definition of a record type: REFERENCES, DATA and any number of
// VERIFICATION sections. Cached per record type and shared by every record of
// the type while at least one of them exists.
class JXSoftRecDef : public JXSoftObjDef {
public:
  explicit JXSoftRecDef(RecordTypeId recordTypeId);
  ~JXSoftRecDef() override;

  // The type's definition, loaded on first use, with one more reference for the caller.
  static JXSoftRecDef* GetDef(RecordTypeId recordTypeId);
  // Whether the cache holds a definition of the type.
  static bool IsCached(RecordTypeId recordTypeId);

  // While a hold is open, every definition loaded stays loaded until the
  // last hold closes: a run over many blocks of one type parses it once
  // instead of once a block. Holds nest.
  static void BeginHold();
  static void EndHold();
  // How many definitions were ever loaded.
  static long LoadsMade();

  void Validate() override;
  JXSectionArray* GetSections(unsigned short token) const override;
  bool AddSection(JXSection* pSection, unsigned short token) override;
  void BeginSection(unsigned short token) override;

  // A new soft dialog on the record, owned by the caller: dlgId 0 takes the
  // dialog and help id of the REFERENCES section's SOFTDLG statement.
  JXSoftDlg* CreateDialog(JXSoftRec* pRecord, unsigned short dlgId, int helpId);
  // A new property sheet on the record, the one the PROPSHEET statement names.
  JXSoftPropSheet* CreatePropSheet(JXSoftRec* pRecord);

  unsigned short GetSoftDlgId() const;
  unsigned short GetSoftDlgHelpId() const;
  unsigned short GetPropSheetId() const;

  JXSOFTTYPE GetNativeType(FieldId fieldId) const;
  // The FIELD statement of a field in the first DATA section; asserts when there is none.
  JXFieldStatement* GetFieldStatement(FieldId fieldId) const;

  JXSection* GetReferencesSection() const;
  JXSection* GetDataSection() const;
  JXSection* GetVerificationSection() const;
  int GetReferencesCount() const;
  int GetDataCount() const;
  int GetVerificationCount() const;

private:
  JXSectionArray* m_pReferencesSections = nullptr;
  JXSectionArray* m_pDataSections = nullptr;
  JXSectionArray* m_pVerificationSections = nullptr;
  int m_bReferencesDone = 0;
  int m_bDataDone = 0;
  int m_bVerificationDone = 0;
};
