/*
 * Loads a property sheet's definition, which takes only REFERENCES sections, and lists the sheet's
 * pages from it. GetDef makes and loads a new definition on each call, with BeginSection and
 * AddSection called back during Load, and hands it over with one reference. GetPages then picks
 * the SOFTDLG statements out of the first section.
 */
#include "JXSoftPropSheetDef.h"

#include "JXRecordsNew.h"
#include "JXSections.h"
#include "JXStatementArray.h"

#include <JXAssert.h>
#include <JXWordArray.h>
#include <definition_tokens.h>
#include <foundation_ids.h>

#include <memory>

JXSoftPropSheetDef::JXSoftPropSheetDef(unsigned short sheetId) : JXSoftObjDef(sheetId) {}

JXSoftPropSheetDef::~JXSoftPropSheetDef() { DeleteSections(m_pReferencesSections); }

JXSoftPropSheetDef* JXSoftPropSheetDef::GetDef(unsigned short sheetId) {
  std::unique_ptr<JXSoftPropSheetDef> pDef(JX_NEW(IDS_XMEM_NEW_PROPSHEETDEF, JXSoftPropSheetDef, sheetId));
  pDef->Load();
  pDef->AddRef();
  return pDef.release();
}

void JXSoftPropSheetDef::Validate() { JX_ASSERT(m_bReferencesDone == 1); }

bool JXSoftPropSheetDef::AddSection(JXSection* pSection, unsigned short token) {
  JX_ASSERT(token == SD_REFERENCES);
  // Answering false leaves the section with CreateSection, which still reads it and then deletes
  // it.
  if (token != SD_REFERENCES)
    return false;
  AppendSection(m_pReferencesSections, pSection);
  return true;
}

void JXSoftPropSheetDef::BeginSection(unsigned short token) {
  JX_ASSERT(token == SD_REFERENCES);
  JX_ASSERT(m_bReferencesDone != 1);
  if (token == SD_REFERENCES)
    m_bReferencesDone = 1;
}

// The array is not emptied first: with two ids already in it and three SOFTDLG statements it ends
// with five, and the answer is 3.
int JXSoftPropSheetDef::GetPages(JXWordArray& pageIds) const {
  JXSection* pRefs = GetReferencesSection();
  if (!pRefs)
    return 0;
  int n = 0;
  for (int i = 0; i < pRefs->GetNbStatements(JXSLK_BODY); ++i) {
    JXStatement* pS = pRefs->GetStatement(JXSLK_BODY, i);
    if (pS->GetType() != SD_SOFTDLG)
      continue;
    pageIds.Add(pS->GetWord(0));
    ++n;
  }
  return n;
}

// Reads the member directly, because this class does not override GetSections and the base
// version, which FirstSection would call, gives null.
JXSection* JXSoftPropSheetDef::GetReferencesSection() const {
  JX_ASSERT(m_pReferencesSections != 0 && m_pReferencesSections->GetSize() > 0);
  if (!m_pReferencesSections || m_pReferencesSections->GetSize() == 0)
    return nullptr;
  return static_cast<JXSection*>(m_pReferencesSections->GetAt(0));
}

int JXSoftPropSheetDef::GetReferencesCount() const {
  return m_pReferencesSections ? m_pReferencesSections->GetSize() : 0;
}
