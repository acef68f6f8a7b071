/*
 * A pane that has a border whatever its entry's flags say.
 */
#include "Divider.h"

#include "WindowLayout.h"

Divider::Divider(TWindow* parent, const ChildLayout* entry) : ChildWindow(parent, entry) { Attr.Style |= WS_BORDER; }

int Divider::GetLayoutType() { return kLayoutDivider; }
