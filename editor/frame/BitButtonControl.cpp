/*
 * Builds a tool-bar button whose creation parameters are a member, because Attr.Param holds only
 * their address until the window is created.
 */
#include "BitButtonControl.h"

BitButton::BitButton(TWindow* parent, int commandId, const char* caption, int x, int y, int w, int h, int imageIndex)
    : TControl(parent, commandId, caption, x, y, w, h) {
  m_params.image = static_cast<UINT_PTR>(imageIndex);
  m_params.font = nullptr;
  m_params.split = kWholeWidth;
  Attr.Param = &m_params;
}
