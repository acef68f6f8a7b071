#pragma once

#include "JXSoftTypes.h"

#include <CString.h>
#include <JXObject.h>

#include <cstdint>

class JXRecArray;
class JXSoftRec;
class JXVirtualField;

// A handle to one field of a record with typed access. It owns nothing and
// must not outlive the record it names; copies are cheap.
class JXFieldValue : public JXObject {
public:
  JXFieldValue() = default;
  JXFieldValue(FieldId fieldId, JXSoftRec* pRecord) : m_wFieldId(fieldId), m_pRecord(pRecord) {}
  JXFieldValue(const JXFieldValue& other) : JXObject(), m_wFieldId(other.m_wFieldId), m_pRecord(other.m_pRecord) {}
  JXFieldValue& operator=(const JXFieldValue& other) {
    m_wFieldId = other.m_wFieldId;
    m_pRecord = other.m_pRecord;
    return *this;
  }

  FieldId GetFieldId() const { return m_wFieldId; }
  void SetFieldId(FieldId fieldId) { m_wFieldId = fieldId; }
  JXSoftRec* GetRecord() const { return m_pRecord; }
  void SetRecord(JXSoftRec* pRecord) { m_pRecord = pRecord; }

  // The field's value as each kind. A BOOL field's 32-bit value is its flag.
  int16_t& GetInt16() const;
  int32_t& GetInt32() const;
  CString& GetText() const;
  JXRecArray& GetRecArray() const;

  // Writes go to the field's virtual field; the record stores them at Commit.
  JXFieldValue SetText(const CString& text) const;
  JXFieldValue SetInt32(int32_t n) const;
  JXFieldValue SetInt16(int16_t n) const;
  JXFieldValue SetRecArray(const JXRecArray& array) const;
  // Takes the value of another field, of any native type and possibly of another record.
  JXFieldValue Assign(const JXFieldValue& other) const;

  // INT16 and INT32 fields only.
  int IsEqual(const JXFieldValue& other) const;
  // INT16 and INT32 signed, TEXT by the locale's comparison.
  int IsLess(const JXFieldValue& other) const;

  // For a date or time field: checks the typed text and, when it passes,
  // normalises it in place; 1 when accepted. Other fields answer 1.
  int CheckDateTimeText(CString& text, int silent) const;

private:
  JXSOFTTYPE NativeType() const;
  JXVirtualField* Field() const;

  FieldId m_wFieldId = 0;
  JXSoftRec* m_pRecord = nullptr;
};
