#pragma once

#include <owl/owl.h>

struct ChildLayout;
class BandList;
class DragState;
class FontObject;
class Page;
class ScrollBar;
class UIObject;

// One pane of a page or palette window, placed by its entry of the window
// layout table, which it keeps for its whole life.
class ChildWindow : public TWindow {
public:
  ChildWindow(TWindow* parent, const ChildLayout* entry);

  const ChildLayout* GetLayoutEntry() const { return m_entry; }

  virtual void SetScrollBar(ScrollBar* bar, bool horizontal) {}
  virtual void ScrollTo(int position, bool horizontal) {}
  // Repaints the whole pane.
  virtual void Rebuild();
  virtual void Refresh() {}
  virtual void ObjectChanged(UIObject* object, int kind, int flags) {}
  virtual void ScrollIntoView(UIObject* object, bool select) {}
  virtual void UpdateScrollUnits() {}
  virtual int AcceptsDrag(DragState* drag, int x, int y) { return 0; }
  virtual void BeginDrag(DragState* drag) {}
  virtual void EndDrag(DragState* drag, bool cancelled) {}
  virtual void Drop(DragState* drag, int x, int y);
  virtual void Outline(DragState* drag, BandList* bands, int x, int y);
  virtual Page* GetPage() { return nullptr; }
  // The named font of the entry's label font; null when it has none.
  virtual FontObject* GetFont();
  virtual int GetLayoutType() = 0;

  // The window-kind query, answered through the response table, so that it
  // works without a screen window too.
  LRESULT WindowKind() { return HandleMessage(kWindowKindMessage); }

protected:
  TResult EvKind(TParam1, TParam2);

private:
  static const UINT kWindowKindMessage;
  const ChildLayout* m_entry;

  DECLARE_RESPONSE_TABLE(ChildWindow);
};
