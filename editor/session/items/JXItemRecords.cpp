#include "JXItemRecords.h"

#include "JXMediaItem.h"
#include "JXResPermItem.h"

#include <JXRecordsNew.h>
#include <records_ids.h>

JXSoftRecDataLink* JXCreateItemRecord(RecordTypeId recordTypeId) {
  switch (recordTypeId) {
  case REC_VOICE_ITEM:
    return JX_NEW(0, JXVoiceItem, nullptr);
  case REC_FAX_ITEM:
    return JX_NEW(0, JXFaxItem, nullptr);
  case REC_RESPERM_ITEM:
    return JX_NEW(0, JXResPermItem);
  }
  return nullptr;
}
