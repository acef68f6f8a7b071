#pragma once

#include "ClassIds.h"
#include "ProgramObject.h"

#include <classlib/List.h>
#include <vok/VokTypes.h>

#include <cstdint>
#include <string>

class PowerBlock;

// One page of a program: the main page, a SuperBlock page or a verification
// page, with its PowerBlocks and text notes and its twin page in the model.
class Page : public ProgramObject {
public:
  // Page types.
  static constexpr uint32_t kMainPage = 0;
  static constexpr uint32_t kSuperBlockPage = 1;
  static constexpr uint32_t kVerificationPage = 2;

  // Model flags: pages of a program, and the clipboard's copies.
  static constexpr int32_t kProgramPage = 0;
  static constexpr int32_t kClipboardPage = 1;

  using BlockFunction = void (*)(PowerBlock& block, void* data);

  // Makes the model's twin on the model's active program; a null handle
  // afterwards means the page is unusable.
  Page(Program* program, const char* name, uint32_t type, int32_t flag);
  // An empty page that the program file reader fills.
  Page();
  ~Page() override;

  classType ClassId() const override { return kClassPage; }
  Page* GetPage() const override { return const_cast<Page*>(this); }

  vokHandleType GetHandle() const { return m_handle; }
  void SetHandle(vokHandleType handle) { m_handle = handle; }
  void Activate();

  const char* GetName() const { return m_name.c_str(); }
  // The caller renames the model's twin (vokRenamePage).
  void SetName(const char* name) { m_name = name ? name : ""; }
  uint32_t GetType() const { return m_type; }
  void SetType(uint32_t type) { m_type = type; }
  int32_t GetModelFlag() const { return m_modelFlag; }
  const char* GetComment() const { return m_comment.c_str(); }
  void SetComment(const char* text) { m_comment = text ? text : ""; }

  // Blocks and notes: added at the front, so walks visit the newest first.
  void AddPowerBlock(PowerBlock& block);
  void RemovePowerBlock(PowerBlock& block);
  const List& PowerBlocks() const { return m_blocks; }
  void AddTextNote(ProgramObject& note);
  void RemoveTextNote(ProgramObject& note);
  const List& TextNotes() const { return m_notes; }

  PowerBlock* FindPowerBlock(const char* name) const;
  PowerBlock* FindPowerBlockByHandle(vokHandleType handle) const;
  void ForEachPowerBlock(BlockFunction fn, void* data);
  void UpdateBlocksOfType(int32_t type);
  // Every goto of the block and every goto of the page that leads to it.
  void MarkGotosForReroute(PowerBlock& block);
  // Every block of the page is finished in the model.
  bool IsComplete() const;

  bool CreateMainDefaultBlocks();
  bool CreateSuperDefaultBlocks(uint32_t type);

private:
  List m_blocks;
  List m_notes;
  std::string m_comment;
  vokHandleType m_handle = nullptr;
  uint32_t m_type = kMainPage;
  int32_t m_modelFlag = kProgramPage;
  std::string m_name;
};

// The names of a SuperBlock page before and after a rename; a null name
// gives an empty text.
struct PageRenameInfo {
  static constexpr int kNameSize = 128;
  char oldName[kNameSize];
  char newName[kNameSize];
  PageRenameInfo(const char* oldPageName, const char* newPageName);
};

// Program::ForEachPage function (data: a PageRenameInfo): every block of the
// page that refers to the renamed SuperBlock page follows the new name.
void RenameSuperBlockReferences(Page& page, void* data);
