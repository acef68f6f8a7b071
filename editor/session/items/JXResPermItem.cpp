/*
 * Keeps a list record and its model symbol in step, with the field cells as the first place a
 * value lands. StoreField passes a value on to the symbol only while m_pItemSym is set, so
 * StoreWithoutSymbol takes that pointer away to fill the cells alone. AddSymbol and DeleteSymbol
 * make and remove the symbol together with its data record. Both report success for a record
 * marked as connected without touching the model.
 */
#include "JXResPermItem.h"

#include <CString.h>
#include <JXAssert.h>
#include <JXFieldValue.h>
#include <records_ids.h>
#include <vok/VokApi.h>
#include <vok/VokSymbolData.h>

#include <cstdlib>
#include <cstring>

namespace {

constexpr int kMaxListName = 255;

} // namespace

void JXResPermItem::StoreWithoutSymbol() {
  Symbol* pSymbol = m_pItemSym;
  // With the pointer null, StoreField stops once the base class has stored the cell, so values
  // still being gathered cannot reach the model.
  m_pItemSym = nullptr;
  for (FieldId id :
       {FLD_USED_RESPERM_LIST_ID, FLD_USED_RESPERM_COUNT, FLD_USED_RESPERM_NAME, FLD_USED_RESPERM_CONNECTED})
    CommitField(id);
  DiscardChanges();
  m_pItemSym = pSymbol;
}

JXResPermItem::JXResPermItem() : JXSoftRecDataLink(REC_RESPERM_ITEM) {}

JXResPermItem::JXResPermItem(Symbol* pSymbol) : JXSoftRecDataLink(REC_RESPERM_ITEM) {
  JX_ASSERT(pSymbol != 0);
  if (!pSymbol)
    return;
  JXFieldValue(FLD_USED_RESPERM_CONNECTED, this).SetInt32(0);
  JXFieldValue(FLD_USED_RESPERM_NAME, this).SetText(pSymbol->Name);
  // A symbol without a data record gives only its name; list number and count are then not set
  // here.
  if (const ResPermRC* pRC = static_cast<const ResPermRC*>(pSymbol->Variable)) {
    JXFieldValue(FLD_USED_RESPERM_LIST_ID, this).SetInt32(pRC->ListId);
    JXFieldValue(FLD_USED_RESPERM_COUNT, this).SetInt32(pRC->Count);
  }
  // Taken as the model holds them, before the symbol is mirrored.
  StoreWithoutSymbol();
  m_pItemSym = pSymbol;
}

ResPermRC* JXResPermItem::DataRecord() const {
  return m_pItemSym ? static_cast<ResPermRC*>(m_pItemSym->Variable) : nullptr;
}

void* JXResPermItem::GetFieldAddress(FieldId fieldId) {
  PrepareField(fieldId);
  return JXSoftRecDataLink::GetFieldAddress(fieldId);
}

void JXResPermItem::StoreField(FieldId fieldId) {
  JXSoftRecDataLink::StoreField(fieldId);
  if (!m_pItemSym)
    return;
  JXFieldValue value(fieldId, this);
  ResPermRC* pRC = DataRecord();
  switch (fieldId) {
  case FLD_USED_RESPERM_LIST_ID:
    if (pRC)
      pRC->ListId = value.GetInt32();
    m_pItemSym->ID = static_cast<int16_t>(value.GetInt32());
    return;
  case FLD_USED_RESPERM_COUNT:
    m_pItemSym->RefCnt = static_cast<int16_t>(value.GetInt32());
    if (pRC)
      pRC->Count = value.GetInt32();
    return;
  case FLD_USED_RESPERM_NAME:
    // Zeroing the whole buffer keeps its last byte 0: strncpy writes no terminator when the text
    // fills the length it is given.
    std::memset(m_pItemSym->Name, 0, sizeof m_pItemSym->Name);
    std::strncpy(m_pItemSym->Name, value.GetText().c_str(), sizeof m_pItemSym->Name - 1);
    return;
  case FLD_USED_RESPERM_CONNECTED:
    return;
  }
  // Reached only with a symbol attached and a field other than the four above.
  JX_ASSERT(0);
}

int JXResPermItem::AddSymbol() {
  JX_ASSERT(m_pItemSym == 0);
  if (m_pItemSym)
    return 0;
  // The values a record array handed over reach the cells first.
  StoreWithoutSymbol();
  if (JXFieldValue(FLD_USED_RESPERM_CONNECTED, this).GetInt32())
    return 1;
  CString name = JXFieldValue(FLD_USED_RESPERM_NAME, this).GetText();
  if (name.GetLength() > kMaxListName)
    name = name.Left(kMaxListName);
  const int32_t listId = JXFieldValue(FLD_USED_RESPERM_LIST_ID, this).GetInt32();
  // The data record comes first because the symbol is created with a pointer to it. Until that
  // succeeds, this method has to free it.
  ResPermRC* pRC = vok::NewResPermData(listId, 1);
  if (!pRC)
    return 0;
  Symbol* pSymbol = nullptr;
  if (vokAddSymbol(&pSymbol, name.c_str(), vok::kSymbolResPermList, 1, static_cast<int16_t>(listId), 1, 0, pRC) != 1 ||
      !pSymbol) {
    // Without its symbol the record cannot stand for the list.
    std::free(pRC);
    return 0;
  }
  pSymbol->RefCnt = 1;
  m_pItemSym = pSymbol;
  return 1;
}

int JXResPermItem::DeleteSymbol() {
  // A clipboard copy never had a symbol.
  if (JXFieldValue(FLD_USED_RESPERM_CONNECTED, this).GetInt32())
    return 1;
  JX_ASSERT(m_pItemSym != 0);
  if (!m_pItemSym)
    return 0;
  m_pItemSym->RefCnt = 0;
  // Freed and cleared before the model's delete call, which therefore finds no dangling pointer in
  // the symbol.
  std::free(DataRecord());
  m_pItemSym->Variable = nullptr;
  // Copied while the symbol can still be reached, since the model deletes by name and type.
  const CString name = m_pItemSym->Name;
  m_pItemSym = nullptr;
  vokDeleteSymbol(name.c_str(), vok::kSymbolResPermList);
  return 1;
}
