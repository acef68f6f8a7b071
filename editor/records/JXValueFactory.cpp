/*
 * Maps a native field type to the value class that represents it and allocates an object of that
 * class. One function makes default values, the other hands the storage cell and its
 * representation to the class's constructor, which does the conversion. Both switches cover the
 * same types, so a new kind has to be added to each.
 */
#include "JXValueFactory.h"

#include "JXDateTimeValues.h"
#include "JXRecordsNew.h"
#include "JXSoftRecSet.h"
#include "JXValue.h"

#include <JXAssert.h>

namespace {
// Values name no object in their allocation failures; the source position tells.
constexpr int kNoDescription = 0;
} // namespace

// The new object belongs to the caller. JXVirtualField makes values this way when it will fill
// them from another value with Assign.
JXValue* JXCreateValue(JXSOFTTYPE type) {
  switch (type) {
  case SDT_INT16:
    return JX_NEW(kNoDescription, JXInt16);
  case SDT_INT32:
    return JX_NEW(kNoDescription, JXInt32);
  case SDT_TEXT:
    return JX_NEW(kNoDescription, JXText);
  case SDT_BOOL:
    return JX_NEW(kNoDescription, JXBool);
  case SDT_MONTHANDDAY:
    return JX_NEW(kNoDescription, JXMonthAndDay);
  case SDT_TIME:
    return JX_NEW(kNoDescription, JXTime);
  case SDT_RECORDSET:
    return JX_NEW(kNoDescription, JXSoftRecSet);
  }
  JX_ASSERT(0);
  return nullptr;
}

JXValue* JXCreateValueFromStorage(JXSOFTTYPE type, const void* pCell, JX_FLDS_MEM representation) {
  switch (type) {
  case SDT_INT16:
    return JX_NEW(kNoDescription, JXInt16, pCell, representation);
  case SDT_INT32:
    return JX_NEW(kNoDescription, JXInt32, pCell, representation);
  case SDT_TEXT:
    return JX_NEW(kNoDescription, JXText, pCell, representation);
  case SDT_BOOL:
    return JX_NEW(kNoDescription, JXBool, pCell, representation);
  case SDT_MONTHANDDAY:
    return JX_NEW(kNoDescription, JXMonthAndDay, pCell, representation);
  case SDT_TIME:
    return JX_NEW(kNoDescription, JXTime, pCell, representation);
  case SDT_RECORDSET:
    // The record set's constructor is given a non-const pointer, so the const of the cell has to
    // be cast away here.
    return JX_NEW(kNoDescription, JXSoftRecSet, const_cast<void*>(pCell), representation);
  }
  JX_ASSERT(0);
  return nullptr;
}
