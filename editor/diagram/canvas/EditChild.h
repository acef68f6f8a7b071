#pragma once

#include "GotoRouteCanvas.h"
#include "ObjectChild.h"

#include <vector>

class Goto;
class GotoBlock;
class LineSegmentObject;
class Page;
class PowerBlock;
class PowerBlockIcon;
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
  void Paint(TDC& dc, bool erase, TRect& damaged) override;
  // A note over the placement rectangle, in the default note font, its views
  // made on this canvas; null when it cannot be made.
  ProgramObject* CreateTextNote() override;
  // The comment dialog over the page's or the program's comment: 1 when Done
  // replaced it, 0 when cancelled. Neither marks the program modified.
  int EditSuperBlockComment();
  int EditProgramComment();

  // Editing with the mouse.
  static constexpr int kNameBufferSize = 80;
  // The outermost of a moved group stops this many layout units from the
  // page's left and top edges.
  static constexpr int32_t kPageEdgeMargin = 20;
  // Default names the model refused before the naming dialog asks instead.
  static constexpr int kMaxAutoNameRefusals = 3;
  int AcceptsDrag(DragState* drag, int x, int y) override;
  void BeginDrag(DragState* drag) override;
  void EndDrag(DragState* drag, bool cancelled) override;
  void Drop(DragState* drag, int x, int y) override;
  void Outline(DragState* drag, BandList* bands, int x, int y) override;
  // Clicking a block while output boxes are selected connects them to it,
  // as stubs with the right button; a segment stands for its goto.
  bool Select(UIObject* object, bool exclusive, int button) override;
  // p is the logical point where the pressed object's anchor goes.
  void MoveSelection(DragState* drag, const TPoint& p);
  PowerBlock* AddBlockFromPaletteIcon(PowerBlockIcon* icon, const TPoint& p);
  PowerBlock* AddBlockFromDrag(DragState* drag, const TPoint& p);
  void MoveSegmentTo(DragState* drag, const TPoint& p);
  // With smart routing, the gotos that cross the block's area route again.
  void RerouteCrossedGotos(PowerBlock& block);
  int GetPageGridStepX() const { return m_gridStepX; }
  int GetPageGridStepY() const { return m_gridStepY; }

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
  void FindObstacles(const RECT& rect, std::vector<RouteObstacle>& found) override;
  void FindBlockBoxes(const RECT& rect, std::vector<RECT>& boxes) override;
  RECT BlocksExtent() override;

  Program* GetProgram() const { return m_program; }
  int GetPageSizeRequest() const { return m_pageSizeRequest; }
  void SetPageSizeRequest(int request) { m_pageSizeRequest = request; }
  // The block's area in logical pixels, from its position.
  RECT BlockArea(const PowerBlock& block) const;

private:
  // The view of that class that shows the very object on this canvas.
  DisplayObject* ViewHere(UIObject* object, classType viewClass) const;
  bool AddOutputViews(PowerBlock& block, const RECT& icon, bool redraw);
  // The handles at a line's segment ends are needed only while the line is
  // selected, and a routed page would hold one for every segment it has: a
  // goto has them while it is selected on this canvas.
  bool AddSegmentHandle(LineSegmentObject& line, bool redraw);
  // False when a handle could not be made.
  bool FollowSelectionWithHandles(Goto& gotoLine);
  // Room in the layers for the views of the blocks, their outputs and the
  // stored segments of their gotos, before a page's build adds them.
  void ReservePageViews(const std::vector<PowerBlock*>& blocks);
  // The widest of the output names in the canvas font.
  int OutputNamesWidth(GotoBlock* const* shown, int count);
  void AddView(DisplayObject* view, bool redraw);
  // A pixel point placed on the lattice of layout units.
  void OnUnitLattice(int32_t& x, int32_t& y) const;
  PowerBlock* AddBlock(PowerBlockIcon* icon, const TPoint& p, bool autoName);
  void ConnectSelectedOutputs(PowerBlock& target, int button);
  // A drop point: the pressed object's anchor point, snapped when asked.
  TPoint AnchorPoint(DragState* drag, int x, int y);
  void UpdatePageGrid();
  void DrawPageGrid(HDC dc);

  Program* m_program;
  Page* m_page;
  int m_pageSizeRequest = kInitialPageSizeRequest;
  int m_gridStepX = 0;
  int m_gridStepY = 0;
};
