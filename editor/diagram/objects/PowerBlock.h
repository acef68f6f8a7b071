#pragma once

#include "ClassIds.h"
#include "GotoBlock.h"
#include "OutputBitSet.h"
#include "ProgramObject.h"

#include <classlib/FixedSizePool.h>

#include <classlib/List.h>
#include <vok/VokRecords.h>

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <vector>

class Goto;
class Page;
class PowerBlockIcon;

// One PowerBlock of a page, beside its twin in the model library: the editor
// keeps its place, its description, its outputs' boxes and its goto lines;
// the model keeps its settings and connections.
// Blocks come from a pool of their own (see FixedSizePool.h).
class PowerBlock final : public ProgramObject, public PooledObject<PowerBlock> {
public:
  // Flag word.
  static constexpr int32_t kFlagOwnInfo = 0x1; // the block info is the block's own copy
  static constexpr int32_t kFlagMarked = 0x2;
  static constexpr int32_t kFlagCurrent = 0x4;

  // Model-less blocks are clipboard copies: no settings records, no model twin
  // of their own to delete, output bit sets left as given.
  static constexpr int16_t kWithModel = 0;
  static constexpr int16_t kModelLess = 1;

  // Builds the block; unless handle is given the model's twin is made on the
  // model's active page. Without a handle afterwards the caller destroys the
  // block; refused (when given) tells whether the model refused the name.
  PowerBlock(Page* page, const char* name, const PowerBlockInfo* info, PowerBlockIcon* icon, int32_t x, int32_t y,
             int32_t* refused, vokHandleType handle = nullptr, int16_t modelLess = kWithModel,
             const GotoBlockArray* sourceBoxes = nullptr);
  // An empty block that the program file reader fills.
  PowerBlock();
  ~PowerBlock() override;

  classType ClassId() const override { return kClassPowerBlock; }

  // Identity and model twin.
  const char* GetName() const { return m_name.c_str(); }
  void SetName(const char* name) { m_name = name ? name : ""; }
  vokHandleType GetHandle() const { return m_handle; }
  void SetHandle(vokHandleType handle) { m_handle = handle; }
  int32_t GetBlockType() const { return m_type; }
  void SetBlockType(int32_t type) { m_type = type; }
  // The record type of the block's settings (BlockTypeTable).
  uint16_t GetRecordTypeId() const;
  bool IsModelLess() const { return m_modelLess != 0; }
  // Null when the block has none.
  const char* GetDescription() const {
    return m_rare && m_rare->hasDescription ? m_rare->description.c_str() : nullptr;
  }
  void SetDescription(const char* text);
  const char* GetCustomTypeName() const {
    return m_rare && m_rare->hasCustomTypeName ? m_rare->customTypeName.c_str() : nullptr;
  }
  void SetCustomTypeName(const char* text);
  // The custom type name, which also becomes the type name of the block's
  // own description copy.
  void TakeCustomTypeName(const char* text);

  // The block's description from the catalogue, shared with its icon or the
  // block's own copy (flag kFlagOwnInfo).
  const PowerBlockInfo* GetInfo() const { return m_info; }
  void SetInfo(const PowerBlockInfo* info) { m_info = info; }
  // The block keeps a copy that the clipboard or the file reader made and
  // frees it with itself; the flag word is left alone.
  void KeepInfoCopy(std::unique_ptr<PowerBlockInfo> copy);
  PowerBlockIcon* GetIcon() const { return m_icon; }
  void SetIcon(PowerBlockIcon* icon) { m_icon = icon; }

  // Place, in layout units.
  int32_t GetX() const { return m_x; }
  int32_t GetY() const { return m_y; }
  void SetPosition(int32_t x, int32_t y) {
    m_x = x;
    m_y = y;
  }
  // Moves the block, its gotos and those leading to it are routed again.
  void MoveTo(int32_t x, int32_t y);

  int32_t GetFlags() const { return m_flags; }
  void SetFlags(int32_t flags) { m_flags = flags; }
  bool TestFlags(int32_t bits) const { return (m_flags & bits) != 0; }

  OutputBitSet& VisibleOutputs() { return m_visible; }
  const OutputBitSet& VisibleOutputs() const { return m_visible; }
  OutputBitSet& ExpandedGroups() { return m_expanded; }
  const OutputBitSet& ExpandedGroups() const { return m_expanded; }

  // The model's twin takes the name; false (with error) when it refused it.
  bool Rename(const char* name, int32_t& error);
  // Runs the property sheet; changed (also the answer) tells whether the
  // gotos no longer match the model's connections.
  bool EditProperties(bool& changed);
  bool IsFinished() const;
  // Has the settings record decide again whether the block is complete and
  // keeps the answer, which the drawing reads: a paint never asks the server.
  void DecideComplete();
  bool IsComplete() const { return m_complete; }
  bool CanDelete() const;
  // Re-binds the block to its block description after a model change.
  void UpdateFromModel(bool resetOutputs);

  // Outputs and their boxes.
  void ResetOutputFlags();
  void RebuildGotoBlocks();
  bool OutputsChanged() const;
  const GotoBlockArray& GotoBlocks() const { return m_boxes; }
  void AddGotoBlock(std::unique_ptr<GotoBlock> box);
  GotoBlock* FindGotoBlock(const char* name) const;
  Goto* FindGoto(const char* name) const;
  const PowerBlockOutputInfo* GetOutputEntry(const char* name) const;
  // The number by which the model counts the output's connection: group
  // headers have none, so they are not counted.
  int32_t ModelOutputIndex(const PowerBlockOutputInfo& entry) const;
  bool IsOutputActive(const char* name) const;
  int CountActiveOutputs() const;
  void MarkGotosForReroute();

  // Outgoing gotos, newest first.
  const List& Gotos() const { return m_gotos; }
  // The gotos of the page that lead to this block, kept by Goto::SetTarget.
  using IncomingGotoList = std::vector<Goto*, SmallBlockAllocator<Goto*>>;
  const IncomingGotoList& IncomingGotos() const { return m_incoming; }
  void NoteIncoming(Goto& gotoLine) {
    // Most blocks are the target of a few gotos: one allocation for them.
    if (m_incoming.capacity() == 0)
      m_incoming.reserve(kIncomingReserve);
    m_incoming.push_back(&gotoLine);
  }
  void ForgetIncoming(Goto& gotoLine);
  void AddGoto(Goto& gotoLine);
  Goto* ConnectOutput(PowerBlock* target, const char* name, bool adopt);
  void DeleteGoto(Goto& gotoLine);
  void RemoveGoto(Goto& gotoLine);
  bool SyncGotos(bool checkOnly, bool expand, bool markNew);
  void ExpandOutputGroup(uint8_t group);
  bool CanCollapseOutputGroup(uint8_t group, PowerBlock*& target) const;
  bool CollapseOutputGroup(uint8_t group);

private:
  friend void RenameSuperBlockReferences(Page& page, void* data);

  Goto* MakeGoto(const PowerBlockOutputInfo& entry, PowerBlock* target, bool adopt);
  void DestroyGoto(Goto& gotoLine);
  bool OwnsInfoCopy() const { return m_ownInfo != nullptr && m_info == m_ownInfo.get(); }
  bool MakeOwnInfoCopy();
  void BindToLibraryIcon();
  void BindToSuperBlockIcon();
  void BindToPage(const PowerBlockIcon* icon);
  bool IsGroupConsistent(uint8_t group) const;
  void ApplySourceBoxes(const GotoBlockArray* sourceBoxes);

  // Texts that few blocks have, apart, so that a page of many blocks
  // without them holds no room for them.
  struct RareTexts {
    std::string description;
    bool hasDescription = false;
    std::string customTypeName;
    bool hasCustomTypeName = false;
    std::string ownInfoTypeName; // the own copy's type name after a page rename
  };
  RareTexts& Rare();

  // First: it fills the room the base leaves before the pointers.
  int32_t m_type = 0;
  std::unique_ptr<RareTexts> m_rare;
  vokHandleType m_handle = nullptr;
  const PowerBlockInfo* m_info = nullptr;
  std::unique_ptr<PowerBlockInfo> m_ownInfo;
  PowerBlockIcon* m_icon = nullptr;
  int32_t m_x = 0;
  int32_t m_y = 0;
  static constexpr std::size_t kIncomingReserve = 4;
  List m_gotos;
  IncomingGotoList m_incoming;
  GotoBlockArray m_boxes;
  int32_t m_flags = 0;
  bool m_complete = false;
  OutputBitSet m_visible;
  OutputBitSet m_expanded;
  int16_t m_modelLess = kWithModel;
  std::string m_name;
};
