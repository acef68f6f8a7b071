/*
 * Builds a group pane and a block pane from a layout and keeps them, and the palette manager's
 * tabs, in step with the icon table and the bound program. SetProgram packs the program's groups
 * into a struct of pointers; SetProgramGroups stores it, refills the group pane and shows a
 * special group again if one was on display. SelectGroup sets the two fields that remember this
 * choice. The tabs are filled by messages to the palette's content window, one for each shown
 * group, with the group's pointer in it.
 */
#include "PaletteMDI.h"

#include "DiagramServices.h"
#include "GroupIcon.h"
#include "ListWalk.h"
#include "NameCompare.h"
#include "PaletteChildren.h"
#include "PaletteContent.h"
#include "PaletteIconTable.h"
#include "Program.h"
#include "WindowLayout.h"

#include <JXAssert.h>
#include <JXWnd.h>
#include <PaletteMessages.h>

DEFINE_RESPONSE_TABLE1(PaletteMDI, UIMDIChild)
EV_WM_CHILDACTIVATE, EV_WM_SIZE, EV_WM_MOVE, END_RESPONSE_TABLE;

namespace {

const List* IconsOf(const GroupIcon* group) { return group ? &group->Icons() : nullptr; }

// Tab 0 of a refilled palette.
constexpr WPARAM kFirstTab = 0;

} // namespace

PaletteMDI::PaletteMDI(TMDIClient& client, const ChildLayoutGroup* group, PaletteIconTable* iconTable,
                       const char* title, TModule* module)
    : UIMDIChild(client, group, title, module), m_iconTable(iconTable) {
  if (!group)
    return;
  // Static, so the reference handed to the pane stays valid after the constructor when there is no
  // icon table.
  static const List kNoGroups;
  // The first entry that yields a pane of a kind wins; later entries of that kind are skipped, as
  // are entries past kLayoutEntriesPerGroup.
  for (int i = 0; i < group->entryCount && i < kLayoutEntriesPerGroup; ++i) {
    const ChildLayout* entry = &group->entries[i];
    if (entry->layoutType == kLayoutGroupPane && !m_groupPane)
      m_groupPane =
          BuildPane<GroupPaletteChild>(entry->layoutType, this, entry, m_iconTable ? m_iconTable->Groups() : kNoGroups);
    else if (entry->layoutType == kLayoutBlockPane && !m_blockPane)
      m_blockPane = BuildPane<PowerBlockPaletteChild>(entry->layoutType, this, entry, nullptr);
  }
}

PaletteMDI::~PaletteMDI() {
  if (DiagramFrameServices* frame = GetMainFrame())
    frame->RemovePaletteWindow(this);
}

void PaletteMDI::SetProgram(Program* program) {
  if (!program) {
    SetProgramGroups(nullptr);
    return;
  }
  PaletteProgramGroups groups;
  groups.custom = program->GetCustomGroup();
  groups.superBlocks = program->GetSuperBlockGroup();
  groups.verification = program->GetVerificationGroup();
  groups.imported = &program->LibraryGroups();
  SetProgramGroups(&groups);
}

void PaletteMDI::SetProgramGroups(const PaletteProgramGroups* groups) {
  // The struct is copied, so the caller's may be a local, but the groups it points to are not:
  // they have to stay alive until the next call replaces them. Null stores four null pointers.
  m_programGroups = groups ? *groups : PaletteProgramGroups();
  JX_ASSERT(m_groupPane != 0);
  if (m_groupPane && m_iconTable)
    m_groupPane->SetGroups(m_iconTable->Groups(), m_programGroups.imported);
  ShowSpecialGroupAgain();
}

void PaletteMDI::ShowSpecialGroupAgain() {
  if (!m_blockPane)
    return;
  // SelectGroup sets at most one of the two fields, so at most one list is set here. After
  // unbinding the group is null, IconsOf answers null and the block pane shows nothing.
  if (m_customShown)
    m_blockPane->SetIconList(IconsOf(m_programGroups.custom));
  if (m_specialGroupShown == kSuperBlocksShown)
    m_blockPane->SetIconList(IconsOf(m_programGroups.superBlocks));
  else if (m_specialGroupShown == kVerificationShown)
    m_blockPane->SetIconList(IconsOf(m_programGroups.verification));
}

void PaletteMDI::SelectGroup(GroupIcon* group) {
  m_customShown = false;
  m_specialGroupShown = kNoSpecialGroup;
  GroupIcon* chosen = group;
  if (group) {
    const char* name = group->GetName();
    // The match is by name, so the catalogue's group of that name only picks out the program's
    // own: choosing Custom with no program bound leaves chosen null and the pane empty.
    if (SameName(name, kCustomGroupName)) {
      m_customShown = true;
      chosen = m_programGroups.custom;
    } else if (SameName(name, kSuperBlocksGroupName)) {
      m_specialGroupShown = kSuperBlocksShown;
      chosen = m_programGroups.superBlocks;
    } else if (SameName(name, kVerificationGroupName)) {
      m_specialGroupShown = kVerificationShown;
      chosen = m_programGroups.verification;
    }
  }
  if (m_blockPane)
    m_blockPane->SetIconList(IconsOf(chosen));
}

void PaletteMDI::AddGroupTabs() {
  JXMainFrame* pMainFrame = PaletteContent::Frame();
  JXWnd* pInWnd = PaletteContent::Window(pMainFrame);
  GroupPaletteChild* group_child = m_groupPane;
  JX_ASSERT(group_child != 0);
  if (!pInWnd || !group_child)
    return;
  for (GroupIcon* pGI : ElementsOf<GroupIcon>(group_child->Groups())) {
    JX_ASSERT(pGI != 0);
    if (!pGI || !pGI->IsShown())
      continue;
    pInWnd->SendMessage(WM_UI_ADDPALETTETAB, reinterpret_cast<WPARAM>(pGI->GetName()), reinterpret_cast<LPARAM>(pGI));
    if (!group_child->GetCurrentGroup())
      group_child->SetCurrentGroup(pGI);
  }
}

void PaletteMDI::FillGroupTabs() {
  JXMainFrame* pMainFrame = PaletteContent::Frame();
  JXWnd* pInWnd = PaletteContent::Window(pMainFrame);
  if (!pInWnd || !m_groupPane)
    return;
  // Cleared so that AddGroupTabs makes the first shown group current, the one whose tab 0
  // ShowFirstTab then selects.
  m_groupPane->SetCurrentGroup(nullptr);
  AddGroupTabs();
  ShowFirstTab(pMainFrame, pInWnd);
}

JXWnd* PaletteMDI::RefillTabs(JXMainFrame* pMainFrame) {
  if (!PaletteContent::IsShown(pMainFrame))
    return nullptr;
  JXWnd* pInWnd = PaletteContent::Window(pMainFrame);
  if (!pInWnd || !m_groupPane)
    return nullptr;
  // The old tabs have to go first, or each group would get a second tab.
  pInWnd->SendMessage(WM_UI_RESETPALETTE, 0, 0);
  AddGroupTabs();
  return pInWnd;
}

void PaletteMDI::ResetGroupTabs() {
  JXMainFrame* pMainFrame = PaletteContent::Frame();
  if (JXWnd* pInWnd = RefillTabs(pMainFrame))
    ShowFirstTab(pMainFrame, pInWnd);
}

void PaletteMDI::ShowFirstTab(JXMainFrame* pMainFrame, JXWnd* pInWnd) {
  pInWnd->SendMessage(WM_UI_SELECTPALETTETAB, kFirstTab, 0);
  GroupIcon* current_group = m_groupPane->GetCurrentGroup();
  JX_ASSERT(current_group != 0);
  PaletteContent::SelectGroupInFrame(pMainFrame, reinterpret_cast<LPARAM>(current_group));
  ::InvalidateRect(pInWnd->m_hWnd, nullptr, TRUE);
}

void PaletteMDI::RefreshGroupTabs(int tabIndex) {
  JXWnd* pInWnd = RefillTabs(PaletteContent::Frame());
  if (!pInWnd)
    return;
  pInWnd->SendMessage(WM_UI_SELECTPALETTETAB, static_cast<WPARAM>(tabIndex), 0);
  // SendMessage returns after the tab is selected, so the handler called here already meets the
  // new selection.
  pInWnd->OnSelChange();
}

void PaletteMDI::EvSize(unsigned sizeType, TSize& size) {
  Relayout(sizeType, size);
  if (GetMainFrame() && sizeType != SIZE_MAXIMIZED && sizeType != SIZE_MINIMIZED)
    SendToMainFrame(DiagramFrameServices::kArrangeMessage, DiagramFrameServices::kArrangePalette, 0);
}

void PaletteMDI::EvMove(TPoint& origin) {
  TMDIChild::EvMove(origin);
  // A move carries no size type, so the window itself is asked for its state. Without a handle
  // both are false and the frame is still told.
  const bool maximised = HWindow && ::IsZoomed(HWindow);
  const bool minimised = HWindow && ::IsIconic(HWindow);
  if (GetMainFrame() && !maximised && !minimised)
    SendToMainFrame(DiagramFrameServices::kArrangeMessage, DiagramFrameServices::kArrangePalette, 0);
}
