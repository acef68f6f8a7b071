/*
 * Builds a definition's sections in memory from its resource stream. For each section token Load
 * calls BeginSection and then CreateSection, which makes the matching object, offers it to
 * AddSection and has it read itself; Validate ends the run. Derived classes supply the order
 * check, the arrays and the completeness check, since the versions here only assert. The lookup
 * helpers go through GetSections, so a class that relies on them must override it.
 */
#include "JXSoftObjDef.h"

#include "JXRecordStatements.h"
#include "JXRecordsNew.h"
#include "JXResNav.h"
#include "JXSections.h"
#include "JXSoftObj.h"
#include "JXStatementArray.h"

#include <JXAssert.h>
#include <definition_tokens.h>
#include <foundation_ids.h>

#include <memory>

JXSoftObjDef::JXSoftObjDef(unsigned short id) : m_wId(id) {}

JXSoftObjDef::~JXSoftObjDef() { JX_ASSERT(m_nRefCount == 0); }

int JXSoftObjDef::AddRef() { return ++m_nRefCount; }

int JXSoftObjDef::Release() { return --m_nRefCount; }

void JXSoftObjDef::Validate() { JX_ASSERT(0); }

JXSectionArray* JXSoftObjDef::GetSections(unsigned short token) const {
  JX_ASSERT(0);
  return nullptr;
}

bool JXSoftObjDef::AddSection(JXSection* pSection, unsigned short token) {
  JX_ASSERT(0);
  return false;
}

void JXSoftObjDef::BeginSection(unsigned short token) { JX_ASSERT(0); }

void JXSoftObjDef::Load() {
  JXResNav resNav(m_wId, JXSoftObj::GetInstance());
  unsigned short token = resNav.GetCurrentToken();
  while (token != 0) {
    BeginSection(token);
    CreateSection(token, resNav);
    // A section's Read has to stop on its own SD_END. Next then steps to the token of the
    // following section, or to 0 at the end of the stream, which ends the loop.
    JX_ASSERT(resNav.GetCurrentToken() == SD_END);
    token = resNav.Next();
  }
  Validate();
}

void JXSoftObjDef::CreateSection(unsigned short token, JXResNav& resNav) {
  std::unique_ptr<JXSection> pSection;
  switch (token) {
  case SD_REFERENCES:
    pSection.reset(JX_NEW(IDS_XMEM_NEW_REFERENCES_SECTION, JXReferencesSection));
    break;
  case SD_DATA:
    pSection.reset(JX_NEW(IDS_XMEM_NEW_DATA_SECTION, JXDataSection));
    break;
  case SD_VERIFICATION:
    pSection.reset(JX_NEW(IDS_XMEM_NEW_VERIFICATION_SECTION, JXVerificationSection));
    break;
  case SD_DLGDATALINK:
    pSection.reset(JX_NEW(IDS_XMEM_NEW_DLGDATALINK_SECTION, JXDlgDataLinkSection));
    break;
  case SD_SOFTCONTROL:
    pSection.reset(JX_NEW(IDS_XMEM_NEW_SOFTCONTROL_SECTION, JXSoftControlSection));
    break;
  case SD_NOTIFICATION:
    pSection.reset(JX_NEW(IDS_XMEM_NEW_NOTIFICATION_SECTION, JXNotificationSection));
    break;
  default:
    JX_ASSERT(0);
    return;
  }
  JXSection* pRead = pSection.get();
  // A section the definition refuses is still read, so that the stream stays in step.
  std::unique_ptr<JXSection> pRefused;
  // Ownership passes only once AddSection has answered true, so if appending throws, pSection
  // still deletes the section. Adding comes before reading: should Read throw, an accepted section
  // already belongs to the definition and goes with it.
  if (AddSection(pRead, token))
    pSection.release();
  else
    pRefused = std::move(pSection);
  pRead->Read(resNav);
  pRead->Validate();
}

// A section with several header statements is found by any one of them. A kind without sections
// gives null.
JXSection* JXSoftObjDef::FindSectionByHeader(unsigned short token, const JXStatement& probe) const {
  JXSectionArray* pSections = GetSections(token);
  if (!pSections)
    return nullptr;
  for (int i = 0; i < pSections->GetSize(); ++i) {
    JXSection* pSection = static_cast<JXSection*>(pSections->GetAt(i));
    for (int h = 0; h < pSection->GetNbStatements(JXSLK_HEADER); ++h)
      if (pSection->GetStatement(JXSLK_HEADER, h)->IsEqual(probe))
        return pSection;
  }
  return nullptr;
}

JXSection* JXSoftObjDef::FirstSection(unsigned short token) const {
  JXSectionArray* pSections = GetSections(token);
  JX_ASSERT(pSections != 0 && pSections->GetSize() > 0);
  if (!pSections || pSections->GetSize() == 0)
    return nullptr;
  return static_cast<JXSection*>(pSections->GetAt(0));
}

int JXSoftObjDef::CountSections(unsigned short token) const {
  JXSectionArray* pSections = GetSections(token);
  return pSections ? pSections->GetSize() : 0;
}

// The array pointer is passed by reference so that the caller's member receives the array made
// here. A failed Add becomes an exception, because a section left out unnoticed would have no
// owner.
void JXSoftObjDef::AppendSection(JXSectionArray*& pArray, JXSection* pSection) {
  if (!pArray)
    pArray = JX_NEW(IDS_XMEM_NEW_SECTIONARRAY, JXSectionArray);
  if (!pArray->Add(pSection))
    throw JXXMem(IDS_XMEM_NEW_SECTIONARRAY, __FILE__, __LINE__);
}

void JXSoftObjDef::DeleteSections(JXSectionArray*& pArray) {
  if (!pArray)
    return;
  // The array does not delete what it points to, so the sections go first. Setting the pointer to
  // null afterwards makes a second call harmless.
  for (int i = 0; i < pArray->GetSize(); ++i)
    delete static_cast<JXSection*>(pArray->GetAt(i));
  delete pArray;
  pArray = nullptr;
}
