/*
 * Draws a goto line as separate views for its segments, their handles and its label, and turns
 * edit double clicks into changes of the line. Segment and handle views have the segment as their
 * object and its goto as the related object, so a change of either one concerns them. Their
 * actions both run through EditLine, which selects the line at first and edits it only once the
 * canvas's second click state is 1. The pens and brushes are shared by all these views.
 */
#include "LineObjects.h"

#include "DiagramServices.h"
#include "DisplayTexts.h"
#include "DrawingScopes.h"
#include "Goto.h"
#include "ObjectChange.h"
#include "ObjectChild.h"
#include "PowerBlock.h"
#include "Segment.h"

#include <CString.h>
#include <diagram_ids.h>

// A page holds many of these views: the flag takes no room of its own.
static_assert(sizeof(LineSegmentObject) == sizeof(DisplayObject));

namespace {

// The button with which an edit double click on a line asks to select it:
// no button that selects.
constexpr int kSelectNothing = 3;

struct LineLook {
  HPEN normal;
  HPEN selected;
  HPEN stub;
  HBRUSH handle;
  HBRUSH labelBackground;
};

const LineLook& Look() {
  // The static is filled at the first call only. The constructors call Look, so this has happened
  // before a view is drawn.
  static const LineLook look{NamedPen("normal_goto"), NamedPen("selected_goto"), NamedPen("stub_goto"),
                             NamedBrush("goto_line_block"), NamedBrush("goto_label_background")};
  return look;
}

// The owner is cast without a check, so a segment shown by these views must belong to a Goto.
Goto* GotoOf(Segment* segment) { return segment ? static_cast<Goto*>(segment->GetOwner()) : nullptr; }

bool IsDragging(const ObjectChild* canvas) { return canvas && canvas->GetMode() == kModeDragging; }

// Selected on the canvas and shown with its editing handles.
bool IsEdited(const ObjectChild* canvas, const Goto* gotoLine) {
  // The handles disappear while the line is dragged and are not shown for a stub, which EditLine
  // refuses to edit.
  return canvas && gotoLine && canvas->IsSelected(gotoLine) && !gotoLine->IsStub() &&
         canvas->GetSecondClickState() == 1 && !IsDragging(canvas);
}

// The canvas is used without a test, so the calling view must lie on one.
DisplayObject::Hint ClickAgainHint(const ObjectChild* canvas, UINT editedText, UINT otherwise) {
  if (canvas->GetSecondClickState() == 1)
    return LoadDiagramText(editedText);
  return LoadDiagramText(otherwise);
}

// A double click on a selected line edits its segments: the views go before
// the edit and come back after it. The view itself goes with them, so
// nothing of it is touched afterwards.
template <class Edit> int EditLine(ObjectChild* canvas, Goto* gotoLine, int x, int y, Edit edit) {
  if (!canvas || !gotoLine || gotoLine->IsStub())
    return 0;
  // The first double click only selects the line and answers 0; no segment is changed by it.
  if (canvas->GetSecondClickState() != 1) {
    canvas->Select(gotoLine, true, kSelectNothing);
    return 0;
  }
  // The click comes in pixels, but the goto is edited in layout units.
  int32_t ux = x;
  int32_t uy = y;
  canvas->PixelsToUnits(ux, uy);
  // The quiet kind leaves the selection alone, so the line is still selected when its new views
  // appear and can be edited further.
  BroadcastObjectChange(gotoLine, kChangeDeleteQuietly, 0);
  edit(ux, uy);
  BroadcastObjectChange(gotoLine, kChangeCreateAgain, 0);
  if (DiagramFrameServices* frame = GetDiagramServices().GetMainFrame())
    frame->ClearStatusLine();
  return 1;
}

} // namespace

LineSegmentObject::LineSegmentObject(ObjectChild* canvas, Segment* segment, const RECT& rect, bool horizontal)
    : DisplayObject(canvas, segment, rect), m_horizontal(horizontal) {
  Look();
  // Listing the view with the goto as well lets a change announced for the whole line reach the
  // view of each segment.
  AlsoListWith(GotoOf(segment));
}

Segment* LineSegmentObject::GetSegment() const { return static_cast<Segment*>(GetObject()); }

Goto* LineSegmentObject::GetGoto() const { return static_cast<Goto*>(GetRelatedObject()); }

bool LineSegmentObject::ShowsObject(const UIObject* object) const {
  // Without the null test, asking for a null object would match a view that has no goto.
  return object == GetObject() || (object != nullptr && object == GetRelatedObject());
}

void LineSegmentObject::Draw(HDC dc, const RECT&, const RECT*) {
  const ObjectChild* canvas = GetCanvas();
  Goto* gotoLine = GetGoto();
  // While anything is dragged on this canvas, a selected line is drawn like the others.
  const bool selected = IsSelectedOnCanvas(gotoLine) && !IsDragging(canvas);
  // Selection goes before the stub's look: a selected stub gets the selected pen.
  HPEN pen = selected ? Look().selected : (gotoLine && gotoLine->IsStub() ? Look().stub : Look().normal);
  UsePen use(dc, pen);
  const int bkMode = SetBkMode(dc, TRANSPARENT);
  if (m_horizontal) {
    // The line runs through the middle of the rectangle: top 10 and bottom 15 give y 12.
    const int y = (m_rect.bottom - m_rect.top) / 2 + m_rect.top;
    MoveToEx(dc, m_rect.left, y, nullptr);
    // LineTo leaves out its end point, so an unselected line goes one further to cover the pixel
    // at right too.
    LineTo(dc, selected ? m_rect.right : m_rect.right + 1, y);
  } else {
    const int x = (m_rect.right - m_rect.left) / 2 + m_rect.left;
    MoveToEx(dc, x, m_rect.top, nullptr);
    LineTo(dc, x, m_rect.bottom);
  }
  SetBkMode(dc, bkMode);
}

int LineSegmentObject::DoAction(int x, int y, int kind) {
  if (kind != kEdit)
    return 0;
  // Both are read here and captured by value, because this view is already deleted when EditLine
  // runs the edit.
  Goto* gotoLine = GetGoto();
  Segment* segment = GetSegment();
  return EditLine(GetCanvas(), gotoLine, x, y,
                  [gotoLine, segment](int32_t ux, int32_t uy) { gotoLine->BreakSegment(*segment, ux, uy); });
}

DisplayObject::Hint LineSegmentObject::HoverHint() const {
  const ObjectChild* canvas = GetCanvas();
  Goto* gotoLine = GetGoto();
  // A line that is not selected, or a stub, tells where it leads. Without a target or its info the
  // names are empty, but the text is still formatted.
  if (!gotoLine || !canvas->IsSelected(gotoLine) || gotoLine->IsStub()) {
    PowerBlock* target = gotoLine ? gotoLine->GetTarget() : nullptr;
    const PowerBlockInfo* info = target ? target->GetInfo() : nullptr;
    CString text;
    text.Format(LoadDiagramText(IDS_HINT_CONNECTED_TO).c_str(), info && info->typeName ? info->typeName : "",
                target ? target->GetName() : "");
    return std::string(text.c_str());
  }
  if (canvas->GetSecondClickState() == 1)
    return LoadDiagramText(IDS_HINT_BREAK_LINE);
  if (canvas->SelectedCount() == 1)
    return LoadDiagramText(IDS_HINT_CLICK_AGAIN_LINE);
  // With several objects selected and no second click yet there is nothing to offer, so no hint is
  // given.
  return std::nullopt;
}

DisplayObject::Hint LineSegmentObject::DragHint() const { return LoadDiagramText(IDS_HINT_REROUTING); }

DisplayObject::Hint LineSegmentObject::SelectHint() const {
  // A stub cannot be edited, so it must not invite another click.
  if (GetGoto() && GetGoto()->IsStub())
    return std::nullopt;
  return ClickAgainHint(GetCanvas(), IDS_HINT_BREAK_LINE, IDS_HINT_CLICK_AGAIN_LINE);
}

LineBlockObject::LineBlockObject(ObjectChild* canvas, Segment* segment, const RECT& rect)
    : DisplayObject(canvas, segment, rect) {
  Look();
  AlsoListWith(GotoOf(segment));
}

Segment* LineBlockObject::GetSegment() const { return static_cast<Segment*>(GetObject()); }

Goto* LineBlockObject::GetGoto() const { return static_cast<Goto*>(GetRelatedObject()); }

bool LineBlockObject::ShowsObject(const UIObject* object) const {
  return object == GetObject() || (object != nullptr && object == GetRelatedObject());
}

void LineBlockObject::Draw(HDC dc, const RECT&, const RECT*) {
  if (IsEdited(GetCanvas(), GetGoto()))
    FillRect(dc, &m_rect, Look().handle);
}

int LineBlockObject::DoAction(int x, int y, int kind) {
  if (kind != kEdit)
    return 0;
  Goto* gotoLine = GetGoto();
  Segment* segment = GetSegment();
  // The click position is not needed, as the segment alone says which joint goes.
  return EditLine(GetCanvas(), gotoLine, x, y,
                  [gotoLine, segment](int32_t, int32_t) { gotoLine->JoinSegments(*segment); });
}

DisplayObject::Hint LineBlockObject::HoverHint() const {
  const ObjectChild* canvas = GetCanvas();
  Goto* gotoLine = GetGoto();
  if (!gotoLine || !canvas->IsSelected(gotoLine) || gotoLine->IsStub())
    return std::nullopt;
  if (canvas->GetSecondClickState() == 1)
    return LoadDiagramText(IDS_HINT_JOIN_SEGMENTS);
  if (canvas->SelectedCount() == 1)
    return LoadDiagramText(IDS_HINT_CLICK_AGAIN_SEGMENTS);
  return std::nullopt;
}

DisplayObject::Hint LineBlockObject::SelectHint() const {
  if (GetGoto() && GetGoto()->IsStub())
    return std::nullopt;
  return ClickAgainHint(GetCanvas(), IDS_HINT_JOIN_SEGMENTS, IDS_HINT_CLICK_AGAIN_LINE);
}

LineLabelObject::LineLabelObject(ObjectChild* canvas, Goto* gotoLine, const RECT& rect)
    : DisplayObject(canvas, gotoLine, rect) {
  Look();
}

Goto* LineLabelObject::GetGoto() const { return static_cast<Goto*>(GetObject()); }

void LineLabelObject::Draw(HDC dc, const RECT&, const RECT* clip) {
  UseFont font(dc, CanvasFont(GetCanvas()));
  Goto* gotoLine = GetGoto();
  PowerBlock* target = gotoLine ? gotoLine->GetTarget() : nullptr;
  const char* text = target ? target->GetName() : "";
  RECT label = m_rect;
  // The width follows from the target's name and the canvas font, so it is measured at each
  // drawing: left 100 and a text 42 wide give right 142. SetRect must come before the fill and the
  // text, which both use m_rect.
  label.right = label.left + TextWidth(dc, text);
  SetRect(label);
  FillRect(dc, &m_rect, Look().labelBackground);
  TextLook look(dc, TRANSPARENT, GetSysColor(COLOR_WINDOWTEXT));
  RECT clipped;
  // A clip that meets the label confines the text to the shared part; otherwise the label's own
  // rectangle bounds it.
  if (clip && IntersectRect(&clipped, &m_rect, clip))
    ExtTextOutA(dc, m_rect.left, m_rect.top, ETO_CLIPPED | ETO_OPAQUE, &clipped, text, lstrlenA(text), nullptr);
  else
    ExtTextOutA(dc, m_rect.left, m_rect.top, ETO_CLIPPED, &m_rect, text, lstrlenA(text), nullptr);
}
