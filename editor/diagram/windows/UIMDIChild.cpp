/*
 * Builds a page or palette window from its layout group and passes events on to its panes. The
 * constructor places the window and makes the scroll bars and dividers; other entry types are left
 * to derived classes, as EditMDI does for its canvas. Later changes, scroll requests and rebuilds
 * go to each child that is a ChildWindow. Relayout works out the pane places again from their
 * layout entries whenever the window's size changes.
 */
#include "UIMDIChild.h"

#include "CanvasMessages.h"
#include "ChildWindow.h"
#include "DiagramServices.h"
#include "Divider.h"
#include "ScrollBar.h"
#include "WindowLayout.h"

#include <JXAppServices.h>
#include <MessageBoxes.h>
#include <diagram_ids.h>

#include <new>

namespace {

const char kPageIcon[] = "VOKPAGEICON";
constexpr DWORD kNoScrollStyles = WS_HSCROLL | WS_VSCROLL;
constexpr DWORD kPaletteRemovedStyles = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr UINT kPaneMoveFlags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;

} // namespace

DEFINE_RESPONSE_TABLE1(UIMDIChild, TMDIChild)
EV_WM_SIZE, EV_WM_SETCURSOR, EV_WM_NCMOUSEMOVE, EV_MESSAGE(WM_UI_KIND, EvKind), END_RESPONSE_TABLE;

UIMDIChild::UIMDIChild(TMDIClient& client, const ChildLayoutGroup* group, const char* title, TModule* module)
    : TMDIChild(client, title, module), m_group(group) {
  Attr.Style &= ~kNoScrollStyles;
  // The title alone marks a palette, and case counts in the comparison; a null title keeps the
  // caption and frame styles.
  if (title && lstrcmpA(title, kPaletteTitle) == 0)
    Attr.Style &= ~kPaletteRemovedStyles;
  if (!m_group)
    return;
  // Attr has to be filled before the loop below, because each pane's constructor computes its own
  // place from the parent's Attr.
  const LayoutRect place = ResolveChildRect(client.Attr, *m_group);
  Attr.X = place.left;
  Attr.Y = place.top;
  Attr.W = place.width;
  Attr.H = place.height;
  for (int i = 0; i < m_group->entryCount && i < kLayoutEntriesPerGroup; ++i) {
    const ChildLayout* entry = &m_group->entries[i];
    switch (entry->layoutType) {
    case kLayoutHorizontalScrollBar:
      BuildPane<ScrollBar>(entry->layoutType, this, entry, true);
      break;
    case kLayoutVerticalScrollBar:
      BuildPane<ScrollBar>(entry->layoutType, this, entry, false);
      break;
    case kLayoutDivider:
      BuildPane<Divider>(entry->layoutType, this, entry);
      break;
    default:
      break;
    }
  }
}

void UIMDIChild::ReportPaneFailure(int layoutType) {
  MessageBoxById(IDS_CANT_CREATE_PANE, MB_OK | MB_ICONWARNING, layoutType);
}

void UIMDIChild::GetWindowClass(WNDCLASS& wndClass) {
  TMDIChild::GetWindowClass(wndClass);
  wndClass.hIcon = LoadIconA(JXGetAppServices().GetProgramInstance(), kPageIcon);
}

void UIMDIChild::SetupWindow() {
  TMDIChild::SetupWindow();
  // WNDCLASS has room for one icon only, so the small one is set by message once the window
  // exists; if loading fails, nothing is sent.
  if (HICON small = LoadIconA(GetModule() ? GetModule()->GetInstance() : nullptr, kPageIcon))
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<TParam2>(small));
}

template <class F> void UIMDIChild::ForEachPane(F f) {
  ForEach([&f](TWindow* child) {
    if (auto* pane = dynamic_cast<ChildWindow*>(child))
      f(*pane);
  });
}

void UIMDIChild::RebuildPanes() {
  ForEachPane([](ChildWindow& pane) { pane.Rebuild(); });
}

void UIMDIChild::ObjectChanged(UIObject* object, int kind, int flags) {
  ForEachPane([&](ChildWindow& pane) { pane.ObjectChanged(object, kind, flags); });
}

void UIMDIChild::ScrollIntoView(UIObject* object, bool select) {
  ForEachPane([&](ChildWindow& pane) { pane.ScrollIntoView(object, select); });
}

void UIMDIChild::UpdateScrollUnits() {
  ForEachPane([](ChildWindow& pane) { pane.UpdateScrollUnits(); });
}

ChildWindow* UIMDIChild::FindPane(const std::type_info& paneClass) const {
  TWindow* found = FirstThat([&paneClass](TWindow* child) {
    // Compares the exact class, so a pane of a class derived from the wanted one is not found; the
    // cast to ChildWindow keeps the static_cast below valid.
    return dynamic_cast<ChildWindow*>(child) != nullptr && typeid(*child) == paneClass;
  });
  return static_cast<ChildWindow*>(found);
}

ChildWindow* UIMDIChild::FindPaneOfLayoutType(int layoutType) const {
  TWindow* found = FirstThat([layoutType](TWindow* child) {
    auto* pane = dynamic_cast<ChildWindow*>(child);
    // Where several panes report the same type, the first one visited wins; null when none does.
    return pane != nullptr && pane->GetLayoutType() == layoutType;
  });
  return static_cast<ChildWindow*>(found);
}

DiagramFrameServices* UIMDIChild::GetMainFrame() { return GetDiagramServices().GetMainFrame(); }

void UIMDIChild::Relayout(unsigned sizeType, const TSize& size) {
  // The panes are laid out from Attr, so it takes the client size first. Minimizing leaves Attr
  // alone, and the panes keep their places instead of shrinking with the window.
  if ((sizeType == SIZE_RESTORED || sizeType == SIZE_MAXIMIZED) && HWindow) {
    const TRect client = GetClientRect();
    Attr.W = client.Width();
    Attr.H = client.Height();
  }
  ForEachPane([this](ChildWindow& pane) {
    const ChildLayout* entry = pane.GetLayoutEntry();
    if (!entry)
      return;
    const LayoutRect place = GetChildLayoutRect(Attr, *entry);
    const LayoutRect recorded{pane.Attr.X, pane.Attr.Y, pane.Attr.W, pane.Attr.H};
    // A pane whose place is unchanged is neither moved nor refreshed: if only the window's height
    // grows, a pane whose computed rectangle stays the same is left alone.
    if (place == recorded)
      return;
    pane.Attr.X = place.left;
    pane.Attr.Y = place.top;
    pane.Attr.W = place.width;
    pane.Attr.H = place.height;
    pane.SetWindowPos(nullptr, place.left, place.top, place.width, place.height, kPaneMoveFlags);
    pane.Refresh();
  });
  // The base handler takes a non-const reference, so it gets a copy of the caller's size.
  TSize frameSize = size;
  TFrameWindow::EvSize(sizeType, frameSize);
}

// Panes answer the same message with kKindPane, so the sender can tell a window from a pane
// without knowing its class.
TResult UIMDIChild::EvKind(TParam1, TParam2) { return kKindMDIChild; }
