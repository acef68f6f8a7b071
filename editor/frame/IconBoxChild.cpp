/*
 * Lays out the tool bar's buttons from a descriptor and passes their clicks to the parent window
 * as menu commands. The constructor creates the buttons and lends the JXToolBar to the session,
 * SetupWindow gives it the window handle, and the destructor takes it back. Hovering over a button
 * puts its hint in the frame's status line, and moving over the bar itself clears it.
 */
#include "IconBoxChild.h"

#include "BitButtonControl.h"
#include "FrameStrings.h"
#include "SessionServices.h"
#include "UIMDIFrame.h"

#include <BitButton.h>
#include <Brushes.h>
#include <MessageBoxes.h>
#include <JXToolBar.h>
#include <Pens.h>
#include <frame_ids.h>

namespace {
constexpr int kHintSize = 128;
}

DEFINE_RESPONSE_TABLE1(IconBoxChild, TWindow)
EV_WM_MOUSEMOVE, END_RESPONSE_TABLE;

IconBoxChild::IconBoxChild(TWindow* parent, const ToolBarDescriptor* descriptor)
    : TWindow(parent), m_pDescriptor(descriptor), m_pToolBar(new JXToolBar) {
  Attr.Style = WS_CHILD | WS_VISIBLE;
  if (PenObject* pen = FindPen(GetProgramPens(), "divider"))
    m_hDividerPen = pen->GetPen();
  if (UISessionServices* session = GetSessionServices())
    session->SetToolBar(m_pToolBar);

  int x = descriptor->spacing;
  // Separators are subtracted from the entry number so the buttons are numbered without gaps: a
  // button at entry 3 after one separator gets index 2.
  int separators = 0;
  for (int i = 0; i < descriptor->entryCount; ++i) {
    const ToolBarEntry& entry = descriptor->entries[i];
    if (entry.kind == kToolEntryButton) {
      // The pointer is not kept, because the parent window owns its child windows and deletes
      // them.
      new BitButton(this, entry.commandId, entry.caption, x, descriptor->buttonTop, entry.width, entry.height,
                    i - separators);
    } else if (entry.kind == kToolEntrySeparator) {
      ++separators;
    } else {
      MessageBoxById(IDS_CANNOT_CREATE_CHILD, MB_OK | MB_ICONEXCLAMATION, static_cast<int>(entry.kind));
      // An unknown kind takes no room, so the next entry moves into its place.
      continue;
    }
    x += entry.width + descriptor->spacing;
  }
}

IconBoxChild::~IconBoxChild() {
  // The session must forget the tool bar before it is deleted, or it would keep a dangling
  // pointer.
  if (UISessionServices* session = GetSessionServices())
    session->SetToolBar(nullptr);
  delete m_pToolBar;
}

void IconBoxChild::GetWindowClass(WNDCLASS& wndClass) {
  TWindow::GetWindowClass(wndClass);
  if (BrushObject* brush = FindBrush(GetProgramBrushes(), "iconbox_background"))
    wndClass.hbrBackground = brush->GetBrush();
}

void IconBoxChild::SetupWindow() {
  // The class has to be registered first, since the base call creates the child buttons.
  RegisterBitButtonClass();
  TWindow::SetupWindow();
  m_pToolBar->SetWindow(HWindow);
}

void IconBoxChild::Show(bool show) { ShowFrameBar(*this, show, m_flags, kVisible); }

void IconBoxChild::PlaceAtTop(TRect& rect) {
  if (!IsShown())
    return;
  SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), BandHeight(),
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
  // The caller's rectangle shrinks, so whatever is placed next starts below the band.
  rect.top += BandHeight();
}

void IconBoxChild::Paint(TDC& dc, bool, TRect&) {
  TRect client = GetClientRect();
  int width = client.Width();
  int height = client.Height();
  HGDIOBJ old = dc.SelectObject(m_hDividerPen ? m_hDividerPen : GetStockObject(BLACK_PEN));
  // The bottom line lies just below the band: the frame's next window covers it.
  dc.MoveTo(0, height);
  dc.LineTo(width, height);
  dc.MoveTo(1, 0);
  dc.LineTo(width - 2, 0);
  dc.SelectStockObject(WHITE_PEN);
  dc.MoveTo(1, 1);
  dc.LineTo(width - 2, 1);
  // The original pen is selected again before the device context goes back to the caller.
  dc.SelectObject(old);
}

TResult IconBoxChild::EvCommand(unsigned id, HWND, unsigned notifyCode) {
  UIMDIFrame* frame = dynamic_cast<UIMDIFrame*>(Parent);
  // A hover notification only shows the hint and must not reach the parent, which would take it as
  // a click.
  if (notifyCode == BBN_HOVER) {
    char hint[kHintSize] = "";
    if (frame && GetApplication() && GetApplication()->LoadString(id, hint, sizeof hint) > 0)
      frame->SetStatusText(hint, false);
    return 0;
  }
  if (Parent)
    Parent->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 1);
  return 0;
}

void IconBoxChild::EvMouseMove(unsigned, TPoint&) {
  if (UIMDIFrame* frame = dynamic_cast<UIMDIFrame*>(Parent))
    frame->SetStatusText(nullptr, false);
}
