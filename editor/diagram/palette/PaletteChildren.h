#pragma once

#include "ObjectChild.h"

#include <classlib/List.h>

class GroupIcon;
class PaletteMDI;

// The group pane of a palette window: the catalogue's groups in the model
// library's order, then the program's imported-application groups, and the
// current group. It holds the groups without owning them.
class GroupPaletteChild : public ObjectChild {
public:
  // groups: the icon table's groups, the catalogue's last group first.
  GroupPaletteChild(TWindow* parent, const ChildLayout* entry, const List& groups);
  ~GroupPaletteChild() override;

  void GetWindowClass(WNDCLASS& wndClass) override;
  const char* GetClassName() override { return "GROUPPALETTE"; }
  void Rebuild() override {}
  void UpdateScrollUnits() override {}
  int AcceptsDrag(DragState*, int, int) override { return 0; }
  int GetLayoutType() override;
  bool Select(UIObject* object, bool exclusive, int button) override;
  bool PaneFlag() const override { return false; }
  DisplayObject* CreateIconView(Icon* icon, const RECT& rect) override;
  const List* GetIconList() override { return &m_groups; }

  // Refills the list from the catalogue's groups and the imported ones (or
  // none); the third group becomes current and the palette window shows it.
  void SetGroups(const List& catalogueGroups, const List* importedGroups);

  const List& Groups() const { return m_groups; }
  GroupIcon* GetCurrentGroup() const { return m_currentGroup; }
  void SetCurrentGroup(GroupIcon* group) { m_currentGroup = group; }

private:
  PaletteMDI* Palette() const;

  List m_groups;
  GroupIcon* m_currentGroup = nullptr;
  int m_iconWidth;
  int m_iconHeight;
};

// The block pane of a palette window: the icons of the chosen group, handed
// to the palette manager as list items.
class PowerBlockPaletteChild : public ObjectChild {
public:
  PowerBlockPaletteChild(TWindow* parent, const ChildLayout* entry, const List* icons);

  void GetWindowClass(WNDCLASS& wndClass) override;
  const char* GetClassName() override { return "PBPALETTE"; }
  void Rebuild() override { FillPaletteItems(); }
  void UpdateScrollUnits() override {}
  int AcceptsDrag(DragState* drag, int x, int y) override;
  void Outline(DragState* drag, BandList* bands, int x, int y) override;
  int GetLayoutType() override;
  DisplayObject* CreateIconView(Icon* icon, const RECT& rect) override;
  const List* GetIconList() override { return m_icons; }

  // Clears the selection, takes the group's list (not owned) and refills
  // the palette manager's items.
  void SetIconList(const List* icons);
  void FillPaletteItems();
  RECT IconRectAt(int x, int y) const;

private:
  const List* m_icons;
  int m_iconWidth;
  int m_iconHeight;
};
