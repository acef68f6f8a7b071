/*
 * Loads a record type's definition once and shares it among the records of that type. GetDef takes
 * it from the cache, or loads and caches it, and adds a reference for the caller. The cache counts
 * no reference of its own: the last holder deletes the definition, whose destructor then takes out
 * the cache entry. Between BeginHold and EndHold newly loaded definitions get one more reference,
 * so that they outlast their records. The getters read the first section of a kind, filled in
 * during the base class's Load.
 */
#include "JXSoftRecDef.h"

#include "JXRecordStatements.h"
#include "JXRecordsNew.h"
#include "JXSections.h"
#include "JXStatementArray.h"

#include <JXAssert.h>
#include <JXMapWordToOb.h>
#include <definition_tokens.h>
#include <foundation_ids.h>

#include <memory>
#include <new>
#include <vector>

namespace {

// Made before the program's entry runs and never deleted: a definition is in
// it exactly while it is alive.
JXMapWordToOb* const s_pDefinitionCache = new JXMapWordToOb;

// Counts completed loads, not calls of GetDef: three records of one type alive together raise it
// by 1 at most.
long s_nLoads = 0;

// The definitions an open hold keeps, one reference each.
int s_nHolds = 0;
std::vector<JXSoftRecDef*>* const s_pHeld = new std::vector<JXSoftRecDef*>;

void Hold(JXSoftRecDef* pDef) {
  try {
    s_pHeld->push_back(pDef);
  } catch (const std::bad_alloc&) {
    // Unheld, it is only parsed again by the next record of its type.
    return;
  }
  // Taken only after the entry is in the list, so that each entry stands for exactly one
  // reference, which EndHold gives back.
  pDef->AddRef();
}

} // namespace

JXSoftRecDef::JXSoftRecDef(RecordTypeId recordTypeId) : JXSoftObjDef(recordTypeId) {}

JXSoftRecDef::~JXSoftRecDef() {
  DeleteSections(m_pReferencesSections);
  DeleteSections(m_pDataSections);
  DeleteSections(m_pVerificationSections);
  JXObject* pCached = nullptr;
  // The entry must be this very object before it is removed. A definition whose Load failed was
  // never cached, and must not take out another one under the same id.
  if (s_pDefinitionCache->Lookup(GetID(), pCached) && pCached == this)
    s_pDefinitionCache->RemoveKey(GetID());
}

JXSoftRecDef* JXSoftRecDef::GetDef(RecordTypeId recordTypeId) {
  JXObject* pCached = nullptr;
  JXSoftRecDef* pDef = nullptr;
  if (s_pDefinitionCache->Lookup(recordTypeId, pCached)) {
    pDef = static_cast<JXSoftRecDef*>(pCached);
  } else {
    std::unique_ptr<JXSoftRecDef> pNew(JX_NEW(IDS_XMEM_NEW_SOFTRECDEF, JXSoftRecDef, recordTypeId));
    // Caching waits until Load has succeeded. If it throws, the unique_ptr deletes the definition,
    // and the next call starts afresh instead of finding a half-read one.
    pNew->Load();
    ++s_nLoads;
    pDef = pNew.release();
    s_pDefinitionCache->SetAt(recordTypeId, pDef);
    // Only definitions loaded during a hold are kept by it; one already cached gets no extra
    // reference. After a first GetDef under a hold the count is 2, and when the record lets go it
    // is 1, so the definition stays cached.
    if (s_nHolds > 0)
      Hold(pDef);
  }
  pDef->AddRef();
  return pDef;
}

bool JXSoftRecDef::IsCached(RecordTypeId recordTypeId) {
  JXObject* pCached = nullptr;
  return s_pDefinitionCache->Lookup(recordTypeId, pCached);
}

long JXSoftRecDef::LoadsMade() { return s_nLoads; }

void JXSoftRecDef::BeginHold() { ++s_nHolds; }

// Holds nest: after two BeginHold calls the first EndHold only lowers the count, and the second
// releases what was held. A definition still used by a record survives this and goes with that
// record.
void JXSoftRecDef::EndHold() {
  JX_ASSERT(s_nHolds > 0);
  if (s_nHolds <= 0 || --s_nHolds > 0)
    return;
  std::vector<JXSoftRecDef*> held;
  // The shared list is emptied before any definition is deleted, so it does not hold pointers to
  // deleted ones while the loop runs.
  held.swap(*s_pHeld);
  for (JXSoftRecDef* pDef : held)
    if (pDef->Release() == 0)
      delete pDef;
}

// VERIFICATION is optional; a definition without it passes.
void JXSoftRecDef::Validate() {
  JX_ASSERT(m_bReferencesDone == 1);
  JX_ASSERT(m_bDataDone == 1);
}

JXSectionArray* JXSoftRecDef::GetSections(unsigned short token) const {
  switch (token) {
  case SD_REFERENCES:
    return m_pReferencesSections;
  case SD_DATA:
    return m_pDataSections;
  case SD_VERIFICATION:
    return m_pVerificationSections;
  }
  JX_ASSERT(0);
  return nullptr;
}

bool JXSoftRecDef::AddSection(JXSection* pSection, unsigned short token) {
  switch (token) {
  case SD_REFERENCES:
    AppendSection(m_pReferencesSections, pSection);
    return true;
  case SD_DATA:
    AppendSection(m_pDataSections, pSection);
    return true;
  case SD_VERIFICATION:
    AppendSection(m_pVerificationSections, pSection);
    return true;
  }
  JX_ASSERT(0);
  return false;
}

// REFERENCES may begin only once and comes first. DATA and VERIFICATION may repeat, but
// VERIFICATION needs a DATA section before it.
void JXSoftRecDef::BeginSection(unsigned short token) {
  switch (token) {
  case SD_REFERENCES:
    JX_ASSERT(m_bReferencesDone != 1);
    m_bReferencesDone = 1;
    return;
  case SD_DATA:
    JX_ASSERT(m_bReferencesDone == 1);
    m_bDataDone = 1;
    return;
  case SD_VERIFICATION:
    JX_ASSERT(m_bReferencesDone == 1 && m_bDataDone == 1);
    m_bVerificationDone = 1;
    return;
  }
  JX_ASSERT(0);
}

unsigned short JXSoftRecDef::GetSoftDlgId() const {
  JXSection* pRefs = GetReferencesSection();
  JXStatement* pS = pRefs ? pRefs->FindByToken(JXSLK_BODY, SD_SOFTDLG) : nullptr;
  return pS ? pS->GetWord(0) : 0;
}

// The help id is word 1 of the same SOFTDLG statement whose word 0 is the dialog id. Without that
// statement both answers are 0.
unsigned short JXSoftRecDef::GetSoftDlgHelpId() const {
  JXSection* pRefs = GetReferencesSection();
  JXStatement* pS = pRefs ? pRefs->FindByToken(JXSLK_BODY, SD_SOFTDLG) : nullptr;
  return pS ? pS->GetWord(1) : 0;
}

unsigned short JXSoftRecDef::GetPropSheetId() const {
  JXSection* pRefs = GetReferencesSection();
  JXStatement* pS = pRefs ? pRefs->FindByToken(JXSLK_BODY, SD_PROPSHEET) : nullptr;
  return pS ? pS->GetWord(0) : 0;
}

// A field statement has the field id in word 0 and the native type in word 1. Only the first DATA
// section is searched, and an unknown field gives null, which GetNativeType turns into SDT_NONE.
JXFieldStatement* JXSoftRecDef::GetFieldStatement(FieldId fieldId) const {
  JXSection* pData = GetDataSection();
  if (!pData)
    return nullptr;
  return static_cast<JXFieldStatement*>(pData->FindByWord(JXSLK_BODY, 0, fieldId, 1));
}

JXSOFTTYPE JXSoftRecDef::GetNativeType(FieldId fieldId) const {
  JXFieldStatement* pField = GetFieldStatement(fieldId);
  return pField ? pField->GetWord(1) : SDT_NONE;
}

JXSection* JXSoftRecDef::GetReferencesSection() const { return FirstSection(SD_REFERENCES); }

JXSection* JXSoftRecDef::GetDataSection() const { return FirstSection(SD_DATA); }

// Asserts when the record type has no rules, which is allowed; check GetVerificationCount first.
JXSection* JXSoftRecDef::GetVerificationSection() const { return FirstSection(SD_VERIFICATION); }

int JXSoftRecDef::GetReferencesCount() const { return CountSections(SD_REFERENCES); }

int JXSoftRecDef::GetDataCount() const { return CountSections(SD_DATA); }

int JXSoftRecDef::GetVerificationCount() const { return CountSections(SD_VERIFICATION); }
