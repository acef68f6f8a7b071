/*
 * Keeps a voice or fax item in step in three places: the record's fields, the model's symbol with
 * its data record, and the server. A table of field and message numbers lets one base class serve
 * both kinds, while the derived classes supply the check and the server calls. A record built on a
 * symbol copies its values; one without gets its symbol from AddSymbol, which then tells the
 * server. From then on StoreField carries edits to the symbol. DeleteSymbol asks the server first
 * and removes the symbol only after it agrees.
 */
#include "JXMediaItem.h"

#include "JXItemRC.h"
#include "items_ids.h"

#include <CString.h>
#include <JXArgList.h>
#include <JXAssert.h>
#include <JXFaultHandler.h>
#include <JXFieldValue.h>
#include <JXSoftObj.h>
#include <JXWinAppServices.h>
#include <records_ids.h>
#include <vok/VokApi.h>

#include <cstring>

namespace {

// The longest name handed to the model, and the buffer of a rename.
constexpr int kMaxItemName = 255;
constexpr int kRenameBufferSize = 32;
const char kYes[] = "Yes";
const char kNo[] = "No";

CString Bounded(const CString& text, int maxLength) {
  return text.GetLength() > maxLength ? text.Left(maxLength) : text;
}

} // namespace

JXMediaItem::JXMediaItem(const JXMediaItemKind& kind, Symbol* pSymbol)
    : JXSoftRecDataLink(kind.recordType), m_kind(kind) {
  if (!pSymbol)
    return;
  JXFieldValue(m_kind.name, this).SetText(pSymbol->Name);
  JXFieldValue(m_kind.id, this).SetInt16(pSymbol->ID);
  ItemRC* pRC = static_cast<ItemRC*>(pSymbol->Variable);
  if (pRC && pRC->Description)
    JXFieldValue(m_kind.description, this).SetText(pRC->Description);
  // The confirmation text sits in a second data record chained to the first.
  if (m_kind.confirmation && pRC && pRC->Next && pRC->Next->Description)
    JXFieldValue(m_kind.confirmation, this).SetText(pRC->Next->Description);
  JXFieldValue(m_kind.connected, this).SetInt32(0);
  JXFieldValue(m_kind.pasteMode, this).SetInt32(0);
  // Stored without the verification: the model's items are taken as they are.
  StoreWithoutSymbol();
  // Linked last, so that storing the values just copied is not treated as an edit of the symbol
  // they came from.
  m_pItemSym = pSymbol;
}

// While the fields are committed m_pItemSym is null, which makes StoreField stop after the base
// class's part: no rename and no new text reaches the symbol. The pointer must be put back on
// every way out, or the record loses its symbol.
void JXMediaItem::StoreWithoutSymbol() {
  Symbol* pSymbol = m_pItemSym;
  m_pItemSym = nullptr;
  const FieldId fields[] = {m_kind.name, m_kind.id, m_kind.description, m_kind.connected, m_kind.pasteMode};
  for (FieldId id : fields)
    CommitField(id);
  if (m_kind.confirmation)
    CommitField(m_kind.confirmation);
  DiscardChanges();
  m_pItemSym = pSymbol;
}

ItemRC* JXMediaItem::DataRecord() const { return m_pItemSym ? static_cast<ItemRC*>(m_pItemSym->Variable) : nullptr; }

// The in-use value is worked out from the symbol's RefCnt whenever it is asked for; without a
// symbol the last value stands.
void JXMediaItem::Prepare(FieldId fieldId) {
  if ((fieldId == m_kind.inUse || fieldId == kAllFields) && m_pItemSym)
    m_bInUse = m_pItemSym->RefCnt > 0 ? 1 : 0;
  JXSoftRecDataLink::Prepare(fieldId);
}

// The in-use value lives in a member of this class and not with the base class's fields, so it is
// refreshed and its own address returned.
void* JXMediaItem::GetFieldAddress(FieldId fieldId) {
  if (fieldId != m_kind.inUse)
    return JXSoftRecDataLink::GetFieldAddress(fieldId);
  Prepare(fieldId);
  return &m_bInUse;
}

void JXMediaItem::StoreField(FieldId fieldId) {
  // The base class stores first, so the value read below is the new one.
  JXSoftRecDataLink::StoreField(fieldId);
  if (!m_pItemSym)
    return;
  JXFieldValue value(fieldId, this);
  if (fieldId == m_kind.name) {
    const CString& name = value.GetText();
    // An unchanged name needs no rename. The comparison heeds case, so a change of case alone
    // still goes to the model.
    if (lstrcmpA(name.c_str(), m_pItemSym->Name) == 0)
      return;
    char buffer[kRenameBufferSize] = {};
    std::strncpy(buffer, name.c_str(), kRenameBufferSize - 1);
    // A name the model refuses leaves record and symbol as they were.
    if (vokRenameVoiceFaxItem(m_pItemSym, buffer) != vok::kOk)
      *static_cast<CString*>(JXSoftRecDataLink::GetFieldAddress(fieldId)) = m_pItemSym->Name;
  } else if (fieldId == m_kind.id) {
    m_pItemSym->ID = value.GetInt16();
  } else if (fieldId == m_kind.description) {
    SetItemRCText(DataRecord(), value.GetText());
  } else if (m_kind.confirmation && fieldId == m_kind.confirmation) {
    ItemRC* pRC = DataRecord();
    if (pRC)
      SetItemRCText(pRC->Next, value.GetText());
  }
}

// Without a fault handler nothing is shown; callers return their failure all the same.
void JXMediaItem::Report(unsigned long cause, int msgId) {
  JXFaultHandlerObj* pHandler = GetFaultHandler();
  JX_ASSERT(pHandler != 0);
  if (!pHandler)
    return;
  JXArgList msg(msgId);
  pHandler->Report(cause, JXSEV_EXCLAMATION, JXBTN_OK, JXANS_OK, &msg, nullptr, 0, __FILE__, __LINE__);
}

// Answers 1 when the item is in place and 0 when it is not. Each failure after the data record is
// made frees what was built so far, so a refused item leaves no symbol behind.
int JXMediaItem::AddSymbol() {
  if (m_pItemSym) {
    Report(JXFAULT_SYSTEM, m_kind.addFailedMsg);
    return 0;
  }
  // The values a record array handed over reach the cells first.
  StoreWithoutSymbol();
  // A connected record stands for an item that exists already, so it succeeds without getting a
  // symbol.
  if (JXFieldValue(m_kind.connected, this).GetInt32())
    return 1;
  int nameFree = 0;
  int idFree = 0;
  if (!CheckRecord(nameFree, idFree)) {
    Report(JXFAULT_SYSTEM, m_kind.addFailedMsg);
    return 0;
  }
  const CString name = Bounded(JXFieldValue(m_kind.name, this).GetText(), kMaxItemName);
  ItemRC* pRC = NewItemRC(m_kind.dataKind, JXFieldValue(m_kind.description, this).GetText());
  // A kind with a confirmation needs both data records. If the second cannot be had, the first is
  // freed and the case is reported as out of memory.
  if (pRC && m_kind.confirmation) {
    pRC->Next = NewItemRC(m_kind.dataKind, JXFieldValue(m_kind.confirmation, this).GetText());
    if (!pRC->Next) {
      FreeItemRC(pRC);
      pRC = nullptr;
    }
  }
  if (!pRC) {
    Report(JXFAULT_MEMORY, IDS_ITEM_OUT_OF_MEMORY);
    return 0;
  }
  Symbol* pSymbol = nullptr;
  if (vokAddSymbol(&pSymbol, name.c_str(), vok::kSymbolVoiceFaxItem, 1, JXFieldValue(m_kind.id, this).GetInt16(), 1, 0,
                   pRC) != 1 ||
      !pSymbol) {
    Report(JXFAULT_SYSTEM, m_kind.addFailedMsg);
    // Without a symbol the data record still has to be freed here; after success RemoveSymbol
    // frees it through the symbol.
    FreeItemRC(pRC);
    return 0;
  }
  m_pItemSym = pSymbol;
  // An item in paste mode is not sent to the server. The server calls answer 0 for success, unlike
  // vokAddSymbol with its 1. On a refusal the new symbol is taken out again, so that the model
  // holds no item the server lacks.
  if (!JXFieldValue(m_kind.pasteMode, this).GetInt32() && AddOnServer() != 0) {
    RemoveSymbol();
    return 0;
  }
  return 1;
}

int JXMediaItem::DeleteSymbol() {
  // A clipboard copy stands for an item that model and server keep.
  if (JXFieldValue(m_kind.connected, this).GetInt32())
    return 1;
  if (!m_pItemSym) {
    Report(JXFAULT_SYSTEM, m_kind.deleteFailedMsg);
    return 0;
  }
  // The server comes first: if it refuses, symbol and data record are still whole.
  if (DeleteOnServer() != 0)
    return 0;
  RemoveSymbol();
  return 1;
}

void JXMediaItem::RemoveSymbol() {
  if (!m_pItemSym)
    return;
  // The data record is freed and unhooked before the symbol goes, so the symbol never points to
  // freed memory. The name is copied because the deletion goes by name and the symbol's own text
  // may vanish with it.
  FreeItemRC(DataRecord());
  m_pItemSym->Variable = nullptr;
  const CString name = m_pItemSym->Name;
  m_pItemSym = nullptr;
  vokDeleteSymbol(name.c_str(), vok::kSymbolVoiceFaxItem);
}

void JXMediaItem::ChangeUseCount(int add) {
  JX_ASSERT(m_pItemSym != 0);
  if (!m_pItemSym)
    return;
  // The count stops at 0, so a release too many does no harm to later additions. Going from 1 to 0
  // turns the field from "Yes" to "No".
  if (add)
    ++m_pItemSym->RefCnt;
  else if (m_pItemSym->RefCnt > 0)
    --m_pItemSym->RefCnt;
  JXFieldValue(m_kind.inUse, this).SetText(m_pItemSym->RefCnt >= 1 ? kYes : kNo);
}

namespace {

// The 0 is the place of the confirmation field: voice items have none, and the tests of
// m_kind.confirmation then skip the second data record.
const JXMediaItemKind kVoiceKind = {REC_VOICE_ITEM,
                                    FLD_VOICE_NAME,
                                    FLD_VOICE_ID,
                                    FLD_VOICE_DESCRIPTION,
                                    0,
                                    FLD_VOICE_IN_USE,
                                    FLD_VOICE_CONNECTED,
                                    FLD_VOICE_PASTE_MODE,
                                    IDS_ITEM_ADD_VOICE_FAILED,
                                    IDS_ITEM_DELETE_VOICE_FAILED,
                                    kItemKindVoice};
const JXMediaItemKind kFaxKind = {
    REC_FAX_ITEM,   FLD_FAX_NAME,      FLD_FAX_ID,         FLD_FAX_DESCRIPTION,     FLD_FAX_CONFIRMATION,
    FLD_FAX_IN_USE, FLD_FAX_CONNECTED, FLD_FAX_PASTE_MODE, IDS_ITEM_ADD_FAX_FAILED, IDS_ITEM_DELETE_FAX_FAILED,
    kItemKindFax};

} // namespace

const JXMediaItemKind& VoiceItemKind() { return kVoiceKind; }
const JXMediaItemKind& FaxItemKind() { return kFaxKind; }

namespace {

JXWinAppServices* App() {
  JXWinAppServices* pApp = JXSoftObj::GetApplication();
  JX_ASSERT(pApp != 0);
  return pApp;
}

// Stands for the server's answer when there is no application object; being other than 0, it makes
// AddSymbol undo its work and DeleteSymbol stop.
constexpr int kServerFailed = 1;

} // namespace

JXVoiceItem::JXVoiceItem(Symbol* pSymbol) : JXMediaItem(kVoiceKind, pSymbol) {}

// Without an application the check answers 0, at which AddSymbol reports the failure before it
// makes anything.
int JXVoiceItem::CheckRecord(int& nameFree, int& idFree) {
  return App() ? App()->CheckVoiceItemRecord(this, nameFree, idFree) : 0;
}

int JXVoiceItem::AddOnServer() { return App() ? App()->AddVoiceItem(this) : kServerFailed; }

int JXVoiceItem::DeleteOnServer() { return App() ? App()->DeleteVoiceItem(this) : kServerFailed; }

JXFaxItem::JXFaxItem(Symbol* pSymbol) : JXMediaItem(kFaxKind, pSymbol) {}

int JXFaxItem::CheckRecord(int& nameFree, int& idFree) {
  return App() ? App()->CheckFaxItemRecord(this, nameFree, idFree) : 0;
}

int JXFaxItem::AddOnServer() { return App() ? App()->AddFaxItem(this) : kServerFailed; }

int JXFaxItem::DeleteOnServer() { return App() ? App()->DeleteFaxItem(this) : kServerFailed; }
