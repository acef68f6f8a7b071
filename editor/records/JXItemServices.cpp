#include "JXItemServices.h"

#include "JXFieldValue.h"
#include "JXSoftRec.h"

#include <records_ids.h>

int JXItemServices::CheckVoiceItemRecord(JXSoftRec* pItem, int& nameFree, int& idFree) {
  return CheckNewVoiceItem(JXFieldValue(FLD_VOICE_NAME, pItem).GetText().c_str(),
                           JXFieldValue(FLD_VOICE_ID, pItem).GetInt16(), nameFree, idFree);
}

int JXItemServices::CheckFaxItemRecord(JXSoftRec* pItem, int& nameFree, int& idFree) {
  return CheckNewFaxItem(JXFieldValue(FLD_FAX_NAME, pItem).GetText().c_str(),
                         JXFieldValue(FLD_FAX_ID, pItem).GetInt16(), nameFree, idFree);
}
