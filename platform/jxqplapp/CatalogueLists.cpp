/*
 * Turns catalogue definitions into flat records and output lists, and keeps what it has built in
 * function statics. Stored holds two lists per type, one with all outputs and one without group
 * headers. BuildBlockList picks the types that the features allow, and MakeGroupRecord lays each
 * group into a single buffer with the help of FillInfo. Records and views carry the catalogue's
 * string pointers, not copies, so the definitions must outlive them.
 */
#include "CatalogueLists.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>

namespace vokmodel {

namespace {

// A group record: its head, its block records and the closing record.
std::unique_ptr<char[]> MakeGroupRecord(const GroupDef& group, const std::vector<const BlockTypeDef*>& types) {
  // Three types take the head plus four block records. The fourth stays zero from the memset below
  // and closes the list, so readers can stop without a count.
  const std::size_t size = sizeof(IconGroupInfo) + (types.size() + 1) * sizeof(PowerBlockInfo);
  std::unique_ptr<char[]> record(new char[size]);
  std::memset(record.get(), 0, size);
  auto* head = reinterpret_cast<IconGroupInfo*>(record.get());
  head->name = group.name;
  head->description = group.description;
  head->label = group.label;
  head->bitmapName = group.bitmapName;
  head->hidden = group.hidden ? 1 : 0;
  for (std::size_t i = 0; i < types.size(); ++i) {
    const BlockTypeDef& def = *types[i];
    FillInfo(*IconGroupBlock(head, static_cast<int>(i)), def.typeName, def.label, def.bitmapName, def.type,
             OutputsOf(def));
  }
  return record;
}

int FeatureKey(int32_t kind, const FeatureSet& f) {
  // The kind sits above the four feature bits, so different requests never share a key: kind 1
  // with advanced apps and the server version gives 16 + 1 + 8 = 25.
  return kind << 4 | (f.advancedApps ? kNeedsAdvancedApps : 0) | (f.faxMessaging ? kNeedsFaxMessaging : 0) |
         (f.speechRecognition ? kNeedsSpeechRecognition : 0) | (f.meetsServerVersion ? kNeedsServerVersion : 0);
}

} // namespace

std::vector<OutputView> OutputsOf(const BlockTypeDef& def) {
  std::vector<OutputView> outputs;
  for (const OutputDef& out : def.outputs)
    outputs.push_back(OutputView{out.name, out.flags, out.group, out.optional});
  return outputs;
}

namespace {

struct StoredOutputs {
  std::vector<OutputView> all;
  std::vector<const char*> model;
};

const StoredOutputs& Stored(const BlockTypeDef& def) {
  // A load asks for one type's lists many times in a row.
  static const BlockTypeDef* lastDef = nullptr;
  static const StoredOutputs* last = nullptr;
  // The first call cannot match, because lastDef is null and a reference has an address.
  // Afterwards a repeated type skips the hash lookup.
  if (&def == lastDef)
    return *last;
  // Nodes of an unordered map never move, so the references stay valid.
  static std::unordered_map<const BlockTypeDef*, StoredOutputs> stored;
  auto it = stored.find(&def);
  if (it == stored.end()) {
    StoredOutputs outputs;
    outputs.all = OutputsOf(def);
    for (const OutputView& output : outputs.all) {
      if ((output.flags & vok::kOutputGroupHeader) == 0)
        outputs.model.push_back(output.name);
    }
    it = stored.emplace(&def, std::move(outputs)).first;
  }
  lastDef = &def;
  last = &it->second;
  return it->second;
}

} // namespace

const std::vector<OutputView>& StoredOutputsOf(const BlockTypeDef& def) { return Stored(def).all; }

const std::vector<const char*>& ModelOutputsOf(const BlockTypeDef& def) { return Stored(def).model; }

void FillInfo(PowerBlockInfo& info, const char* typeName, const char* label, const char* bitmapName, int16_t type,
              const std::vector<OutputView>& outputs) {
  std::memset(&info, 0, sizeof info);
  info.typeName = typeName;
  info.label = label;
  info.bitmapName = bitmapName;
  info.blockType = type;
  // Outputs past kMaxOutputs are dropped without notice, which keeps the writes inside the
  // record's fixed array.
  const std::size_t count = std::min<std::size_t>(outputs.size(), vok::kMaxOutputs);
  info.numOutputs = static_cast<uint8_t>(count);
  for (std::size_t i = 0; i < count; ++i) {
    info.outputs[i].name = outputs[i].name;
    info.outputs[i].flags = outputs[i].flags;
    info.outputs[i].bitNumber = static_cast<uint8_t>(i + 1);
    info.outputs[i].group = outputs[i].group;
  }
}

std::vector<IconGroupInfo*> BuildBlockList(int32_t kind, const FeatureSet& features) {
  static std::map<int, std::vector<std::unique_ptr<char[]>>> built;
  auto& records = built[FeatureKey(kind, features)];
  // Records are built on the first request for a key. A combination that yields no groups stays
  // empty and is simply tried again next time.
  if (records.empty()) {
    for (const GroupDef& group : CatalogueGroups(kind)) {
      std::vector<const BlockTypeDef*> types;
      for (int16_t type : group.types) {
        const BlockTypeDef* def = FindBlockType(type);
        // Type codes without a definition are passed over like unavailable ones. A group that
        // lists types but loses all of them here is left out.
        if (def != nullptr && IsTypeAvailable(*def, features))
          types.push_back(def);
      }
      // A group without types of its own stands for a program's blocks.
      if (!types.empty() || group.types.empty())
        records.push_back(MakeGroupRecord(group, types));
    }
  }
  std::vector<IconGroupInfo*> list;
  // The list is new for each call but its pointers lead into the kept records, so a write through
  // one shows up in later equal requests.
  for (auto& record : records)
    list.push_back(reinterpret_cast<IconGroupInfo*>(record.get()));
  return list;
}

} // namespace vokmodel
