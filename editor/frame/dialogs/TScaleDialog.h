#pragma once

#include "TBaseDialog.h"

#include <cstdint>

// Reads a new zoom percentage for the active page window.
class TScaleDialog : public TBaseDialog {
public:
  static constexpr int kCurrentZoom = 204;
  static constexpr int kNewZoom = 205;
  static constexpr int kMinZoom = 35;
  static constexpr int kMaxZoom = 100;

  // The zoom is shown and, on OK, replaced by the entry.
  TScaleDialog(TWindow* parent, int32_t& zoom);

  void SetupWindow() override;
  unsigned TransferData(TTransferDirection direction) override;
  bool CanClose() override;

private:
  void EvNewZoomSelChange();
  std::string NewZoomText() const;

  int32_t& m_zoom;

  DECLARE_RESPONSE_TABLE(TScaleDialog);
};

// A zoom entry: at most 4 characters, digits with an optional "%" at the
// end, from 35 to 100.
bool IsValidZoom(const char* text);
