/*
 * Default behaviour for the panes of a page or palette window. The constructor turns the layout
 * entry into border and place, while dropping and outlining only leave a trace until a derived
 * pane overrides them.
 */
#include "ChildWindow.h"

#include "CanvasMessages.h"
#include "WindowLayout.h"

#include <Fonts.h>
#include <InterfaceUtilities.h>

const UINT ChildWindow::kWindowKindMessage = WM_UI_KIND;

DEFINE_RESPONSE_TABLE1(ChildWindow, TWindow)
EV_WM_SETCURSOR, EV_MESSAGE(WM_UI_KIND, EvKind), END_RESPONSE_TABLE;

ChildWindow::ChildWindow(TWindow* parent, const ChildLayout* entry) : TWindow(parent), m_entry(entry) {
  Attr.Style = WS_CHILD | WS_VISIBLE;
  if (m_entry && (m_entry->flags & kPaneBorder))
    Attr.Style |= WS_BORDER;
  // The place is worked out from the parent's Attr, so the parent must set its own size before it
  // makes panes.
  if (m_entry && parent)
    LayoutChildWindow(Attr, parent->Attr, *m_entry);
}

void ChildWindow::Rebuild() { Invalidate(true); }

void ChildWindow::Drop(DragState*, int x, int y) { DebugTrace("Dropping at %d %d\n", x, y); }

void ChildWindow::Outline(DragState*, BandList*, int x, int y) { DebugTrace("Outlining at %d %d\n", x, y); }

FontObject* ChildWindow::GetFont() {
  if (!m_entry || !m_entry->labelFont)
    return nullptr;
  return FindFont(GetProgramFonts(), m_entry->labelFont);
}

TResult ChildWindow::EvKind(TParam1, TParam2) { return kKindPane; }
