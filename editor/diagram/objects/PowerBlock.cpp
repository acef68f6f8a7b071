/*
 * Manages the life of a block and its twin in the model, along with its name, texts, place and
 * completeness. Construction prepares the output boxes and then adopts a given handle or creates a
 * twin; destruction releases settings references, then the gotos, then the twin. Edits go to the
 * model or the settings records first, and the editor's copy follows only on success. Completeness
 * is cached in m_complete, so code that changes settings or connections has to call
 * DecideComplete.
 */
#include "PowerBlock.h"

#include "BlockSettings.h"
#include "BlockTypeTable.h"
#include "DiagramServices.h"
#include "ObjectChange.h"
#include "Goto.h"
#include "ListWalk.h"
#include "Page.h"

#include <MessageBoxes.h>
#include <diagram_ids.h>
#include <vok/VokApi.h>

#include <algorithm>
#include <vector>

namespace {

// Types below this have a custom type name: custom blocks and SuperBlock references.
constexpr int32_t kFirstCatalogueType = -99;
// A verification page keeps at least two end blocks.
constexpr int kMinVerificationEnds = 2;

// With the limit at -99, type -100 has a custom name and -99 has none; the imported application is
// the one exception above the limit.
bool HasCustomTypeName(int32_t type) { return type < kFirstCatalogueType || type == vok::kBlockImportedApplication; }

} // namespace

PowerBlock::PowerBlock(Page* page, const char* name, const PowerBlockInfo* info, PowerBlockIcon* icon, int32_t x,
                       int32_t y, int32_t* refused, vokHandleType handle, int16_t modelLess,
                       const GotoBlockArray* sourceBoxes)
    : ProgramObject(page), m_info(info), m_icon(icon), m_x(x), m_y(y), m_modelLess(modelLess),
      m_name(name ? name : "") {
  m_type = info ? info->blockType : 0;
  if (info && HasCustomTypeName(m_type))
    SetCustomTypeName(info->typeName);
  if (!IsModelLess())
    ResetOutputFlags();
  RebuildGotoBlocks();
  // An adopted handle skips DecideComplete, so m_complete stays false until a later call decides
  // it.
  if (handle != nullptr) {
    m_handle = handle;
  } else {
    m_handle = vokCreatePowerBlock(m_type, m_name.c_str(), refused, info ? info->typeName : nullptr);
    if (m_handle == nullptr)
      return;
    if (!IsModelLess())
      DecideComplete();
  }
  ApplySourceBoxes(sourceBoxes);
}

PowerBlock::PowerBlock() = default;

PowerBlock::~PowerBlock() {
  // Whatever its flags say, the frame may still hold it as its current block.
  if (DiagramFrameServices* frame = GetDiagramServices().GetMainFrame())
    frame->BlockDestroyed(*this);
  MarkDestroying();
  // While the whole program goes, its model program takes the twins along.
  const bool ownTwin = m_handle != nullptr && !ProgramIsGoing() && !IsModelLess();
  if (ownTwin)
    GetBlockSettingsRecords().ReleaseReferences(*this);
  // Outgoing gotos go while the twin still exists. The incoming ones are then walked through a
  // copy of the list, so a goto that calls ForgetIncoming cannot disturb the loop.
  m_gotos.flush(Container::Delete);
  // Gotos of other blocks that still lead here forget the block.
  for (Goto* gotoLine : IncomingGotoList(m_incoming))
    gotoLine->TargetDestroyed();
  if (ownTwin)
    vokDeletePowerBlock(m_handle, 0);
}

void PowerBlock::ForgetIncoming(Goto& gotoLine) {
  // Takes out every entry for this goto and does nothing when there is none.
  m_incoming.erase(std::remove(m_incoming.begin(), m_incoming.end(), &gotoLine), m_incoming.end());
}

uint16_t PowerBlock::GetRecordTypeId() const { return BlockTypeToRecordId(m_type); }

PowerBlock::RareTexts& PowerBlock::Rare() {
  if (!m_rare)
    m_rare = std::make_unique<RareTexts>();
  return *m_rare;
}

void PowerBlock::SetDescription(const char* text) {
  // Clearing a text that was never set must not allocate the RareTexts record.
  if (!text && !m_rare)
    return;
  RareTexts& rare = Rare();
  // The flag separates an empty text from none: "" makes GetDescription return an empty string,
  // null makes it return null.
  rare.hasDescription = text != nullptr;
  rare.description = text ? text : "";
}

void PowerBlock::SetCustomTypeName(const char* text) {
  if (!text && !m_rare)
    return;
  RareTexts& rare = Rare();
  rare.hasCustomTypeName = text != nullptr;
  rare.customTypeName = text ? text : "";
}

void PowerBlock::KeepInfoCopy(std::unique_ptr<PowerBlockInfo> copy) {
  // Both members change together: the assignment frees the previous copy, to which m_info may
  // still point.
  m_ownInfo = std::move(copy);
  m_info = m_ownInfo.get();
}

void PowerBlock::MoveTo(int32_t x, int32_t y) {
  SetPosition(x, y);
  if (Page* page = GetPage())
    page->MarkGotosForReroute(*this);
  SetModified();
}

bool PowerBlock::Rename(const char* name, int32_t& error) {
  error = 0;
  // The model decides first; if it refuses, the block keeps its old name and error holds the
  // model's answer.
  if (vokRenamePowerBlock(m_handle, name, &error) != vok::kOk)
    return false;
  SetName(name);
  SetModified();
  SendToMainFrame(DiagramFrameServices::kBlocksRemovedMessage, 0, DiagramFrameServices::kBlocksChanged);
  return true;
}

bool PowerBlock::EditProperties(bool& changed) {
  if (GetBlockSettingsRecords().EditProperties(*this) == IDOK) {
    SetModified();
    DecideComplete();
    // Deleting and recreating the views of the outgoing gotos rebuilds them after the settings
    // changed.
    BroadcastObjectChange(this, kChangeDeleteViews, kChangeOutgoingGotos);
    BroadcastObjectChange(this, kChangeCreateViews, kChangeOutgoingGotos);
  }
  // Runs after a cancel too. It only checks, so when changed is true the gotos still differ from
  // the model and a SyncGotos call without checkOnly has to follow.
  changed = SyncGotos(true, true, false);
  return changed;
}

bool PowerBlock::IsFinished() const { return vokIsPowerBlockFinished(m_handle) != 0; }

void PowerBlock::DecideComplete() {
  const bool complete = GetBlockSettingsRecords().UpdateIconFinished(*this) != 0;
  // An unchanged answer causes no redraw.
  if (complete == m_complete)
    return;
  m_complete = complete;
  BroadcastObjectChange(this, kChangeRedraw, 0);
}

bool PowerBlock::CanDelete() const {
  switch (m_type) {
  case vok::kBlockBegin:
  case vok::kBlockEnd:
  case vok::kBlockContinue:
  case vok::kBlockRotaryDial:
    return false;
  default:
    break;
  }
  Page* page = GetPage();
  if (m_type != vok::kBlockVerificationEnd || page == nullptr || page->GetType() != Page::kVerificationPage)
    return true;
  // The count includes this block: with three ends one may go, with two the user gets a message
  // and the answer is false. So this query can open a message box.
  int ends = 0;
  ForEachOf<PowerBlock>(page->PowerBlocks(), [&ends](PowerBlock& block) {
    if (block.GetBlockType() == vok::kBlockVerificationEnd)
      ++ends;
  });
  if (ends > kMinVerificationEnds)
    return true;
  MessageBoxById(IDS_CANT_DELETE_VERIFICATION_END, MB_OK | MB_ICONERROR);
  return false;
}
