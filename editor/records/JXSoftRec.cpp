/*
 * Keeps a record's edits apart from its stored values until they are committed. Each record holds
 * a reference to its type's shared definition and a map from field id to virtual field, filled on
 * first use. Commit verifies, then StoreChanges passes the modified fields to CommitField, which
 * writes each value to its cell in the form GetMemRepresentation names. Storing and discarding
 * both delete the virtual fields, so a pointer from GetVirtualField must not be kept past either.
 * There are no cells here: a subclass supplies them through GetFieldAddress.
 */
#include "JXSoftRec.h"

#include "JXFieldValue.h"
#include "JXRecArray.h"
#include "JXRecordStatements.h"
#include "JXRecordsNew.h"
#include "JXSoftRecDataLink.h"
#include "JXSoftRecDef.h"
#include "JXSoftRecMem.h"
#include "JXVirtualField.h"
#include "JXWinAppServices.h"

#include <CString.h>
#include <JXAssert.h>
#include <JXMapWordToOb.h>
#include <records_ids.h>

#include <cstring>

namespace {

constexpr int kNoDescription = 0;
// The outputs of a PowerBlock come from the model library and are never written back.
constexpr FieldId kOutputsField = 28115;
const char kYes[] = "Yes";
const char kNo[] = "No";
const char kZero[] = "0";

} // namespace

namespace {
long g_liveRecords = 0;
long g_recordsMade = 0;
} // namespace

long JXSoftRec::LiveRecords() { return g_liveRecords; }
long JXSoftRec::RecordsMade() { return g_recordsMade; }

JXSoftRec::JXSoftRec(RecordTypeId recordTypeId)
    : m_pSoftRecDef(JXSoftRecDef::GetDef(recordTypeId)), m_pVirtualFields(nullptr) {
  try {
    m_pVirtualFields = JX_NEW(kNoDescription, JXMapWordToOb);
  } catch (...) {
    // The destructor does not run when the constructor throws, so the reference taken in the
    // initialiser list has to be given back here.
    if (m_pSoftRecDef->Release() == 0)
      delete m_pSoftRecDef;
    throw;
  }
  // Counted last, so that a constructor that throws changes neither number. The destructor lowers
  // only the live count.
  ++g_liveRecords;
  ++g_recordsMade;
}

JXSoftRec::~JXSoftRec() {
  --g_liveRecords;
  // The virtual fields go before the definition is released: they were made with a pointer to this
  // record, whose definition may be deleted with that last reference.
  DeleteVirtualFields();
  delete m_pVirtualFields;
  if (m_pSoftRecDef->Release() == 0)
    delete m_pSoftRecDef;
}

RecordTypeId JXSoftRec::GetID() const { return m_pSoftRecDef->GetID(); }

void JXSoftRec::Prepare(FieldId fieldId) {}

void JXSoftRec::PrepareField(FieldId fieldId) { Prepare(fieldId); }

void JXSoftRec::CopyFrom(const JXSoftRec& other) { JX_ASSERT(0); }

void* JXSoftRec::GetFieldAddress(FieldId fieldId) {
  JX_ASSERT(0);
  return nullptr;
}

JXSOFTTYPE JXSoftRec::GetNativeType(FieldId fieldId) const { return m_pSoftRecDef->GetNativeType(fieldId); }

JX_FLDS_MEM JXSoftRec::GetMemRepresentation(FieldId fieldId) const {
  JXFieldStatement* pField = m_pSoftRecDef->GetFieldStatement(fieldId);
  if (!pField)
    return 0;
  // Memory bits in the field's style win over its native type: an SDT_TEXT field whose style names
  // SDM_CHAR is kept as plain characters, not as a CString. A field the definition does not have
  // gives 0.
  if (pField->HasStyle(SDS_FIELD_MEMORY_BITS))
    return pField->GetStyle() & SDS(SDS_FIELD_MEMORY_BITS);
  switch (pField->GetWord(1)) {
  case SDT_INT16:
    return SDM_INT16;
  case SDT_INT32:
    return SDM_INT32;
  case SDT_TEXT:
    return SDM_STRING;
  case SDT_BOOL:
    return SDM_BOOL;
  case SDT_RECORDSET:
    return SDM_OBARRAY;
  }
  // Dates and times have no natural form: their fields name one.
  JX_ASSERT(0);
  return 0;
}

void JXSoftRec::StoreField(FieldId fieldId) {
  void* pCell = GetFieldAddress(fieldId);
  if (!pCell)
    return;
  JXFieldValue value(fieldId, this);
  switch (GetMemRepresentation(fieldId)) {
  case SDM_INT16: {
    // The cell is an untyped address, so the value is copied as bytes of exactly the width the
    // representation names.
    int16_t n = value.GetInt16();
    std::memcpy(pCell, &n, sizeof n);
    return;
  }
  case SDM_INT32: {
    int32_t n = value.GetInt32();
    std::memcpy(pCell, &n, sizeof n);
    return;
  }
  case SDM_BOOL: {
    const CString& text = value.GetText();
    // The text decides: "No" and "0" store 0 and other text stores 1, as a 32-bit number.
    int32_t n = (text == kNo || text == kZero) ? 0 : 1;
    std::memcpy(pCell, &n, sizeof n);
    return;
  }
  case SDM_CHAR: {
    // The cell's provider sizes it for the text.
    const CString& text = value.GetText();
    // The extra byte is the terminating null: a text of three characters needs a cell of four
    // bytes.
    std::memcpy(pCell, text.c_str(), static_cast<size_t>(text.GetLength()) + 1);
    return;
  }
  case SDM_STRING:
    *static_cast<CString*>(pCell) = value.GetText();
    return;
  case SDM_OBARRAY: {
    // The field's array notes the edits over the stored list; a fresh child applies them to it.
    JXRecArray fresh(value.GetRecArray());
    fresh.Commit();
    return;
  }
  }
  JX_ASSERT(0);
}

JXVirtualField* JXSoftRec::GetVirtualField(FieldId fieldId) {
  JXObject* pFound = nullptr;
  if (m_pVirtualFields->Lookup(fieldId, pFound))
    return static_cast<JXVirtualField*>(pFound);
  JXVirtualField* pField = JX_NEW(kNoDescription, JXVirtualField, this, fieldId);
  m_pVirtualFields->SetAt(fieldId, pField);
  // Looking the field up again shows whether SetAt really made the entry. Without one nothing
  // would own the field, so it is deleted and the call fails.
  if (!m_pVirtualFields->Lookup(fieldId, pFound)) {
    delete pField;
    throw JXXMem(kNoDescription, __FILE__, __LINE__);
  }
  return pField;
}

void JXSoftRec::CommitField(FieldId fieldId) { StoreField(fieldId); }

void JXSoftRec::DeleteVirtualFields() {
  JXMapWordToOb::POSITION pos = m_pVirtualFields->GetStartPosition();
  while (pos) {
    unsigned short id = 0;
    JXObject* pField = nullptr;
    m_pVirtualFields->GetNextAssoc(pos, id, pField);
    delete pField;
  }
  // Until this call the map still holds the pointers just deleted; a lookup must not come in
  // between.
  m_pVirtualFields->RemoveAll();
}

void JXSoftRec::DiscardChanges() { DeleteVirtualFields(); }

JXVirtualField* JXSoftRec::FindVirtualField(FieldId fieldId) const {
  JXObject* pFound = nullptr;
  return m_pVirtualFields->Lookup(fieldId, pFound) ? static_cast<JXVirtualField*>(pFound) : nullptr;
}

void JXSoftRec::ForgetField(FieldId fieldId) {
  JXObject* pField = nullptr;
  if (!m_pVirtualFields->Lookup(fieldId, pField))
    return;
  m_pVirtualFields->RemoveKey(fieldId);
  delete pField;
}

int JXSoftRec::Commit() {
  // A refusal returns before anything is stored or dropped here, so the edits stay in their
  // virtual fields for another try.
  if (Verify(0) != 1)
    return 0;
  StoreChanges();
  return 1;
}

void JXSoftRec::StoreChanges() {
  JXMapWordToOb::POSITION pos = m_pVirtualFields->GetStartPosition();
  while (pos) {
    unsigned short id = 0;
    JXObject* pObject = nullptr;
    m_pVirtualFields->GetNextAssoc(pos, id, pObject);
    JXVirtualField* pField = static_cast<JXVirtualField*>(pObject);
    // Fields that were only read have a virtual field too, but are not written back.
    if (id != kOutputsField && pField && pField->HasValues() && pField->IsModified())
      CommitField(id);
  }
  // Must wait for the end of the loop, since StoreField takes each value from its virtual field.
  // Later reads start again from the cells.
  DeleteVirtualFields();
}

// With specific set, the listed types are made by the application object, so SetApplication must
// have run before. Other types, or no application, give null, which the caller has to check.
JXSoftRec* JXSoftRec::CreateRecord(RecordTypeId recordTypeId, int specific) {
  if (!specific)
    return JX_NEW(kNoDescription, JXSoftRecMem, recordTypeId);
  switch (recordTypeId) {
  case REC_FILE_PROPERTIES:
  case REC_VOICE_ITEM:
  case REC_FAX_ITEM:
  case REC_RESPERM_ITEM:
  case REC_SEGMENT:
  case REC_SENTENCE:
  case REC_FUNCTION: {
    JXWinAppServices* pApp = GetApplication();
    JX_ASSERT(pApp != 0);
    return pApp ? pApp->CreateDataItem(recordTypeId) : nullptr;
  }
  }
  JX_ASSERT(0);
  return nullptr;
}
