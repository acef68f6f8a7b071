#pragma once

// The model's twin of one PowerBlock: its type, names, outputs and the
// connections of its outputs to other blocks of the same page.

#include "BlockSettingsStore.h"
#include "CatalogueLists.h"
#include "TextPool.h"

#include <classlib/FixedSizePool.h>
#include <classlib/SmallBlockAllocator.h>
#include <vok/VokRecords.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vokmodel {

class ModelPage;
class ModelProgram;

// A load makes tens of thousands of blocks, each with a short list of
// connections: both come from pools rather than the system heap.
class ModelBlock : public PooledObject<ModelBlock> {
public:
  using ConnectionList =
      std::vector<std::pair<SharedText, vokHandleType>, SmallBlockAllocator<std::pair<SharedText, vokHandleType>>>;

  ModelBlock(ModelPage& page, int16_t type, std::string name, std::string customTypeName);
  ~ModelBlock();
  ModelBlock(const ModelBlock&) = delete;
  ModelBlock& operator=(const ModelBlock&) = delete;

  vokHandleType Handle() const { return m_handle; }
  ModelPage& Page() const { return m_page; }
  ModelProgram& Program() const;
  int16_t Type() const { return m_type; }
  const std::string& Name() const { return m_name; }
  void SetName(std::string name);
  std::string ModelName() const;
  const std::string& CustomTypeName() const;
  void SetCustomTypeName(std::string name);

  // The outputs as they stand: the type's, or for a SuperBlock reference the
  // verification end blocks of the page it refers to.
  std::vector<OutputView> Outputs() const;
  // The same without a copy: the catalogue's list for the type, or one built
  // in room.
  const std::vector<OutputView>& Outputs(std::vector<OutputView>& room) const;
  // The outputs that carry connections (group headers left out), in order.
  std::vector<const char*> ModelOutputs() const;
  const std::vector<const char*>& ModelOutputs(std::vector<const char*>& room) const;
  void FillInfo(PowerBlockInfo& info) const;
  // Output flag word of one output; 0 when the block has no such output.
  uint32_t OutputFlags(const std::string& outputName) const;

  vokHandleType ConnectionOf(const std::string& outputName) const { return ConnectionOf(outputName.c_str()); }
  vokHandleType ConnectionOf(const char* outputName) const;
  // Output name and target of every connection, in the order they were made.
  const ConnectionList& Connections() const { return m_connections; }
  void SetConnection(const std::string& outputName, vokHandleType target);
  void ReserveConnections(std::size_t count) { m_connections.reserve(count); }
  bool ClearConnection(const std::string& outputName);
  // Each answers true when a connection went.
  bool DropConnectionsTo(vokHandleType target);
  bool DropConnectionsBesides(const std::vector<const char*>& outputs);

  bool IsFinished() const { return m_finished; }
  void SetFinished(bool finished) { m_finished = finished; }
  // The editor shows the block as obsolete (vokTurnObsoletePBPink).
  bool IsMarkedObsolete() const { return m_markedObsolete; }
  void MarkObsolete() { m_markedObsolete = true; }
  // The description is the catalogue's for the type, not one the model made.
  bool UsesDefaultInfo() const;

  // The settings symbols of the block.
  BlockSettingsStore& Settings() { return m_settings; }
  const BlockSettingsStore& Settings() const { return m_settings; }

private:
  // A program holds many blocks: the flags sit beside the type, and the
  // custom type name, which few blocks have, is apart.
  ModelPage& m_page;
  vokHandleType m_handle;
  int16_t m_type;
  bool m_finished = false;
  bool m_markedObsolete = false;
  std::string m_name;
  std::unique_ptr<std::string> m_customTypeName;
  ConnectionList m_connections;
  BlockSettingsStore m_settings;
};

} // namespace vokmodel
