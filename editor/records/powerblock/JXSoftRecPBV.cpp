/*
 * Maps a block's settings fields onto the memory of the vok model and keeps the use counts of
 * items and permission lists in step with them. Prepare reads the definition once and fills the
 * bindings and two field lists; GetFieldAddress and StoreField reach the model through the
 * bindings, while the reference, clipboard and renumbering methods walk the lists. EditProperties
 * puts the release and the adding of references around the sheet, and UpdateIconFinished judges
 * completeness and tells the model. The lists are empty until Prepare has run, so the methods that
 * walk them call it first.
 */
#include "JXSoftRecPBV.h"

#include "PowerBlockItemServices.h"

#include <GotoBlock.h>
#include <JXFieldValue.h>
#include <JXMultiLineStatement.h>
#include <JXRecordStatements.h>
#include <JXSections.h>
#include <JXSoftRecDef.h>
#include <JXSoftRecMem.h>
#include <PowerBlock.h>

#include <JXAssert.h>
#include <JXObArray.h>
#include <definition_tokens.h>
#include <powerblock_ids.h>
#include <vok/VokApi.h>

#include <windows.h>

#include <cstring>
#include <memory>

namespace {

constexpr int16_t kFirstItemId = 1;
constexpr int16_t kLastItemId = 3000;
constexpr int32_t kNoListChosen = 0;
constexpr int16_t kNoLanguageChosen = -1;

// Both ends count: 1 and 3000 are items, 0 and 3001 are not, and ItemIds leaves the latter out.
bool IsItemId(int16_t id) { return id >= kFirstItemId && id <= kLastItemId; }

CString StringText(unsigned short id) {
  CString text;
  text.LoadString(id);
  return text;
}

} // namespace

JXSoftRecPBV::JXSoftRecPBV(RecordTypeId recordTypeId, PowerBlock* block, vokHandleType handle, int32_t blockType)
    : JXSoftRec(recordTypeId), m_block(block), m_handle(handle), m_blockType(blockType) {}

JXSoftRecPBV::~JXSoftRecPBV() {
  if (m_outputs) {
    for (int i = 0; i < m_outputs->GetSize(); ++i)
      delete m_outputs->GetAt(i);
    delete m_outputs;
  }
}

bool JXSoftRecPBV::IsFaxSelect() const { return GetID() == REC_PB_FAX_SELECT; }

int32_t JXSoftRecPBV::GetSymbolOffset(const CString& symbolName) {
  return vokSDOGetSymbolOffset(m_blockType, symbolName.c_str());
}

// The name is a string resource whose id is the field's SYMBOL operand. A field without the symbol
// style gives an empty name.
CString JXSoftRecPBV::SymbolName(FieldId fieldId) const {
  JXFieldStatement* field = GetDefinition()->GetFieldStatement(fieldId);
  if (!field || !field->HasStyle(SDS(SDS_FIELD_SYMBOL)))
    return CString();
  return StringText(field->GetOperandByKey(SDK_FIELD_SYMBOL));
}

void JXSoftRecPBV::Prepare(FieldId) {
  if (m_bound)
    return;
  // Set before any work, so that a later call cannot append the same bindings again, even when
  // there is no data section.
  m_bound = true;
  JXSection* data = GetDefinition()->GetDataSection();
  if (!data)
    return;
  const int n = data->GetNbStatements(JXSLK_BODY);
  bool hasOutputs = false;
  for (int i = 0; i < n; ++i) {
    JXStatement* statement = data->GetStatement(JXSLK_BODY, i);
    JX_ASSERT(statement->GetType() == SD_FIELD);
    const FieldId id = statement->GetWord(0);
    if (id == FLD_PB_OUTPUTS)
      hasOutputs = true;
    if (!statement->HasStyle(SDS(SDS_FIELD_SYMBOL)))
      continue;
    const CString name = StringText(statement->GetOperandByKey(SDK_FIELD_SYMBOL));
    const int32_t offset = GetSymbolOffset(name);
    // The offset goes into the high 16 bits and the field id into the low 16: offset 5 with field
    // 0x0203 gives 0x00050203, which GetSymbolIndex takes apart. An offset therefore has to fit in
    // 16 bits.
    m_bindings.push_back((static_cast<uint32_t>(offset) << 16) | id);
    switch (vokSDOGetSymbolType(m_blockType, name.c_str())) {
    case vok::kSymbolVoiceFaxItem:
      // Each list holds at most kMaxListedFields entries. A field beyond that is still bound, but
      // the walks over the list do not see it.
      JX_ASSERT(m_voiceFaxFields.size() < kMaxListedFields);
      if (m_voiceFaxFields.size() < kMaxListedFields)
        m_voiceFaxFields.push_back(id);
      break;
    case vok::kSymbolResPermList:
      JX_ASSERT(m_resPermFields.size() < kMaxListedFields);
      if (m_resPermFields.size() < kMaxListedFields)
        m_resPermFields.push_back(id);
      break;
    }
  }
  if (!hasOutputs)
    return;
  // The rows are a snapshot taken by the first Prepare; later changes to the block's outputs do
  // not reach them.
  std::unique_ptr<JXObArray> outputs(new JXObArray);
  JXOutputDataStruct out;
  for (int i = 0; EnumOutput(i, out); ++i) {
    std::unique_ptr<JXSoftRecMem> row(new JXSoftRecMem(REC_PB_OUTPUT));
    JXFieldValue(FLD_PB_NAME, row.get()).SetText(out.name);
    JXFieldValue(FLD_PB_CONNECTION, row.get()).SetText(out.connection);
    JXFieldValue(FLD_PB_VISIBLE, row.get()).SetInt16(out.optional);
    row->Commit();
    outputs->Add(row.release());
  }
  m_outputs = outputs.release();
}

// Needs Prepare to have run. A field without a binding trips the assertion and gets 0.
int32_t JXSoftRecPBV::GetSymbolIndex(FieldId fieldId) const {
  for (uint32_t binding : m_bindings) {
    if ((binding & 0xFFFF) == fieldId)
      return static_cast<int32_t>(binding >> 16);
  }
  JX_ASSERT(0);
  return 0;
}

void* JXSoftRecPBV::GetFieldAddress(FieldId fieldId) {
  Prepare(fieldId);
  if (fieldId == FLD_PB_OUTPUTS)
    return m_outputs;
  if (fieldId == FLD_PB_NOTES) {
    const char* description = m_block ? m_block->GetDescription() : nullptr;
    // The member keeps the returned pointer valid after this call, until the notes are read again.
    // A missing description reads as empty text.
    m_notes = description ? description : "";
    return const_cast<char*>(m_notes.c_str());
  }
  return vokSDOGetSymbolPtr(m_blockType, SymbolName(fieldId).c_str(), m_handle, GetSymbolIndex(fieldId));
}

char* JXSoftRecPBV::AllocateField(FieldId fieldId) {
  // The model frees the buffer it replaces: the editor never frees the model's memory.
  return vokSDOAllocateMem(m_blockType, SymbolName(fieldId).c_str(), m_handle, GetSymbolIndex(fieldId));
}

// Notes go to the block, character text goes into a newly allocated model buffer, and the other
// kinds are written in place.
void JXSoftRecPBV::StoreField(FieldId fieldId) {
  if (fieldId == FLD_PB_NOTES) {
    if (m_block)
      m_block->SetDescription(JXFieldValue(fieldId, this).GetText().c_str());
    return;
  }
  JXFieldValue value(fieldId, this);
  const JX_FLDS_MEM representation = GetMemRepresentation(fieldId);
  if (representation == SDM_CHAR) {
    // The text is fetched before AllocateField replaces the buffer that the field's cell points
    // to.
    const CString& text = value.GetText();
    char* buffer = AllocateField(fieldId);
    if (!buffer)
      return;
    // Bounded by the capacity the model states for its buffers.
    const std::size_t length =
        std::min<std::size_t>(static_cast<std::size_t>(text.GetLength()), vok::kSymbolTextCapacity - 1);
    std::memcpy(buffer, text.c_str(), length);
    // The length stops one short of the capacity to leave room for this terminator; a longer text
    // is cut, not refused.
    buffer[length] = '\0';
    return;
  }
  void* cell = GetFieldAddress(fieldId);
  if (!cell)
    return;
  switch (representation) {
  case SDM_INT32:
  case SDM_BOOL: {
    const int32_t n = value.GetInt32();
    // The width must match the cell: four bytes for SDM_INT32 and SDM_BOOL, two for SDM_INT16.
    std::memcpy(cell, &n, sizeof n);
    return;
  }
  case SDM_INT16: {
    const int16_t n = value.GetInt16();
    std::memcpy(cell, &n, sizeof n);
    return;
  }
  case SDM_STRING:
    *static_cast<CString*>(cell) = value.GetText();
    return;
  }
  JX_ASSERT(0);
}

// A null name ends the callers' loops; out is then left untouched.
int JXSoftRecPBV::EnumOutput(int i, JXOutputDataStruct& out) {
  const char* name = vokSDOGetOutputDataName(m_blockType, i, m_handle);
  if (!name)
    return 0;
  out.name = name;
  const char* connection = vokSDOGetOutputDataConnection(m_blockType, i, m_handle);
  JX_ASSERT(connection != 0);
  out.connection = connection ? connection : "";
  out.optional = 0;
  if (m_block) {
    const PowerBlockInfo* info = m_block->GetInfo();
    // The block's info may list fewer outputs than the model. An index beyond it leaves optional
    // at 0.
    const char* infoName = info && i < info->numOutputs ? info->outputs[i].name : nullptr;
    if (infoName && (vokSDOIsOutputOptionalApplicable(m_block->GetBlockType(), m_block->GetHandle(), infoName) &
                     vok::kOutputApplies)) {
      const GotoBlock* box = m_block->FindGotoBlock(infoName);
      out.optional = box && box->GetShown() ? 1 : 0;
    }
  }
  return 1;
}

// Releases the references of the values held before the sheet and adds those of the values held
// after it. A change from item 5 to item 9 lowers the count of 5 and raises that of 9; after
// Cancel the same ids are released and added again, so the counts end where they began.
int JXSoftRecPBV::EditProperties() {
  Prepare(kAllFields);
  PowerBlockItemServices& services = GetPowerBlockItemServices();
  if (GetID() == REC_PB_THRU_DIAL)
    services.ReleaseServerRec();
  ReleaseItemRefs();
  ReleaseResPermRefs();
  const int result = JXSoftRec::EditProperties();
  // The references follow what is stored now, accepted or not.
  AddItemRefs();
  AddResPermRefs();
  if (GetID() == REC_PB_LANGUAGE_SELECT)
    services.CheckLanguageBlocks();
  return result;
}

// Starts from complete and lets each test only lower it. Once a test has failed, the later rule
// and output checks are skipped, and the model is told the result either way.
int JXSoftRecPBV::UpdateIconFinished() {
  Prepare(kAllFields);
  PowerBlockItemServices& services = GetPowerBlockItemServices();
  int complete = 1;
  // A list or language the server no longer has leaves the block incomplete;
  // the value stays, so that nothing is lost while the server is away.
  if (GetID() == REC_PB_THRU_DIAL) {
    const int32_t list = JXFieldValue(FLD_PB_RESTRICTION_PERMISSION_LIST, this).GetInt32();
    // No list chosen is not looked up, nor is no language below; the rules that Verify runs may
    // still reject them.
    if (list != kNoListChosen && !services.FindResPermList(list))
      complete = 0;
  }
  if (GetID() == REC_PB_LANGUAGE_SELECT) {
    const int16_t language = JXFieldValue(FLD_PB_SYSTEM_PROMPTING_LANGUAGE, this).GetInt16();
    if (language != kNoLanguageChosen && !services.FindLanguage(language))
      complete = 0;
  }
  DiscardChanges();
  if (complete && services.IsPowerBlockTypeUnavailable(m_block ? m_block->GetBlockType() : m_blockType))
    complete = 0;
  if (complete) {
    // Every rule the values reach, silent or not, makes the block incomplete.
    MarkTouched();
    if (Verify(1) != 1)
      complete = 0;
    DiscardChanges();
  }
  if (complete && m_block) {
    JXOutputDataStruct out;
    for (int i = 0; EnumOutput(i, out); ++i) {
      const uint32_t flags = vokSDOIsOutputOptionalApplicable(m_block->GetBlockType(), m_block->GetHandle(), out.name);
      // An output that applies must also be optional or connected. One that does not apply is
      // ignored, and the first failure settles the answer.
      if ((flags & vok::kOutputApplies) && !(flags & (vok::kOutputOptional | vok::kOutputConnected))) {
        complete = 0;
        break;
      }
    }
  }
  vokSDOSetIconFinished(m_handle, complete);
  return complete;
}

// An item used by two fields appears twice, so references are released and added per field, not
// per distinct item.
std::vector<int16_t> JXSoftRecPBV::ItemIds() {
  Prepare(kAllFields);
  std::vector<int16_t> ids;
  for (FieldId id : m_voiceFaxFields) {
    const int16_t item = JXFieldValue(id, this).GetInt16();
    if (IsItemId(item))
      ids.push_back(item);
  }
  DiscardChanges();
  return ids;
}

// Unlike ItemIds this filters nothing: a field with no list chosen contributes its 0, which the
// reference calls receive too.
std::vector<int32_t> JXSoftRecPBV::ResPermIds() {
  Prepare(kAllFields);
  std::vector<int32_t> ids;
  for (FieldId id : m_resPermFields)
    ids.push_back(JXFieldValue(id, this).GetInt32());
  DiscardChanges();
  return ids;
}

// The record's type picks one form for all ids, because an id alone does not tell a voice item
// from a fax item.
void JXSoftRecPBV::ForEachItem(ItemCall faxCall, ItemCall voiceCall) {
  PowerBlockItemServices& services = GetPowerBlockItemServices();
  for (int16_t id : ItemIds())
    (services.*(IsFaxSelect() ? faxCall : voiceCall))(id);
}

void JXSoftRecPBV::ForEachResPerm(ListCall call) {
  PowerBlockItemServices& services = GetPowerBlockItemServices();
  for (int32_t id : ResPermIds())
    (services.*call)(id);
}

void JXSoftRecPBV::CopyItemsToClipboard() {
  ForEachItem(&PowerBlockItemServices::CopyFaxItemByID, &PowerBlockItemServices::CopyVoiceItemByID);
}

void JXSoftRecPBV::CopyResPermToClipboard() {
  PowerBlockItemServices& services = GetPowerBlockItemServices();
  for (int32_t id : ResPermIds()) {
    // ForEachResPerm would pass on the 0 of an unchosen list, so the loop is written out here with
    // its own test.
    if (id > 0)
      services.CopyResPermListToClipboard(id);
  }
}

void JXSoftRecPBV::ReleaseItemRefs() {
  ForEachItem(&PowerBlockItemServices::ReleaseFaxItemReference, &PowerBlockItemServices::ReleaseVoiceItemReference);
}

void JXSoftRecPBV::AddItemRefs() {
  ForEachItem(&PowerBlockItemServices::AddFaxItemReference, &PowerBlockItemServices::AddVoiceItemReference);
}

void JXSoftRecPBV::ReleaseResPermRefs() { ForEachResPerm(&PowerBlockItemServices::ReleaseResPermReference); }

void JXSoftRecPBV::AddResPermRefs() {
  ForEachResPerm(&PowerBlockItemServices::AddResPermReference);
  // Reported once, after the last add, so that the report follows the full count. The release side
  // reports nothing.
  GetPowerBlockItemServices().ReportResPermUsage();
}

void JXSoftRecPBV::RenumberItemIds(const std::vector<std::pair<int16_t, int16_t>>& changes) {
  Prepare(kAllFields);
  for (FieldId id : m_voiceFaxFields) {
    JXFieldValue value(id, this);
    // Read once and compared with the old ids only, stopping at the first match, so changes do not
    // chain: with 5 to 6 and 6 to 7, a field holding 5 ends at 6, not 7.
    const int16_t present = value.GetInt16();
    for (const auto& change : changes)
      if (present == change.first) {
        value.SetInt16(change.second);
        break;
      }
  }
  // A paste must not stop at a message box, and an incomplete block keeps
  // its new numbers too.
  StoreChanges();
}

void JXSoftRecPBV::RenumberVoiceItem(int16_t oldId, int16_t newId) {
  if (!IsFaxSelect())
    RenumberItemIds({{oldId, newId}});
}

void JXSoftRecPBV::RenumberFaxItem(int16_t oldId, int16_t newId) {
  if (IsFaxSelect())
    RenumberItemIds({{oldId, newId}});
}

// Keeps the changes of this block's medium, 3 for Fax Select and 0 otherwise, and drops those
// whose id stays the same. When none are left, nothing is stored.
void JXSoftRecPBV::RenumberItems(const std::vector<ItemRenumbering>& changes) {
  const int32_t media = IsFaxSelect() ? 3 : 0;
  std::vector<std::pair<int16_t, int16_t>> mine;
  for (const ItemRenumbering& change : changes)
    if (change.media == media && change.oldId != change.newId)
      mine.emplace_back(change.oldId, change.newId);
  if (!mine.empty())
    RenumberItemIds(mine);
}
