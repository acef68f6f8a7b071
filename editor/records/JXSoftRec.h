#pragma once

#include "JXSoftObj.h"
#include "JXSoftTypes.h"

class JXMapWordToOb;
class JXMsgBoxStatement;
class JXSection;
class JXSoftRecDef;
class JXStatementPos;
class JXVirtualField;

// A record whose fields are described by its record type's definition. It
// stores no values itself: a subclass gives each field a storage cell. Code
// outside the record reads and writes fields through JXFieldValue handles
// into virtual fields; nothing reaches a cell before Commit, and
// DiscardChanges drops every change.
class JXSoftRec : public JXSoftObj {
public:
  explicit JXSoftRec(RecordTypeId recordTypeId);
  ~JXSoftRec() override;

  // Makes the storage of a field (or of every field, for kAllFields) ready.
  virtual void Prepare(FieldId fieldId);
  // Verifies, then stores every changed field; 1 on success, 0 when refused.
  virtual int Commit();
  // Copies every field of another record of the same type.
  virtual void CopyFrom(const JXSoftRec& other);
  virtual JXSOFTTYPE GetNativeType(FieldId fieldId) const;
  virtual JX_FLDS_MEM GetMemRepresentation(FieldId fieldId) const;
  // Writes the field's value into its cell.
  virtual void StoreField(FieldId fieldId);
  // The field's storage cell; null when the record has none for it.
  virtual void* GetFieldAddress(FieldId fieldId);
  virtual void PrepareField(FieldId fieldId);
  // Edits the record in its property sheet; the sheet's result.
  virtual int EditProperties();

  RecordTypeId GetID() const;
  JXSoftRecDef* GetDefinition() const { return m_pSoftRecDef; }
  // The field's virtual field, made on first use.
  JXVirtualField* GetVirtualField(FieldId fieldId);
  // The field's virtual field when it has one; makes none.
  JXVirtualField* FindVirtualField(FieldId fieldId) const;
  void CommitField(FieldId fieldId);
  void DiscardChanges();
  // Edits the record in a soft dialog (dialogId 0: the one its definition
  // names); the dialog's result.
  int EditWithDialog(unsigned short dialogId, int helpId);

  // Set when the record is opened for editing or a field is written; never cleared.
  bool IsTouched() const { return m_bTouched != 0; }
  void MarkTouched() { m_bTouched = 1; }

  // The record type's verification rules: 1 when the record is accepted.
  // With checkOnly nothing is shown and the first rule reached refuses.
  int Verify(int checkOnly);
  // Shows the message of one reached rule; the answer of the box, 0 when none is shown.
  int ReportFailure(JXMsgBoxStatement* pMsgBox, const JXStatementPos* pos, JXSection* pSection);

  // The record factory: a plain memory record, or with specific set the
  // class that holds server items of the type. The caller owns the record.
  static JXSoftRec* CreateRecord(RecordTypeId recordTypeId, int specific);
  // How many records exist now: what a list that grows while it is only
  // looked at leaks shows here.
  static long LiveRecords();
  // How many records were ever made: what only reads, as painting, makes none.
  static long RecordsMade();

protected:
  // Stores every changed field as Commit does, without verification.
  void StoreChanges();
  // Drops the field's virtual field, so that the field reads its cell again.
  void ForgetField(FieldId fieldId);

private:
  void DeleteVirtualFields();

  JXSoftRecDef* m_pSoftRecDef;
  JXMapWordToOb* m_pVirtualFields;
  int m_bTouched = 0;
};
