/*
 * Builds a tabbed sheet from the SOFTDLG statements of a definition, runs it modally and turns OK
 * or Cancel into one commit or one discard on the shared record. The constructor takes hold of the
 * definition, Create makes a soft dialog and a page for each statement, and OnButton walks the
 * same dialog list. The record is borrowed: nothing here deletes it.
 */
#include "JXSoftPropSheet.h"

#include "JXPropSheet.h"
#include "JXSoftDlg.h"

#include <JXAssert.h>
#include <JXRecordsNew.h>
#include <JXSections.h>
#include <JXSoftPropSheetDef.h>
#include <JXSoftRec.h>
#include <definition_tokens.h>

#include <owl/applicat.h>
#include <owl/framewin.h>

JXSoftPropSheet::JXSoftPropSheet(unsigned short definitionId, JXSoftRec* pRecord)
    : m_pSoftDlgs(JX_NEW(0, JXObArray)), m_pRecord(pRecord), m_pSoftPropSheetDef(nullptr) {
  // The destructor does not run when a constructor throws, so the list made above is freed here
  // before the exception goes on.
  try {
    m_pSoftPropSheetDef = JXSoftPropSheetDef::GetDef(definitionId);
  } catch (...) {
    delete m_pSoftDlgs;
    throw;
  }
}

JXSoftPropSheet::~JXSoftPropSheet() {
  for (int i = m_pSoftDlgs->GetSize() - 1; i >= 0; --i)
    delete m_pSoftDlgs->GetAt(i);
  delete m_pSoftDlgs;
  m_pSoftDlgs = nullptr;
  delete m_pPropSheet;
  JX_ASSERT(m_pSoftPropSheetDef != 0);
  // The definition is counted and is deleted here only when Release answers 0.
  if (m_pSoftPropSheetDef && m_pSoftPropSheetDef->Release() == 0)
    delete m_pSoftPropSheetDef;
}

int JXSoftPropSheet::Create(int) {
  CString caption;
  caption.LoadString(GetInstance(), m_pRecord->GetID());
  m_pPropSheet = JX_NEW(0, JXPropSheet, nullptr, this, caption.c_str());
  JXSection* pRefs = m_pSoftPropSheetDef->GetReferencesSection();
  for (int i = 0; pRefs && i < pRefs->GetNbStatements(JXSLK_BODY); ++i) {
    JXStatement* pS = pRefs->GetStatement(JXSLK_BODY, i);
    if (pS->GetType() != SD_SOFTDLG)
      continue;
    JXSoftDlg* pSoftDlg = JX_NEW(0, JXSoftDlg, pS->GetWord(0), m_pRecord, pS->GetWord(1));
    m_pSoftDlgs->Add(pSoftDlg);
    JXPropPage* pPage = JX_NEW(0, JXPropPage, m_pPropSheet, pSoftDlg->GetDlgResID(), pSoftDlg);
    // The sheet has no window before it runs: only a missing parent is given.
    if (!m_pPropSheet->GetParent())
      if (owl::TApplication* pApp = owl::GetApplicationObject())
        if (pApp->GetMainWindow())
          m_pPropSheet->SetParent(pApp->GetMainWindow());
    pSoftDlg->AttachToPage(pPage);
  }
  const int result = m_pPropSheet->Execute();
  // The parent keeps no child that outlives the run.
  if (m_pPropSheet->GetParent())
    m_pPropSheet->SetParent(nullptr);
  return result;
}

int JXSoftPropSheet::OnButton(int button) {
  switch (button) {
  case IDOK: {
    JX_ASSERT(m_pSoftDlgs != 0);
    if (!m_pSoftDlgs)
      return 0;
    for (int i = m_pSoftDlgs->GetSize() - 1; i >= 0; --i) {
      JXSoftDlg* pSoftDlg = static_cast<JXSoftDlg*>(m_pSoftDlgs->GetAt(i));
      // A page without a window is passed over. The first page that does not validate keeps the
      // sheet open, before anything is committed.
      if (pSoftDlg->GetDialogHWND() && pSoftDlg->Validate(0) != 1)
        return 0;
    }
    return m_pRecord->Commit();
  }
  case IDCANCEL:
    m_pRecord->DiscardChanges();
    return 1;
  }
  JX_ASSERT(0);
  return 1;
}
