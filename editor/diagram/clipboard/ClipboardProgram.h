#pragma once

#include "BlockSettings.h"
#include "DiagramServices.h"
#include "Program.h"

#include <classlib/List.h>
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class EditChild;
class Page;
class PowerBlock;
class ProgramObject;

// Copies of text notes for the clipboard; the clipboard takes the note
// class's unless one was registered before it.
class TextNoteCopier {
public:
  virtual ~TextNoteCopier() = default;
  // A copy of the note (rectangle, its own font, text) moved by (dx, dy).
  virtual ProgramObject* CopyNote(const ProgramObject& note, int32_t dx, int32_t dy) = 0;
  virtual POINT TopLeft(const ProgramObject& note) = 0;
};
// Registers the copier; answers the one it replaces. Without one, notes stay behind.
TextNoteCopier* SetTextNoteCopier(TextNoteCopier* copier);

// The editor's one program clipboard: a program of its own whose page
// "Clipboard" holds the cut or copied blocks and notes, and whose other
// pages are copies of SuperBlock and verification pages. The model keeps
// the blocks' settings and decides the names of what is pasted.
class ClipboardProgram : public Program, public DiagramClipboardServices {
public:
  static constexpr int32_t kEmpty = -1;
  static constexpr int32_t kClipKindPage = 2;
  static constexpr int32_t kPasteBlocks = 0;
  static constexpr int32_t kPastePage = 1;

  ClipboardProgram();
  ~ClipboardProgram() override;

  void Empty();
  int CopyBlocks(std::vector<PowerBlock*> blocks, Page& page);
  int CopyTextNotes(const std::vector<ProgramObject*>& notes, Page& page, bool blocksCopied);
  int CopyPage(Page& page, Page& current);
  void CopyConnections(Page& page);
  int Paste(Page& page, EditChild* canvas, int pageMode);
  int PasteSuperPage(Page& targetPage, const char* name, Page& page, std::vector<PowerBlock*>& newBlocks);
  int PasteTextNotes(Page& page, EditChild* canvas);

  // DiagramClipboardServices: the canvas's paste at a point.
  bool HoldsEndBlock() override { return m_verificationEnd != 0; }
  int Paste(Page* page, EditChild* canvas, int32_t x, int32_t y) override;
  int PasteTextNotes(Page* page, EditChild* canvas, int32_t x, int32_t y) override;

  int32_t GetSourceId() const { return m_sourceId; }
  bool IsEmpty() const;
  Page* GetClipboardPage() const { return m_clipboardPage; }
  Page* GetCopiedPage() const { return m_copiedPage; }
  void SetCopiedPage(Page* page) { m_copiedPage = page; }
  int32_t GetClipKind() const { return m_clipKind; }
  void SetClipKind(int32_t kind) { m_clipKind = kind; }
  void SetPasteOrigin(int32_t x, int32_t y) {
    m_pasteX = x;
    m_pasteY = y;
  }
  // The item IDs that the paste's conflict decisions changed: the pasted
  // blocks take them. The next paste forgets them.
  void SetItemRenumbering(std::vector<ItemRenumbering> changes) { m_renumbering = std::move(changes); }
  int32_t GetCopyOriginX() const { return m_copyX; }
  int32_t GetCopyOriginY() const { return m_copyY; }

private:
  void FoldIntoCopyOrigin(int32_t x, int32_t y);
  int ImportLibraryFor(const PowerBlock& reference, Program& source);
  PowerBlock* CopyBlockInto(Page& into, const PowerBlock& block, vokHandleType handle);
  PowerBlock* PasteBlockOnto(Page& onto, const PowerBlock& block, const std::string& newName, vokHandleType handle,
                             int32_t dx, int32_t dy);
  void PointReference(PowerBlock& pasted, const PowerBlock& block, const Program& target);
  void ImportLibrariesInto(Program& target);

  int32_t m_sourceId = kEmpty;
  Page* m_clipboardPage = nullptr;
  Page* m_copiedPage = nullptr;
  int32_t m_pasteX = 0;
  int32_t m_pasteY = 0;
  int32_t m_copyY = 0;
  int32_t m_copyX = 0;
  bool m_copyOriginSet = false;
  int16_t m_verificationEnd = 0;
  int32_t m_clipKind = 0;
  std::vector<ItemRenumbering> m_renumbering;
};

// The model name of a block of a page other than the main page: "page$block".
std::string ModelBlockName(const char* pageName, const char* blockName);
// The name vokWhatIsNewName gives, or the name itself when unchanged.
std::string MappedName(const std::string& name);
// A library SuperBlock's file: the bare name of the reference's type name,
// up to its first ".", with ".RLL"; empty when nothing of it is left.
std::string LibraryFileName(const char* typeName);
