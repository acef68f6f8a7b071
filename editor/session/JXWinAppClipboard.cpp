// What the program clipboard asks of the session: the hook of a block copy
// and the item questions of a paste's conflict decisions.

#include "JXUserApp.h"
#include "JXWinApp.h"

#include <JXFieldValue.h>
#include <JXObArray.h>
#include <TConflictResolveObj.h>
#include <records_ids.h>

#include <cstring>

namespace {

constexpr int32_t kMediaAny = -1;

// Whether a list of voice or fax item records holds one with the ID (when
// not 0) or else the name (an empty name finds nothing).
bool ListHolds(JXObArray* items, FieldId idField, FieldId nameField, int32_t id, const char* name) {
  if (items == nullptr || (id == 0 && (name == nullptr || name[0] == '\0')))
    return false;
  for (int i = 0; i < items->GetSize(); ++i) {
    auto* item = dynamic_cast<JXSoftRec*>(items->GetAt(i));
    if (item == nullptr)
      continue;
    if (id != 0 ? JXFieldValue(idField, item).GetInt16() == id
                : std::strcmp(JXFieldValue(nameField, item).GetText().c_str(), name) == 0)
      return true;
  }
  return false;
}

class SessionItemQueries : public ConflictItemQueries {
public:
  bool IsClipboardFromActiveApp() override {
    JXWinApp* app = JXWinApp::Instance();
    return app && app->IsClipboardFromActiveApp();
  }
  bool IsItemIdInUse(int32_t media, int32_t id) override {
    JXWinApp* app = JXWinApp::Instance();
    if (!app)
      return false;
    return media == TConflictResolveObj::kMediaFax ? app->IsFaxItemIDInUse(id) : app->IsVoiceItemIDInUse(id);
  }
  bool ClipboardHasItemNamed(const char* name) override {
    JXWinApp* app = JXWinApp::Instance();
    return app && app->FindItem(kMediaAny, 0, name);
  }
  bool ClipboardHasItemId(int32_t media, int32_t id) override {
    JXWinApp* app = JXWinApp::Instance();
    return app && id != 0 && app->FindItem(media, id, nullptr);
  }
};

} // namespace

int JXWinApp::SetBlocksCopied() {
  delete m_pClipUserApp;
  m_pClipUserApp = nullptr;
  m_bVoiceItemsCopied = m_bFaxItemsCopied = m_bImportsCopied = m_bResPermCopied = false;
  m_bBlocksCopied = true;
  UpdateCommandUI();
  return 0;
}

bool JXWinApp::IsClipboardFromActiveApp() {
  JXUserApp* active = GetActiveDocument();
  if (m_pClipUserApp == nullptr || active == nullptr ||
      !(m_bBlocksCopied || m_bVoiceItemsCopied || m_bFaxItemsCopied || m_bImportsCopied))
    return false;
  if (m_bStandalone)
    return std::strcmp(m_pClipUserApp->GetName().c_str(), active->GetName().c_str()) == 0;
  return m_pClipUserApp->GetAppID() == active->GetAppID();
}

bool JXWinApp::FindItem(int32_t media, int32_t id, const char* name) {
  if (m_pClipUserApp == nullptr)
    return false;
  const bool voice = media == TConflictResolveObj::kMediaVoice || media == kMediaAny;
  const bool fax = media == TConflictResolveObj::kMediaFax || media == kMediaAny;
  const int32_t byId = media == kMediaAny ? 0 : id;
  return (voice && ListHolds(m_pClipUserApp->VoiceItems(), FLD_VOICE_ID, FLD_VOICE_NAME, byId, name)) ||
         (fax && ListHolds(m_pClipUserApp->FaxItems(), FLD_FAX_ID, FLD_FAX_NAME, byId, name));
}

bool JXWinApp::IsVoiceItemIDInUse(int32_t id) {
  JXUserApp* active = GetActiveDocument();
  return active != nullptr && ListHolds(active->VoiceItems(), FLD_VOICE_ID, FLD_VOICE_NAME, id, nullptr);
}

bool JXWinApp::IsFaxItemIDInUse(int32_t id) {
  JXUserApp* active = GetActiveDocument();
  return active != nullptr && ListHolds(active->FaxItems(), FLD_FAX_ID, FLD_FAX_NAME, id, nullptr);
}

ConflictItemQueries* JXWinApp::GetConflictItemQueries() {
  static SessionItemQueries queries;
  return &queries;
}
