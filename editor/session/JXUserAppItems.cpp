// The voice and fax items of a document and its used restriction/permission
// lists, as the model's symbols hold them and the server keeps their media.

#include "JXItemFamily.h"
#include "JXMediaCalls.h"
#include "JXUserApp.h"

#include <JXItemOperations.h>
#include <JXMediaItem.h>
#include <JXResPermItem.h>
#include <Program.h>

#include <JXAssert.h>
#include <JXFaultHandler.h>
#include <JXFieldValue.h>
#include <JXObArray.h>
#include <JXRecArray.h>
#include <items_ids.h>
#include <records_ids.h>
#include <vok/VokApi.h>
#include <vok/VokSymbolData.h>

#include <cstdio>
#include <vector>

namespace {

// Fills a document's voice, fax and restriction/permission lists from the model's symbols, and
// changes the items' media on the server. An item family tells the shared code which list, ID
// field and media type to use, so the voice and fax methods are thin wrappers. Server changes go
// to the server first; only after success is the program saved locally and marked modified. None
// of these server calls adds or removes list rows, which is left to the caller.
constexpr int16_t kSpokenNameItem = 9999;
// Passed as the media type of the spoken name in place of a family's media type.
constexpr int16_t kSpokenNameMedia = 14;
constexpr const char* kNo = "No";
constexpr const char* kYes = "Yes";

// The symbols of a type, as the model lists them; empty when it cannot.
std::vector<Symbol*> SymbolsOfType(int16_t type) {
  const int32_t size = vokGetTreeSize(type);
  if (size <= 0)
    return {};
  std::vector<Symbol*> symbols(static_cast<size_t>(size), nullptr);
  // The buffer was sized by the call before. If the model now lists a different number, the result
  // is emptied, so callers never meet unfilled null entries.
  const int32_t listed = vokGetATypeOfSymbols(type, symbols.data());
  JX_ASSERT(listed == size);
  symbols.resize(listed == size ? static_cast<size_t>(size) : 0);
  return symbols;
}

// Symbols with either flag set are kept out of the document's lists.
bool ListedAsItem(const Symbol* symbol) { return symbol->ModelFlags == 0 && symbol->SystemFlag == 0; }

} // namespace

// Voice and fax items share one symbol type, so each load walks all of them and keeps its own
// kind.
void JXUserApp::LoadItems(int kind) {
  std::vector<Symbol*> symbols = SymbolsOfType(vok::kSymbolVoiceFaxItem);
  AddItemsFromSymbols(kind, symbols.data(), static_cast<int32_t>(symbols.size()));
}

// Appends to the list without clearing it, so loading the same kind twice doubles its rows.
void JXUserApp::AddItemsFromSymbols(int kind, Symbol** symbols, int32_t count) {
  JX_ASSERT(kind == vok::kItemKindVoice || kind == vok::kItemKindFax);
  if (kind != vok::kItemKindVoice && kind != vok::kItemKindFax)
    return;
  JXObArray* items = kind == vok::kItemKindVoice ? VoiceItems() : FaxItems();
  for (int32_t i = 0; i < count; ++i) {
    Symbol* symbol = symbols[i];
    const ItemRC* data = static_cast<const ItemRC*>(symbol->Variable);
    // This has to come before Kind is read. A symbol without data ends the walk, and those after
    // it are not looked at.
    if (!data)
      break;
    if (!ListedAsItem(symbol) || data->Kind != kind)
      continue;
    if (kind == vok::kItemKindVoice)
      items->Add(new JXVoiceItem(symbol));
    else
      items->Add(new JXFaxItem(symbol));
  }
}

void JXUserApp::LoadResPermLists() {
  JXObArray* rows = ResPermLists();
  for (Symbol* symbol : SymbolsOfType(vok::kSymbolResPermList)) {
    if (!symbol->Variable)
      break;
    if (!ListedAsItem(symbol))
      continue;
    auto* row = new JXResPermItem(symbol);
    // The values read from the symbol are committed before the row joins the list.
    row->Commit();
    rows->Add(row);
  }
}

JXObArray* JXUserApp::ItemList(const JXItemFamily& family) { return Array(family.listField); }

// Returns the first row with the ID, or null. The row still belongs to the list, so callers must
// not delete it.
JXSoftRec* JXUserApp::FindItem(const JXItemFamily& family, int16_t id) {
  JXObArray* items = ItemList(family);
  for (int i = 0; i < items->GetSize(); ++i) {
    auto* item = static_cast<JXSoftRec*>(items->GetAt(i));
    if (JXFieldValue(family.id, item).GetInt16() == id)
      return item;
  }
  return nullptr;
}

bool JXUserApp::HasVoiceItem(int16_t id) { return FindItem(VoiceItemFamily(), id) != nullptr; }
bool JXUserApp::HasFaxItem(int16_t id) { return FindItem(FaxItemFamily(), id) != nullptr; }

// The free ID is worked out from the rows now in the list; an ID handed out earlier counts as
// taken only once its row has been added.
int16_t JXUserApp::NextFreeItemID(const JXItemFamily& family) {
  JXRecArray items(*Array(family.listField));
  return JXNextFreeItemID(items, family.id);
}

int16_t JXUserApp::NextFreeVoiceItemID() { return NextFreeItemID(VoiceItemFamily()); }
int16_t JXUserApp::NextFreeFaxItemID() { return NextFreeItemID(FaxItemFamily()); }

// The record is neither committed nor added to the list; the caller owns it. Two calls without
// adding the first record would give both the same ID.
JXSoftRec* JXUserApp::NewVoiceItemRecord() {
  JXSoftRec* item = JXSoftRec::CreateRecord(REC_VOICE_ITEM, 1);
  JXFieldValue(FLD_VOICE_ID, item).SetInt16(NextFreeVoiceItemID());
  return item;
}

JXSoftRec* JXUserApp::NewFaxItemRecord() {
  JXSoftRec* item = JXSoftRec::CreateRecord(REC_FAX_ITEM, 1);
  JXFieldValue(FLD_FAX_ID, item).SetInt16(NextFreeFaxItemID());
  return item;
}

// On failure nothing local changes and the server's code is returned after the message. On success
// that code is returned too; the result of the local save is not looked at.
JXResultCode JXUserApp::ManipulateItemOnServer(const JXItemFamily& family, int32_t operation, const CString& name,
                                               int16_t id, const CString& description, int failedMsg) {
  const JXItemRecord record = JXMakeItemRecord(id, family.mediaType, name, description);
  const JXResultCode result = MediaCalls().manipulate(1, GetAppID(), operation, &record);
  if (result != JX_RC_OK) {
    ReportMessage(JXFAULT_SERVER, JXSEV_EXCLAMATION, JXBTN_OK, JXANS_OK, JXItemServerMessage(result, failedMsg));
    return result;
  }
  // The local file follows the server at once; the application itself still has to be saved there.
  Save(0);
  // Marked after the save, so that the document still counts as changed until it is saved on the
  // server.
  SetModified();
  return result;
}

JXResultCode JXUserApp::AddVoiceItemOnServer(const CString& name, int16_t id, const CString& description) {
  return ManipulateItemOnServer(VoiceItemFamily(), kItemAdd, name, id, description, IDS_ITEM_ADD_VOICE_FAILED);
}

JXResultCode JXUserApp::DeleteVoiceItemOnServer(const CString& name, int16_t id, const CString& description) {
  return ManipulateItemOnServer(VoiceItemFamily(), kItemDelete, name, id, description, IDS_ITEM_DELETE_VOICE_FAILED);
}

JXResultCode JXUserApp::AddFaxItemOnServer(const CString& name, int16_t id, const CString& description) {
  return ManipulateItemOnServer(FaxItemFamily(), kItemAdd, name, id, description, IDS_ITEM_ADD_FAX_FAILED);
}

JXResultCode JXUserApp::DeleteFaxItemOnServer(const CString& name, int16_t id, const CString& description) {
  return ManipulateItemOnServer(FaxItemFamily(), kItemDelete, name, id, description, IDS_ITEM_DELETE_FAX_FAILED);
}

// The server call takes a full item record even for a reset, so name, ID and description are read
// from the item.
JXResultCode JXUserApp::ResetFaxConfirmationOnServer(JXSoftRec* item) {
  return ManipulateItemOnServer(FaxItemFamily(), kItemResetConfirmation, JXFieldValue(FLD_FAX_NAME, item).GetText(),
                                JXFieldValue(FLD_FAX_ID, item).GetInt16(),
                                JXFieldValue(FLD_FAX_DESCRIPTION, item).GetText(), IDS_ITEM_DELETE_FAX_FAILED);
}

// An ID without a row, or a row without a model symbol, is passed over silently. The 0 given to
// ChangeUseCount means release, not an amount.
void JXUserApp::ChangeItemUse(const JXItemFamily& family, int16_t id, bool add) {
  auto* item = static_cast<JXMediaItem*>(FindItem(family, id));
  if (item && item->GetSymbol())
    item->ChangeUseCount(add ? 1 : 0);
}

void JXUserApp::AddVoiceItemUse(int16_t id) { ChangeItemUse(VoiceItemFamily(), id, true); }
void JXUserApp::ReleaseVoiceItemUse(int16_t id) { ChangeItemUse(VoiceItemFamily(), id, false); }
void JXUserApp::AddFaxItemUse(int16_t id) { ChangeItemUse(FaxItemFamily(), id, true); }
void JXUserApp::ReleaseFaxItemUse(int16_t id) { ChangeItemUse(FaxItemFamily(), id, false); }

// Everything except exactly "No" counts as recorded, an empty field included.
bool JXUserApp::IsSpokenNameRecorded() {
  return JXFieldValue(FLD_APP_SPOKEN_NAME_RECORDED, this).GetText() != CString(kNo);
}

// Makes its own server call because the spoken name has a fixed ID and media type instead of a
// family's. If the server refuses, the spoken name fields keep their values.
JXResultCode JXUserApp::AddSpokenNameItem() {
  const CString text = SessionString(IDS_SPOKEN_NAME_ITEM);
  const JXItemRecord record = JXMakeItemRecord(kSpokenNameItem, kSpokenNameMedia, text, text);
  const JXResultCode result = MediaCalls().manipulate(1, GetAppID(), kItemAdd, &record);
  if (result != JX_RC_OK) {
    ReportMessage(JXFAULT_SERVER, JXSEV_EXCLAMATION, JXBTN_OK, JXANS_OK,
                  JXItemServerMessage(result, IDS_ITEM_ADD_VOICE_FAILED));
    return result;
  }
  JXFieldValue(FLD_APP_SPOKEN_NAME_RECORDED, this).SetText(kYes);
  char spoken[MAX_PATH + 16] = "";
  // The format text must take a string and then an integer, in that order: the folder path and the
  // item ID 9999. snprintf cuts a longer result to the buffer.
  std::snprintf(spoken, sizeof spoken, SessionString(IDS_SPOKEN_NAME_FORMAT).c_str(),
                JXFieldValue(FLD_APP_MISA_PATH, this).GetText().c_str(), kSpokenNameItem);
  JXFieldValue(FLD_APP_SPOKEN_NAME, this).SetText(spoken);
  // The fields are committed before the save so that the local file gets the new flag and path.
  Commit();
  Save(0);
  SetModified();
  return result;
}
