#include "BlockTypeTable.h"

namespace {
constexpr uint16_t kClosingType = 289;
}

const BlockTypeEntry BlockTypeTable[kBlockTypeTableSize] = {
    {393, 23002},                          // Announcement
    {394, 23007},                          // Call Transfer
    {395, 23012},                          // Day Control
    {396, 23022},                          // End
    {397, 23009},                          // Express Voice Messaging
    {398, 23016},                          // Fax Send
    {399, 23017},                          // Fax Item Maintenance
    {400, 23019},                          // Remote Activation
    {401, 23023},                          // Continue
    {402, 23001},                          // Menu
    {403, 23005},                          // Language Select
    {404, 23020},                          // Multimedia Messaging
    {405, 23003},                          // Thru-Dial
    {406, 23006},                          // Time Control
    {407, 23018},                          // Voice Item Maintenance
    {408, 23014},                          // Rotary Dial
    {142, 23013},                          // Begin
    {409, 23015},                          // Imported Application
    {410, 23008},                          // Date Control
    {411, 23010},                          // Password Check
    {412, 23011},                          // Express Fax Messaging
    {413, 23004},                          // Fax Select
    {414, 23021},                          // Speech Activated (SA) Messaging
    {415, 23025},                          // Custom Commands
    {kClosingType, kObsoleteRecordTypeId}, // Obsolete
};

uint16_t BlockTypeToRecordId(int32_t type) {
  for (const BlockTypeEntry& entry : BlockTypeTable)
    if (entry.type == type || entry.type == kClosingType)
      return entry.recordTypeId;
  return kObsoleteRecordTypeId;
}
