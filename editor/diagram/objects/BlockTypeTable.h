#pragma once

#include <cstdint>

// A block type code and the record type of its settings, which is also the
// string id of the type's display name.
struct BlockTypeEntry {
  uint16_t type;
  uint16_t recordTypeId;
};

constexpr int kBlockTypeTableSize = 25;
// The row that closes the table and the record type of every type not listed.
constexpr uint16_t kObsoleteRecordTypeId = 23026;

extern const BlockTypeEntry BlockTypeTable[kBlockTypeTableSize];

// Scans the table in order, stopping at the first equal type or at the
// closing obsolete row.
uint16_t BlockTypeToRecordId(int32_t type);
