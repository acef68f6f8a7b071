/*
 * Carries out edits of a program's blocks, pages and connections, checking the arguments before
 * anything changes, so that a refused edit leaves the program as it was and answers with an error
 * code. SuperBlock references hold the name of their page and take their outputs from its
 * verification end blocks, so edits of such pages or end blocks also bring the references up to
 * date. Other blocks that gain or lose connections on the way are announced by notification.
 */
#include "ModelEdits.h"

#include "BlockCatalogue.h"
#include "ModelNames.h"
#include "Notifier.h"

#include <algorithm>

namespace vokmodel {

namespace {

void NotifyBlock(const ModelBlock& block, int32_t code) {
  const ModelProgram& program = block.Program();
  Notifications().QueueBlock(program.Window(), code, program.Handle(), block.Handle());
}

bool HasModelOutput(const ModelBlock& block, const std::string& name) {
  // The outputs may lie in room, so it has to live as long as the reference to them.
  std::vector<const char*> room;
  const std::vector<const char*>& outputs = block.ModelOutputs(room);
  return std::any_of(outputs.begin(), outputs.end(), [&](const char* output) { return SameName(output, name); });
}

std::vector<ModelBlock*> ReferencesTo(const ModelProgram& program, const std::string& pageName) {
  std::vector<ModelBlock*> references;
  for (ModelBlock* block : program.AllBlocks()) {
    if (block->Type() == vok::kBlockSuperBlockReference && SameName(block->CustomTypeName(), pageName))
      references.push_back(block);
  }
  return references;
}

// The outputs of the references follow the page's verification end blocks.
void RefreshReferences(const ModelProgram& program, const std::string& pageName) {
  // Call this after the page has changed, since it keeps just the connections whose outputs exist
  // now. A reference is notified even if it lost none, because its list of outputs may differ.
  for (ModelBlock* reference : ReferencesTo(program, pageName)) {
    reference->DropConnectionsBesides(reference->ModelOutputs());
    NotifyBlock(*reference, vok::kNotifyBlockDefinition);
  }
}

// A caller's Rotary Dial block takes the calls that other blocks hand to rotary callers.
void ConnectRotaryOutputs(ModelBlock& created) {
  // Works both ways: a new Rotary Dial block takes the unconnected rotary outputs on its page, and
  // a new block of another type hands its own to the first Rotary Dial block. Outputs already
  // connected stay as they are.
  ModelPage& page = created.Page();
  if (created.Type() == vok::kBlockRotaryDial) {
    for (const auto& block : page.Blocks()) {
      if (block.get() != &created && HasModelOutput(*block, kRotaryOutputName) &&
          block->ConnectionOf(kRotaryOutputName) == nullptr) {
        block->SetConnection(kRotaryOutputName, created.Handle());
        NotifyBlock(*block, vok::kNotifyBlockOutputs);
      }
    }
    return;
  }
  if (!HasModelOutput(created, kRotaryOutputName))
    return;
  if (ModelBlock* rotary = page.FirstBlockOfType(vok::kBlockRotaryDial))
    created.SetConnection(kRotaryOutputName, rotary->Handle());
}

bool IsCreatableType(int32_t type) {
  return FindBlockType(type) != nullptr || type == vok::kBlockCustom || type == vok::kBlockSuperBlockReference;
}

bool NeedsTypeName(int32_t type) { return type == vok::kBlockCustom || type == vok::kBlockSuperBlockReference; }

} // namespace

ModelBlock* CreateBlock(ModelPage& page, int32_t type, const char* name, const char* typeName, int32_t& error) {
  error = vok::kOk;
  if (!IsCreatableType(type) || (NeedsTypeName(type) && (typeName == nullptr || *typeName == '\0'))) {
    error = vok::kErrInvalidArgument;
    return nullptr;
  }
  if (!IsValidObjectName(name, vok::kMaxBlockName)) {
    error = vok::kErrInvalidName;
    return nullptr;
  }
  if (page.Program().IsNameInUse(ModelNameOf(page.Name(), page.IsMain(), name))) {
    error = vok::kErrNameInUse;
    return nullptr;
  }
  // Other types have the type name dropped, so a caller such as Paste may pass one for any block.
  const bool keepsTypeName = NeedsTypeName(type) || type == vok::kBlockImportedApplication;
  ModelBlock& block =
      page.AddBlock(static_cast<int16_t>(type), name, keepsTypeName && typeName != nullptr ? typeName : std::string());
  ConnectRotaryOutputs(block);
  if (type == vok::kBlockVerificationEnd)
    RefreshReferences(page.Program(), page.Name());
  return &block;
}

void DeleteBlock(ModelBlock& block) {
  ModelPage& page = block.Page();
  for (const auto& other : page.Blocks()) {
    if (other.get() != &block && other->DropConnectionsTo(block.Handle()))
      NotifyBlock(*other, vok::kNotifyBlockOutputs);
  }
  // Read before the removal, because block is not to be used after it. The references are
  // refreshed afterwards, when the page no longer counts this end block among their outputs.
  const bool endBlock = block.Type() == vok::kBlockVerificationEnd;
  page.RemoveBlock(block);
  if (endBlock)
    RefreshReferences(page.Program(), page.Name());
}

int32_t RenameBlock(ModelBlock& block, const char* name) {
  if (!IsValidObjectName(name, vok::kMaxBlockName))
    return vok::kErrInvalidName;
  if (SameName(block.Name(), name))
    return vok::kOk;
  ModelPage& page = block.Page();
  if (page.Program().IsNameInUse(ModelNameOf(page.Name(), page.IsMain(), name)))
    return vok::kErrNameInUse;
  // A copy, since SetName changes the string that Name() refers to.
  const std::string oldName = block.Name();
  block.SetName(name);
  if (block.Type() == vok::kBlockVerificationEnd) {
    // The references' output of that name keeps its connection under the new name.
    for (ModelBlock* reference : ReferencesTo(page.Program(), page.Name())) {
      // This comes before the refresh, which would drop a connection under a name that is no
      // output any more. If the end block Yes is renamed to Accepted, a reference's connection
      // from Yes to X becomes one from Accepted to X.
      if (vokHandleType target = reference->ConnectionOf(oldName)) {
        reference->ClearConnection(oldName);
        reference->SetConnection(name, target);
      }
    }
    RefreshReferences(page.Program(), page.Name());
  }
  return vok::kOk;
}

ModelPage* CreatePage(ModelProgram& program, const char* name, int32_t modelKind, int32_t flag, int32_t& error) {
  error = vok::kOk;
  if (modelKind != vok::kPageKindMainOrSuper && modelKind != vok::kPageKindVerification) {
    error = vok::kErrInvalidArgument;
    return nullptr;
  }
  if (!IsValidObjectName(name, vok::kMaxPageName)) {
    error = vok::kErrInvalidName;
    return nullptr;
  }
  if (program.IsNameInUse(name)) {
    error = vok::kErrNameInUse;
    return nullptr;
  }
  // The first main page of a program read from the model's part alone is the
  // one its blocks lie on.
  ModelPage* unplaced = modelKind == vok::kPageKindMainOrSuper ? program.FindPage(kUnplacedPageName) : nullptr;
  // Renaming it in place keeps its blocks where they are, and no second page is added.
  if (unplaced != nullptr) {
    unplaced->SetName(name);
    program.SetActivePage(unplaced);
    return unplaced;
  }
  ModelPage& page = program.AddPage(name, modelKind, flag);
  program.SetActivePage(&page);
  return &page;
}

void RemovePage(ModelPage& page) {
  ModelProgram& program = page.Program();
  // Copied because the page is gone when the references are refreshed. The references themselves
  // remain, still naming it.
  const std::string name = page.Name();
  program.RemovePage(page);
  RefreshReferences(program, name);
}

int32_t RenamePage(ModelPage& page, const char* name) {
  if (!IsValidObjectName(name, vok::kMaxPageName))
    return vok::kErrInvalidName;
  if (SameName(page.Name(), name))
    return vok::kOk;
  ModelProgram& program = page.Program();
  if (program.IsNameInUse(name))
    return vok::kErrNameInUse;
  // The references are found by the old name, so they change before the page does.
  for (ModelBlock* reference : ReferencesTo(program, page.Name()))
    reference->SetCustomTypeName(name);
  page.SetName(name);
  return vok::kOk;
}

// The index counts outputs without group headers, as ModelOutputs lists them. Repeating a
// connection succeeds, but one to another block has to be cleared first.
int32_t Connect(ModelBlock& source, ModelBlock& target, int32_t outputIndex) {
  if (&source.Page() != &target.Page())
    return vok::kErrOtherPage;
  std::vector<const char*> room;
  const std::vector<const char*>& outputs = source.ModelOutputs(room);
  if (outputIndex < 0 || outputIndex >= static_cast<int32_t>(outputs.size()))
    return vok::kErrInvalidArgument;
  const char* output = outputs[static_cast<std::size_t>(outputIndex)];
  const vokHandleType present = source.ConnectionOf(output);
  if (present == target.Handle())
    return vok::kOk;
  if (present != nullptr)
    return vok::kErrAlreadyConnected;
  source.SetConnection(output, target.Handle());
  return vok::kOk;
}

int32_t Disconnect(ModelBlock& source, const char* outputName) {
  if (outputName == nullptr || !HasModelOutput(source, outputName))
    return vok::kErrInvalidArgument;
  // An output the block has but left free answers kErrNotConnected, apart from the invalid
  // argument of an output it lacks.
  return source.ClearConnection(outputName) ? vok::kOk : vok::kErrNotConnected;
}

} // namespace vokmodel
