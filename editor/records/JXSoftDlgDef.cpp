/*
 * Loads a soft dialog's definition from its resource and answers lookups in it. GetDef runs the
 * base class's Load, which calls BeginSection for the order check of each section and AddSection
 * to file it by token in one of four arrays; Validate follows at the end of the stream. The
 * lookups then scan the first REFERENCES or SOFTCONTROL section and answer 0 or null when nothing
 * matches. An array stays null until the first section of its kind arrives, and the destructor
 * deletes the arrays together with their sections.
 */
#include "JXSoftDlgDef.h"

#include "JXDialogStatements.h"
#include "JXRecordsNew.h"
#include "JXSections.h"
#include "JXStatementArray.h"

#include <JXAssert.h>
#include <definition_tokens.h>
#include <foundation_ids.h>

#include <memory>

JXSoftDlgDef::JXSoftDlgDef(unsigned short dlgId) : JXSoftObjDef(dlgId), m_wDlgId(dlgId) {}

JXSoftDlgDef::~JXSoftDlgDef() {
  DeleteSections(m_pReferencesSections);
  DeleteSections(m_pDDLSections);
  DeleteSections(m_pNotifSections);
  DeleteSections(m_pSoftControlSections);
}

// Nothing is cached here, so each call reads the resource anew. The reference is added only after
// Load: if Load throws, the unique_ptr deletes the definition while its count is still 0, as the
// base destructor asserts.
JXSoftDlgDef* JXSoftDlgDef::GetDef(unsigned short dlgId) {
  std::unique_ptr<JXSoftDlgDef> pDef(JX_NEW(IDS_XMEM_NEW_SOFTDLGDEF, JXSoftDlgDef, dlgId));
  pDef->Load();
  pDef->AddRef();
  return pDef.release();
}

// DLGDATALINK and NOTIFICATION are optional, so their flags are not asked for.
void JXSoftDlgDef::Validate() {
  JX_ASSERT(m_bReferencesDone == 1);
  JX_ASSERT(m_bSoftControlDone == 1);
}

JXSectionArray* JXSoftDlgDef::GetSections(unsigned short token) const {
  switch (token) {
  case SD_REFERENCES:
    return m_pReferencesSections;
  case SD_DLGDATALINK:
    return m_pDDLSections;
  case SD_SOFTCONTROL:
    return m_pSoftControlSections;
  case SD_NOTIFICATION:
    return m_pNotifSections;
  }
  JX_ASSERT(0);
  return nullptr;
}

bool JXSoftDlgDef::AddSection(JXSection* pSection, unsigned short token) {
  switch (token) {
  case SD_REFERENCES:
    AppendSection(m_pReferencesSections, pSection);
    return true;
  case SD_DLGDATALINK:
    AppendSection(m_pDDLSections, pSection);
    return true;
  case SD_SOFTCONTROL:
    AppendSection(m_pSoftControlSections, pSection);
    return true;
  case SD_NOTIFICATION:
    AppendSection(m_pNotifSections, pSection);
    return true;
  }
  JX_ASSERT(0);
  return false;
}

// REFERENCES may begin only once and must precede SOFTCONTROL; the other two kinds need both
// before them, in either order. SOFTCONTROL, DLGDATALINK and NOTIFICATION may repeat.
void JXSoftDlgDef::BeginSection(unsigned short token) {
  switch (token) {
  case SD_REFERENCES:
    JX_ASSERT(m_bReferencesDone != 1);
    m_bReferencesDone = 1;
    return;
  case SD_SOFTCONTROL:
    JX_ASSERT(m_bReferencesDone == 1);
    m_bSoftControlDone = 1;
    return;
  case SD_DLGDATALINK:
    JX_ASSERT(m_bReferencesDone == 1 && m_bSoftControlDone == 1);
    m_bDlgDataLinkDone = 1;
    return;
  case SD_NOTIFICATION:
    JX_ASSERT(m_bReferencesDone == 1 && m_bSoftControlDone == 1);
    m_bNotificationDone = 1;
    return;
  }
  JX_ASSERT(0);
}

// The answer 0 covers both a missing REFERENCES section and one without a DLGRES statement.
unsigned short JXSoftDlgDef::GetTemplateId() const {
  JXSection* pRefs = GetReferencesSection();
  JXStatement* pS = pRefs ? pRefs->FindByToken(JXSLK_BODY, SD_DLGRES) : nullptr;
  return pS ? pS->GetWord(0) : 0;
}

unsigned short JXSoftDlgDef::GetHelpId() const {
  JXSection* pRefs = GetReferencesSection();
  JXStatement* pS = pRefs ? pRefs->FindByToken(JXSLK_BODY, SD_DLGHELP) : nullptr;
  return pS ? pS->GetWord(0) : 0;
}

// Only the top level of the section is compared. An item listed just as a SUBCTRL inside a group
// is not found here; FindGroupOfControl looks there.
JXStatement* JXSoftDlgDef::FindControlStatement(unsigned short itemId) const {
  JXSection* pControls = GetSoftControlSection();
  if (!pControls)
    return nullptr;
  for (int i = 0; i < pControls->GetNbStatements(JXSLK_BODY); ++i) {
    JXStatement* pS = pControls->GetStatement(JXSLK_BODY, i);
    JX_ASSERT(pS->GetType() == SD_GROUPCTRL || pS->GetType() == SD_PLAINCTRL);
    if (pS->GetWord(0) == itemId)
      return pS;
  }
  return nullptr;
}

unsigned short JXSoftDlgDef::FindGroupOfControl(unsigned short itemId) const {
  JXSection* pControls = GetSoftControlSection();
  if (!pControls)
    return 0;
  for (int i = 0; i < pControls->GetNbStatements(JXSLK_BODY); ++i) {
    JXStatement* pS = pControls->GetStatement(JXSLK_BODY, i);
    if (pS->GetType() != SD_GROUPCTRL)
      continue;
    JXGroupCtrlStatement* pGroup = static_cast<JXGroupCtrlStatement*>(pS);
    for (int j = 0; j < pGroup->GetNbStatements(JXSLK_BODY); ++j) {
      JXStatement* pSubS = pGroup->GetStatement(JXSLK_BODY, j);
      JX_ASSERT(pSubS->GetType() == SD_SUBCTRL);
      // The answer is the group's word 0, not the item's: with item 12 as a SUBCTRL of group 40
      // the result is 40, while a PLAINCTRL 12 outside the groups gives 0.
      if (pSubS->GetType() == SD_SUBCTRL && pSubS->GetWord(0) == itemId)
        return pGroup->GetWord(0);
    }
  }
  return 0;
}

JXSection* JXSoftDlgDef::GetReferencesSection() const { return FirstSection(SD_REFERENCES); }

JXSection* JXSoftDlgDef::GetSoftControlSection() const { return FirstSection(SD_SOFTCONTROL); }

// A valid dialog may have no such section, and FirstSection asserts then. Ask GetDlgDataLinkCount
// first, which answers 0 for a missing kind.
JXSection* JXSoftDlgDef::GetDlgDataLinkSection() const { return FirstSection(SD_DLGDATALINK); }

int JXSoftDlgDef::GetReferencesCount() const { return CountSections(SD_REFERENCES); }

int JXSoftDlgDef::GetSoftControlCount() const { return CountSections(SD_SOFTCONTROL); }

int JXSoftDlgDef::GetDlgDataLinkCount() const { return CountSections(SD_DLGDATALINK); }

int JXSoftDlgDef::GetNotificationCount() const { return CountSections(SD_NOTIFICATION); }
