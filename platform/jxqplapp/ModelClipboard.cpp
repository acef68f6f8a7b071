/*
 * Carries blocks, pages and symbols from one program to another by way of a clipboard program that
 * holds the copies. Copying keeps tables keyed by source handle, so that connections between
 * copied blocks are rebuilt in whatever order the blocks arrive. Pasting plans the names that the
 * clipboard's pages take in the target, creates the blocks, connects them and then adds the
 * symbols, steered by the editor's decisions on the listed entries. Pages are looked up here and
 * not made, so they must exist before their blocks arrive.
 */
#include "ModelClipboard.h"

#include "BlockCatalogue.h"
#include "HandleRegistry.h"
#include "ModelEdits.h"
#include "ModelNames.h"
#include "ModelSession.h"
#include "TextPool.h"

#include <vok/VokSymbolData.h>

#include <algorithm>

namespace vokmodel {

namespace {

// Enough tries for any page: a program holds far fewer names.
constexpr int kMaxNameTries = 100000;
// At most nine digits are read as the number, so std::stoll and the counting after it stay far
// inside long long.
constexpr std::size_t kMaxSuffixDigits = 9;
constexpr const char* kEndBlockName = "End";

ModelPage* MainPageOf(const ModelProgram& program) {
  for (const auto& page : program.Pages()) {
    if (page->IsMain())
      return page.get();
  }
  return nullptr;
}

bool IsItem(const Symbol& symbol) { return symbol.Type == vok::kSymbolVoiceFaxItem; }

// The media of an item symbol, from the kind of its data record: 0 voice, 3 fax.
int32_t MediaOf(const Symbol& symbol) {
  const ItemRC* data = static_cast<const ItemRC*>(symbol.Variable);
  return data != nullptr && data->Kind == vok::kItemKindFax ? vok::kItemKindFax : vok::kItemKindVoice;
}

// A name that is not valid counts as in use, so one test covers both. An empty result means that
// no name was found, and the caller has to leave the block out.
std::string FreeBlockName(ModelProgram& program, const ModelPage& page, const std::string& wanted) {
  auto inUse = [&](const std::string& name) {
    return !IsValidObjectName(name.c_str(), vok::kMaxBlockName) ||
           program.IsNameInUse(ModelNameOf(page.Name(), page.IsMain(), name));
  };
  return inUse(wanted) ? NextFreeName(wanted, vok::kMaxBlockName, inUse) : wanted;
}

} // namespace

std::string NextFreeName(const std::string& name, std::size_t maxLength,
                         const std::function<bool(const std::string&)>& inUse) {
  // Walks back over the trailing digits: Menu12 splits into Menu and 12, and counting starts at
  // 13. Leading zeros are lost, so Box007 goes on as Box8.
  std::size_t digits = name.size();
  while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9' && name.size() - digits < kMaxSuffixDigits)
    --digits;
  const std::string base = name.substr(0, digits);
  long long value = digits < name.size() ? std::stoll(name.substr(digits)) + 1 : 1;
  for (int tried = 0; tried < kMaxNameTries; ++tried, ++value) {
    const std::string number = std::to_string(value);
    if (number.size() >= maxLength)
      break;
    // The number is kept whole and the base is cut to make room: with a maxLength of 6, Block9
    // goes on as Bloc10.
    const std::string candidate = base.substr(0, std::min(base.size(), maxLength - number.size())) + number;
    if (!inUse(candidate))
      return candidate;
  }
  return std::string();
}

bool IsReservedBlockName(const std::string& name) {
  for (int16_t type : {vok::kBlockBegin, vok::kBlockEnd, vok::kBlockContinue, vok::kBlockRotaryDial}) {
    const BlockTypeDef* def = FindBlockType(type);
    if (def != nullptr && lstrcmpiA(def->typeName, name.c_str()) == 0)
      return true;
  }
  return false;
}

ModelClipboard& Clipboard() {
  static ModelClipboard clipboard;
  return clipboard;
}

void ModelClipboard::Empty(ModelProgram* clipboard) {
  if (clipboard != nullptr) {
    for (const auto& page : clipboard->Pages()) {
      while (!page->Blocks().empty())
        page->RemoveBlock(*page->Blocks().back());
    }
    for (Symbol* symbol : clipboard->AllSymbols()) {
      vok::FreeSymbolData(symbol->Type, symbol->Variable);
      clipboard->DeleteSymbol(symbol->Name, symbol->Type);
    }
    // The libraries came with copied SuperBlocks: a later paste would import them.
    clipboard->ClearLibraries();
  }
  m_clipType = kClipNone;
  m_source = nullptr;
  m_copiedPage.clear();
  m_pagesInCopy.clear();
  m_copies.clear();
  m_waiting.clear();
  m_plan = PastePlan();
  m_newNames.clear();
  m_conflicts.clear();
  m_items.clear();
}

void ModelClipboard::SetClipType(int32_t type, ModelProgram* source) {
  m_clipType = type;
  if (source != nullptr)
    m_source = source->Handle();
}

ModelBlock* ModelClipboard::CopyOf(vokHandleType source) const {
  auto copy = m_copies.find(source);
  return copy != m_copies.end() ? FindBlock(copy->second) : nullptr;
}

// The clip type must be set before the first block is copied, because it decides which clipboard
// page receives it. A block copied before is accepted again without a second copy, so a selection
// may name it twice.
int32_t ModelClipboard::CopyBlock(ModelProgram& source, ModelProgram& clipboard, const std::string& name) {
  ModelBlock* block = source.FindBlockByModelName(name);
  if (block == nullptr && source.ActivePage() != nullptr)
    block = source.ActivePage()->FindBlock(name);
  if (block == nullptr)
    return vok::kErrInvalidArgument;
  if (CopyOf(block->Handle()) != nullptr)
    return vok::kOk;
  // In a page copy, blocks of a page other than the main one go to the clipboard page of the same
  // name, which must exist by now. Other blocks gather on the clipboard's main page.
  ModelPage* into = m_clipType == kClipPage && !block->Page().IsMain() ? clipboard.FindPage(block->Page().Name())
                                                                       : MainPageOf(clipboard);
  if (into == nullptr)
    return vok::kErrNoActivePage;
  if (clipboard.FindBlockByModelName(ModelNameOf(into->Name(), into->IsMain(), block->Name())) != nullptr)
    return vok::kErrNameInUse;
  ModelBlock& copy = into->AddBlock(block->Type(), block->Name(), block->CustomTypeName());
  copy.SetFinished(block->IsFinished());
  copy.Settings().CopyFrom(block->Settings());
  // Connections between copied blocks go with them, whichever was copied first.
  for (const auto& connection : block->Connections()) {
    // Say A connects to B and A is copied first: B has no copy yet, so A's copy and the output
    // name wait under B's handle. If B was copied first, the connection is made right here. A
    // target whose copy lies on another page is passed over, because connections stay within a
    // page.
    ModelBlock* target = CopyOf(connection.second);
    if (target == nullptr)
      m_waiting[connection.second].emplace_back(copy.Handle(), connection.first);
    else if (&target->Page() == into)
      copy.SetConnection(connection.first, target->Handle());
  }
  // Settles what earlier copies left waiting for this block. A block connected to itself is served
  // here too: it has no entry in m_copies during the loop above, so its own connection has just
  // joined the waiting ones.
  auto waiting = m_waiting.find(block->Handle());
  if (waiting != m_waiting.end()) {
    for (const auto& earlier : waiting->second) {
      ModelBlock* earlierCopy = FindBlock(earlier.first);
      if (earlierCopy != nullptr && &earlierCopy->Page() == into)
        earlierCopy->SetConnection(earlier.second, copy.Handle());
    }
    m_waiting.erase(waiting);
  }
  m_copies.emplace(block->Handle(), copy.Handle());
  return vok::kOk;
}

int32_t ModelClipboard::PageToCopy(ModelProgram& source, const std::string& pageName, int32_t mode) {
  if (source.FindPage(pageName) == nullptr)
    return vok::kErrInvalidArgument;
  if (mode != 0)
    m_pagesInCopy.insert(pageName);
  else
    m_copiedPage = pageName;
  return vok::kOk;
}

// Null when there is nothing to fetch. It looks at one block and one level: blocks on the needed
// page may need further pages and have to be asked about in turn.
const char* ModelClipboard::PageNeededFor(ModelProgram& source, ModelProgram& clipboard, const std::string& blockName,
                                          const std::string& pageName) const {
  const ModelBlock* block = source.FindBlockByModelName(blockName);
  if (block == nullptr) {
    const ModelPage* page = source.FindPage(pageName);
    block = page != nullptr ? page->FindBlock(blockName) : nullptr;
  }
  if (block == nullptr || block->Type() != vok::kBlockSuperBlockReference)
    return nullptr;
  const std::string& needed = block->CustomTypeName();
  if (source.FindPage(needed) == nullptr || clipboard.FindPage(needed) != nullptr)
    return nullptr;
  return Intern(needed);
}

// The clipboard gets its own copy of the data record, since Empty frees it apart from the
// source's. A symbol already there is kept as it is.
int32_t ModelClipboard::AddSymbol(ModelProgram& source, ModelProgram& clipboard, const std::string& name) {
  if (const Symbol* symbol = source.FindSymbol(name)) {
    if (clipboard.FindSymbol(name) == nullptr)
      clipboard.AddSymbol(name, symbol->Type, symbol->ID, symbol->ModelFlags,
                          vok::CopySymbolData(symbol->Type, symbol->Variable));
    return vok::kOk;
  }
  // A page travels as the page copy itself.
  return source.FindPage(name) != nullptr ? vok::kOk : vok::kErrInvalidArgument;
}

bool ModelClipboard::CanPaste(const ModelProgram& clipboard, int32_t kind) const {
  if (kind == 0)
    return m_clipType == kClipBlocks;
  return !m_copiedPage.empty() && clipboard.FindPage(m_copiedPage) != nullptr;
}

void ModelClipboard::SetPastePage(bool on) {
  m_pastePage = on;
  m_plan = PastePlan();
}

// Maps clipboard pages to target names without creating anything; Paste later skips an entry whose
// target page does not exist. Starting a plan also clears the renames that NewNameOf reports.
void ModelClipboard::PlanPages(const ModelProgram& clipboard, ModelProgram& target) {
  m_plan = PastePlan();
  m_newNames.clear();
  m_plan.target = target.Handle();
  // Names given out by this plan are not yet in the target, so they are remembered here to keep
  // two pages from getting the same one.
  std::set<std::string> taken;
  auto inUse = [&](const std::string& name) {
    return !IsValidObjectName(name.c_str(), vok::kMaxPageName) || target.IsNameInUse(name) || taken.count(name) != 0;
  };
  for (const auto& page : clipboard.Pages()) {
    if (page->IsMain())
      continue;
    const std::string& name = page->Name();
    // The page being pasted as such gets a page of its own, while one that merely came along is
    // shared if the target has it. With Login in the target, a copied Login becomes Login1 if that
    // is free, but a Login needed by a SuperBlock is left out of the plan.
    const bool copied = m_pastePage && SameName(name, m_copiedPage);
    if (!copied && target.FindPage(name) != nullptr)
      continue; // the target's own page of that name serves
    const std::string mapped = inUse(name) ? NextFreeName(name, vok::kMaxPageName, inUse) : name;
    if (mapped.empty())
      continue;
    taken.insert(mapped);
    m_plan.pages[name] = mapped;
    if (!SameName(name, mapped))
      m_newNames[name] = mapped;
  }
}

bool ModelClipboard::IsPageBeingPasted(const ModelProgram& clipboard, ModelProgram& target,
                                       const std::string& pageName) {
  if (m_plan.target != target.Handle())
    PlanPages(clipboard, target);
  return m_plan.pages.count(pageName) != 0;
}

// A conflict entry is returned whether or not anything has been decided on it, so callers test its
// fields. An entry of the item list counts only once one of its fields is set.
const TClipInfo* ModelClipboard::DecisionFor(const std::string& name, int32_t media) const {
  for (const auto& conflict : m_conflicts) {
    const bool block = conflict->Media != 0 && conflict->Media != 3;
    const bool sameKind = media == kMediaBlock ? block : conflict->Media == media;
    if (sameKind && SameName(conflict->Name, name))
      return conflict.get();
  }
  // Entries of the clipboard list that the editor added to its decisions.
  for (const auto& item : m_items) {
    const bool decided = item->Skip != 0 || item->Replace != 0 || item->NewId > 0 || item->NewName[0] != '\0';
    if (decided && item->Media == media && SameName(item->Name, name))
      return item.get();
  }
  return nullptr;
}

// Works in passes: blocks first, connections second, symbols last. A block that cannot be created
// is passed over and the result is still kOk.
int32_t ModelClipboard::Paste(ModelProgram& clipboard, ModelProgram& target, int32_t pageMode) {
  ModelPage* targetPage = target.ActivePage();
  if (targetPage == nullptr)
    return vok::kErrNoActivePage;
  // A plan that IsPageBeingPasted has already answered from is kept. Planning again after its
  // pages have been made would find their names in use and no longer lead to them.
  if (m_plan.target != target.Handle() || m_plan.executed)
    PlanPages(clipboard, target);

  // Each clipboard block and the block that stands for it in the target.
  std::vector<std::pair<ModelBlock*, ModelBlock*>> pasted;
  std::set<const ModelBlock*> standIns; // blocks of the target that were there before
  std::unordered_map<vokHandleType, ModelBlock*> standInOf;
  auto pasteBlock = [&](ModelBlock& original, ModelPage& into, const std::string& wanted) {
    const std::string name = FreeBlockName(target, into, wanted);
    if (name.empty())
      return;
    std::string typeName = original.CustomTypeName();
    // A reference names its page, so it has to follow a page that was planned under another name;
    // otherwise it would point at the target's older page.
    if (original.Type() == vok::kBlockSuperBlockReference) {
      auto mapped = m_plan.pages.find(typeName);
      if (mapped != m_plan.pages.end())
        typeName = mapped->second;
    }
    int32_t error = vok::kOk;
    ModelBlock* block = CreateBlock(into, original.Type(), name.c_str(), typeName.c_str(), error);
    if (block == nullptr)
      return;
    block->SetFinished(original.IsFinished());
    block->Settings().CopyFrom(original.Settings());
    if (!SameName(original.ModelName(), block->ModelName()))
      m_newNames[original.ModelName()] = block->ModelName();
    pasted.emplace_back(&original, block);
    standInOf[original.Handle()] = block;
  };

  if (ModelPage* blocks = MainPageOf(clipboard); blocks != nullptr && pageMode == 0) {
    for (const auto& original : blocks->Blocks()) {
      const TClipInfo* decision = DecisionFor(original->Name(), kMediaBlock);
      if (decision != nullptr && decision->Skip != 0)
        continue;
      if (SameName(original->Name(), kEndBlockName)) {
        // The copy's End stands for the End of the page it lands on.
        if (ModelBlock* end = targetPage->FindBlock(kEndBlockName)) {
          if (!SameName(original->ModelName(), end->ModelName()))
            m_newNames[original->ModelName()] = end->ModelName();
          pasted.emplace_back(original.get(), end);
          standInOf[original->Handle()] = end;
          // Marked so that the connection pass uses it as a target but adds no connections from
          // it.
          standIns.insert(end);
          continue;
        }
      }
      const bool renamed = decision != nullptr && decision->NewName[0] != '\0';
      pasteBlock(*original, *targetPage, renamed ? decision->NewName : original->Name());
    }
  }
  for (const auto& page : m_plan.pages) {
    ModelPage* from = clipboard.FindPage(page.first);
    ModelPage* into = target.FindPage(page.second);
    if (from == nullptr || into == nullptr)
      continue;
    if (!SameName(page.first, page.second))
      m_newNames[page.first] = page.second;
    for (const auto& original : from->Blocks())
      pasteBlock(*original, *into, original->Name());
  }
  // Connections wait until the blocks of all planned pages exist. A SuperBlock reference gets its
  // outputs from the verification end blocks of its page, and CreateBlock, when it adds such an
  // end block, drops the reference's connections whose outputs are not there yet. An output
  // already connected by now, as CreateBlock does for rotary outputs, keeps its target.
  for (const auto& pair : pasted) {
    if (standIns.count(pair.second) != 0)
      continue;
    for (const auto& connection : pair.first->Connections()) {
      auto to = standInOf.find(connection.second);
      if (to != standInOf.end() && &to->second->Page() == &pair.second->Page() &&
          pair.second->ConnectionOf(connection.first) == nullptr)
        pair.second->SetConnection(connection.first, to->second->Handle());
    }
  }
  PasteSymbols(clipboard, target);
  m_plan.executed = true;
  return vok::kOk;
}

void ModelClipboard::PasteSymbols(const ModelProgram& clipboard, ModelProgram& target) {
  for (Symbol* symbol : clipboard.AllSymbols()) {
    const TClipInfo* decision = DecisionFor(symbol->Name, MediaOf(*symbol));
    if (decision != nullptr && decision->Skip != 0)
      continue;
    const int16_t id = decision != nullptr && decision->NewId > 0 ? static_cast<int16_t>(decision->NewId) : symbol->ID;
    Symbol* present = target.FindSymbol(symbol->Name);
    // A replaced item keeps its own data record, which the editor brings up to date.
    if (present != nullptr && decision != nullptr && decision->Replace != 0) {
      present->ID = symbol->ID;
      continue;
    }
    std::string name = symbol->Name;
    if (decision != nullptr && decision->NewName[0] != '\0')
      name = decision->NewName;
    // A name in use leaves the symbol out without an error, so what the target has under that name
    // stays untouched.
    if (!target.IsNameInUse(name) && IsValidSymbolName(name.c_str(), vok::kMaxSymbolName))
      target.AddSymbol(name, symbol->Type, id, symbol->ModelFlags, vok::CopySymbolData(symbol->Type, symbol->Variable));
  }
}

std::string ModelClipboard::NewNameOf(const std::string& oldName) const {
  auto it = m_newNames.find(oldName);
  return it != m_newNames.end() ? it->second : std::string();
}

namespace {

// Returns the full count even when the list is shorter: with five records and a capacity of 3,
// three pointers are written and 5 comes back. A null list with capacity 0 therefore just asks for
// the size. The vector goes on owning the records, and the pointers last as long as it holds them.
int32_t Publish(std::vector<std::unique_ptr<TClipInfo>>& records, TClipInfo** list, int32_t capacity) {
  const int32_t count = static_cast<int32_t>(records.size());
  if (list == nullptr && capacity > 0)
    return -1;
  for (int32_t i = 0; i < count && i < capacity; ++i)
    list[i] = records[static_cast<std::size_t>(i)].get();
  return count;
}

} // namespace

int32_t ModelClipboard::Conflicts(const ModelProgram& clipboard, ModelProgram& target, TClipInfo** list,
                                  int32_t capacity) {
  const ModelPage* targetPage = target.ActivePage();
  // A new paste: the decisions on entries of earlier lists are over.
  m_conflicts.clear();
  m_items.clear();
  if (const ModelPage* blocks = MainPageOf(clipboard); blocks != nullptr && targetPage != nullptr) {
    for (const auto& block : blocks->Blocks()) {
      if (target.IsNameInUse(ModelNameOf(targetPage->Name(), targetPage->IsMain(), block->Name())))
        m_conflicts.push_back(std::make_unique<TClipInfo>(block->Name().c_str(), 1, 0, "", kMediaBlock, 0, -1));
    }
  }
  for (Symbol* symbol : clipboard.AllSymbols()) {
    if (!IsItem(*symbol))
      continue;
    // An item clashes by name or by ID, so one with a free name is still listed if another item
    // has its ID.
    bool clash = target.FindSymbol(symbol->Name) != nullptr;
    for (Symbol* other : target.SymbolsOfType(vok::kSymbolVoiceFaxItem))
      clash = clash || other->ID == symbol->ID;
    if (clash)
      m_conflicts.push_back(std::make_unique<TClipInfo>(symbol->Name, 0, 0, "", MediaOf(*symbol), symbol->ID, -1));
  }
  return Publish(m_conflicts, list, capacity);
}

int32_t ModelClipboard::Items(const ModelProgram& clipboard, TClipInfo** list, int32_t capacity) {
  // The editor may keep an entry of an earlier list and decide it: entries
  // that are still on the clipboard stay the same records.
  std::vector<std::unique_ptr<TClipInfo>> items;
  auto keep = [&](const char* name, int16_t kind, int32_t media, int32_t id) {
    // A record taken over is left null in m_items, which the test for null passes over. Two blocks
    // of the same name on different pages therefore each keep a record of their own.
    for (auto& earlier : m_items)
      if (earlier && earlier->Media == media && earlier->SourceId == id && SameName(earlier->Name, name)) {
        items.push_back(std::move(earlier));
        return;
      }
    items.push_back(std::make_unique<TClipInfo>(name, kind, 0, "", media, id, -1));
  };
  for (Symbol* symbol : clipboard.AllSymbols()) {
    if (IsItem(*symbol))
      keep(symbol->Name, 0, MediaOf(*symbol), symbol->ID);
  }
  for (const ModelBlock* block : clipboard.AllBlocks())
    keep(block->Name().c_str(), 1, kMediaBlock, 0);
  m_items = std::move(items);
  return Publish(m_items, list, capacity);
}

} // namespace vokmodel
