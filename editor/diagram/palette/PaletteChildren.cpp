/*
 * Implements the two panes of a palette window. Choosing a group in the group pane is reported to
 * the parent PaletteMDI, while the block pane takes a list of icons and sends them as items to the
 * palette's content window, each item carrying its icon's address. Both panes take their icon size
 * from the layout entry, create the views for their own kind of icon and leave the ownership of
 * groups and icons to others.
 */
#include "PaletteChildren.h"

#include "BandList.h"
#include "ClassIds.h"
#include "DisplayTexts.h"
#include "DragState.h"
#include "GroupIcon.h"
#include "ListWalk.h"
#include "PaletteContent.h"
#include "PaletteIconObjects.h"
#include "PaletteImageTable.h"
#include "PaletteMDI.h"
#include "PowerBlockIcon.h"
#include "WindowLayout.h"

#include <JXAssert.h>
#include <JXPalettePBItem.h>
#include <JXWnd.h>
#include <MessageBoxes.h>
#include <PaletteMessages.h>
#include <diagram_ids.h>
#include <vok/VokTypes.h>

#include <new>

namespace {

constexpr const char* kPaletteBackground = "palette_background";
// The cell of the pane's layout entry is the size of an icon.
constexpr int kCellWidthMetric = 2;
constexpr int kCellHeightMetric = 3;
// The third group of the list becomes current.
constexpr int kCurrentGroupPosition = 2;

// Without a layout entry the icon size is zero.
int IconWidth(const ChildLayout* entry) { return entry ? entry->metrics[kCellWidthMetric] : 0; }
int IconHeight(const ChildLayout* entry) { return entry ? entry->metrics[kCellHeightMetric] : 0; }

void UsePaletteBackground(WNDCLASS& wndClass) { wndClass.hbrBackground = NamedBrush(kPaletteBackground); }

// The list text of an icon: an Imported Application icon's block info
// carries the library's name.
const char* ItemText(const PowerBlockIcon& icon) {
  if (icon.GetBlockType() == vok::kBlockImportedApplication && icon.GetInfo()->typeName)
    return icon.GetInfo()->typeName;
  // A missing label becomes an empty text, so the item is never given a null one.
  return icon.GetLabel() ? icon.GetLabel() : "";
}

} // namespace

GroupPaletteChild::GroupPaletteChild(TWindow* parent, const ChildLayout* entry, const List& groups)
    : ObjectChild(parent, entry), m_iconWidth(IconWidth(entry)), m_iconHeight(IconHeight(entry)) {
  // The groups belong to others, so the list must not destroy them.
  m_groups.ownsElements(0);
  // Adding at the front reverses the order: the icon table's list starts with the catalogue's last
  // group, this one with its first.
  ForEachOf<GroupIcon>(groups, [this](GroupIcon& group) { m_groups.add(group); });
}

// Empties the list without deleting, so that the groups survive the pane.
GroupPaletteChild::~GroupPaletteChild() { m_groups.flush(Container::NoDelete); }

void GroupPaletteChild::GetWindowClass(WNDCLASS& wndClass) {
  ObjectChild::GetWindowClass(wndClass);
  UsePaletteBackground(wndClass);
}

int GroupPaletteChild::GetLayoutType() { return kLayoutGroupPane; }

// Null when the parent is not a PaletteMDI; the callers then skip the notification.
PaletteMDI* GroupPaletteChild::Palette() const { return dynamic_cast<PaletteMDI*>(Parent); }

void GroupPaletteChild::SetGroups(const List& catalogueGroups, const List* importedGroups) {
  // The old group is deselected before the list is emptied and the current group is replaced.
  if (m_currentGroup)
    Deselect(m_currentGroup, false);
  m_groups.flush(Container::NoDelete);
  auto addGroup = [this](GroupIcon& group) { m_groups.add(group); };
  // Imported groups go in first because each later add lands in front of them. With an imported
  // group P and a catalogue list of C, B, A, the result is A, B, C, P.
  if (importedGroups)
    ForEachOf<GroupIcon>(*importedGroups, addGroup);
  ForEachOf<GroupIcon>(catalogueGroups, addGroup);
  Rebuild();

  const std::vector<GroupIcon*> groups = ElementsOf<GroupIcon>(m_groups);
  // Position 2 needs at least three groups; with only two there is no third and the current group
  // becomes null.
  const bool hasThird = static_cast<int>(groups.size()) > kCurrentGroupPosition;
  JX_ASSERT(hasThird);
  m_currentGroup = hasThird ? groups[kCurrentGroupPosition] : nullptr;
  JX_ASSERT(m_currentGroup != 0);

  if (PaletteMDI* palette = Palette()) {
    palette->SelectGroup(m_currentGroup);
    palette->ResetGroupTabs();
  }
}

bool GroupPaletteChild::Select(UIObject* object, bool exclusive, int button) {
  constexpr int kSelectingButton = 1;
  // Other buttons leave the selection and the current group as they are.
  if (button != kSelectingButton)
    return false;
  ObjectChild::Select(object, exclusive, button);
  auto* group = static_cast<GroupIcon*>(object);
  // Selecting the current group again does not call the palette a second time.
  if (group != m_currentGroup) {
    if (PaletteMDI* palette = Palette())
      palette->SelectGroup(group);
    // Set after the palette is told, so GetCurrentGroup still answers the previous group when
    // SelectGroup is entered. SetGroups does it the other way round.
    m_currentGroup = group;
  }
  return true;
}

DisplayObject* GroupPaletteChild::CreateIconView(Icon* icon, const RECT& rect) {
  // The cast relies on this pane's icon list holding groups only. The answer is null when memory
  // runs out.
  return new (std::nothrow)
      PowerBlockGroupIconObject(this, static_cast<GroupIcon*>(icon), rect, m_iconWidth, m_iconHeight);
}

PowerBlockPaletteChild::PowerBlockPaletteChild(TWindow* parent, const ChildLayout* entry, const List* icons)
    : ObjectChild(parent, entry), m_icons(icons), m_iconWidth(IconWidth(entry)), m_iconHeight(IconHeight(entry)) {}

void PowerBlockPaletteChild::GetWindowClass(WNDCLASS& wndClass) {
  ObjectChild::GetWindowClass(wndClass);
  UsePaletteBackground(wndClass);
}

int PowerBlockPaletteChild::GetLayoutType() { return kLayoutBlockPane; }

// Only block icons are accepted; the position within the pane plays no part.
int PowerBlockPaletteChild::AcceptsDrag(DragState* drag, int, int) {
  return drag && drag->DraggedClass() == kClassPowerBlockIcon ? 1 : 0;
}

void PowerBlockPaletteChild::Outline(DragState* drag, BandList* bands, int x, int y) {
  if (!drag || !bands)
    return;
  TPoint point(x, y);
  ClientToLogical(point);
  // The grip is taken off the pointer position to get the outline's corner: a logical point (100,
  // 80) with a grip of (10, 5) gives (90, 75).
  const TPoint grip = drag->Offset();
  point.x -= grip.x;
  point.y -= grip.y;
  if (drag->DraggedClass() != kClassPowerBlockIcon)
    MessageBoxById(IDS_UNSUPPORTED_DRAG, MB_OK | MB_ICONWARNING);
  // Bands already on this pane only need to move; the rectangle is added once, when the drag first
  // reaches the pane.
  if (bands->Canvas() == this) {
    bands->MoveTo(point.x, point.y);
    return;
  }
  bands->Begin(this, point.x, point.y);
  bands->AddRect(IconRectAt(point.x, point.y));
  bands->Show(true);
}

DisplayObject* PowerBlockPaletteChild::CreateIconView(Icon* icon, const RECT& rect) {
  return new (std::nothrow)
      PowerBlockIconObject(this, static_cast<PowerBlockIcon*>(icon), rect, m_iconWidth, m_iconHeight);
}

void PowerBlockPaletteChild::SetIconList(const List* icons) {
  // The selection is cleared while m_icons still names the list it was made from.
  ClearSelection();
  m_icons = icons;
  FillPaletteItems();
}

// Without a list, a shown palette manager or a content window nothing is sent, and items already
// there stay. Rebuild comes here too, so the fill has to be repeatable.
void PowerBlockPaletteChild::FillPaletteItems() {
  if (!m_icons)
    return;
  JXMainFrame* pMainFrame = PaletteContent::Frame();
  if (!PaletteContent::IsShown(pMainFrame))
    return;
  JXWnd* pInWnd = PaletteContent::Window(pMainFrame);
  if (!pInWnd)
    return;
  // The loop below only adds, so without this message a second fill would list the icons twice.
  pInWnd->SendMessage(WM_UI_CLEARPALETTEITEMS, 0, 0);
  for (PowerBlockIcon* pPbIcon : ElementsOf<PowerBlockIcon>(*m_icons)) {
    JX_ASSERT(pPbIcon != 0);
    if (!pPbIcon)
      continue;
    JXPalettePBItem item(ItemText(*pPbIcon), PaletteImageIndex(pPbIcon->GetBlockType()),
                         reinterpret_cast<LPARAM>(pPbIcon));
    // The item is a local passed by address. SendMessage returns after the handler has finished,
    // so the address holds during the message but must not be kept beyond it.
    pInWnd->SendMessage(WM_UI_ADDPALETTEITEM, 0, reinterpret_cast<LPARAM>(&item));
  }
}

RECT PowerBlockPaletteChild::IconRectAt(int x, int y) const { return RECT{x, y, x + m_iconWidth, y + m_iconHeight}; }
