/*
 * Keeps copied blocks, pages and text notes as a program of its own, in step with the model's
 * clipboard behind the vok calls, and pastes them into another program. CopyBlocks brings in
 * referenced pages through CopyPage, copies the blocks and then links them in CopyConnections.
 * Paste makes the target pages, lets the model paste, builds a block for each handle found and
 * adds gotos once the blocks exist. The active program and page change along the way, so steps
 * that switch them also switch back. The copy and paste origins together give the offset of pasted
 * items.
 */
#include "ClipboardProgram.h"

#include "EditChild.h"
#include "Goto.h"
#include "JXTextUI.h"
#include "GroupIcon.h"
#include "ListWalk.h"
#include "NameCompare.h"
#include "Page.h"
#include "PaletteIconTable.h"
#include "PowerBlock.h"
#include "PowerBlockIcon.h"
#include "ReferenceInfo.h"

#include <BlockSettings.h>
#include <JXArgList.h>
#include <JXFaultHandler.h>
#include <ProgramFolders.h>
#include <diagram_ids.h>
#include <vok/VokApi.h>

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace {

constexpr const char* kClipboardName = "Clipboard";
constexpr const char* kEndBlockName = "End";
constexpr const char* kLibraryExtension = ".RLL";
constexpr const char* kExportFolder = "Export\\";
constexpr const char* kPasteSource = "src\\jxui\\src\\uiprog";
// The canvas selects with the left button.
constexpr int kSelectingButton = 1;

TextNoteCopier* g_noteCopier = nullptr;

// A folder of that name does not count as a file.
bool FileExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// The blocks of a page by name, for walks that look many of them up.
std::unordered_map<std::string, PowerBlock*> BlocksByName(const Page& page) {
  std::unordered_map<std::string, PowerBlock*> blocks;
  // emplace leaves an existing entry alone, so the first block met wins if two share a name.
  for (PowerBlock* block : ElementsOf<PowerBlock>(page.PowerBlocks()))
    blocks.emplace(block->GetName(), block);
  return blocks;
}

PowerBlock* Lookup(const std::unordered_map<std::string, PowerBlock*>& blocks, const std::string& name) {
  auto found = blocks.find(name);
  return found != blocks.end() ? found->second : nullptr;
}

// The part of a model name after its first "$".
std::string BlockPartOf(const std::string& modelName) {
  // Cuts at the first separator only: "Main$A$1" gives "A$1". A name without one comes back whole.
  const std::size_t separator = modelName.find('$');
  return separator == std::string::npos ? modelName : modelName.substr(separator + 1);
}

// An imported application's id: the digits after the last "." of its type name.
int32_t ImportedApplicationId(const char* typeName) {
  // "Tool.42" gives 42. A name without a dot, with nothing after the last dot, or with anything
  // but digits there gives -1.
  const std::string name = typeName ? typeName : "";
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot + 1 >= name.size())
    return -1;
  int32_t id = 0;
  for (std::size_t i = dot + 1; i < name.size(); ++i) {
    // The bound is checked before the multiplication: the largest id let through, 100000000, grows
    // to at most 1000000009, which still fits an int32_t.
    if (name[i] < '0' || name[i] > '9' || id > 100000000)
      return -1;
    id = id * 10 + (name[i] - '0');
  }
  return id;
}

// A copy of the block's description that the block keeps.
std::unique_ptr<PowerBlockInfo> InfoCopyOf(const PowerBlock& block) {
  // Never null: a block without a description yields a default one that the caller can fill.
  auto info = std::make_unique<PowerBlockInfo>();
  *info = block.GetInfo() ? *block.GetInfo() : PowerBlockInfo{};
  return info;
}

// An imported application's icon in the program the block lands in: the
// program's own icon of the library, else the catalogue's, which lives for
// the run. The icon the block came with belongs to its first program, which
// frees it when it closes or drops the library.
PowerBlockIcon* LibraryIconIn(const Program& program, const char* library) {
  // Only the first library group is searched. The result may be null when there is no icon table
  // either, and TakeStableIcon then leaves the block's icon as it is.
  if (!program.LibraryGroups().isEmpty())
    if (PowerBlockIcon* own =
            static_cast<GroupIcon&>(program.LibraryGroups().peekHead()).FindIconByName(library ? library : ""))
      return own;
  PaletteIconTable* table = GetDiagramServices().GetCurrentIconTable();
  return table ? table->FindIconByType(vok::kBlockImportedApplication) : nullptr;
}

// Blocks that keep an icon of their program's own groups do not take it into
// the clipboard: the paste binds them again in the program they land in.
void TakeStableIcon(PowerBlock& copy, const Program& into) {
  if (copy.GetBlockType() == vok::kBlockImportedApplication) {
    if (PowerBlockIcon* icon = LibraryIconIn(into, copy.GetCustomTypeName()))
      copy.SetIcon(icon);
  } else if (copy.GetBlockType() == vok::kBlockSuperBlockReference) {
    copy.SetIcon(&ObsoleteReferenceIcon());
  }
}

void TakeLookOf(PowerBlock& copy, const PowerBlock& block) {
  copy.SetDescription(block.GetDescription());
  copy.VisibleOutputs() = block.VisibleOutputs();
  copy.ExpandedGroups() = block.ExpandedGroups();
}

// After their new item IDs and connections, before they are first drawn.
void DecideComplete(const std::vector<PowerBlock*>& pasted) {
  for (PowerBlock* block : pasted)
    if (block->GetHandle() != nullptr)
      block->DecideComplete();
}

} // namespace

// Hands back the previous copier so that the caller can restore it; nothing is deleted here. While
// null is set, notes are neither copied nor pasted, until the next ClipboardProgram built puts the
// default in.
TextNoteCopier* SetTextNoteCopier(TextNoteCopier* copier) {
  TextNoteCopier* previous = g_noteCopier;
  g_noteCopier = copier;
  return previous;
}

// Page "Main" and block "B1" give "Main$B1", which BlockPartOf takes apart again. A null part
// counts as empty.
std::string ModelBlockName(const char* pageName, const char* blockName) {
  return std::string(pageName ? pageName : "") + "$" + (blockName ? blockName : "");
}

// Falls back to the given name when the model fails or has no new one, so callers may pass names
// that were not changed.
std::string MappedName(const std::string& name) {
  char mapped[vok::kNameBufferSize] = "";
  if (vokWhatIsNewName(name.c_str(), mapped) != vok::kOk || mapped[0] == '\0')
    return name;
  return mapped;
}

// Cuts the folder, then all from the first dot on: "lib/motor.v2.5" becomes "motor.v2.5", then
// "motor", then "motor.RLL". The result is empty when no name is left or IsPlainProgramName
// refuses it, and callers must take that as no library.
std::string LibraryFileName(const char* typeName) {
  std::string name = typeName ? typeName : "";
  // Only the bare name: the type name comes from a file.
  const std::size_t folder = name.find_last_of("\\/:");
  if (folder != std::string::npos)
    name = name.substr(folder + 1);
  const std::size_t dot = name.find('.');
  if (dot != std::string::npos)
    name = name.substr(0, dot);
  if (name.empty())
    return std::string();
  name += kLibraryExtension;
  return IsPlainProgramName(name.c_str()) ? name : std::string();
}

ClipboardProgram::ClipboardProgram() : Program(kClipboardName, kForClipboard) {
  if (g_noteCopier == nullptr)
    g_noteCopier = &TextNoteClipboardCopier();
  // This page takes the blocks and notes copied directly, while CopyPage adds a further page for
  // each referenced page. It stays for the program's lifetime, and the methods here use the
  // pointer without a check.
  m_clipboardPage = new Page(this, kClipboardName, Page::kMainPage, Page::kProgramPage);
  AddPage(*m_clipboardPage);
}

// The pages, the clipboard page among them, go once with the program's page list.
ClipboardProgram::~ClipboardProgram() = default;

// Pages brought in by references do not count by themselves: only content on the clipboard page
// makes something to paste.
bool ClipboardProgram::IsEmpty() const {
  return m_sourceId == kEmpty || (m_clipboardPage->PowerBlocks().isEmpty() && m_clipboardPage->TextNotes().isEmpty());
}

void ClipboardProgram::Empty() {
  vokEmptyClipboard();
  for (PowerBlock* block : ElementsOf<PowerBlock>(m_clipboardPage->PowerBlocks()))
    m_clipboardPage->RemovePowerBlock(*block);
  for (ProgramObject* note : ElementsOf<ProgramObject>(m_clipboardPage->TextNotes()))
    m_clipboardPage->RemoveTextNote(*note);
  for (Page* page : ElementsOf<Page>(Pages())) {
    // Stays in the list, as the next copy fills it again.
    if (page == m_clipboardPage)
      continue;
    RemovePage(*page);
  }
  OnLibraryRemoved();
  m_sourceId = kEmpty;
  m_verificationEnd = 0;
  m_copiedPage = nullptr;
  // The next copy starts its own minimum instead of folding into the old corner.
  m_copyOriginSet = false;
}

// Keeps the smallest x and the smallest y seen, each on its own: (120,40) and (80,90) give
// (80,40), a corner where no item need lie.
void ClipboardProgram::FoldIntoCopyOrigin(int32_t x, int32_t y) {
  if (!m_copyOriginSet) {
    m_copyX = x;
    m_copyY = y;
    m_copyOriginSet = true;
    return;
  }
  m_copyX = std::min(m_copyX, x);
  m_copyY = std::min(m_copyY, y);
}

// Answers 0 in each case, so a library that is not found does not stop the copy.
int ClipboardProgram::ImportLibraryFor(const PowerBlock& reference, Program& source) {
  const std::string file = LibraryFileName(reference.GetCustomTypeName());
  if (file.empty())
    return 0;
  char folder[kPathBufferSize] = "";
  GetProgramFolder(folder);
  // Only a library that is there is imported: the name came with the program file.
  if (!FileExists(std::string(folder) + file) && !FileExists(std::string(folder) + kExportFolder + file))
    return 0;
  Activate();
  OnLibraryImported(vokImportRLL(GetHandle(), file.c_str(), nullptr));
  // The callers go on copying from the source, so it is made active again before returning.
  source.Activate();
  return 0;
}

PowerBlock* ClipboardProgram::CopyBlockInto(Page& into, const PowerBlock& block, vokHandleType handle) {
  std::unique_ptr<PowerBlockInfo> info = InfoCopyOf(block);
  auto* copy = new PowerBlock(&into, block.GetName(), info.get(), block.GetIcon(), block.GetX(), block.GetY(), nullptr,
                              handle, PowerBlock::kModelLess, &block.GotoBlocks());
  // Must come before TakeCustomTypeName, which points the description's type name at the block's
  // own text only when the block owns its copy. Moving the unique_ptr leaves the address passed to
  // the constructor unchanged.
  copy->KeepInfoCopy(std::move(info));
  TakeLookOf(*copy, block);
  return copy;
}

// Expects Empty to have run: earlier pages, the verification mark and the copy origin are not
// reset here. The list is taken by value because End may be appended. A result other than 0 is an
// error code passed on, and what was copied up to then stays.
int ClipboardProgram::CopyBlocks(std::vector<PowerBlock*> blocks, Page& page) {
  Program* source = page.GetProgram();
  if (source == nullptr)
    return vok::kErrNoActiveProgram;
  // Every copied block reads its settings: each definition is parsed once.
  BlockSettingsRun run;
  // The copies change this program: the frame hears of it once.
  const QuietModified quiet(*this);
  m_sourceId = source->GetID();
  page.Activate();
  // End comes along even if it was not selected, so that lines leading to it find their target
  // among the copies.
  PowerBlock* end = page.FindPowerBlock(kEndBlockName);
  if (end != nullptr && std::find(blocks.begin(), blocks.end(), end) == blocks.end())
    blocks.push_back(end);

  // References go first: the page each one names is copied whole, or, when the source has no such
  // page, its library is imported.
  for (PowerBlock* block : blocks) {
    if (block->GetBlockType() != vok::kBlockSuperBlockReference)
      continue;
    if (Page* referenced = source->FindPage(block->GetCustomTypeName())) {
      if (int result = CopyPage(*referenced, page))
        return result;
    } else {
      ImportLibraryFor(*block, *source);
    }
  }
  for (PowerBlock* block : blocks) {
    FoldIntoCopyOrigin(block->GetX(), block->GetY());
    if (block->GetBlockType() == vok::kBlockVerificationEnd)
      m_verificationEnd = 1;
    // The model may name a page the block depends on without being a reference to it. CopyPage
    // returns at once if that page is already here.
    if (const char* needed = vokCheckForSuperVerInCopy(block->GetName(), page.GetName())) {
      if (Page* neededPage = source->FindPage(needed))
        if (int result = CopyPage(*neededPage, page))
          return result;
    }
    // Set again for each block, because CopyPage leaves the type at 2.
    vokSetClipType(1);
    if (int result = vokCopyPowerblocks(block->GetName()))
      return result;
    vokHandleType copied = vokFindPowerBlock(block->GetName(), 1, 1);
    if (copied == nullptr)
      continue;
    PowerBlock* copy = CopyBlockInto(*m_clipboardPage, *block, copied);
    m_clipboardPage->AddPowerBlock(*copy);
    // The type name has to be in place before TakeStableIcon, which looks up an imported
    // application's icon by it.
    copy->TakeCustomTypeName(block->GetCustomTypeName());
    TakeStableIcon(*copy, *this);
    if (block->GetHandle() != nullptr)
      GetBlockSettingsRecords().CopyToItemClipboard(*block);
  }
  // Comes last, since a line can only be copied when both its ends have copies.
  CopyConnections(page);
  return 0;
}

// Copies a page with its blocks and notes, and recursively the pages they need. The source program
// is active again on success. The second parameter serves only to find that program and is handed
// down unchanged.
int ClipboardProgram::CopyPage(Page& page, Page& current) {
  Program* source = current.GetProgram();
  if (source == nullptr)
    return vok::kErrNoActiveProgram;
  if (FindPage(page.GetName()) != nullptr)
    return 0;
  if (int result = vokPageToCopy(page.GetName(), 1))
    return result;
  Activate();
  auto* copy = new Page(this, page.GetName(), page.GetType(), Page::kClipboardPage);
  copy->SetComment(page.GetComment());
  source->Activate();
  vokSetClipType(2);
  vokAddSymToClipboard(page.GetName());
  // If the remembered page is the one being copied, it is replaced by the copy, which does not
  // depend on the source program staying open.
  if (m_copiedPage == &page)
    m_copiedPage = copy;
  // Added before its blocks are walked, which ends cycles: if A refers to B and B back to A, the
  // inner call finds A here and returns 0.
  AddPage(*copy);

  for (PowerBlock* block : ElementsOf<PowerBlock>(page.PowerBlocks())) {
    if (block->GetBlockType() == vok::kBlockSuperBlockReference) {
      Page* referenced = source->FindPage(block->GetCustomTypeName());
      if (referenced != nullptr && FindPage(referenced->GetName()) == nullptr) {
        if (int result = CopyPage(*referenced, current))
          return result;
      } else if (referenced == nullptr) {
        ImportLibraryFor(*block, *source);
      }
    }
    const std::string modelName = ModelBlockName(copy->GetName(), block->GetName());
    if (const char* needed = vokCheckForSuperVerInCopy(modelName.c_str(), page.GetName())) {
      if (Page* neededPage = source->FindPage(needed))
        if (int result = CopyPage(*neededPage, current))
          return result;
    }
    // Put back to 2 for each block before the model copies it, whatever the calls above did.
    vokSetClipType(2);
    if (int result = vokCopyPowerblocks(modelName.c_str()))
      return result;
    vokHandleType copied = vokFindPowerBlock(MappedName(modelName).c_str(), 1, 1);
    if (copied == nullptr)
      continue;
    PowerBlock* blockCopy = CopyBlockInto(*copy, *block, copied);
    blockCopy->UpdateFromModel(false);
    TakeStableIcon(*blockCopy, *this);
    copy->AddPowerBlock(*blockCopy);
  }
  // The page is copied whole, so its notes keep their positions and take no part in the copy
  // origin.
  if (g_noteCopier != nullptr)
    for (ProgramObject* note : ElementsOf<ProgramObject>(page.TextNotes()))
      if (ProgramObject* noteCopy = g_noteCopier->CopyNote(*note, 0, 0))
        copy->AddTextNote(*noteCopy);
  source->Activate();
  return 0;
}

// Matches blocks by name, page against page. The clipboard page, and any page without a
// counterpart in the source, is matched against the page being copied from. References are passed
// over, so their lines are not copied here.
void ClipboardProgram::CopyConnections(Page& page) {
  Program* source = page.GetProgram();
  for (Page* clipPage : ElementsOf<Page>(Pages())) {
    Page* sourcePage = source ? source->FindPage(MappedName(clipPage->GetName()).c_str()) : nullptr;
    if (clipPage == m_clipboardPage || sourcePage == nullptr)
      sourcePage = &page;
    const auto sources = BlocksByName(*sourcePage);
    const auto copies = BlocksByName(*clipPage);
    for (PowerBlock* copy : ElementsOf<PowerBlock>(clipPage->PowerBlocks())) {
      PowerBlock* original = Lookup(sources, copy->GetName());
      if (original == nullptr || original->GetBlockType() == vok::kBlockSuperBlockReference)
        continue;
      for (Goto* line : ElementsOf<Goto>(original->Gotos())) {
        // A line whose target was not copied is dropped: with B1 leading to B2 and to End, copying
        // B1 alone keeps just the line to End. A line name the copy already has is not added
        // twice.
        PowerBlock* target = line->GetTarget() ? Lookup(copies, line->GetTarget()->GetName()) : nullptr;
        if (target == nullptr || copy->FindGoto(line->GetName()) != nullptr)
          continue;
        auto* gotoCopy = new Goto(*line);
        // Set on each copied line regardless of its output; Paste clears it again where the pasted
        // block's output is known not to be a group header.
        gotoCopy->SetFlags(Goto::kFlagGroupHeader);
        copy->AddGoto(*gotoCopy);
        gotoCopy->SetTarget(target);
      }
    }
  }
}

// After blocks, the notes extend the same copy origin, so both kinds keep their places relative to
// each other. On their own they record the source and start a new origin.
int ClipboardProgram::CopyTextNotes(const std::vector<ProgramObject*>& notes, Page& page, bool blocksCopied) {
  if (!blocksCopied) {
    if (Program* source = page.GetProgram())
      m_sourceId = source->GetID();
    m_copyOriginSet = false;
    vokSetClipType(1);
  }
  if (g_noteCopier == nullptr)
    return 0;
  for (ProgramObject* note : notes) {
    if (ProgramObject* copy = g_noteCopier->CopyNote(*note, 0, 0)) {
      m_clipboardPage->AddTextNote(*copy);
      const POINT corner = g_noteCopier->TopLeft(*note);
      FoldIntoCopyOrigin(corner.x, corner.y);
    }
  }
  return 0;
}

void ClipboardProgram::ImportLibrariesInto(Program& target) {
  const char* names[vok::kIconTableEntries] = {};
  const int32_t count = vokGetRLList(GetHandle(), names, vok::kIconTableEntries);
  // The names are taken into strings at once, so that they do not depend on pointers handed out by
  // the model during the imports below. The count is capped at the array's size.
  std::vector<std::string> libraries;
  for (int32_t i = 0; i < count && i < vok::kIconTableEntries; ++i)
    if (names[i] != nullptr)
      libraries.emplace_back(names[i]);
  if (libraries.empty())
    return;
  const char* present[vok::kIconTableEntries] = {};
  const int32_t presentCount = vokGetRLList(target.GetHandle(), present, vok::kIconTableEntries);
  for (const std::string& library : libraries) {
    bool has = false;
    // Compared without regard to case, so "motor.RLL" is not imported beside "MOTOR.rll".
    for (int32_t i = 0; i < presentCount && i < vok::kIconTableEntries && !has; ++i)
      has = present[i] != nullptr && lstrcmpiA(present[i], library.c_str()) == 0;
    if (!has)
      target.OnLibraryImported(vokImportRLL(target.GetHandle(), library.c_str(), nullptr));
  }
}

// Makes a pasted block name what exists in the target. If page "Pump" was pasted as "Pump1", a
// reference to "Pump" now names "Pump1"; if the target has no page of the mapped name, the copied
// name is kept.
void ClipboardProgram::PointReference(PowerBlock& pasted, const PowerBlock& block, const Program& target) {
  if (block.GetBlockType() == vok::kBlockSuperBlockReference) {
    const std::string mapped = MappedName(block.GetCustomTypeName() ? block.GetCustomTypeName() : "");
    if (target.FindPage(mapped.c_str()) != nullptr)
      pasted.TakeCustomTypeName(mapped.c_str());
    else
      pasted.TakeCustomTypeName(block.GetCustomTypeName());
    pasted.UpdateFromModel(false);
    // The exits are those of the page the reference now names.
    if (pasted.OutputsChanged()) {
      pasted.ResetOutputFlags();
      pasted.RebuildGotoBlocks();
    }
  } else if (block.GetCustomTypeName() != nullptr) {
    pasted.TakeCustomTypeName(block.GetCustomTypeName());
  }
  // Done after the type name is set, since the icon is found by it. References are left out
  // because TakeStableIcon would give them the obsolete reference's icon.
  if (block.GetBlockType() == vok::kBlockImportedApplication)
    TakeStableIcon(pasted, target);
}

PowerBlock* ClipboardProgram::PasteBlockOnto(Page& onto, const PowerBlock& block, const std::string& newName,
                                             vokHandleType handle, int32_t dx, int32_t dy) {
  std::unique_ptr<PowerBlockInfo> info = InfoCopyOf(block);
  vokGetPowerBlockInfo(handle, info.get());
  // The outputs stay the copied block's, as its boxes and gotos name them.
  if (const PowerBlockInfo* original = block.GetInfo()) {
    info->numOutputs = original->numOutputs;
    std::copy(std::begin(original->outputs), std::end(original->outputs), std::begin(info->outputs));
  }
  // On a referenced page the model's name carries the page, as in "Pump1$B1", while the block
  // itself is called "B1".
  const std::string name = BlockPartOf(newName);
  auto* pasted = new PowerBlock(&onto, name.c_str(), info.get(), block.GetIcon(), block.GetX() + dx, block.GetY() + dy,
                                nullptr, handle, PowerBlock::kWithModel, &block.GotoBlocks());
  pasted->KeepInfoCopy(std::move(info));
  TakeLookOf(*pasted, block);
  return pasted;
}

// Expects the paste origin to be set already. Blocks on the pasted pages are built first, then
// those on the given page, then item IDs and references are settled, and the gotos follow. A
// result other than 0 is an error code.
int ClipboardProgram::Paste(Page& page, EditChild* canvas, int pageMode) {
  // Taken out of the member at the very start, so the numbers serve this one paste and are gone
  // whichever way it ends.
  std::vector<ItemRenumbering> renumbering;
  renumbering.swap(m_renumbering);
  Program* target = page.GetProgram();
  if (target == nullptr)
    return vok::kErrNoActiveProgram;
  // Every pasted block and line changes the program: the frame hears of it
  // once, not once for each of them.
  const Program::QuietModified quiet(*target);
  target->Activate();
  std::vector<Page*> madePages;
  for (Page* clipPage : ElementsOf<Page>(Pages())) {
    if (clipPage == m_clipboardPage || !vokIsSuperBeingPasted(clipPage->GetName()))
      continue;
    const std::string mapped = MappedName(clipPage->GetName());
    if (target->FindPage(mapped.c_str()) != nullptr)
      continue;
    auto* made = new Page(target, mapped.c_str(), clipPage->GetType(), Page::kProgramPage);
    target->AddPage(*made);
    // Remembers just the pages made here, so that a failed model paste removes these and leaves
    // pages that existed before.
    madePages.push_back(made);
  }
  ImportLibrariesInto(*target);

  page.Activate();
  if (int result = vokPastePowerblocks(pageMode, target->Properties().appID)) {
    for (Page* made : madePages)
      target->RemovePage(*made);
    return result;
  }
  std::vector<PowerBlock*> newBlocks;
  for (Page* clipPage : ElementsOf<Page>(Pages())) {
    if (clipPage == m_clipboardPage || !vokIsSuperBeingPasted(clipPage->GetName()))
      continue;
    // Looked up anew by its mapped name, which also finds a page that was there before and is
    // therefore not in madePages.
    Page* targetPage = target->FindPage(MappedName(clipPage->GetName()).c_str());
    if (targetPage == nullptr)
      continue;
    if (int result = PasteSuperPage(*targetPage, clipPage->GetName(), page, newBlocks)) {
      // The blocks built before the failure remain on their pages, so their completeness is still
      // decided.
      DecideComplete(newBlocks);
      return result;
    }
  }

  // Needed again because PasteSuperPage activated other pages and then the program.
  page.Activate();
  // With a copy origin of (80,40) and a paste at (200,100) the offset is (120,60): a block copied
  // at (120,40) lands at (240,100), and the layout among the blocks is kept.
  const int32_t dx = m_pasteX - m_copyX;
  const int32_t dy = m_pasteY - m_copyY;
  std::unordered_set<vokHandleType> present;
  for (PowerBlock* block : ElementsOf<PowerBlock>(page.PowerBlocks()))
    present.insert(block->GetHandle());
  // The pasted blocks are selected one by one: the commands follow once.
  std::optional<ObjectChild::SelectionBatch> batch;
  if (canvas != nullptr)
    batch.emplace(*canvas);
  // Oldest first, as they were copied.
  std::vector<PowerBlock*> copied = ElementsOf<PowerBlock>(m_clipboardPage->PowerBlocks());
  for (auto it = copied.rbegin(); it != copied.rend(); ++it) {
    PowerBlock& block = **it;
    // An application cannot import itself: in application 42 a block of type "Tool.42" is reported
    // and skipped, and the rest of the paste goes on.
    if (block.GetBlockType() == vok::kBlockImportedApplication &&
        ImportedApplicationId(block.GetCustomTypeName()) == target->Properties().appID) {
      const std::string id = std::to_string(target->Properties().appID);
      JXArgList message(IDS_IMPORT_BLOCK_SAME_APPLICATION, id.c_str());
      if (JXFaultHandlerObj* faults = GetFaultHandler())
        faults->Report(JXFAULT_EDIT, JXSEV_EXCLAMATION, JXBTN_OK, JXANS_OK, &message, nullptr, false, kPasteSource,
                       __LINE__);
      continue;
    }
    const std::string newName = MappedName(block.GetName());
    vokHandleType handle = vokFindPowerBlock(newName.c_str(), 1, 0);
    // The copy's End stands for the page's own End block.
    if (handle == nullptr || present.count(handle) != 0)
      continue;
    PowerBlock* pasted = PasteBlockOnto(page, block, newName, handle, dx, dy);
    PointReference(*pasted, block, *target);
    page.AddPowerBlock(*pasted);
    // Recorded at once, so a later copy that leads to the same handle does not get a second block.
    present.insert(handle);
    // Not exclusive, so each pasted block joins the selection instead of replacing the one before
    // it.
    if (canvas != nullptr)
      canvas->Select(pasted, false, kSelectingButton);
    newBlocks.push_back(pasted);
  }

  // The pasted blocks, not the clipboard's, take the new IDs: the clipboard
  // stays as it was copied for the next paste.
  for (PowerBlock* block : newBlocks) {
    if (block->GetHandle() == nullptr)
      continue;
    // Renumbering precedes AddItemReferences, so that the references are added for the new IDs and
    // not the copied ones.
    if (!renumbering.empty())
      GetBlockSettingsRecords().RenumberItems(*block, renumbering);
    GetBlockSettingsRecords().AddItemReferences(*block);
  }
  for (PowerBlock* block : newBlocks) {
    if (block->GetBlockType() == vok::kBlockImportedApplication)
      vokReferenceVariable(block->GetCustomTypeName(), -1);
    else
      vokUpdatePBInfo(block->GetHandle());
  }
  // The blocks on the page itself take their gotos from the model's connections now.
  for (PowerBlock* block : newBlocks)
    if (block->GetPage() == &page)
      block->SyncGotos(false, false, false);

  // Gotos on the pasted pages are rebuilt from the clipboard's lines. This is a walk of its own
  // because a line needs both its blocks in place. The clipboard page is left out, as its blocks
  // took their gotos from the model just above.
  for (Page* clipPage : ElementsOf<Page>(Pages())) {
    if (clipPage == m_clipboardPage || !vokIsSuperBeingPasted(clipPage->GetName()))
      continue;
    Page* targetPage = target->FindPage(MappedName(clipPage->GetName()).c_str());
    if (targetPage == nullptr)
      targetPage = &page;
    const auto pastedBlocks = BlocksByName(*targetPage);
    for (PowerBlock* original : ElementsOf<PowerBlock>(clipPage->PowerBlocks())) {
      // The lookup key is the new name without its page: if "Pump$B1" was mapped to "Pump1$B1",
      // the counterpart is "B1" on the target page.
      const std::string mapped = BlockPartOf(MappedName(ModelBlockName(clipPage->GetName(), original->GetName())));
      PowerBlock* counterpart = Lookup(pastedBlocks, mapped);
      if (counterpart == nullptr || original->GetBlockType() == vok::kBlockSuperBlockReference)
        continue;
      for (Goto* line : ElementsOf<Goto>(original->Gotos())) {
        if (line->GetTarget() == nullptr || counterpart->FindGoto(line->GetName()) != nullptr)
          continue;
        const char* targetName = line->GetTarget()->GetName();
        // End is called the same on each page, so its name is used as it is and not mapped.
        const std::string targetMapped = SameName(targetName, kEndBlockName)
                                             ? std::string(kEndBlockName)
                                             : BlockPartOf(MappedName(ModelBlockName(clipPage->GetName(), targetName)));
        PowerBlock* to = Lookup(pastedBlocks, targetMapped);
        if (to == nullptr)
          continue;
        auto* gotoCopy = new Goto(*line);
        // The model connected these itself: the goto is its twin.
        const PowerBlockOutputInfo* entry = counterpart->GetOutputEntry(line->GetName());
        // Undoes the mark CopyConnections set on each line. Without an entry for the output the
        // mark stays.
        if (entry != nullptr && (entry->flags & vok::kOutputGroupHeader) == 0)
          gotoCopy->ClearFlags(Goto::kFlagGroupHeader);
        gotoCopy->MarkForReroute();
        counterpart->AddGoto(*gotoCopy);
        gotoCopy->SetTarget(to);
      }
      counterpart->SyncGotos(false, false, false);
    }
  }
  DecideComplete(newBlocks);
  return 0;
}

// Fills a target page from the clipboard page of the given name and appends the new blocks to
// newBlocks, which Paste finishes later. Blocks keep their positions, as the page is pasted whole.
// Answers 1 when the clipboard has no such page.
int ClipboardProgram::PasteSuperPage(Page& targetPage, const char* name, Page& page,
                                     std::vector<PowerBlock*>& newBlocks) {
  targetPage.Activate();
  Page* clipPage = FindPage(name);
  if (clipPage == nullptr)
    return 1;
  Program* target = targetPage.GetProgram();
  const std::string mappedPage = MappedName(name);
  std::vector<PowerBlock*> copied = ElementsOf<PowerBlock>(clipPage->PowerBlocks());
  for (auto it = copied.rbegin(); it != copied.rend(); ++it) {
    PowerBlock& block = **it;
    // The model knows these blocks by page and block name together, so the page's new name goes in
    // front before the lookup.
    const std::string newName = MappedName(ModelBlockName(mappedPage.c_str(), block.GetName()));
    vokHandleType handle = vokFindPowerBlock(newName.c_str(), 1, 0);
    // Skips names the model did not paste and blocks the page already shows, so a page that
    // existed before gets no doubles.
    if (handle == nullptr || targetPage.FindPowerBlockByHandle(handle) != nullptr)
      continue;
    PowerBlock* pasted = PasteBlockOnto(targetPage, block, newName, handle, 0, 0);
    if (target != nullptr)
      PointReference(*pasted, block, *target);
    targetPage.AddPowerBlock(*pasted);
    newBlocks.push_back(pasted);
  }
  targetPage.SetComment(clipPage->GetComment());
  if (g_noteCopier != nullptr)
    for (ProgramObject* note : ElementsOf<ProgramObject>(clipPage->TextNotes()))
      if (ProgramObject* noteCopy = g_noteCopier->CopyNote(*note, 0, 0))
        targetPage.AddTextNote(*noteCopy);
  if (target != nullptr)
    target->Activate();
  (void)page;
  return 0;
}

// Each paste makes fresh copies and leaves the clipboard's notes for the next one. They move by
// the same offset as the blocks, so both line up when the paste origin is the same. Without a
// copier nothing is pasted and the answer is still 0.
int ClipboardProgram::PasteTextNotes(Page& page, EditChild* canvas) {
  if (g_noteCopier == nullptr)
    return 0;
  for (ProgramObject* note : ElementsOf<ProgramObject>(m_clipboardPage->TextNotes())) {
    ProgramObject* copy = g_noteCopier->CopyNote(*note, m_pasteX - m_copyX, m_pasteY - m_copyY);
    if (copy == nullptr)
      continue;
    page.AddTextNote(*copy);
    if (canvas != nullptr)
      canvas->Select(copy, false, kSelectingButton);
  }
  return 0;
}

// The entry that sets the paste origin itself; the overload taking a page by reference uses
// whatever origin was set last. A null page gives 1 and leaves the origin alone.
int ClipboardProgram::Paste(Page* page, EditChild* canvas, int32_t x, int32_t y) {
  if (page == nullptr)
    return 1;
  SetPasteOrigin(x, y);
  return Paste(*page, canvas, kPasteBlocks);
}

// Sets the origin on its own, so the caller must pass the same x and y as for the blocks to keep
// notes and blocks together.
int ClipboardProgram::PasteTextNotes(Page* page, EditChild* canvas, int32_t x, int32_t y) {
  if (page == nullptr)
    return 1;
  SetPasteOrigin(x, y);
  return PasteTextNotes(*page, canvas);
}
