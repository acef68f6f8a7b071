// The item clipboard: the voice items, fax items, imported applications and
// restriction/permission lists that travel with copied PowerBlocks, and their
// paste into another application.

#include "JXItemFamily.h"
#include "JXMediaCalls.h"
#include "JXUserApp.h"
#include "JXWinApp.h"

#include <ClipboardProgram.h>
#include <JXItemOperations.h>
#include <JXMediaItem.h>
#include <JXResPermItem.h>
#include <Program.h>
#include <TConflictResolveObj.h>
#include <TResolveConflictDlg.h>
#include <UIMDIFrame.h>

#include <JXAssert.h>
#include <JXFaultHandler.h>
#include <JXFieldValue.h>
#include <JXObArray.h>
#include <records_ids.h>
#include <vok/VokApi.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr const char* kYes = "Yes";
constexpr const char* kNo = "No";
constexpr int32_t kMediaAnyItem = -1;
constexpr int32_t kCopyItem = 0;

// Returns a reference to the pointer, so SetPasteConflictQuestions can assign through it. While it
// is null, its starting value, SessionPasteResolution::Resolve asks in the conflict dialog
// instead.
ConflictQuestions*& QuestionsHook() {
  static ConflictQuestions* questions = nullptr;
  return questions;
}

// The resolver's questions about the item clipboard, answered by the session.
class SessionConflictQueries : public ConflictItemQueries {
public:
  // The session may be null, as in the static object of GetConflictItemQueries before SetSession
  // runs. The queries then answer false rather than fail.
  explicit SessionConflictQueries(JXWinApp* session = nullptr) : m_session(session) {}
  void SetSession(JXWinApp* session) { m_session = session; }
  bool IsClipboardFromActiveApp() override { return m_session && m_session->IsClipboardFromActiveApp(); }
  bool IsItemIdInUse(int32_t media, int32_t id) override {
    if (!m_session)
      return false;
    // Any media kind other than fax is looked up among the voice items.
    return media == TConflictResolveObj::kMediaFax ? m_session->IsFaxItemIDInUse(id)
                                                   : m_session->IsVoiceItemIDInUse(id);
  }
  bool ClipboardHasItemNamed(const char* name) override {
    return m_session && m_session->FindItem(kMediaAnyItem, 0, name);
  }
  bool ClipboardHasItemId(int32_t media, int32_t id) override {
    // FindItem turns an ID of 0 into a search by name, so an item is found here by a nonzero ID.
    return m_session && m_session->FindItem(media, id, "");
  }

private:
  JXWinApp* m_session;
};

// A paste's name conflicts with the user's answers, kept for the item pastes that follow.
class SessionPasteResolution : public JXItemPasteResolution {
public:
  // m_resolver is constructed from m_queries, so m_queries must stay declared first: members are
  // built in declaration order, whatever order this list has.
  SessionPasteResolution(JXWinApp& session, TClipInfo** list, int32_t count)
      : m_queries(&session), m_resolver(list, count, m_queries) {}
  int Resolve() override {
    // Questions set through SetPasteConflictQuestions take precedence, and no dialog opens.
    if (ConflictQuestions* questions = QuestionsHook())
      return m_resolver.Resolve(questions);
    // The user decides in the conflict dialog, in front of the window that pastes (the item editor).
    HWND front = ::GetActiveWindow();
    UIMDIFrame* frame = JXWinApp::Frame();
    // GetActiveWindow returns null when no window of the calling thread is active; the frame's
    // window then becomes the owner.
    if (front == nullptr && frame != nullptr)
      front = frame->HWindow;
    owl::TWindow owner(front);
    DialogConflictQuestions questions(&owner, m_resolver);
    return m_resolver.Resolve(&questions);
  }
  TConflictResolveObj& Resolver() { return m_resolver; }

private:
  SessionConflictQueries m_queries;
  TConflictResolveObj m_resolver;
};

// The cast is unchecked, so the list passed in must hold JXSoftRec rows.
JXSoftRec* Row(JXObArray* rows, int i) { return static_cast<JXSoftRec*>(rows->GetAt(i)); }

ClipboardProgram* ProgramClipboard() {
  UIMDIFrame* frame = JXWinApp::Frame();
  return frame ? frame->GetClipboard() : nullptr;
}

} // namespace

// Returns the questions set before, so a caller can put them back afterwards. Nothing is deleted
// here: the object has to outlive the pastes that use it, and null brings the dialog back.
ConflictQuestions* SetPasteConflictQuestions(ConflictQuestions* questions) {
  ConflictQuestions* previous = QuestionsHook();
  QuestionsHook() = questions;
  return previous;
}

// One static object serves all calls, so a later call also rebinds the pointers handed out
// earlier. Callers must not delete it.
ConflictItemQueries* JXWinApp::GetConflictItemQueries() {
  static SessionConflictQueries queries;
  queries.SetSession(this);
  return &queries;
}

// Drops the copied application and the flags together, because the paste methods test both before
// they read its lists.
void JXWinApp::ForgetCopiedItems() {
  delete m_pClipUserApp;
  m_pClipUserApp = nullptr;
  m_bBlocksCopied = m_bVoiceItemsCopied = m_bFaxItemsCopied = m_bImportsCopied = m_bResPermCopied = false;
}

void JXWinApp::ClearItemClipboard() {
  ForgetCopiedItems();
  // Without a frame there is no program clipboard to empty, but the copied items are forgotten all
  // the same.
  if (ClipboardProgram* clipboard = ProgramClipboard())
    clipboard->Empty();
}

// Returns the application record that collects the copies, creating it on the first copy and
// reusing it until ForgetCopiedItems deletes it. Several copies in a row therefore add up unless
// the caller clears first. Null means that no application is active.
JXUserApp* JXWinApp::PrepareClipUserApp() {
  JXUserApp* active = GetActiveDocument();
  JX_ASSERT(active != 0);
  if (!active)
    return nullptr;
  if (!m_pClipUserApp)
    m_pClipUserApp = new JXUserApp(active->GetName().c_str());
  // The ID is written on each copy because IsClipboardSourceActive and the server call in
  // PasteItems identify the source by it.
  JXFieldValue(FLD_APP_ID, m_pClipUserApp).SetInt32(active->GetAppID());
  m_pClipUserApp->Commit();
  return m_pClipUserApp;
}

// Tells whether a paste would go back into the application the items came from. A standalone
// session compares the names, with case, and any other session compares the application IDs.
bool JXWinApp::IsClipboardSourceActive() {
  JXUserApp* active = GetActiveDocument();
  if (!m_pClipUserApp || !active)
    return false;
  if (m_bStandalone)
    return std::strcmp(m_pClipUserApp->GetName().c_str(), active->GetName().c_str()) == 0;
  return m_pClipUserApp->GetAppID() == active->GetAppID();
}

// Copied restriction/permission lists alone do not count here; at least one of the four other
// kinds must have been copied.
bool JXWinApp::IsClipboardFromActiveApp() {
  if (!m_bBlocksCopied && !m_bVoiceItemsCopied && !m_bFaxItemsCopied && !m_bImportsCopied)
    return false;
  return IsClipboardSourceActive();
}

// Searches the copied items by ID within one media kind, or by name. The name is used when the
// media is kMediaAnyItem or the ID is 0, so (fax, 12, "") looks for fax item 12, while (any, 0,
// "Greeting") looks for that name among voice and fax items alike.
bool JXWinApp::FindItem(int32_t media, int32_t id, const char* name) {
  if (!m_pClipUserApp)
    return false;
  const bool byName = media == kMediaAnyItem || id == 0;
  // A search by name without a name finds nothing, rather than matching items whose name is empty.
  if (byName && (!name || !*name))
    return false;
  for (const JXItemFamily* family : {&VoiceItemFamily(), &FaxItemFamily()}) {
    if (media != kMediaAnyItem && media != family->conflictKind)
      continue;
    JXObArray* items = m_pClipUserApp->ItemList(*family);
    for (int i = 0; i < items->GetSize(); ++i) {
      JXSoftRec* item = Row(items, i);
      if (byName ? JXFieldValue(family->name, item).GetText() == CString(name)
                 : JXFieldValue(family->id, item).GetInt16() == id)
        return true;
    }
  }
  return false;
}

// Items. ---------------------------------------------------------------------

int JXWinApp::CopyItemToClipboard(const JXItemFamily& family, JXSoftRec* item, int clearFirst, int markNotInUse) {
  // Clearing has to come first: it resets the copied flags and deletes the application that the
  // next lines set and fill.
  if (clearFirst)
    ClearItemClipboard();
  (&family == &VoiceItemFamily() ? m_bVoiceItemsCopied : m_bFaxItemsCopied) = true;
  JXUserApp* clip = PrepareClipUserApp();
  // The result is 0 here as well, so a caller can't tell from it whether an item was copied.
  if (!clip || !item)
    return 0;
  // The clipboard gets its own record, so later edits to the item leave the copy as it was.
  JXSoftRec* copy = JXSoftRec::CreateRecord(family.recordType, 1);
  copy->CopyFrom(*item);
  // Connected is Yes on the clipboard's copy; PasteItems sets it to No on the record it makes from
  // this one.
  JXFieldValue(family.connected, copy).SetText(kYes);
  JXFieldValue inUse(family.inUse, copy);
  // Just an exact Yes is turned into No; any other text in the field stays.
  if (markNotInUse && inUse.GetText() == CString(kYes))
    inUse.SetText(kNo);
  copy->Commit();
  // The list gets the copy after its commit, and the application is committed once the list holds
  // it.
  clip->ItemList(family)->Add(copy);
  clip->Commit();
  vokAddSymToClipboard(JXFieldValue(family.name, item).GetText().c_str());
  return 0;
}

int JXWinApp::CopyVoiceItemToClipboard(JXSoftRec* item, int clearFirst, int markNotInUse) {
  return CopyItemToClipboard(VoiceItemFamily(), item, clearFirst, markNotInUse);
}

int JXWinApp::CopyFaxItemToClipboard(JXSoftRec* item, int clearFirst, int markNotInUse) {
  return CopyItemToClipboard(FaxItemFamily(), item, clearFirst, markNotInUse);
}

// Looks the item up in the active application and passes it on. An unknown ID trips the assertion
// and, where assertions are off, copies nothing and returns 0.
int JXWinApp::CopyItemByID(const JXItemFamily& family, int16_t id, int clearFirst, int markNotInUse) {
  JXUserApp* active = GetActiveDocument();
  JXSoftRec* item = active ? active->FindItem(family, id) : nullptr;
  // The blocks copied refer only to their application's own items.
  JX_ASSERT(item != 0);
  return item ? CopyItemToClipboard(family, item, clearFirst, markNotInUse) : 0;
}

int JXWinApp::CopyVoiceItemByID(int16_t id, int clearFirst, int markNotInUse) {
  return CopyItemByID(VoiceItemFamily(), id, clearFirst, markNotInUse);
}

int JXWinApp::CopyFaxItemByID(int16_t id, int clearFirst, int markNotInUse) {
  return CopyItemByID(FaxItemFamily(), id, clearFirst, markNotInUse);
}

// The new object is not kept by the session, so the caller owns it. It can serve PasteVoiceItems
// and PasteFaxItems in turn, which gives both the same answers.
JXItemPasteResolution* JXWinApp::CreatePasteResolution(TClipInfo** list, int32_t count) {
  return new SessionPasteResolution(*this, list, count);
}

// The cast gives null for a null resolution or one of another class. The items are then pasted
// without conflict handling, under their own names and IDs.
int JXWinApp::PasteVoiceItems(JXItemPasteResolution* resolution) {
  auto* kept = dynamic_cast<SessionPasteResolution*>(resolution);
  return PasteItems(VoiceItemFamily(), kept ? &kept->Resolver() : nullptr);
}

int JXWinApp::PasteFaxItems(JXItemPasteResolution* resolution) {
  auto* kept = dynamic_cast<SessionPasteResolution*>(resolution);
  return PasteItems(FaxItemFamily(), kept ? &kept->Resolver() : nullptr);
}

// Applies the user's answer to the record about to be pasted and tells PasteItems how to go on.
// Item is the new record, not the clipboard's, so a new name or ID reaches the target application
// alone. For example, an entry for "Greeting" with source ID 5 and new ID 12 leaves the record as
// "Greeting" with ID 12.
int JXWinApp::ResolveItemConflict(const JXItemFamily& family, TConflictResolveObj* resolver, JXSoftRec* item) {
  if (!resolver || resolver->GetCount() == 0)
    return kItemGoOn;
  const CString name = JXFieldValue(family.name, item).GetText();
  const int16_t id = JXFieldValue(family.id, item).GetInt16();
  TClipInfo* entry = nullptr;
  // Kind, name and source ID must all agree, since a voice item and a fax item may share a name or
  // an ID. The first match ends the loop.
  for (int i = 0; i < resolver->GetCount() && !entry; ++i) {
    TClipInfo* clip = resolver->GetAt(i);
    if (clip && clip->Media == family.conflictKind && std::strcmp(clip->Name, name.c_str()) == 0 &&
        clip->SourceId == id)
      entry = clip;
  }
  if (!entry)
    return kItemGoOn;
  // Skip wins over Replace, and both win over a new name or ID, which then stay unused.
  if (entry->Skip)
    return kItemSkip;
  if (entry->Replace)
    return kItemReplace;
  // An empty new name keeps the old one. Likewise, a new ID of 0 or less keeps the old ID.
  if (entry->NewName[0] != '\0')
    JXFieldValue(family.name, item).SetText(entry->NewName);
  // The pasted blocks take the new ID as they are pasted; the clipboard's
  // keep the old one for a paste elsewhere.
  if (entry->NewId > 0)
    JXFieldValue(family.id, item).SetInt16(static_cast<int16_t>(entry->NewId));
  item->Commit();
  return kItemGoOn;
}

// Copies the clipboard's items of one family into the active application, on the server first and
// then in the model. Returns -1 when there is nothing to paste or nowhere to paste it, 1 when the
// server refuses an item, and otherwise 0.
int JXWinApp::PasteItems(const JXItemFamily& family, TConflictResolveObj* resolver) {
  JXUserApp* active = GetActiveDocument();
  JX_ASSERT(active != 0);
  if (!active)
    return -1;
  if (!(&family == &VoiceItemFamily() ? m_bVoiceItemsCopied : m_bFaxItemsCopied) || !m_pClipUserApp)
    return -1;
  // The source application already has these items, so there is nothing to add and the paste
  // counts as done.
  if (IsClipboardSourceActive())
    return 0;
  if (Program* program = active->GetProgram())
    program->Activate();
  JXObArray* clipItems = m_pClipUserApp->ItemList(family);
  for (int i = 0; i < clipItems->GetSize(); ++i) {
    JXSoftRec* source = Row(clipItems, i);
    JXSoftRec* item = JXSoftRec::CreateRecord(family.recordType, 1);
    // The clipboard's record is left unchanged, so the same items can be pasted again into another
    // application.
    item->CopyFrom(*source);
    JXFieldValue(family.pasteMode, item).SetText(kYes);
    JXFieldValue(family.connected, item).SetText(kNo);
    const int decision = ResolveItemConflict(family, resolver, item);
    if (decision == kItemSkip) {
      delete item;
      continue;
    }
    // From describes the item as the source application has it, and to as it will be after the
    // conflict was resolved. With a new ID of 12 for item 5, the server copies 5 to 12.
    const JXItemRecord from = JXMakeItemRecord(JXFieldValue(family.id, source).GetInt16(), family.mediaType,
                                               JXFieldValue(family.name, source).GetText(),
                                               JXFieldValue(family.description, source).GetText());
    const JXItemRecord to =
        JXMakeItemRecord(JXFieldValue(family.id, item).GetInt16(), family.mediaType,
                         JXFieldValue(family.name, item).GetText(), JXFieldValue(family.description, item).GetText());
    const JXResultCode result =
        MediaCalls().cutCopyPaste(kCopyItem, 1, m_pClipUserApp->GetAppID(), &from, 1, active->GetAppID(), &to);
    // A refusal ends the whole paste. The items before this one stay pasted, since they were
    // committed in their own rounds.
    if (result != JX_RC_OK) {
      const int full = ServerFullMessage(result);
      ReportMessage(JXFAULT_SERVER, JXSEV_EXCLAMATION, JXBTN_OK, JXANS_OK, full ? full : family.addFailedMsg);
      delete item;
      return 1;
    }
    // A replacement keeps its ID, because ResolveItemConflict returns before it assigns a new one.
    // If the active application has no item with that ID, the record is added like any other.
    JXSoftRec* replaced = decision == kItemReplace ? active->FindItem(family, to.ItemID) : nullptr;
    if (replaced) {
      replaced->CopyFrom(*item);
      // The replaced item stays the model's and the server's as it was.
      JXFieldValue(family.pasteMode, replaced).SetText(kNo);
      replaced->Commit();
      delete item;
    } else if (item->Commit() && static_cast<JXMediaItem*>(item)->AddSymbol() == 1) {
      active->ItemList(family)->Add(item);
    } else {
      delete item;
    }
    // Committing in each round keeps the model in step with the server when a later item fails.
    active->Commit();
  }
  return 0;
}

// Testing for an active application here returns -1 quietly, before the assertion in PasteItems
// can be reached.
int JXWinApp::PasteCopiedVoiceItems(TConflictResolveObj* resolver) {
  return GetActiveDocument() ? PasteItems(VoiceItemFamily(), resolver) : -1;
}

int JXWinApp::PasteCopiedFaxItems(TConflictResolveObj* resolver) {
  return GetActiveDocument() ? PasteItems(FaxItemFamily(), resolver) : -1;
}

int JXWinApp::PasteCopiedImports() { return GetActiveDocument() ? PasteImports() : -1; }

int JXWinApp::PasteCopiedResPermLists() { return GetActiveDocument() ? PasteResPermLists() : -1; }

// Imported applications. ----------------------------------------------------------

int JXWinApp::CopyImportToClipboard(const char* library) {
  // Takes a library name that ends in a point and the application ID. The last point divides them,
  // so "Sales.East.42" gives the name "Sales.East" and the ID 42. Null, or a text without a point,
  // returns -1.
  m_bImportsCopied = true;
  JXUserApp* clip = PrepareClipUserApp();
  const std::string text = library ? library : "";
  const size_t point = text.rfind('.');
  if (!clip || point == std::string::npos)
    return -1;
  const int32_t id = std::atoi(text.c_str() + point + 1);
  // An application already among the copied imports is not added twice; this also returns -1.
  if (clip->FindImport(id) >= 0)
    return -1;
  auto* row = new JXUserApp("");
  row->SetIdentity(text.substr(0, point).c_str(), id, 0);
  row->Commit();
  clip->Imports()->Add(row);
  clip->Commit();
  return 0;
}

int JXWinApp::PasteImports() {
  JXUserApp* active = GetActiveDocument();
  JX_ASSERT(active != 0);
  if (!active || !m_bImportsCopied || !m_pClipUserApp)
    return -1;
  JXObArray* rows = m_pClipUserApp->Imports();
  for (int i = 0; i < rows->GetSize(); ++i) {
    auto* row = static_cast<JXUserApp*>(rows->GetAt(i));
    // An application must not import itself, and one it imports already is passed over, so a
    // repeated paste adds no duplicates.
    if (row->GetAppID() == active->GetAppID() || active->FindImport(row->GetAppID()) >= 0)
      continue;
    // The active application gets a row of its own; the clipboard keeps its row for further
    // pastes.
    auto* copy = new JXUserApp("");
    copy->SetIdentity(row->GetName().c_str(), row->GetAppID(), row->GetVolumeID());
    copy->Commit();
    active->AddImport(copy);
  }
  UpdateCommandUI();
  return 0;
}

// Restriction/permission lists. ------------------------------------------------------

int JXWinApp::CopyResPermToClipboard(JXSoftRec* list, int clearFirst) {
  // Clearing resets the flag set next, so the two can't change places.
  if (clearFirst)
    ClearItemClipboard();
  m_bResPermCopied = true;
  JXUserApp* clip = PrepareClipUserApp();
  if (!clip || !list)
    return 0;
  // Only the copy stands for a list the model and the server already know.
  JXSoftRec* copy = JXSoftRec::CreateRecord(REC_RESPERM_ITEM, 1);
  copy->CopyFrom(*list);
  JXFieldValue(FLD_USED_RESPERM_CONNECTED, copy).SetInt32(1);
  copy->Commit();
  clip->ResPermLists()->Add(copy);
  clip->Commit();
  return 0;
}

int JXWinApp::CopyResPermListToClipboard(int32_t listId, int clearFirst) {
  JXUserApp* active = GetActiveDocument();
  if (!active)
    return 0;
  JXObArray* rows = active->ResPermLists();
  // The first row with this ID is copied. The result is 0 whether or not one was found.
  for (int i = 0; i < rows->GetSize(); ++i)
    if (JXFieldValue(FLD_USED_RESPERM_LIST_ID, Row(rows, i)).GetInt32() == listId)
      return CopyResPermToClipboard(Row(rows, i), clearFirst);
  return 0;
}

int JXWinApp::PasteResPermLists() {
  JXUserApp* active = GetActiveDocument();
  JX_ASSERT(active != 0);
  if (!active || !m_bResPermCopied || !m_pClipUserApp)
    return -1;
  JXObArray* rows = m_pClipUserApp->ResPermLists();
  // Just the list IDs are carried over, as references; the clipboard's records themselves are not
  // copied into the application.
  for (int i = 0; i < rows->GetSize(); ++i)
    active->AddResPermReference(JXFieldValue(FLD_USED_RESPERM_LIST_ID, Row(rows, i)).GetInt32());
  active->Commit();
  // The data is updated once, after all references have been added and committed.
  active->UpdateResPermData(JXUserApp::kChangeMode);
  return 0;
}
