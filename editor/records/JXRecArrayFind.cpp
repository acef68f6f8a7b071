// Searches of record arrays by a field's value. They read through GetAt, so
// the records they visit become working copies; an empty array reads nothing.
#include "JXFieldValue.h"
#include "JXRecArray.h"
#include "JXSoftRec.h"

#include <JXAssert.h>

namespace {

// Array keeps its static type because GetAt is not virtual: the answer is a sorted position for
// JXSortRecArray and a visible index for JXRecArray. The search stops at the first match, so
// records after it are not copied. A null record is skipped.
template <typename Array, typename Match> int FindFirst(Array& array, int size, FieldId fieldId, Match match) {
  for (int i = 0; i < size; ++i) {
    JXSoftRec* pRecord = array.GetAt(i);
    if (pRecord && match(JXFieldValue(fieldId, pRecord)))
      return i;
  }
  return -1;
}

} // namespace

// Records added after the first Sort have no sorted position and are not found here.
int FindSortedRecordByValue(FieldId fieldId, const JXFieldValue& value, JXSortRecArray& array) {
  return FindFirst(array, array.GetSortedSize(), fieldId,
                   [&value](const JXFieldValue& field) { return field.IsEqual(value) != 0; });
}

int FindRecordByValue(FieldId fieldId, const JXFieldValue& value, JXRecArray& array) {
  return FindFirst(array, array.GetSize(), fieldId,
                   [&value](const JXFieldValue& field) { return field.IsEqual(value) != 0; });
}

int FindRecordByInt32(FieldId fieldId, int32_t n, JXRecArray& array) {
  return FindFirst(array, array.GetSize(), fieldId, [n](const JXFieldValue& field) { return field.GetInt32() == n; });
}

// lstrcmpA is case-sensitive and follows the user's locale.
int FindRecordByText(FieldId fieldId, CString text, JXRecArray& array) {
  return FindFirst(array, array.GetSize(), fieldId,
                   [&text](const JXFieldValue& field) { return lstrcmpA(field.GetText(), text) == 0; });
}

int FindRecordByStringId(FieldId fieldId, unsigned short stringId, JXRecArray& array) {
  if (array.GetSize() == 0)
    return -1;
  // Record 0 stands for the whole array: its field type alone is checked before the text search.
  JXSoftRec* pFirst = array.GetAt(0);
  if (!pFirst || pFirst->GetNativeType(fieldId) != SDT_TEXT) {
    JX_ASSERT(0);
    return -1;
  }
  CString text;
  text.LoadString(stringId);
  return FindRecordByText(fieldId, text, array);
}
