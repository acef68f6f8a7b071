#pragma once

// The MDI frame and its client window.

#include <owl/framewin.h>

namespace owl {

class TMDIChild;

// The MDI client: the system "MDICLIENT" window that holds the MDI children.
// Its recorded Attr.W and Attr.H follow its client area.
class TMDIClient : public TWindow {
public:
  explicit TMDIClient(TModule* module = nullptr);
  ~TMDIClient() override;

  const char* GetClassName() override { return "MDICLIENT"; }
  bool Create() override;

  // The active MDI child's framework object; null when there is none.
  TMDIChild* GetActiveMDIChild();
  virtual void TileChildren(int tile = MDITILE_VERTICAL);
  virtual void CascadeChildren();

  // The window menu that lists the children; the frame sets it from its menu.
  CLIENTCREATESTRUCT ClientAttr{};

  void EvSize(unsigned sizeType, TSize& size);
  void EvMove(TPoint& origin);
  void EvDestroy();

protected:
  void CmTileChildren() { TileChildren(); }
  void DestroyChildWindows();
  void CmCascadeChildren() { CascadeChildren(); }

  DECLARE_RESPONSE_TABLE(TMDIClient);
};

class TMDIFrame : public TFrameWindow {
public:
  TMDIFrame(const char* title, TResId menuResId, TMDIClient& clientWnd, TModule* module = nullptr);

  TMDIClient* GetClientWindow() override { return m_mdiClient; }
  const char* GetClassName() override { return "OwlMDIFrame"; }
  void SetupWindow() override;
  TResult DefWindowProc(TMsgId msg, TParam1 param1, TParam2 param2) override;
  bool PreProcessMsg(MSG& msg) override;

protected:
  HWND GetCommandTarget() override;

private:
  TMDIClient* m_mdiClient;
};

} // namespace owl
