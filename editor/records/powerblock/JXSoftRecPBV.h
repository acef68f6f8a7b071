#pragma once

#include <BlockSettings.h>
#include <JXSoftRec.h>

#include <CString.h>
#include <vok/VokTypes.h>

#include <cstdint>
#include <utility>
#include <vector>

class JXObArray;
class PowerBlock;
class PowerBlockItemServices;

// One output of a block as the model library describes it.
struct JXOutputDataStruct {
  CString name;
  CString connection;
  int16_t optional = 0;
};

// The settings record of one PowerBlock: its fields are the model library's
// symbols of the block, read and written in place; "Outputs" lists the
// block's outputs and "Notes" is the block's description.
class JXSoftRecPBV : public JXSoftRec {
public:
  static constexpr int kMaxListedFields = 20;

  JXSoftRecPBV(RecordTypeId recordTypeId, PowerBlock* block, vokHandleType handle, int32_t blockType);
  ~JXSoftRecPBV() override;

  void Prepare(FieldId fieldId) override;
  int EditProperties() override;
  void StoreField(FieldId fieldId) override;
  void* GetFieldAddress(FieldId fieldId) override;
  virtual int32_t GetSymbolOffset(const CString& symbolName);

  // Decides whether the block is complete and tells the model; 1 or 0.
  int UpdateIconFinished();
  // Output i into out: 1, or 0 after the last output.
  int EnumOutput(int i, JXOutputDataStruct& out);
  int32_t GetSymbolIndex(FieldId fieldId) const;

  void CopyItemsToClipboard();
  void CopyResPermToClipboard();
  void ReleaseItemRefs();
  void AddItemRefs();
  void ReleaseResPermRefs();
  void AddResPermRefs();
  // Item ids that a paste changed; the fields are stored without verification.
  void RenumberVoiceItem(int16_t oldId, int16_t newId);
  void RenumberFaxItem(int16_t oldId, int16_t newId);
  // All of a paste's changes in one pass: each field takes at most one new
  // ID, the voice changes for any block but Fax Select, the fax ones for it.
  void RenumberItems(const std::vector<ItemRenumbering>& changes);

  const std::vector<FieldId>& VoiceFaxFields() const { return m_voiceFaxFields; }
  const std::vector<FieldId>& ResPermFields() const { return m_resPermFields; }

private:
  bool IsFaxSelect() const;
  CString SymbolName(FieldId fieldId) const;
  // Points the cell at a fresh model buffer; its capacity is the model's.
  char* AllocateField(FieldId fieldId);
  std::vector<int16_t> ItemIds();
  std::vector<int32_t> ResPermIds();
  void RenumberItemIds(const std::vector<std::pair<int16_t, int16_t>>& changes);
  using ItemCall = void (PowerBlockItemServices::*)(int16_t);
  using ListCall = void (PowerBlockItemServices::*)(int32_t);
  // Calls the fax or the voice form for each item id the block uses.
  void ForEachItem(ItemCall faxCall, ItemCall voiceCall);
  void ForEachResPerm(ListCall call);

  PowerBlock* m_block;
  vokHandleType m_handle;
  int32_t m_blockType;
  std::vector<FieldId> m_voiceFaxFields;
  std::vector<FieldId> m_resPermFields;
  std::vector<uint32_t> m_bindings;
  bool m_bound = false;
  JXObArray* m_outputs = nullptr;
  // The description's text while a field value reads it.
  CString m_notes;
};
