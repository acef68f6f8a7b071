#pragma once

#include <definition_tokens.h>

#include <cstdint>

// A record type id is the resource id of its definition and a string-table id
// whose text, where there is one, is the type's display name.
using RecordTypeId = unsigned short;

// A field id is unique within its record type and is the string-table id of
// the field's display name.
using FieldId = unsigned short;

// Native type of a field (SDT_*), word 2 of its FIELD statement.
using JXSOFTTYPE = unsigned short;

// Memory representation of a field's storage cell (SDM_*).
using JX_FLDS_MEM = unsigned short;

// Field id that asks Prepare for every field of a record.
constexpr FieldId kAllFields = 0xffff;
