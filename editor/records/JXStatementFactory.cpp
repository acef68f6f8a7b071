// The statement class that reads each token.
#include "JXCondStatement.h"
#include "JXDialogStatements.h"
#include "JXMultiLineStatement.h"
#include "JXRecordStatements.h"
#include "JXRecordsNew.h"

#include <JXAssert.h>
#include <definition_tokens.h>

namespace {
// Statements, positions and branches name no object in their allocation failures.
constexpr int kNoDescription = 0;
} // namespace

// Maps a token to a new statement of the class that can read it; the words come later, with Read.
// A token without a case asserts and gives null, so a new kind of statement needs a case here
// before it can be read.
JXStatement* JXMultiLineStatement::CreateStatement(unsigned short token) {
  switch (token) {
  case SD_SRVERSION:
    return JX_NEW(kNoDescription, JXSRVersionStatement);
  case SD_SRSTYLE:
    return JX_NEW(kNoDescription, JXStyleStatement);
  case SD_NOTIF:
    return JX_NEW(kNoDescription, JXNotifStatement);
  // The walk casts a statement of type SD_COND to JXCondStatement on its token alone, so this
  // pairing has to stay.
  case SD_COND:
    return JX_NEW(kNoDescription, JXCondStatement);
  case SD_EXTENSION:
    return JX_NEW(kNoDescription, JXExtensionStatement);
  case SD_REACTION:
    return JX_NEW(kNoDescription, JXReactionStatement);
  // Verify relies on the same kind of pairing when it hands a message box to ReportFailure.
  case SD_MSGBOX:
    return JX_NEW(kNoDescription, JXMsgBoxStatement);
  case SD_MSGBEEP:
    return JX_NEW(kNoDescription, JXMsgBeepStatement);
  case SD_SOFTDLG:
    return JX_NEW(kNoDescription, JXSoftDlgStatement);
  case SD_DLGRES:
    return JX_NEW(kNoDescription, JXDlgResStatement);
  case SD_FIELD:
    return JX_NEW(kNoDescription, JXFieldStatement);
  case SD_DATALINK:
    return JX_NEW(kNoDescription, JXDataLinkStatement);
  case SD_PLAINCTRL:
    return JX_NEW(kNoDescription, JXPlainCtrlStatement);
  case SD_GROUPCTRL:
    return JX_NEW(kNoDescription, JXGroupCtrlStatement);
  case SD_SUBCTRL:
    return JX_NEW(kNoDescription, JXSubCtrlStatement);
  case SD_PROPSHEET:
    return JX_NEW(kNoDescription, JXSoftPropSheetStatement);
  case SD_PARAM:
    return JX_NEW(kNoDescription, JXParamStatement);
  case SD_DLGHELP:
    return JX_NEW(kNoDescription, JXDlgHelpStatement);
  }
  JX_ASSERT(0);
  return nullptr;
}
