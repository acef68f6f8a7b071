#pragma once

// Records that cross the boundary of the model library. All are packed; the
// ones with text pointers carry native pointers, so their sizes are the
// documented ones on 32-bit Windows only. Texts that the library hands out
// stay valid until the process ends unless an operation says otherwise.

#include <vok/VokTypes.h>

#include <windows.h>

#include <cstddef>
#include <cstring>

#pragma pack(push, 1)

// One output of a block type.
struct PowerBlockOutputInfo {
  const char* name;
  uint8_t flags;     // vok::kOutputGroupHeader, vok::kOutputHidden
  uint8_t bitNumber; // 1 to 40: the output's bit in a block's two output sets
  uint8_t group;     // 0 ungrouped; a header and its members share a number
};

// The description of a block type: names, bitmap and outputs. Copies are made whole.
struct PowerBlockInfo {
  const char* typeName;
  const char* label; // the palette text
  const char* bitmapName;
  uint8_t numOutputs;
  int16_t blockType;
  PowerBlockOutputInfo outputs[vok::kMaxOutputs];
};

// Head of one catalogue group; its PowerBlockInfo records follow at once, at a
// stride of sizeof(PowerBlockInfo), ended by one whose typeName is null.
struct IconGroupInfo {
  const char* name;
  const char* description; // not read by the editor
  const char* label;
  const char* bitmapName;
  uint8_t hidden; // nonzero: not shown in the palette
};

// Catalogue: vok::kIconTableEntries group pointers, ended by the first null.
typedef IconGroupInfo* IconInfoTable[vok::kIconTableEntries];

inline PowerBlockInfo* IconGroupBlock(IconGroupInfo* group, int index) {
  return reinterpret_cast<PowerBlockInfo*>(reinterpret_cast<char*>(group) + sizeof(IconGroupInfo) +
                                           static_cast<std::size_t>(index) * sizeof(PowerBlockInfo));
}

// One block of a program, as vokGetPowerBlockEntry walks them.
struct PowerBlockEntry {
  vokHandleType handle;
  const char* name;
  int16_t type;
  const char* customTypeName;
  int16_t column;
  int16_t row;
};

// A row of a print table; a table ends with an entry whose id is kComboEnd.
struct ComboStruct {
  static constexpr int16_t kComboEnd = 32767;
  int16_t id;
  const char* text;
};

// One name conflict of a paste.
struct TClipInfo {
  static constexpr int kNameSize = 128;

  char Name[kNameSize];
  int16_t Kind; // 1 a block
  uint8_t Unused[2];
  int16_t Reserved;
  int16_t EndFlag;
  int16_t Skip;
  char NewName[kNameSize];
  int32_t SourceId;
  int32_t NewId; // -1 while none is chosen
  int32_t Media; // selector: 0 voice item, 3 fax item, any other value a block
  uint8_t Replace;

  TClipInfo(const char* name, int16_t kind, int16_t reserved, const char* newName, int32_t media, int32_t sourceId,
            int32_t newId)
      : Kind(kind), Unused{0, 0}, Reserved(reserved), EndFlag(0), Skip(0), SourceId(sourceId), NewId(newId),
        Media(media), Replace(0) {
    CopyName(Name, name);
    CopyName(NewName, newName);
  }

  // Equal names and, when the entry looked for has a selector above 0, equal ids.
  bool Matches(const TClipInfo& lookedFor) const {
    if (lstrcmpA(Name, lookedFor.Name) != 0)
      return false;
    return lookedFor.Media <= 0 || SourceId == lookedFor.SourceId;
  }

private:
  static void CopyName(char* target, const char* source) {
    std::memset(target, 0, kNameSize);
    if (source != nullptr)
      std::strncpy(target, source, kNameSize - 1);
  }
};

// A symbol of a program: a voice or fax item (type 35), a restriction/permission
// list (21) or another named value. The editor reads and writes the fields
// from Name on in place; the library owns the record.
struct Symbol {
  int16_t Type;
  int16_t Reserved0;
  int32_t Serial; // order of creation within the program
  int16_t Reserved1;
  char Name[vok::kMaxSymbolName + 1];
  int16_t RefCnt;
  int32_t ModelFlags; // nonzero: the symbol is not listed as an item
  int16_t SystemFlag; // nonzero: the symbol is not listed as an item
  void* Variable;     // the editor's data record of the symbol
  int16_t ID;
};

// Line stream of a program file, or a log: the editor's stream behind two callbacks.
struct vokLineStream {
  void* context;
  // Reads the next line without its line end; 1 when a line was read, 0 at the end.
  int32_t(VOKAPI* readLine)(void* context, char* buffer, int32_t capacity);
  // Writes the text and a line end; 1 when written.
  int32_t(VOKAPI* writeLine)(void* context, const char* text);
};

// Data of the notifications, valid only while the message is being handled.
struct vokBlockNotifyData { // codes 1 and 8
  vokHandleType program;
  vokHandleType block;
};

struct vokPaletteNotifyData { // code 6
  vokHandleType program;
  uint8_t reserved[6];
  int16_t value;
};

struct vokPageNotifyData { // code 10
  static constexpr int kPageNameSize = 84;
  vokHandleType program;
  char pageName[kPageNameSize];
};

struct vokProgramNotifyData { // code 11
  vokHandleType program;
};

#pragma pack(pop)

// The pointer-free records and, on 32-bit Windows, the others keep their documented layouts.
static_assert(sizeof(TClipInfo) == 279, "TClipInfo layout");
static_assert(offsetof(TClipInfo, Kind) == 128 && offsetof(TClipInfo, Reserved) == 132 &&
                  offsetof(TClipInfo, EndFlag) == 134 && offsetof(TClipInfo, Skip) == 136 &&
                  offsetof(TClipInfo, NewName) == 138 && offsetof(TClipInfo, SourceId) == 266 &&
                  offsetof(TClipInfo, NewId) == 270 && offsetof(TClipInfo, Media) == 274 &&
                  offsetof(TClipInfo, Replace) == 278,
              "TClipInfo offsets");
static_assert(offsetof(Symbol, Name) == 10 && offsetof(Symbol, RefCnt) == 52 && offsetof(Symbol, ModelFlags) == 54 &&
                  offsetof(Symbol, SystemFlag) == 58 && offsetof(Symbol, Variable) == 60,
              "Symbol offsets");
#if defined(_WIN32) && !defined(_WIN64)
static_assert(sizeof(PowerBlockOutputInfo) == 7, "PowerBlockOutputInfo layout");
static_assert(sizeof(PowerBlockInfo) == 295 && offsetof(PowerBlockInfo, numOutputs) == 12 &&
                  offsetof(PowerBlockInfo, blockType) == 13 && offsetof(PowerBlockInfo, outputs) == 15,
              "PowerBlockInfo layout");
static_assert(sizeof(IconGroupInfo) == 17 && offsetof(IconGroupInfo, hidden) == 16, "IconGroupInfo layout");
static_assert(sizeof(ComboStruct) == 6, "ComboStruct layout");
static_assert(offsetof(Symbol, ID) == 64, "Symbol layout");
#endif
