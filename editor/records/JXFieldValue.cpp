/*
 * Gives typed access to one field by looking up its virtual field in the record on every call, so
 * the handle caches no value. Reads return references into the virtual field's views and writes go
 * through its setters. Without a record each access asserts; reads then answer a shared dummy and
 * writes do nothing. Comparisons and the date and time check choose their path by the field's
 * native type.
 */
#include "JXFieldValue.h"

#include "JXDateTimeText.h"
#include "JXRecArray.h"
#include "JXSoftRec.h"
#include "JXValue.h"
#include "JXVirtualField.h"

#include <JXAssert.h>

namespace {

// What a handle without a record answers: a throwaway value of the kind.
JXValue& NoValue() {
  // It is static because the accessors return references, which must stay valid after the call.
  // All handles without a record share it.
  static JXValue none;
  return none;
}

} // namespace

JXSOFTTYPE JXFieldValue::NativeType() const {
  JX_ASSERT(m_pRecord != 0);
  return m_pRecord ? m_pRecord->GetNativeType(m_wFieldId) : SDT_NONE;
}

JXVirtualField* JXFieldValue::Field() const {
  JX_ASSERT(m_pRecord != 0);
  return m_pRecord ? m_pRecord->GetVirtualField(m_wFieldId) : nullptr;
}

int16_t& JXFieldValue::GetInt16() const {
  JXVirtualField* pField = Field();
  return pField ? pField->GetInt16View().AsInt16() : NoValue().AsInt16();
}

int32_t& JXFieldValue::GetInt32() const {
  JXVirtualField* pField = Field();
  if (!pField)
    return NoValue().AsInt32();
  // A BOOL field keeps its flag in a view of its own, so the native type has to be tested before
  // the 32-bit view is used.
  if (NativeType() == SDT_BOOL)
    return pField->GetBoolView().AsInt32();
  return pField->GetInt32View().AsInt32();
}

CString& JXFieldValue::GetText() const {
  JXVirtualField* pField = Field();
  return pField ? pField->GetTextView().AsText() : NoValue().AsText();
}

JXRecArray& JXFieldValue::GetRecArray() const {
  JXVirtualField* pField = Field();
  return pField ? pField->GetRecSetView().AsRecArray() : NoValue().AsRecArray();
}

JXFieldValue JXFieldValue::SetText(const CString& text) const {
  if (JXVirtualField* pField = Field())
    pField->SetText(text);
  return *this;
}

JXFieldValue JXFieldValue::SetInt32(int32_t n) const {
  if (JXVirtualField* pField = Field())
    pField->SetInt32(n);
  return *this;
}

JXFieldValue JXFieldValue::SetInt16(int16_t n) const {
  if (JXVirtualField* pField = Field())
    pField->SetInt16(n);
  return *this;
}

JXFieldValue JXFieldValue::SetRecArray(const JXRecArray& array) const {
  if (JXVirtualField* pField = Field())
    pField->SetRecArray(array);
  return *this;
}

JXFieldValue JXFieldValue::Assign(const JXFieldValue& other) const {
  // Both handles need a record; if either has none, the target stays unchanged.
  JX_ASSERT(m_pRecord != 0 && other.m_pRecord != 0);
  if (m_pRecord && other.m_pRecord)
    m_pRecord->GetVirtualField(m_wFieldId)->Assign(*other.m_pRecord->GetVirtualField(other.m_wFieldId));
  return *this;
}

int JXFieldValue::IsEqual(const JXFieldValue& other) const {
  // This field's type selects the accessor for both sides, so the other field must be readable as
  // the same kind. Types not listed assert and answer 0.
  switch (NativeType()) {
  case SDT_INT16:
    return GetInt16() == other.GetInt16() ? 1 : 0;
  case SDT_INT32:
    return GetInt32() == other.GetInt32() ? 1 : 0;
  }
  JX_ASSERT(0);
  return 0;
}

int JXFieldValue::IsLess(const JXFieldValue& other) const {
  switch (NativeType()) {
  case SDT_INT16:
    return GetInt16() < other.GetInt16() ? 1 : 0;
  case SDT_INT32:
    return GetInt32() < other.GetInt32() ? 1 : 0;
  case SDT_TEXT:
    // A negative result means this text sorts first, so equal texts are not less than each other.
    return lstrcmpA(GetText(), other.GetText()) < 0 ? 1 : 0;
  }
  JX_ASSERT(0);
  return 0;
}

// The check reads the text without changing it, so a refused text stays as typed. Normalising
// comes only after acceptance, as it relies on the form that the check has let through.
int JXFieldValue::CheckDateTimeText(CString& text, int silent) const {
  switch (NativeType()) {
  case SDT_MONTHANDDAY:
    if (!CheckMonthAndDayText(text, silent))
      return 0;
    NormalizeMonthAndDayText(text);
    return 1;
  case SDT_TIME:
    if (!CheckTimeText(text, silent))
      return 0;
    NormalizeTimeText(text);
    return 1;
  }
  return 1;
}
