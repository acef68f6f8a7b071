#pragma once

#include "ClassIds.h"
#include "ProgramObject.h"
#include "ProgramProperties.h"

#include <classlib/List.h>
#include <vok/VokRecords.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GroupIcon;
class Page;
class PowerBlock;

// An open program: its pages, the twin program in the model library, its
// palette group of imported applications and what its file and application
// document keep.
class Program : public ProgramObject {
public:
  // Kinds of the model program.
  static constexpr int32_t kForEditing = 0;
  static constexpr int32_t kForClipboard = 1;

  // Completeness modes of IsComplete.
  static constexpr int kEveryPage = 0;
  static constexpr int kEveryPageButMain = 1;
  static constexpr int kOnlyMainPages = 2;

  static constexpr int32_t kInitialZoom = 100;

  using PageFunction = void (*)(Page& page, void* data);

  // The name becomes the file path. A null model handle afterwards means the
  // model library refused the program.
  Program(const char* name, int32_t kind);
  ~Program() override;

  classType ClassId() const override { return kClassProgram; }
  Program* GetProgram() const override { return const_cast<Program*>(this); }
  Page* GetPage() const override { return nullptr; }

  vokHandleType GetHandle() const { return m_handle; }
  // Makes the program the model's active one.
  void Activate();
  // The program the model library took as active last, as far as this
  // editor made it so; null once it is gone.
  static Program* ModelActive();
  // Called when the model made the program active through one of its pages.
  static void NoteModelActive(Program* program);

  bool IsModified() const { return m_modified; }
  void SetModified();
  void ClearModified();
  // While one lives, the flag changes without telling the frame; at its end
  // the frame hears once of the last change. A load makes thousands of
  // objects, and each told the frame to retitle every page window.
  class QuietModified {
  public:
    explicit QuietModified(Program& program) : QuietModified(&program) {}
    // Null quiets nothing: a page or line outside any program.
    explicit QuietModified(Program* program) : m_program(program) {
      if (program)
        ++program->m_quietModified;
    }
    ~QuietModified();
    QuietModified(const QuietModified&) = delete;
    QuietModified& operator=(const QuietModified&) = delete;

  private:
    Program* m_program;
  };

  // Pages: added at the front, so walks visit the newest page first.
  void AddPage(Page& page);
  void RemovePage(Page& page);
  const List& Pages() const { return m_pages; }
  Page* FindPage(const char* name) const;
  Page* GetMainPage() const;
  PowerBlock* FindPowerBlock(const char* name) const;
  PowerBlock* FindPowerBlockByHandle(vokHandleType handle) const;
  void ForEachPage(PageFunction fn, void* data);
  void UpdateBlocksOfType(int32_t type);
  bool IsComplete(int mode) const;

  const char* GetFileName() const { return m_filePath.c_str(); }
  void SetFileName(const char* path) { m_filePath = path ? path : ""; }
  const char* GetComment() const { return m_comment.c_str(); }
  void SetComment(const char* text) { m_comment = text ? text : ""; }
  ProgramProperties& Properties() { return m_properties; }
  const ProgramProperties& Properties() const { return m_properties; }
  int32_t GetZoomLevel() const { return m_zoom; }
  void SetZoomLevel(int32_t zoom) { m_zoom = zoom; }

  // Page windows open on the program; the windows raise and lower it.
  int32_t GetPageWindowCount() const { return m_pageWindows; }
  void PageWindowOpened() { ++m_pageWindows; }
  void PageWindowClosed() { --m_pageWindows; }

  // The counter of object ids, stored in the program file.
  int32_t GetLastObjectId() const { return m_lastObjectId; }
  void SetLastObjectId(int32_t id) { m_lastObjectId = id; }
  int32_t NextObjectId() { return ++m_lastObjectId; }

  // Palette groups of the program's own custom blocks, SuperBlocks and
  // verification blocks: one icon per SuperBlock and per verification page.
  // The model keeps no custom blocks, so the Custom group stays empty.
  GroupIcon* GetCustomGroup() const { return m_customGroup.get(); }
  GroupIcon* GetSuperBlockGroup() const { return m_superBlockGroup.get(); }
  GroupIcon* GetVerificationGroup() const { return m_verificationGroup.get(); }
  // Brings the groups in step with the pages; the references follow.
  void RebuildPaletteIcons();
  // The model's notification that the program's palette groups changed.
  void PaletteIconChanged(int value);

  // The group "Imported Applications" (at most one), refreshed from the
  // model library's list of imported libraries.
  const List& LibraryGroups() const { return m_libraryGroups; }
  GroupIcon* FindLibraryGroup(const char* name) const;
  void OnLibraryImported(const char* imported);
  void OnLibraryRemoved();
  void ReloadLibraryIcons();
  // Replaced library groups and icons still kept for blocks or palettes.
  std::size_t RetiredCount() const { return m_retired.size(); }

private:
  // A library icon's block description: the Imported Application type's,
  // with the library's name as type name.
  struct LibraryBlockInfo {
    PowerBlockInfo info;
    std::string typeName;
  };

  void SetModifiedFlag(bool modified);
  void TellModified();
  GroupIcon* FirstLibraryGroup() const;
  void RefillLibraryGroup(GroupIcon& group, const std::vector<std::string>& names);
  std::vector<std::string> ImportedLibraryNames() const;
  void Retire(Object* object);
  void ReleaseUnusedRetired();
  // One icon per page of the type, oldest page first; an icon of a page that
  // stays is kept.
  void RefillPageGroup(GroupIcon& group, uint32_t pageType);
  // The group's icons are the libraries, in the model's order.
  bool ListsLibraries(const GroupIcon& group, const std::vector<std::string>& names) const;

  int32_t m_pageWindows = 0;
  bool m_modified = false;
  int m_quietModified = 0;
  bool m_modifiedUntold = false;
  int32_t m_lastObjectId = 0;
  vokHandleType m_handle = nullptr;
  std::unique_ptr<GroupIcon> m_customGroup;
  std::unique_ptr<GroupIcon> m_superBlockGroup;
  std::unique_ptr<GroupIcon> m_verificationGroup;
  List m_libraryGroups;
  List m_pages;
  std::string m_comment;
  std::string m_filePath;
  ProgramProperties m_properties;
  int32_t m_zoom = kInitialZoom;

  // Library groups and icons that a refresh replaced, and the block
  // descriptions of library icons: blocks on the pages and palette windows
  // may still point at them, so they stay until nothing does.
  std::vector<std::unique_ptr<Object>> m_retired;
  std::vector<std::unique_ptr<LibraryBlockInfo>> m_libraryInfos;
  // The descriptions of the page groups' icons, and the icons of pages that
  // went or were renamed: a palette may still list them until it is bound
  // again, so they stay with the program.
  std::vector<std::unique_ptr<LibraryBlockInfo>> m_pageInfos;
  std::vector<std::unique_ptr<Object>> m_retiredPageIcons;
};

// The name part of a program file's path: no folder, no extension.
std::string ProgramFileTitle(const char* path);

// The model's active program for the length of a load or save: the program
// active before is made active again when the scope ends, unless it is gone.
class ProgramActivation {
public:
  // Without a program: only remembers the one active now.
  ProgramActivation();
  explicit ProgramActivation(Program& program);
  ~ProgramActivation();
  ProgramActivation(const ProgramActivation&) = delete;
  ProgramActivation& operator=(const ProgramActivation&) = delete;

  // Makes the program active for the rest of the scope.
  void Switch(Program& program);
  // The scope's program stays active when the scope ends.
  void Keep() { m_keep = true; }

private:
  friend class Program;
  void Forget(Program& program);

  Program* m_program = nullptr;
  Program* m_previous = nullptr;
  bool m_keep = false;
  ProgramActivation* m_outer = nullptr;
};
