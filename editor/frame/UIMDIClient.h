#pragma once

#include <owl/owl.h>

// The frame's MDI client: it holds the page and palette windows.
class UIMDIClient : public TMDIClient {
public:
  explicit UIMDIClient(TModule* module = nullptr) : TMDIClient(module) {}

  void SetupWindow() override;

  void CmTileChildren();
  void CmCascadeChildren();
  void CmResetWindowLayout();
  void EvMouseMove(unsigned modKeys, TPoint& point);

  DECLARE_RESPONSE_TABLE(UIMDIClient);
};
