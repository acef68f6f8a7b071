/*
 * Carries a drag from the canvas where it began to the pane under the pointer, and selects objects
 * with a rubber band. The drag state and the band list are shared by the canvases: DragOver asks
 * the pane it finds whether it takes the drag, then has it draw an outline or perform the drop. A
 * drag shows either an image or band outlines, and m_imageDrag tells CancelDrag which one to take
 * down. The band is kept in logical coordinates, which SelectInBand compares with the views.
 */
#include "BandList.h"
#include "ClassIds.h"
#include "DiagramServices.h"
#include "DragState.h"
#include "EditChild.h"
#include "EditMDI.h"
#include "ObjectChild.h"
#include "PaletteImageTable.h"
#include "PowerBlock.h"
#include "PowerBlockIcon.h"
#include "PowerBlockObject.h"
#include "ScrollBar.h"
#include "UIObject.h"
#include "WindowLayout.h"

#include <InterfaceUtilities.h>
#include <JXAppServices.h>
#include <JXAssert.h>
#include <JXImageList.h>
#include <JXInTabWnd.h>
#include <JXMainFrame.h>
#include <MessageBoxSeam.h>

#include <commctrl.h>

#include <algorithm>
#include <vector>

namespace {

// The answers of AcceptsDrag that DragOver tells apart: with 2 the pane outlines and takes the
// drop, with 1 it outlines but a drop is refused with a beep.
constexpr int kAcceptsAndDrops = 2;
constexpr int kAcceptsOutlineOnly = 1;
// The drag image's side when the frame has no palette image list.
constexpr int kFallbackImageSide = 32;

// A one-image list for the drag image; ImageList_BeginDrag copies it.
class DragImage {
public:
  explicit DragImage(int imageIndex) {
    HIMAGELIST palette = JXImageListEx::m_pResizedIconIL ? JXImageListEx::m_pResizedIconIL->m_hImageList : nullptr;
    int width = kFallbackImageSide, height = kFallbackImageSide;
    if (palette)
      ImageList_GetIconSize(palette, &width, &height);
    m_list = ImageList_Create(width, height, ILC_COLOR24 | ILC_MASK, 1, 0);
    if (!m_list)
      return;
    HICON icon = palette ? ImageList_GetIcon(palette, imageIndex, ILD_NORMAL) : nullptr;
    // An index without an icon falls back to the first palette image, and failing that to the
    // system's application icon.
    if (!icon && palette)
      icon = ImageList_GetIcon(palette, 0, ILD_NORMAL);
    if (icon) {
      ImageList_AddIcon(m_list, icon);
      // The image list keeps its own copy, so the extracted icon is destroyed here. The icon
      // loaded below with LR_SHARED belongs to the system and must not be destroyed.
      DestroyIcon(icon);
    } else {
      HICON blank = static_cast<HICON>(LoadImageA(nullptr, IDI_APPLICATION, IMAGE_ICON, width, height, LR_SHARED));
      if (blank)
        ImageList_AddIcon(m_list, blank);
    }
  }
  ~DragImage() {
    if (m_list)
      ImageList_Destroy(m_list);
  }
  DragImage(const DragImage&) = delete;
  DragImage& operator=(const DragImage&) = delete;
  HIMAGELIST Get() const { return m_list; }

private:
  HIMAGELIST m_list = nullptr;
};

void ActivatePageWindowOf(TWindow* pane) {
  DiagramFrameServices* frame = GetDiagramServices().GetMainFrame();
  if (!frame || !pane)
    return;
  if (auto* window = dynamic_cast<EditMDI*>(pane->Parent))
    frame->ActivatePageWindow(window);
}

void ClearPaletteDragging() {
  JXMainFrame* frame = JXGetAppServices().GetFrameWindow();
  if (!frame)
    return;
  if (auto* palette = dynamic_cast<JXInTabWnd*>(frame->GetPaletteWnd()))
    palette->SetDragging(FALSE);
}

bool IsBlockOrNote(classType kind) { return kind == kClassPowerBlock || kind == kClassTextNote; }

} // namespace

// Has to run before a view is deleted, or m_pressed and the drag state would go on pointing at it.
void ObjectChild::ForgetView(DisplayObject* view) {
  if (m_pressed == view)
    m_pressed = nullptr;
  GetDragState().ForgetView(view);
}

void ObjectChild::BeginImageDrag(const TPoint& logicalPoint) {
  JXMainFrame* frame = JXGetAppServices().GetFrameWindow();
  JX_ASSERT(frame != 0);
  // The cast is unchecked: m_pressed must be set and must show a power block when this is called.
  auto* block = static_cast<PowerBlock*>(m_pressed->GetObject());
  PowerBlockIcon* icon = block->GetIcon();
  JX_ASSERT(icon != 0);
  if (!frame || !icon) {
    ReleaseMouse();
    m_mode = kModeIdle;
    m_pressed = nullptr;
    GetDragState().Clear();
    return;
  }
  CaptureMouse();
  JXEndImageDrag();
  DragImage image(PaletteImageIndex(block->GetBlockType()));
  TPoint point(logicalPoint);
  // Snapping works on logical pixels, so it comes before the conversion to client and then screen
  // coordinates; the image then starts at the snapped place rather than under the pointer.
  if (GetDiagramServices().IsOptionSet(DiagramServices::kSnapToGridOption)) {
    int32_t x = point.x, y = point.y;
    SnapPixels(x, y);
    point = TPoint(x, y);
  }
  LogicalToClient(point);
  const TPoint screen = ScreenPointOf(point);
  m_imageDrag = true;
  frame->BeginDrag(image.Get(), screen.x, screen.y, 0, nullptr, JXMainFrame::kDragImageMode);
}

// The point is in this canvas's client pixels. While the drag only hovers the result is 1, even
// where no pane takes it; 0 comes back only for a drop that was refused, over no pane or on an
// answer of 0 or 1. An answer other than 0, 1 and 2 gives 1 without an outline or a drop.
int ObjectChild::DragOver(bool drop, int x, int y) {
  DragState& drag = GetDragState();
  BandList& bands = GetBandList();
  const TPoint screenPoint = ScreenPointOf(TPoint(x, y));
  const POINT screen{screenPoint.x, screenPoint.y};
  DiagramFrameServices* frame = GetDiagramServices().GetMainFrame();
  auto* pane = dynamic_cast<ChildWindow*>(frame ? frame->WindowAtPoint(screen) : nullptr);
  int answer = 0;
  TPoint point(x, y);
  if (pane) {
    DebugTrace("Child is a %d\n", pane->GetLayoutType());
    if (pane != this) {
      POINT target = screen;
      ::ScreenToClient(pane->HWindow, &target);
      point = TPoint(target.x, target.y);
    }
    answer = pane->AcceptsDrag(&drag, point.x, point.y);
  }
  if (answer == kAcceptsAndDrops) {
    if (drop) {
      // The bands are reset before the drop, while the pane still has the contents they were
      // outlined over.
      bands.Reset();
      ActivatePageWindowOf(pane);
      pane->Drop(&drag, point.x, point.y);
    } else {
      pane->Outline(&drag, &bands, point.x, point.y);
    }
    return 1;
  }
  if (answer == kAcceptsOutlineOnly) {
    if (drop) {
      bands.Reset();
      JXMessageBeep(MB_ICONWARNING);
      return 0;
    }
    pane->Outline(&drag, &bands, point.x, point.y);
    return 1;
  }
  if (answer != 0)
    return 1;
  bands.Reset();
  if (!drop)
    return 1;
  JXMessageBeep(MB_ICONWARNING);
  return 0;
}

void ObjectChild::DropIcon(PowerBlockIcon* icon, const TPoint& screenPoint) {
  DiagramFrameServices* frame = GetDiagramServices().GetMainFrame();
  const POINT screen{screenPoint.x, screenPoint.y};
  auto* pane = dynamic_cast<ChildWindow*>(frame ? frame->WindowAtPoint(screen) : nullptr);
  if (!pane) {
    JXMessageBeep(MB_OK);
    return;
  }
  JX_ASSERT(::IsWindow(HWindow));
  POINT client = screen;
  ::ScreenToClient(HWindow, &client);
  TPoint point(client.x, client.y);
  ClientToLogical(point);
  ActivatePageWindowOf(pane);
  auto* target = dynamic_cast<EditChild*>(pane);
  // A palette icon dropped on a pane that is not an EditChild adds nothing, yet the selection is
  // cleared all the same. Without an icon, the shared drag state says what is moved.
  if (icon) {
    if (target)
      target->AddBlockFromPaletteIcon(icon, point);
    // A palette icon held in a canvas's selection would outlive a palette
    // rebuild there: the selection is left empty instead.
    ClearSelection();
    return;
  }
  DragState& drag = GetDragState();
  if (target && IsBlockOrNote(drag.DraggedClass()))
    target->MoveSelection(&drag, point);
  else
    JXMessageBeep(MB_ICONWARNING);
}

void ObjectChild::CancelDrag() {
  if (m_mode == kModeDragging) {
    ReleaseMouse();
    // The mode is idle before the source's EndDrag runs, so a CancelDrag reached from there would
    // not end the same drag twice.
    m_mode = kModeIdle;
    m_pressed = nullptr;
    DragState& drag = GetDragState();
    if (drag.IsActive()) {
      if (m_imageDrag) {
        JX_ASSERT(JXGetAppServices().GetFrameWindow() != 0);
        JXEndImageDrag();
      } else {
        GetBandList().Reset();
      }
      // The source may be another canvas than this one, and it is read from the drag state, so
      // Clear has to come after this call.
      if (ObjectChild* source = drag.Source())
        source->EndDrag(&drag, true);
    }
    m_imageDrag = false;
    drag.Clear();
  }
  ClearPaletteDragging();
}

void ObjectChild::DragAutoScroll(const TPoint& clientPoint) {
  const TPoint screen = ScreenPointOf(clientPoint);
  const bool up = screen.y < m_lastDragPoint.y;
  const bool down = screen.y > m_lastDragPoint.y;
  const bool left = screen.x < m_lastDragPoint.x;
  const bool right = screen.x > m_lastDragPoint.x;
  // Recorded before the early returns, so that the first point outside the window is compared with
  // the last one inside it.
  m_lastDragPoint = POINT{screen.x, screen.y};
  if (!HWindow)
    return;
  RECT window{};
  ::GetWindowRect(HWindow, &window);
  const POINT at{screen.x, screen.y};
  if (PtInRect(&window, at))
    return;
  if (m_vBar) {
    int direction = 0;
    // Scrolling goes on while the pointer rests or moves further out, and stops when it turns
    // back. With the bottom edge at 600, going from 620 to 610 scrolls nothing, while staying at
    // 620 scrolls a line for each call.
    if (screen.y >= window.bottom && !up)
      direction = kStepForward;
    else if (screen.y < window.top && !down)
      direction = kStepBack;
    if (direction) {
      ScrollStep(kVerticalBar, direction, kStepLine);
      // ScrollTo is given the position read back after the step, not one worked out here.
      ScrollTo(VScrollPos(), false);
    }
  }
  if (m_hBar) {
    int direction = 0;
    if (screen.x >= window.right && !left)
      direction = kStepForward;
    else if (screen.x < window.left && !right)
      direction = kStepBack;
    if (direction) {
      ScrollStep(kHorizontalBar, direction, kStepLine);
      ScrollTo(HScrollPos(), true);
    }
  }
}

void ObjectChild::DrawBand(const RECT& rect) {
  RectBandObject band(rect);
  CanvasDC dc(*this);
  band.Draw(dc);
}

void ObjectChild::UpdateBand(const TPoint& logicalPoint) {
  const RECT previous = m_bandRect;
  // The corners are sorted, so the band may be pulled in any direction: anchor (50, 80) and point
  // (20, 100) give left 20, top 80, right 50, bottom 100.
  m_bandRect = RECT{std::min<LONG>(m_bandAnchor.x, logicalPoint.x), std::min<LONG>(m_bandAnchor.y, logicalPoint.y),
                    std::max<LONG>(m_bandAnchor.x, logicalPoint.x), std::max<LONG>(m_bandAnchor.y, logicalPoint.y)};
  // Drawing the previous rectangle a second time is what takes it off the screen, so each drawn
  // band must be repeated with exactly the same coordinates. The first call has none to remove.
  if (!m_bandUndrawn)
    DrawBand(previous);
  DrawBand(m_bandRect);
  m_bandUndrawn = false;
}

void ObjectChild::SelectInBand() {
  // Selecting redraws; collect first.
  std::vector<UIObject*> chosen;
  auto collect = [&](int layer, classType viewClass) {
    for (int i = 0; i < m_layers.Count(layer); ++i) {
      DisplayObject* view = m_layers.At(layer, i);
      if (view->ClassId() == viewClass && view->GetObject() && view->Intersects(m_bandRect))
        chosen.push_back(view->GetObject());
    }
  };
  // Text notes lie in layer 0, blocks in layer 1.
  collect(0, kViewTextNote);
  // Notes are collected before blocks, and so they are also selected first.
  collect(1, kViewPowerBlock);
  // Declared before the loop and alive until the function ends, so the commands are updated once,
  // after the last object. The objects are added to what is already selected, as exclusive is
  // false.
  const SelectionBatch batch(*this);
  for (UIObject* object : chosen)
    Select(object, false, 1);
}
