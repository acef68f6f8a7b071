#pragma once

#include <owl/owl.h>

#include <new>
#include <typeinfo>
#include <utility>

struct ChildLayoutGroup;
class ChildWindow;
class DiagramFrameServices;
class UIObject;

// A window of the editor's workspace whose interior is divided into panes
// laid out from its group of the window layout table. It builds the scroll
// bars and dividers of its group itself; its subclass builds the content
// panes. Every resize places all panes again from the same entries.
class UIMDIChild : public TMDIChild {
public:
  static constexpr const char* kPaletteTitle = "Blocks";

  UIMDIChild(TMDIClient& client, const ChildLayoutGroup* group, const char* title, TModule* module = nullptr);

  void SetupWindow() override;
  const char* GetClassName() override { return "UIMDI"; }
  void GetWindowClass(WNDCLASS& wndClass) override;

  // Each passes its request to every pane, in child order.
  virtual void RebuildPanes();
  virtual void ObjectChanged(UIObject* object, int kind, int flags);
  virtual void ScrollIntoView(UIObject* object, bool select);
  virtual void UpdateScrollUnits();

  const ChildLayoutGroup* GetLayoutGroup() const { return m_group; }
  // The first pane whose run-time class is exactly the given one.
  ChildWindow* FindPane(const std::type_info& paneClass) const;
  template <class Pane> Pane* FindPane() const { return static_cast<Pane*>(FindPane(typeid(Pane))); }
  // The first pane that answers the layout type.
  ChildWindow* FindPaneOfLayoutType(int layoutType) const;
  static DiagramFrameServices* GetMainFrame();

  // The WM_SIZE handler.
  void Relayout(unsigned sizeType, const TSize& size);

protected:
  // Builds the pane of the entry, or shows why it could not.
  template <class Pane, class... Args> Pane* BuildPane(int layoutType, Args&&... args);
  static void ReportPaneFailure(int layoutType);

  void EvSize(unsigned sizeType, TSize& size) { Relayout(sizeType, size); }
  TResult EvKind(TParam1, TParam2);

private:
  template <class F> void ForEachPane(F f);

  const ChildLayoutGroup* m_group;

  DECLARE_RESPONSE_TABLE(UIMDIChild);
};

template <class Pane, class... Args> Pane* UIMDIChild::BuildPane(int layoutType, Args&&... args) {
  Pane* pane = new (std::nothrow) Pane(std::forward<Args>(args)...);
  if (!pane)
    ReportPaneFailure(layoutType);
  return pane;
}
