#pragma once

// The block types the model offers: their names, palette bitmaps, outputs,
// the symbols that hold their settings, and the server features they need.

#include <vok/VokTypes.h>

#include <cstdint>
#include <vector>

namespace vokmodel {

struct OutputDef {
  const char* name;
  uint8_t flags; // vok::kOutputGroupHeader, vok::kOutputHidden
  uint8_t group;
  bool optional;
};

enum class SymbolStorage : uint8_t { Char, Int16, Int32 };

struct SymbolDef {
  const char* name;
  SymbolStorage storage;
  int16_t symbolType;  // vok::kSymbolVoiceFaxItem, vok::kSymbolResPermList or 0
  int32_t initial = 0; // the value of a new block's number symbol
};

// Server features a type needs (bits).
enum FeatureBits : uint8_t {
  kNeedsNothing = 0,
  kNeedsAdvancedApps = 0x1,
  kNeedsFaxMessaging = 0x2,
  kNeedsSpeechRecognition = 0x4,
  kNeedsServerVersion = 0x8,
};

struct BlockTypeDef {
  int16_t type;
  uint16_t recordTypeId; // the settings record, also the string id of the type's name
  const char* typeName;
  const char* label;
  const char* bitmapName;
  uint8_t features;
  std::vector<OutputDef> outputs;
  std::vector<SymbolDef> symbols;
};

struct GroupDef {
  const char* name;
  const char* description;
  const char* label;
  const char* bitmapName;
  bool hidden;
  std::vector<int16_t> types;
};

// What the session offers, as vokGetPowerBlockList is told.
struct FeatureSet {
  bool advancedApps = false;
  bool faxMessaging = false;
  bool speechRecognition = false;
  bool meetsServerVersion = false;
};

// The definition of a type code, null when the catalogue has none.
const BlockTypeDef* FindBlockType(int32_t type);
// The groups of a block list (vok::kBlockListCurrent or vok::kBlockListObsolete).
const std::vector<GroupDef>& CatalogueGroups(int32_t kind);
bool IsTypeAvailable(const BlockTypeDef& def, const FeatureSet& features);
// The index of the named symbol among the type's symbols, -1 when it has none.
int32_t SymbolIndex(const BlockTypeDef& def, const char* symbolName);

// Bitmaps of the types that are not in the catalogue.
extern const char* const kSuperBlockBitmap;
extern const char* const kCustomBlockBitmap;
// The output name that the model connects to the page's Rotary Dial block itself.
extern const char* const kRotaryOutputName;

} // namespace vokmodel
