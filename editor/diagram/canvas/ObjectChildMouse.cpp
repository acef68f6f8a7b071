/*
 * Turns mouse messages into selection, drags, band selection, note editing and paste placement.
 * The state shared by the handlers is m_mode: a button press chooses the mode, mouse moves advance
 * it and the button's release finishes it. Modes that must follow the mouse outside the window
 * hold the capture, and leaving them releases it. Objects are looked up in logical points, while
 * the drag threshold, the note editor and screen conversions work from client points, so each
 * handler keeps both.
 */
#include "BandList.h"
#include "ClassIds.h"
#include "DiagramServices.h"
#include "DragState.h"
#include "EditChild.h"
#include "PowerBlock.h"
#include "ObjectChild.h"
#include "UIObject.h"

#include <InterfaceUtilities.h>
#include <JXAppServices.h>
#include <JXAssert.h>
#include <JXMainFrame.h>

#include <cstdlib>
#include <typeinfo>

namespace {

constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;
// The status line's priority of hints.
constexpr int kHintPriority = 0;

bool Shows(const DisplayObject* view, classType objectClass) {
  return view && view->GetObject() && view->GetObject()->ClassId() == objectClass;
}

} // namespace

// An exact type match: a class derived from EditChild would not count as a page canvas.
bool ObjectChild::IsPageCanvas() const { return typeid(*this) == typeid(EditChild); }

void ObjectChild::CaptureMouse() {
  if (HWindow)
    SetCapture();
}

// Releases the capture only when this window has it, so one held by another window is left alone.
void ObjectChild::ReleaseMouse() {
  if (HWindow && GetCapture() == HWindow)
    ReleaseCapture();
}

// Without a window the client point comes back unconverted.
TPoint ObjectChild::ScreenPointOf(const TPoint& clientPoint) const {
  POINT screen = clientPoint;
  if (HWindow)
    ::ClientToScreen(HWindow, &screen);
  return TPoint(screen.x, screen.y);
}

// Hovering passes true, so that leaving an object clears its hint. Selecting and dragging pass
// false, so an object without such a hint leaves the present text standing.
void ObjectChild::ShowHint(const DisplayObject::Hint& hint, bool clearWhenNone) {
  DiagramFrameServices* frame = GetDiagramServices().GetMainFrame();
  if (!frame)
    return;
  if (hint)
    frame->SetStatusLineText(kHintPriority, hint->c_str(), false);
  else if (clearWhenNone)
    frame->ClearStatusLine();
}

void ObjectChild::ShowHoverHint(const TPoint& logicalPoint) {
  DisplayObject* hit = ObjectAt(logicalPoint.x, logicalPoint.y);
  ShowHint(hit ? hit->HoverHint() : DisplayObject::Hint(), true);
}

// The modes that wait for a click, or own the clicks in an editor, are served first; only then is
// the press taken as a selection, a possible drag or the start of a band.
void ObjectChild::LButtonDown(unsigned modKeys, const TPoint& clientPoint) {
  TPoint point(clientPoint);
  ClientToLogical(point);
  DebugTrace("Button down at: %d %d\n", point.x, point.y);
  if (m_mode == kModePastePoint) {
    PastePlacementClick(clientPoint);
    return;
  }
  if (m_mode == kModeNoteEdit) {
    // This canvas holds the capture while a note is edited, so presses meant for the editor arrive
    // here and must be passed on. A press elsewhere ends the edit, which sets the mode to idle,
    // and then counts as an ordinary press.
    if (NoteEditorContains(clientPoint)) {
      ForwardToNoteEditor(WM_LBUTTONDOWN, modKeys, clientPoint);
      return;
    }
    EndTextEdit();
  }
  if (IsPageCanvas())
    CloseNoteEditors();
  if (m_mode == kModeNoteCorner) {
    // A corner at a negative logical coordinate cancels the placement instead of starting a
    // rectangle.
    if (point.x < 0 || point.y < 0) {
      ReleaseMouse();
      GetDiagramServices().SetArrowCursor();
      m_mode = kModeIdle;
    } else {
      m_mode = kModeNoteRect;
      ClearSelection();
      BeginNoteRect(point);
      CaptureMouse();
    }
    return;
  }
  // Drops a mode left over from an unfinished gesture, so the new press starts from idle.
  if (m_mode != kModeIdle) {
    ReleaseMouse();
    m_mode = kModeIdle;
  }

  DisplayObject* hit = ObjectAt(point.x, point.y);
  if (!hit) {
    ShowHint(DisplayObject::Hint(), true);
    // Shift extends a selection, so a shifted press on empty canvas keeps what is selected and
    // starts no band.
    if (modKeys & MK_SHIFT)
      return;
    ClearSelection();
    if (IsPageCanvas()) {
      m_mode = kModeBandSelect;
      m_bandAnchor = point;
      m_bandRect = RECT{point.x, point.y, point.x, point.y};
      // While this stays true, LButtonUp takes the gesture as a plain click and selects nothing by
      // the band.
      m_bandUndrawn = true;
      CaptureMouse();
    }
    return;
  }
  UIObject* object = hit->GetObject();
  // A nonzero result means the view used up the press itself; it then neither selects nor prepares
  // a drag.
  if (!object || hit->DoAction(point.x, point.y, DisplayObject::kLeftPress) != 0)
    return;
  if (!Select(object, (modKeys & MK_SHIFT) == 0, kLeftButton))
    return;
  ShowHint(hit->SelectHint(), false);
  if (object->IsDraggable()) {
    // This only prepares the drag; MouseMove starts it once the mouse has gone far enough. The
    // press point is kept in client pixels, so the threshold is the same distance on screen at
    // every zoom.
    m_mode = kModePressed;
    m_pressPoint = clientPoint;
    m_pressed = hit;
    CaptureMouse();
  }
}

void ObjectChild::MouseMove(unsigned modKeys, const TPoint& clientPoint) {
  TPoint point(clientPoint);
  ClientToLogical(point);
  switch (m_mode) {
  case kModeIdle:
    ShowHoverHint(point);
    break;
  case kModePressed:
    // Both axes must be below the threshold to keep waiting; reaching it along one of them is
    // enough to start the drag.
    if (std::abs(clientPoint.x - m_pressPoint.x) < kPressThreshold &&
        std::abs(clientPoint.y - m_pressPoint.y) < kPressThreshold)
      break;
    {
      // The grip is where the button went down, not where the mouse has
      // gone since: else the drop lands short by the threshold's way.
      TPoint grip(m_pressPoint);
      ClientToLogical(grip);
      StartDrag(clientPoint, grip);
    }
    break;
  case kModeDragging:
    // An image drag is moved by the main frame in screen coordinates. The other drags are handled
    // by this canvas, which also scrolls itself.
    if (m_imageDrag) {
      if (JXMainFrame* frame = JXGetAppServices().GetFrameWindow()) {
        const TPoint screen = ScreenPointOf(clientPoint);
        frame->DragMove(modKeys, screen.x, screen.y, this);
      }
    } else {
      DragAutoScroll(clientPoint);
      DragOver(false, clientPoint.x, clientPoint.y);
    }
    break;
  case kModeBandSelect:
    UpdateBand(point);
    break;
  case kModeNoteRect:
    UpdateNoteRect(point);
    break;
  case kModeNoteEdit:
    if (NoteEditorContains(clientPoint))
      ForwardToNoteEditor(WM_MOUSEMOVE, modKeys, clientPoint);
    break;
  case kModePastePoint:
  case kModeNoteCorner:
    // The capture keeps WM_SETCURSOR away, and a box shown meanwhile may
    // have left another shape: the waiting click keeps its cross.
    GetDiagramServices().SetCrossCursor();
    break;
  default:
    break;
  }
}

// Returning true ends the handling of the message, so the base class cannot put its own cursor
// back. Outside the client area the usual shapes remain.
bool ObjectChild::EvSetCursor(HWND hWndCursor, unsigned hitTest, unsigned mouseMsg) {
  if ((m_mode == kModePastePoint || m_mode == kModeNoteCorner) && hitTest == HTCLIENT) {
    GetDiagramServices().SetCrossCursor();
    return true;
  }
  return ChildWindow::EvSetCursor(hWndCursor, hitTest, mouseMsg);
}

// Where a gesture ends, the capture and the mode are reset before its result is carried out, so
// the calls made from here find the canvas idle.
void ObjectChild::LButtonUp(unsigned modKeys, const TPoint& clientPoint) {
  TPoint point(clientPoint);
  ClientToLogical(point);
  switch (m_mode) {
  case kModeIdle:
    ShowHoverHint(point);
    break;
  // The threshold was not reached, so this was a plain click, and LButtonDown has already made the
  // selection.
  case kModePressed:
    ReleaseMouse();
    m_mode = kModeIdle;
    m_pressed = nullptr;
    break;
  case kModeDragging: {
    ReleaseMouse();
    m_mode = kModeIdle;
    m_pressed = nullptr;
    DragState& drag = GetDragState();
    if (m_imageDrag) {
      m_imageDrag = false;
      JXMainFrame* frame = JXGetAppServices().GetFrameWindow();
      JX_ASSERT(frame != 0);
      if (frame) {
        const TPoint screen = ScreenPointOf(clientPoint);
        frame->EndDrag(screen.x, screen.y, FALSE);
      }
    } else {
      // The first argument marks this as the drop itself, where MouseMove passes false. The source
      // canvas is then told whether the drop was refused, that is, whether DragOver returned 0.
      const int accepted = DragOver(true, clientPoint.x, clientPoint.y);
      if (ObjectChild* source = drag.Source())
        source->EndDrag(&drag, accepted == 0);
    }
    GetDragState().Clear();
    break;
  }
  case kModeBandSelect:
    ReleaseMouse();
    m_mode = kModeIdle;
    if (!m_bandUndrawn) {
      DrawBand(m_bandRect);
      m_bandUndrawn = true;
      SelectInBand();
    }
    break;
  case kModeNoteRect: {
    ReleaseMouse();
    GetDiagramServices().SetArrowCursor();
    m_mode = kModeIdle;
    if (!m_bandUndrawn) {
      DrawBand(m_bandRect);
      m_bandUndrawn = true;
    }
    ProgramObject* note = CreateTextNote();
    if (!note)
      break;
    // The note must be the first selected object before the edit mode begins, because
    // GetEditedTextNote finds it through the selection.
    ClearSelection();
    Select(note, true, kLeftButton);
    m_mode = kModeNoteEdit;
    GetDiagramServices().UpdateCommandUI();
    CaptureMouse();
    if (DisplayObject* view = FindView(note, kViewTextNote))
      view->DoAction(0, 0, DisplayObject::kEdit);
    break;
  }
  case kModeNoteEdit:
    if (NoteEditorContains(clientPoint))
      ForwardToNoteEditor(WM_LBUTTONUP, modKeys, clientPoint);
    break;
  default:
    break;
  }
}

void ObjectChild::LButtonDblClk(unsigned modKeys, const TPoint& clientPoint) {
  TPoint point(clientPoint);
  ClientToLogical(point);
  DebugTrace("Double Click at: %d %d\n", point.x, point.y);
  if (m_mode == kModeNoteEdit && NoteEditorContains(clientPoint)) {
    ForwardToNoteEditor(WM_LBUTTONDBLCLK, modKeys, clientPoint);
    return;
  }
  DisplayObject* hit = ObjectAt(point.x, point.y);
  if (!hit)
    return;
  // Only prepares the edit mode: control goes on to DoAction at the end, which acts on the view.
  if (hit->ClassId() == kViewTextNote && hit->GetObject()) {
    ClearSelection();
    Select(hit->GetObject(), true, kLeftButton);
    m_mode = kModeNoteEdit;
    GetDiagramServices().UpdateCommandUI();
    CaptureMouse();
  }
  // Shift with the double click configures the block's output groups.
  if ((modKeys & MK_SHIFT) && hit->GetObject() && hit->GetObject()->ClassId() == kClassPowerBlock) {
    if (DiagramFrameServices* frame = GetDiagramServices().GetMainFrame())
      frame->RunConfigureBlockDialog(this, *static_cast<PowerBlock*>(hit->GetObject()));
    return;
  }
  const DisplayObject::Hint hint = hit->SelectHint();
  // The action may rebuild the views, this one among them.
  const int kind = (modKeys & MK_CONTROL) ? DisplayObject::kOpen : DisplayObject::kEdit;
  if (hit->DoAction(point.x, point.y, kind) == 0)
    ShowHint(hint, false);
}

// A right press first cancels or ends whatever mode is pending. On an idle canvas it shows the
// menu that fits the object under the mouse and then offers the view a right press.
void ObjectChild::RButtonDown(unsigned modKeys, const TPoint& clientPoint) {
  TPoint point(clientPoint);
  ClientToLogical(point);
  DebugTrace("Right Button down at: %d %d\n", point.x, point.y);
  // The band belongs to the left button, which is still down; the right one must not disturb it.
  if (m_mode == kModeBandSelect)
    return;
  if (m_mode == kModePastePoint) {
    PasteAt(0, 0, kPasteCancel);
    return;
  }
  // In note edit mode the editors are left open here, since the press may be meant for the one in
  // use; EndTextEdit below deals with a press outside it.
  if (IsPageCanvas() && m_mode != kModeNoteEdit)
    CloseNoteEditors();
  if (m_mode == kModeNoteCorner || m_mode == kModeNoteRect) {
    ReleaseMouse();
    GetDiagramServices().SetArrowCursor();
    m_mode = kModeIdle;
    ClearSelection();
    return;
  }
  if (m_mode == kModeNoteEdit) {
    if (NoteEditorContains(clientPoint)) {
      ForwardToNoteEditor(WM_RBUTTONDOWN, modKeys, clientPoint);
      return;
    }
    EndTextEdit();
  }
  if (m_mode != kModeIdle) {
    ReleaseMouse();
    m_mode = kModeIdle;
  }

  const bool exclusive = (modKeys & MK_SHIFT) == 0;
  DisplayObject* hit = ObjectAt(point.x, point.y);
  UIObject* first = FirstSelected();
  // With a goto block selected first, no menu is shown and the press goes straight to the view.
  if (!(first && first->ClassId() == kClassGotoBlock)) {
    DiagramFrameServices* frame = GetDiagramServices().GetMainFrame();
    const TPoint screen = ScreenPointOf(clientPoint);
    const POINT menuPoint{screen.x, screen.y};
    if (!hit) {
      if (frame)
        frame->ShowApplicationContextMenu(menuPoint);
    } else if (Shows(hit, kClassPowerBlock)) {
      UIObject* block = hit->GetObject();
      // The block is selected before its menu opens, so that commands working on the selection
      // apply to it.
      if (hit->DoAction(point.x, point.y, DisplayObject::kLeftPress) == 0) {
        Select(block, exclusive, kLeftButton);
        if (frame)
          frame->ShowBlockContextMenu(static_cast<PowerBlock*>(block), menuPoint);
      }
    } else if (Shows(hit, kClassTextNote)) {
      Select(hit->GetObject(), exclusive, kLeftButton);
      if (frame)
        frame->ShowApplicationContextMenu(menuPoint);
    }
    // A menu command may have changed the page: look again.
    hit = ObjectAt(point.x, point.y);
  }
  if (hit && hit->GetObject() && hit->DoAction(point.x, point.y, DisplayObject::kRightPress) == 0)
    Select(hit->GetObject(), exclusive, kRightButton);
}

void ObjectChild::RButtonDblClk(unsigned, const TPoint& clientPoint) {
  TPoint point(clientPoint);
  ClientToLogical(point);
  DebugTrace("Right Double Click at: %d %d\n", point.x, point.y);
  if (DisplayObject* hit = ObjectAt(point.x, point.y))
    hit->DoAction(point.x, point.y, DisplayObject::kRightDoubleClick);
}

// Expects both points in different systems: clientPoint is where the mouse is now, logicalPoint is
// where the object was gripped.
void ObjectChild::StartDrag(const TPoint& clientPoint, const TPoint& logicalPoint) {
  DisplayObject* pressed = m_pressed;
  if (!pressed) {
    // The pressed view went while the button was down.
    ReleaseMouse();
    m_mode = kModeIdle;
    return;
  }
  ShowHint(pressed->DragHint(), false);
  GetBandList().Reset();
  m_mode = kModeDragging;
  DragState& drag = GetDragState();
  drag.Begin(&m_selection, pressed, this, logicalPoint);
  BeginDrag(&drag);
  const classType dragged = drag.DraggedClass();
  // A goto block never stays in drag mode: once BeginDrag returns, the capture, mode, selection
  // and drag state are all undone, so no drop follows.
  if (dragged == kClassGotoBlock) {
    ReleaseMouse();
    m_mode = kModeIdle;
    m_pressed = nullptr;
    m_selection.flush();
    drag.Clear();
    return;
  }
  // A single power block is dragged as an image, which later moves and the drop pass to the main
  // frame. Anything else gets its first DragOver at once, without waiting for another move.
  if (dragged == kClassPowerBlock && SelectedCount() <= 1) {
    BeginImageDrag(logicalPoint);
    return;
  }
  DragOver(false, clientPoint.x, clientPoint.y);
}
