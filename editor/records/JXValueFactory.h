#pragma once

#include "JXSoftTypes.h"

class JXValue;

// A default value of a native type; null (asserted) for a type without values.
JXValue* JXCreateValue(JXSOFTTYPE type);

// A value of a native type loaded from a field's storage cell.
JXValue* JXCreateValueFromStorage(JXSOFTTYPE type, const void* pCell, JX_FLDS_MEM representation);
