#pragma once

// Voice and fax items are twin families: what tells one from the other in the
// session controller's item commands and its item clipboard.

#include <JXSoftTypes.h>

#include <cstdint>

struct JXItemFamily {
  RecordTypeId recordType;
  FieldId listField;
  FieldId name;
  FieldId id;
  FieldId description;
  FieldId inUse;
  FieldId connected;
  FieldId pasteMode;
  int16_t mediaType;    // of the client library's item record
  int16_t dataKind;     // of the model symbol's data record
  int32_t conflictKind; // of a paste conflict entry
  int noActiveAddMsg;
  int noActiveDeleteMsg;
  int addFailedMsg;
  int deleteFailedMsg;
};

const JXItemFamily& VoiceItemFamily();
const JXItemFamily& FaxItemFamily();
