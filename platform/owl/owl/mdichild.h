#pragma once

// An MDI child window of a TMDIClient. Its recorded style holds WS_CHILD, and
// the client keeps every style given (MDIS_ALLCHILDSTYLES), so a child may
// drop its caption or frame before it is created.

#include <owl/framewin.h>

namespace owl {

class TMDIClient;

class TMDIChild : public TFrameWindow {
public:
  TMDIChild(TMDIClient& parent, const char* title = nullptr, TModule* module = nullptr);
  ~TMDIChild() override;

  const char* GetClassName() override { return "OwlMDIChild"; }
  void Destroy(int retVal = 0) override;
  TResult DefWindowProc(TMsgId msg, TParam1 param1, TParam2 param2) override;
  bool PreProcessMsg(MSG& msg) override { return false; }

protected:
  HWND PerformCreate(HMENU menuOrId) override;
};

} // namespace owl
