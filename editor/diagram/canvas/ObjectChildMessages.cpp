#include "CanvasMessages.h"
#include "DiagramServices.h"
#include "ObjectChild.h"
#include "PaletteIconLookup.h"
#include "Page.h"

#include <windowsx.h>

namespace {

// The point of the snap request that is running, if any.
POINT* g_pendingSnapPoint = nullptr;

// Messages that carry pointers come from this thread only; one sent from
// another thread or process could point anywhere.
bool SentByThisThread() { return (InSendMessageEx(nullptr) & (ISMEX_SEND | ISMEX_NOTIFY | ISMEX_CALLBACK)) == 0; }

} // namespace

TResult ObjectChild::EvKind(TParam1, TParam2) { return kKindCanvas; }

bool ObjectChild::IsPrinting() { return (WindowKind() & kKindPrinter) != 0; }

TResult ObjectChild::EvDropIcon(TParam1 param1, TParam2 param2) {
  if (!SentByThisThread())
    return 0;
  PowerBlockIcon* icon = nullptr;
  if (param1 != 0) {
    Page* page = GetPage();
    icon = FindLivePowerBlockIcon(param1, page ? page->GetProgram() : nullptr);
    if (!icon)
      return 0;
  }
  // Screen points left of or above the primary screen are negative.
  const TPoint screenPoint(GET_X_LPARAM(param2), GET_Y_LPARAM(param2));
  DropIcon(icon, screenPoint);
  return 0;
}

TResult ObjectChild::EvSnapPoint(TParam1, TParam2 param2) {
  auto* point = reinterpret_cast<POINT*>(param2);
  if (!SentByThisThread() || point == nullptr || point != g_pendingSnapPoint)
    return 0;
  if (!GetDiagramServices().IsOptionSet(DiagramServices::kSnapToGridOption))
    return 0;
  TPoint snapped(*point);
  ClientToLogical(snapped);
  int32_t x = snapped.x;
  int32_t y = snapped.y;
  SnapPixels(x, y);
  snapped = TPoint(x, y);
  LogicalToClient(snapped);
  *point = snapped;
  return 0;
}

LRESULT ObjectChild::RequestSnapPoint(HWND canvas, POINT& point) {
  POINT* previous = g_pendingSnapPoint;
  g_pendingSnapPoint = &point;
  const LRESULT result = ::SendMessageA(canvas, WM_UI_SNAPPOINT, 0, reinterpret_cast<LPARAM>(&point));
  g_pendingSnapPoint = previous;
  return result;
}
