#pragma once

#include "UIMDIChild.h"

class GroupIcon;
class GroupPaletteChild;
class JXMainFrame;
class JXWnd;
class List;
class PaletteIconTable;
class PowerBlockPaletteChild;
class Program;

// The palette groups a bound program adds to the catalogue's: its own
// Custom, SuperBlocks and Verification Blocks groups, which stand in for the
// catalogue's groups of those names, and its imported-application groups.
struct PaletteProgramGroups {
  GroupIcon* custom = nullptr;
  GroupIcon* superBlocks = nullptr;
  GroupIcon* verification = nullptr;
  const List* imported = nullptr;
};

// The model behind the block palette: a group pane with the catalogue's and
// the active program's groups and a block pane with the chosen group's
// icons, which it hands to the palette manager as tabs and list items. It
// works without a screen window of its own.
class PaletteMDI : public UIMDIChild {
public:
  static constexpr const char* kObsoleteTitle = "Old PowerBlocks";
  static constexpr const char* kCustomGroupName = "Custom";
  static constexpr const char* kSuperBlocksGroupName = "SuperBlocks";
  static constexpr const char* kVerificationGroupName = "Verification Blocks";

  // What the block pane shows of the program's special groups.
  static constexpr int kNoSpecialGroup = 0;
  static constexpr int kSuperBlocksShown = 1;
  static constexpr int kVerificationShown = 2;

  // The icon table is not owned and has to outlive the window.
  PaletteMDI(TMDIClient& client, const ChildLayoutGroup* group, PaletteIconTable* iconTable, const char* title,
             TModule* module = nullptr);
  ~PaletteMDI() override;

  // Binds the palette to the program's groups; null unbinds.
  void SetProgram(Program* program);
  // The same with the groups given; null unbinds.
  void SetProgramGroups(const PaletteProgramGroups* groups);
  // The first filling of the palette manager's tabs.
  void FillGroupTabs();
  // Refills the tabs after the group list changed.
  void ResetGroupTabs();
  // Refills the tabs and selects the given one.
  void RefreshGroupTabs(int tabIndex);
  // Shows the group's blocks; null shows none.
  void SelectGroup(GroupIcon* group);

  PaletteIconTable* GetIconTable() const { return m_iconTable; }
  GroupPaletteChild* GetGroupPane() const { return m_groupPane; }
  PowerBlockPaletteChild* GetBlockPane() const { return m_blockPane; }
  const PaletteProgramGroups& GetProgramGroups() const { return m_programGroups; }
  bool IsCustomShown() const { return m_customShown; }
  int GetSpecialGroupShown() const { return m_specialGroupShown; }

protected:
  void EvChildActivate() {}
  void EvSize(unsigned sizeType, TSize& size);
  void EvMove(TPoint& origin);

private:
  // The tabs of the shown groups; the first one becomes current unless
  // there is a current group already.
  void AddGroupTabs();
  // Empties a shown palette and adds the tabs; answers its content window,
  // or null when the palette is hidden.
  JXWnd* RefillTabs(JXMainFrame* pMainFrame);
  // Selects tab 0, has the frame show the current group and repaints the
  // palette's content.
  void ShowFirstTab(JXMainFrame* pMainFrame, JXWnd* pInWnd);
  void ShowSpecialGroupAgain();

  PaletteIconTable* m_iconTable;
  GroupPaletteChild* m_groupPane = nullptr;
  PowerBlockPaletteChild* m_blockPane = nullptr;
  PaletteProgramGroups m_programGroups;
  bool m_customShown = false;
  int m_specialGroupShown = kNoSpecialGroup;

  DECLARE_RESPONSE_TABLE(PaletteMDI);
};
