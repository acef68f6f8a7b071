/*
 * Makes an empty record object for a record type. Media items get a null symbol, at which their
 * constructor returns before it fills or stores a field.
 */
#include "JXItemRecords.h"

#include "JXMediaItem.h"
#include "JXResPermItem.h"
#include "JXSentenceRecords.h"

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
  case REC_SEGMENT:
    return JX_NEW(0, JXSegment);
  case REC_SENTENCE:
    return JX_NEW(0, JXSentence);
  case REC_FUNCTION:
    return JX_NEW(0, JXUserFunc);
  }
  return nullptr;
}
