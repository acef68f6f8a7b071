// How records and record definitions open the dialogs and sheets that edit them.
#include "JXSoftDlg.h"
#include "JXSoftPropSheet.h"

#include <JXAssert.h>
#include <JXRecordsNew.h>
#include <JXSections.h>
#include <JXSoftRec.h>
#include <JXSoftRecDef.h>
#include <definition_tokens.h>

#include <memory>

namespace {

constexpr int kNewSoftDlg = 1508;
constexpr int kNewPropSheet = 1537;

} // namespace

// A dlgId of 0 asks for the definition's own dialog: both ids then come from its SOFTDLG statement
// and the helpId passed in is ignored. The caller owns the result, which is null when there is no
// such statement.
JXSoftDlg* JXSoftRecDef::CreateDialog(JXSoftRec* pRecord, unsigned short dlgId, int helpId) {
  int nHelpID = helpId;
  if (dlgId != 0) {
    JX_ASSERT(nHelpID != 0);
  } else {
    JXStatement* pS = GetReferencesSection()->FindByToken(JXSLK_BODY, SD_SOFTDLG);
    JX_ASSERT(pS != 0);
    if (!pS)
      return nullptr;
    dlgId = pS->GetWord(0);
    nHelpID = pS->GetWord(1);
  }
  return JX_NEW(kNewSoftDlg, JXSoftDlg, dlgId, pRecord, nHelpID);
}

JXSoftPropSheet* JXSoftRecDef::CreatePropSheet(JXSoftRec* pRecord) {
  JXStatement* pS = GetReferencesSection()->FindByToken(JXSLK_BODY, SD_PROPSHEET);
  JX_ASSERT(pS != 0);
  if (!pS)
    return nullptr;
  return JX_NEW(kNewPropSheet, JXSoftPropSheet, pS->GetWord(0), pRecord);
}

int JXSoftRec::EditWithDialog(unsigned short dialogId, int helpId) {
  std::unique_ptr<JXSoftDlg> pDlg(GetDefinition()->CreateDialog(this, dialogId, helpId));
  if (!pDlg)
    return IDCANCEL;
  MarkTouched();
  return pDlg->DoModal(1);
}

// Without a PROPSHEET statement the answer is 0, whereas EditWithDialog answers IDCANCEL when it
// has no dialog. The sheet lives only for this call.
int JXSoftRec::EditProperties() {
  std::unique_ptr<JXSoftPropSheet> pSheet(GetDefinition()->CreatePropSheet(this));
  if (!pSheet)
    return 0;
  MarkTouched();
  return pSheet->Create(1);
}
