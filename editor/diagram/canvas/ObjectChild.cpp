/*
 * Keeps the views of one canvas window, paints them and follows changes of the objects they show.
 * A view on the canvas is listed in its layer, which gives the painting order, and in the grid,
 * which finds views by place; adding and removing must change both. Changes arrive in
 * ObjectChanged, which repaints the object's views, takes them away through RemoveViews or has
 * CreateViews make them. The canvas owns the views it has accepted and deletes them when they are
 * removed.
 */
#include "ObjectChild.h"

#include "BandList.h"
#include "DragState.h"

#include "CanvasMessages.h"
#include "DisplayObject.h"
#include "ObjectChange.h"
#include "ScrollBar.h"
#include "UIObject.h"

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

namespace {

// Class styles of every canvas: its own device context, and double clicks.
constexpr UINT kCanvasClassStyles = CS_OWNDC | CS_DBLCLKS;
constexpr int kInvalidateMargin = 2;

void ShowCursorShape(LPCSTR shape) { SetCursor(LoadCursorA(nullptr, shape)); }

} // namespace

DEFINE_RESPONSE_TABLE1(ObjectChild, ChildWindow)
EV_WM_PAINT, EV_WM_LBUTTONDOWN, EV_WM_LBUTTONUP, EV_WM_LBUTTONDBLCLK, EV_WM_RBUTTONDOWN, EV_WM_RBUTTONDBLCLK,
    EV_WM_MOUSEMOVE, EV_WM_SETCURSOR, EV_MESSAGE(WM_UI_KIND, EvKind), EV_MESSAGE(WM_UI_DROPICON, EvDropIcon),
    EV_MESSAGE(WM_UI_SNAPPOINT, EvSnapPoint), END_RESPONSE_TABLE;

ObjectChild::ObjectChild(TWindow* parent, const ChildLayout* entry)
    : ChildWindow(parent, entry), m_canvasNumber(CanvasNumbers::Enrol(this)), m_selection(this),
      m_grid(this, kGridCellWidth, kGridCellHeight) {
  UpdateScrollUnits();
}

ObjectChild::~ObjectChild() {
  // The one drag and its outlines must not keep a canvas that is gone.
  GetBandList().ForgetCanvas(this);
  if (GetDragState().Source() == this)
    GetDragState().Clear();
  // GetCapture answers null when no window has the capture, which would equal the handle of a
  // canvas without a window; hence the second test.
  if (GetCapture() == HWindow && HWindow)
    ReleaseCapture();
  ClearDisplay();
  CanvasNumbers::Release(m_canvasNumber);
}

const char* ObjectChild::GetClassName() { return "UIOBJECTCHILD"; }

void ObjectChild::GetWindowClass(WNDCLASS& wndClass) {
  ChildWindow::GetWindowClass(wndClass);
  wndClass.style |= kCanvasClassStyles;
}

void ObjectChild::SetupWindow() {
  ChildWindow::SetupWindow();
  // The window class has its own device context, so a mapping set here outlasts this call.
  ApplyMappingToOwnDC();
}

void ObjectChild::EvPaint() {
  if (!HWindow)
    return;
  TPaintDC dc(HWindow);
  ApplyMapping(dc);
  // Windows gives the damaged area in device pixels, while the views' rectangles are logical, so
  // it is converted before the two are compared.
  TRect damaged(dc.Ps.rcPaint);
  DPtoLP(dc, reinterpret_cast<POINT*>(&damaged), 2);
  // A client pixel covers more than one logical unit below zoom 100.
  const int margin = 1 + kWindowExtent / (m_zoom > 0 ? m_zoom : 1);
  // Widening by what one pixel can cover keeps views at the edge from being missed through
  // rounding.
  damaged.Inflate(margin, margin);
  Paint(dc, dc.Ps.fErase != FALSE, damaged);
}

void ObjectChild::Paint(TDC& dc, bool, TRect& damaged) {
  ShowCursorShape(IDC_WAIT);
  const RECT placement{};
  // A small area is looked up in the grid, where a view may lie in several cells and must still be
  // drawn once. From kGridPaintSpan on, all layers are walked instead.
  if (m_grid.CellSpan(damaged) < kGridPaintSpan) {
    while (DisplayObject* object = m_grid.NextDistinctInRect(damaged))
      object->Draw(dc, placement, nullptr);
  } else {
    // Going up from layer 0 lets higher layers cover lower ones: notes in layer 0 come beneath
    // line segments in layer 4.
    for (int layer = 0; layer < DisplayList::kLayerCount; ++layer)
      for (int i = 0; i < m_layers.Count(layer); ++i) {
        DisplayObject* object = m_layers.At(layer, i);
        if (object->Intersects(damaged))
          object->Draw(dc, placement, nullptr);
      }
  }
  ShowCursorShape(IDC_ARROW);
}

// On false the object is in neither list and still belongs to the caller; on true the canvas owns
// it.
bool ObjectChild::AddDisplayObject(DisplayObject* object) {
  if (!object || !m_layers.Append(*object))
    return false;
  object->m_onCanvas = true;
  m_grid.AddObject(object);
  return true;
}

void ObjectChild::RemoveDisplayObject(DisplayObject* object, bool redraw) {
  if (!object)
    return;
  // A view that was never accepted is in no list and is simply deleted, so the pointer is invalid
  // after this call either way.
  const int index = object->m_onCanvas ? m_layers.IndexOf(*object) : -1;
  if (index < 0) {
    delete object;
    return;
  }
  RemoveDisplayObjectAt(object->Layer(), index, redraw);
}

void ObjectChild::RemoveDisplayObjectAt(int layer, int index, bool redraw) {
  DisplayObject* object = m_layers.At(layer, index);
  if (!object)
    return;
  // The order matters: the index holds only until the layer changes, and the repaint and the grid
  // still need the view's rectangle, so the view is deleted last.
  m_layers.Detach(layer, index);
  ForgetView(object);
  if (redraw)
    InvalidateObject(object);
  m_grid.RemoveObject(object);
  object->m_onCanvas = false;
  delete object;
}

void ObjectChild::RelocateDisplayObject(DisplayObject* object, const RECT& rect) {
  if (!object)
    return;
  if (!object->m_onCanvas) {
    object->m_rect = rect;
    return;
  }
  // The grid files a view by its rectangle, so it has to come out under the old one and go back
  // under the new one. The layer does not depend on the place and stays. No repaint is asked for
  // here.
  m_grid.RemoveObject(object);
  object->m_rect = rect;
  m_grid.AddObject(object);
}

void ObjectChild::ClearDisplay() {
  for (int layer = 0; layer < DisplayList::kLayerCount; ++layer)
    for (int i = 0; i < m_layers.Count(layer); ++i)
      ForgetView(m_layers.At(layer, i));
  // This deletes the views, so ForgetView must have seen every one of them before.
  m_grid.flush(Container::Delete);
  m_layers.Flush();
}

void ObjectChild::InvalidateObject(DisplayObject* object) {
  if (!object || !HWindow)
    return;
  TRect area(object->GetRect());
  {
    CanvasDC dc(*this);
    LPtoDP(dc, reinterpret_cast<POINT*>(&area), 2);
  }
  area = area.Normalized();
  // The margin is added after the conversion and is therefore in device pixels, the same at any
  // zoom.
  area.Inflate(kInvalidateMargin, kInvalidateMargin);
  // Outside the client area there is nothing to paint, and each call is a
  // round trip to the window server: a page built with its lines routed one
  // by one asks this for every piece of every line.
  RECT client, shown;
  // When the client rectangle cannot be read, the area is invalidated all the same.
  if (::GetClientRect(HWindow, &client) && !::IntersectRect(&shown, &area, &client))
    return;
  InvalidateRect(area, true);
}

DisplayObject* ObjectChild::FindView(UIObject* object, classType viewClass) {
  if (!object)
    return nullptr;
  // A view can be listed with two objects, as a line segment is with its segment and its goto, so
  // the step to the next view must name the list. Views that only list the object as related are
  // passed over.
  for (DisplayObject* view = object->FirstView(); view; view = view->NextViewOf(object))
    if (view->GetObject() == object && view->ClassId() == viewClass)
      return view;
  return nullptr;
}

RECT ObjectChild::Extent() const {
  // Each view widens these reversed bounds. An empty canvas answers them unchanged, with left
  // greater than right, and callers must expect that.
  RECT extent{INT_MAX, INT_MAX, INT_MIN + 1, INT_MIN + 1};
  for (int layer = 0; layer < DisplayList::kLayerCount; ++layer)
    for (int i = 0; i < m_layers.Count(layer); ++i) {
      const RECT& r = m_layers.At(layer, i)->GetRect();
      extent.left = std::min(extent.left, r.left);
      extent.top = std::min(extent.top, r.top);
      extent.right = std::max(extent.right, r.right);
      extent.bottom = std::max(extent.bottom, r.bottom);
    }
  return extent;
}

void ObjectChild::Rebuild() { ArrangeIcons(); }

int ObjectChild::RemoveViews(UIObject* object, bool deselect) {
  if (!object)
    return 0;
  int removed = 0;
  for (int layer = 0; layer < DisplayList::kLayerCount; ++layer) {
    // The object's own list holds every view that shows it: a page of
    // thousands of views is not walked for each object that changes.
    std::vector<std::pair<int, DisplayObject*>> here;
    // The views are gathered first, because removing one changes the very list that is being
    // walked.
    object->ForEachView([&](DisplayObject& view) {
      if (view.GetCanvas() == this && view.m_onCanvas && view.Layer() == layer && view.ShowsObject(object))
        if (const int index = m_layers.IndexOf(view); index >= 0)
          here.emplace_back(index, &view);
    });
    // Last first, as the layer is taken apart from its end.
    std::sort(here.begin(), here.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [index, view] : here) {
      // Removing a goto also takes the views of its segments; each segment is deselected while its
      // view can still be asked for it.
      if (deselect && view->GetObject() != object)
        Deselect(view->GetObject(), true);
      RemoveDisplayObjectAt(layer, index, true);
      ++removed;
    }
    if (deselect && !here.empty())
      Deselect(object, true);
  }
  return removed;
}

void ObjectChild::ObjectChanged(UIObject* object, int kind, int) {
  if (!object)
    return;
  switch (kind) {
  case kChangeRedraw:
    object->ForEachView([&](DisplayObject& view) {
      if (view.GetCanvas() == this)
        InvalidateObject(&view);
    });
    break;
  case kChangeRecreateViews:
    // Only a canvas that showed the object gets new views, so a change does not make it appear
    // elsewhere.
    if (RemoveViews(object, false) > 0 && !m_viewsHeld)
      CreateViews(object, true);
    break;
  // This kind also takes the object out of the selection; kChangeDeleteQuietly keeps it there, for
  // views that are soon made again.
  case kChangeDeleteViews:
    RemoveViews(object, true);
    break;
  case kChangeCreateViews:
    // While views are held, removals still go through but nothing is created, and the skipped
    // request is not remembered here.
    if (!m_viewsHeld)
      CreateViews(object, false);
    break;
  case kChangeDeleteQuietly:
    RemoveViews(object, false);
    break;
  case kChangeCreateAgain:
    if (!m_viewsHeld)
      CreateViews(object, true);
    break;
  default:
    break;
  }
}
