#pragma once

#include <BitButton.h>
#include <owl/owl.h>

// One tool-bar button: a "BITBUTTON" control whose control id is its command.
class BitButton : public TControl {
public:
  static constexpr int kWholeWidth = 10;

  BitButton(TWindow* parent, int commandId, const char* caption, int x, int y, int w, int h, int imageIndex);
  const char* GetClassName() override { return kBitButtonClass; }

private:
  BitButtonCreateParams m_params;
};
