#include "JXItemFamily.h"

#include <items_ids.h>
#include <records_ids.h>
#include <vok/VokSymbolData.h>

const JXItemFamily& VoiceItemFamily() {
  static const JXItemFamily family = {REC_VOICE_ITEM,
                                      FLD_APP_VOICE_ITEMS,
                                      FLD_VOICE_NAME,
                                      FLD_VOICE_ID,
                                      FLD_VOICE_DESCRIPTION,
                                      FLD_VOICE_IN_USE,
                                      FLD_VOICE_CONNECTED,
                                      FLD_VOICE_PASTE_MODE,
                                      14,
                                      vok::kItemKindVoice,
                                      0,
                                      IDS_SELECT_TO_ADD_VOICE_ITEMS,
                                      IDS_SELECT_TO_DELETE_VOICE_ITEMS,
                                      IDS_ITEM_ADD_VOICE_FAILED,
                                      IDS_ITEM_DELETE_VOICE_FAILED};
  return family;
}

const JXItemFamily& FaxItemFamily() {
  static const JXItemFamily family = {REC_FAX_ITEM,
                                      FLD_APP_FAX_ITEMS,
                                      FLD_FAX_NAME,
                                      FLD_FAX_ID,
                                      FLD_FAX_DESCRIPTION,
                                      FLD_FAX_IN_USE,
                                      FLD_FAX_CONNECTED,
                                      FLD_FAX_PASTE_MODE,
                                      15,
                                      vok::kItemKindFax,
                                      3,
                                      IDS_SELECT_TO_ADD_FAX_ITEMS,
                                      IDS_SELECT_TO_DELETE_FAX_ITEMS,
                                      IDS_ITEM_ADD_FAX_FAILED,
                                      IDS_ITEM_DELETE_FAX_FAILED};
  return family;
}
