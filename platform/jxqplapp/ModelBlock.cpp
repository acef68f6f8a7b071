/*
 * Models one block of a page: its type, names, settings and outgoing connections. Most types take
 * their outputs from the catalogue, but a SuperBlock reference works them out on each call from
 * the page that its custom type name points to, so they follow changes to that page. Connections
 * pair an output name with a target handle and are matched through SameName; they are not checked
 * here against the outputs the block has. Construction, renaming and destruction all report a name
 * change, also to the program.
 */
#include "ModelBlock.h"

#include "HandleRegistry.h"
#include "ModelNames.h"
#include "ModelPage.h"
#include "ModelProgram.h"
#include "TextPool.h"

#include <algorithm>

namespace vokmodel {

namespace {

// The header carries the same group number as its members, so it has to be excluded by its flag;
// hidden outputs do not count either.
bool IsGroupMember(const OutputView& output, uint8_t group) {
  return output.group == group && (output.flags & (vok::kOutputGroupHeader | vok::kOutputHidden)) == 0;
}

bool HasCustomTypeName(int16_t type) {
  return type == vok::kBlockCustom || type == vok::kBlockSuperBlockReference || type == vok::kBlockImportedApplication;
}

} // namespace

// A type without a definition gives the settings a null, which makes an empty store.
ModelBlock::ModelBlock(ModelPage& page, int16_t type, std::string name, std::string customTypeName)
    : m_page(page), m_handle(Handles().Issue(ObjectKind::Block, this)), m_type(type), m_name(std::move(name)),
      m_settings(FindBlockType(type)) {
  SetCustomTypeName(std::move(customTypeName));
  NoteNameChange();
  m_page.Program().NoteNameChange();
}

// The page and its program must still be alive here, because the name change is reported through
// them. The handle finds this block until Revoke runs.
ModelBlock::~ModelBlock() {
  NoteNameChange();
  m_page.Program().NoteNameChange();
  Handles().Revoke(m_handle);
}

const std::string& ModelBlock::CustomTypeName() const {
  static const std::string none;
  return m_customTypeName ? *m_customTypeName : none;
}

// An empty name frees the string instead of storing it, so a non-null pointer means a non-empty
// name. UsesDefaultInfo and FillInfo rely on that.
void ModelBlock::SetCustomTypeName(std::string name) {
  if (name.empty())
    m_customTypeName.reset();
  else if (m_customTypeName)
    *m_customTypeName = std::move(name);
  else
    m_customTypeName = std::make_unique<std::string>(std::move(name));
}

void ModelBlock::SetName(std::string name) {
  m_name = std::move(name);
  NoteNameChange();
  m_page.Program().NoteNameChange();
}

// True when the block's record follows from its type alone. A SuperBlock reference never
// qualifies, since its outputs depend on another page; a custom block or imported application
// qualifies only while it has no custom type name.
bool ModelBlock::UsesDefaultInfo() const {
  if (m_type == vok::kBlockSuperBlockReference)
    return false;
  return !(HasCustomTypeName(m_type) && m_customTypeName != nullptr);
}

ModelProgram& ModelBlock::Program() const { return m_page.Program(); }

std::string ModelBlock::ModelName() const { return ModelNameOf(m_page.Name(), m_page.IsMain(), m_name); }

std::vector<OutputView> ModelBlock::Outputs() const {
  std::vector<OutputView> room;
  // The reference may lead to the local room or to a kept list; returning by value copies either
  // one.
  return Outputs(room);
}

// The result is either room or the list kept for the type. Callers must read the returned
// reference, not room, and keep room alive while they use it.
const std::vector<OutputView>& ModelBlock::Outputs(std::vector<OutputView>& room) const {
  room.clear();
  if (m_type == vok::kBlockSuperBlockReference) {
    // A SuperBlock leaves through its verification end blocks.
    if (const ModelPage* target = Program().FindPage(CustomTypeName())) {
      for (const auto& block : target->Blocks()) {
        // An OutputView holds a bare pointer, so the name goes through Intern rather than pointing
        // into the other block's own string, which a rename would change.
        if (block->Type() == vok::kBlockVerificationEnd)
          room.push_back(OutputView{Intern(block->Name()), 0, 0, false});
      }
    }
    return room;
  }
  if (const BlockTypeDef* def = FindBlockType(m_type))
    return StoredOutputsOf(*def);
  return room;
}

std::vector<const char*> ModelBlock::ModelOutputs() const {
  std::vector<const char*> room;
  return ModelOutputs(room);
}

const std::vector<const char*>& ModelBlock::ModelOutputs(std::vector<const char*>& room) const {
  room.clear();
  if (m_type != vok::kBlockSuperBlockReference) {
    const BlockTypeDef* def = FindBlockType(m_type);
    return def != nullptr ? ModelOutputsOf(*def) : room;
  }
  // Only the name pointers pass into room, so this list may end with the call.
  std::vector<OutputView> outputs;
  for (const OutputView& output : Outputs(outputs)) {
    if ((output.flags & vok::kOutputGroupHeader) == 0)
      room.push_back(output.name);
  }
  return room;
}

void ModelBlock::FillInfo(PowerBlockInfo& info) const {
  const BlockTypeDef* def = FindBlockType(m_type);
  const bool custom = HasCustomTypeName(m_type) && m_customTypeName != nullptr;
  const char* typeName = custom ? Intern(*m_customTypeName) : (def != nullptr ? def->typeName : "");
  // Without a definition the type name doubles as the label: a custom block named "Lookup" then
  // shows "Lookup" for both, with the custom block bitmap.
  const char* label = def != nullptr ? def->label : typeName;
  const char* bitmap = def != nullptr
                           ? def->bitmapName
                           : (m_type == vok::kBlockSuperBlockReference ? kSuperBlockBitmap : kCustomBlockBitmap);
  std::vector<OutputView> room;
  // The qualification is needed, because the member of the same name hides the free function.
  vokmodel::FillInfo(info, typeName, label, bitmap, m_type, Outputs(room));
}

uint32_t ModelBlock::OutputFlags(const std::string& outputName) const {
  std::vector<OutputView> room;
  const std::vector<OutputView>& outputs = Outputs(room);
  auto it = std::find_if(outputs.begin(), outputs.end(),
                         [&](const OutputView& output) { return SameName(output.name, outputName); });
  // An unknown output gives 0, while a known one carries at least kOutputApplies.
  if (it == outputs.end())
    return 0;
  uint32_t flags = vok::kOutputApplies;
  if (it->optional)
    flags |= vok::kOutputOptional;
  bool connected = false;
  if (it->flags & vok::kOutputGroupHeader) {
    // A header stands for its members: satisfied when every member is.
    int members = 0;
    int linked = 0;
    for (const OutputView& output : outputs) {
      if (IsGroupMember(output, it->group)) {
        ++members;
        linked += ConnectionOf(output.name) != nullptr ? 1 : 0;
      }
    }
    // With three members of which two are connected, linked is 2 and the header is not connected.
    // The members test keeps a header without visible members from passing as 0 == 0.
    connected = members > 0 && linked == members;
  } else {
    connected = ConnectionOf(outputName) != nullptr;
  }
  if (connected)
    flags |= vok::kOutputConnected;
  return flags;
}

// Null means that the output has no connection. Names are compared by SameName, as in the setters,
// so one spelling rule holds for all of them.
vokHandleType ModelBlock::ConnectionOf(const char* outputName) const {
  for (const auto& connection : m_connections) {
    if (SameName(connection.first.c_str(), outputName))
      return connection.second;
  }
  return nullptr;
}

void ModelBlock::SetConnection(const std::string& outputName, vokHandleType target) {
  for (auto& connection : m_connections) {
    if (SameName(connection.first, outputName)) {
      // Replacing the target in place keeps at most one connection per output. A null target would
      // leave the entry but read as unconnected; ClearConnection removes it.
      connection.second = target;
      return;
    }
  }
  m_connections.emplace_back(outputName, target);
}

bool ModelBlock::ClearConnection(const std::string& outputName) {
  auto it = std::find_if(m_connections.begin(), m_connections.end(),
                         [&](const auto& connection) { return SameName(connection.first, outputName); });
  if (it == m_connections.end())
    return false;
  m_connections.erase(it);
  return true;
}

// Several outputs may lead to the same target, and all of those connections go. The result tells
// whether anything was removed.
bool ModelBlock::DropConnectionsTo(vokHandleType target) {
  const std::size_t before = m_connections.size();
  m_connections.erase(std::remove_if(m_connections.begin(), m_connections.end(),
                                     [&](const auto& connection) { return connection.second == target; }),
                      m_connections.end());
  return m_connections.size() != before;
}

// Keeps just the connections whose output is still in the list: with outputs "Yes" and "No", a
// connection from "Old" is dropped. An empty list drops them all.
bool ModelBlock::DropConnectionsBesides(const std::vector<const char*>& outputs) {
  const std::size_t before = m_connections.size();
  m_connections.erase(std::remove_if(m_connections.begin(), m_connections.end(),
                                     [&](const auto& connection) {
                                       return std::none_of(outputs.begin(), outputs.end(), [&](const char* name) {
                                         return SameName(connection.first, name);
                                       });
                                     }),
                      m_connections.end());
  return m_connections.size() != before;
}

} // namespace vokmodel
