#pragma once

#include "GotoRouteCanvas.h"
#include "ObjectChild.h"

class Goto;
class Page;
class PowerBlock;
class Program;

// The canvas of one program page: it turns the page's PowerBlocks and gotos
// into display objects, with the geometry that follows from its layout
// entry and its font, keeps them in step with the change notifications and
// gives the goto routing its anchor points.
class EditChild : public ObjectChild, public GotoRouteCanvas {
public:
  static constexpr int kInitialPageSizeRequest = 2;
  // Both scroll bars: positions of this many logical pixels, and how many.
  static constexpr int kScrollUnit = 50;
  static constexpr int kScrollPositions = 250;
  static constexpr int kPageExtraHeight = 1750;
  static constexpr int kPageExtraWidth = 2250;

  EditChild(TWindow* parent, const ChildLayout* entry, Program* program, Page* page);

  void SetupWindow() override;
  void Rebuild() override { RebuildDisplay(); }
  void Refresh() override {}
  void ObjectChanged(UIObject* object, int kind, int flags) override;
  void UpdateScrollUnits() override;
  Page* GetPage() override { return m_page; }
  int GetLayoutType() override;
  void CreateViews(UIObject* object, bool again) override;
  bool IsProgramCanvas() const override { return true; }

  // Builds every view of the page anew: blocks first, then their gotos,
  // each routed again.
  void RebuildDisplay();
  bool AddBlockViews(PowerBlock& block, bool redraw);
  bool AddGotoViews(Goto& gotoLine, bool redraw);
  // Every goto marked for rerouting is built again on every canvas.
  void RerouteGotos();

  // The routing anchors, in layout units.
  void OutputAnchor(PowerBlock& block, const char* outputName, int32_t& x, int32_t& y, int32_t& halfWidth) override;
  void BlockEntryAnchor(PowerBlock& block, int32_t& x, int32_t& y, int32_t& nameOverhang,
                        int32_t& typeOverhang) override;
  RECT BlockRect(PowerBlock& block) override;

  Program* GetProgram() const { return m_program; }
  int GetPageSizeRequest() const { return m_pageSizeRequest; }
  void SetPageSizeRequest(int request) { m_pageSizeRequest = request; }
  // The block's area in logical pixels, from its position.
  RECT BlockArea(const PowerBlock& block) const;

private:
  // The view of that class that shows the very object on this canvas.
  DisplayObject* ViewHere(UIObject* object, classType viewClass) const;
  bool AddOutputViews(PowerBlock& block, const RECT& icon, bool redraw);
  void AddView(DisplayObject* view, bool redraw);
  // A pixel point placed on the lattice of layout units.
  void OnUnitLattice(int32_t& x, int32_t& y) const;

  Program* m_program;
  Page* m_page;
  int m_pageSizeRequest = kInitialPageSizeRequest;
};
