/*
 * Passes the requests of a PowerBlock's settings record on to the session or to its active
 * document. The constructor registers the object as the current services and keeps the ones it
 * replaced, which the destructor puts back. Requests meant for the document do nothing while none
 * is active. The two list lookups answer true while there is no server record, so that missing
 * data is not taken for a missing entry.
 */
#include "SessionItemReferences.h"

#include "JXServerRec.h"
#include "JXUserApp.h"
#include "JXWinApp.h"

namespace {

constexpr int32_t kEveryRow = 0;

} // namespace

SessionItemReferences::SessionItemReferences(JXWinApp& session)
    : m_session(session), m_pPrevious(SetPowerBlockItemServices(this)) {}

// Puts the previous services back only while this object is still the registered one; otherwise a
// registration made after it would be overwritten.
SessionItemReferences::~SessionItemReferences() {
  if (&GetPowerBlockItemServices() == this)
    SetPowerBlockItemServices(m_pPrevious);
}

void SessionItemReferences::CopyVoiceItemByID(int16_t id) { m_session.CopyVoiceItemByID(id, 0, 0); }
void SessionItemReferences::CopyFaxItemByID(int16_t id) { m_session.CopyFaxItemByID(id, 0, 0); }
void SessionItemReferences::CopyResPermListToClipboard(int32_t listId) {
  m_session.CopyResPermListToClipboard(listId, 0);
}

void SessionItemReferences::AddVoiceItemReference(int16_t id) {
  if (JXUserApp* active = m_session.GetActiveDocument())
    active->AddVoiceItemUse(id);
}

void SessionItemReferences::ReleaseVoiceItemReference(int16_t id) {
  if (JXUserApp* active = m_session.GetActiveDocument())
    active->ReleaseVoiceItemUse(id);
}

void SessionItemReferences::AddFaxItemReference(int16_t id) {
  if (JXUserApp* active = m_session.GetActiveDocument())
    active->AddFaxItemUse(id);
}

void SessionItemReferences::ReleaseFaxItemReference(int16_t id) {
  if (JXUserApp* active = m_session.GetActiveDocument())
    active->ReleaseFaxItemUse(id);
}

void SessionItemReferences::AddResPermReference(int32_t listId) {
  if (JXUserApp* active = m_session.GetActiveDocument())
    active->AddResPermReference(listId);
}

void SessionItemReferences::ReleaseResPermReference(int32_t listId) {
  if (JXUserApp* active = m_session.GetActiveDocument())
    active->ReleaseResPermReference(listId, 0);
}

void SessionItemReferences::ReportResPermUsage() {
  if (JXUserApp* active = m_session.GetActiveDocument())
    active->UpdateResPermData(JXUserApp::kChangeMode);
}

void SessionItemReferences::ReleaseServerRec() { m_session.ReleaseServerRec(); }

void SessionItemReferences::CheckLanguageBlocks() {
  if (JXUserApp* active = m_session.GetActiveDocument())
    active->CheckLanguages();
}

bool SessionItemReferences::IsPowerBlockTypeUnavailable(int32_t blockType) {
  return m_session.IsPowerBlockTypeUnavailable(blockType);
}

// False only when the server record has lists and none of them has this ID. The lookup answers
// with a position, so 0 is a hit and a negative number a miss.
bool SessionItemReferences::FindResPermList(int32_t listId) {
  JXServerRec* server = m_session.GetServerRec(kEveryRow);
  return !server || !server->HasResPermLists() || server->FindResPermList(listId) >= 0;
}

bool SessionItemReferences::FindLanguage(int16_t languageId) {
  JXServerRec* server = m_session.GetServerRec(kEveryRow);
  return !server || server->FindLanguage(languageId) >= 0;
}
