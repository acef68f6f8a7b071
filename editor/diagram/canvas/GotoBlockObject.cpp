/*
 * Draws one output of a block on the canvas and supplies its hint texts. Draw takes the selection
 * state from the canvas and then splits by shape: a square is only filled with a shared brush,
 * while a wider box gets a face, a two-tone edge and its name. The related block passed to the
 * constructor is read back at each draw, to ask whether the output still needs a connection.
 */
#include "GotoBlockObject.h"

#include "DisplayTexts.h"
#include "DrawingScopes.h"
#include "GotoBlock.h"
#include "ObjectChild.h"
#include "PowerBlock.h"

#include <diagram_ids.h>
#include <vok/VokApi.h>

namespace {

// An output that needs no connection: optional, or connected already.
constexpr uint32_t kNoConnectionRequired = vok::kOutputOptional | vok::kOutputConnected;
// The checkerboard of an output that still needs its connection.
constexpr int kPatternSize = 8;
// The two rows are bitwise complements, 10101010 and 01010101, so alternating them shifts each row
// by one pixel. They are WORDs because CreateBitmap expects word-aligned scan lines, even for 8
// pixels.
constexpr WORD kPatternEvenRow = 0xAA;
constexpr WORD kPatternOddRow = 0x55;
constexpr COLORREF kPatternColour = RGB(255, 0, 255);

struct BoxLook {
  HBRUSH normal;
  HBRUSH selected;
};

const BoxLook& Look() {
  static const BoxLook look{NamedBrush("normal_gotoblock"), NamedBrush("selected_gotoblock")};
  return look;
}

HBITMAP MakeCheckerboard() {
  WORD rows[kPatternSize];
  for (int i = 0; i < kPatternSize; ++i)
    rows[i] = (i % 2 == 0) ? kPatternEvenRow : kPatternOddRow;
  return CreateBitmap(kPatternSize, kPatternSize, 1, 1, rows);
}

} // namespace

GotoBlockObject::GotoBlockObject(ObjectChild* canvas, GotoBlock* box, const RECT& rect, PowerBlock* block)
    : DisplayObject(canvas, box, rect) {
  // Fetches the shared brushes when the first box is built, ahead of any drawing.
  Look();
  AlsoListWith(block);
}

GotoBlock* GotoBlockObject::GetGotoBlock() const { return static_cast<GotoBlock*>(GetObject()); }

PowerBlock* GotoBlockObject::GetBlock() const { return static_cast<PowerBlock*>(GetRelatedObject()); }

bool GotoBlockObject::ShowsObject(const UIObject* object) const {
  // Without the null test, a null argument would match a box that has no related block.
  return object == GetObject() || (object != nullptr && object == GetRelatedObject());
}

void GotoBlockObject::Draw(HDC dc, const RECT&, const RECT* clip) {
  UseFont font(dc, CanvasFont(GetCanvas()));
  const bool selected = IsSelectedOnCanvas(GetObject());
  if (IsSquare())
    DrawSquare(dc, selected);
  else
    DrawBox(dc, selected, clip);
}

void GotoBlockObject::DrawSquare(HDC dc, bool selected) {
  FillRect(dc, &m_rect, selected ? Look().selected : Look().normal);
}

void GotoBlockObject::DrawBox(HDC dc, bool selected, const RECT* clip) {
  GotoBlock* box = GetGotoBlock();
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  TextLook look(dc, TRANSPARENT, GetSysColor(COLOR_WINDOWTEXT));
  PowerBlock* block = GetBlock();
  // With no block the flags stay 0, so the box gets the checkerboard.
  const uint32_t flags =
      block ? vokSDOIsOutputOptionalApplicable(block->GetBlockType(), block->GetHandle(), box ? box->GetName() : "")
            : 0;
  if (flags & kNoConnectionRequired) {
    OwnedBrush solid(CreateSolidBrush(face));
    FillRect(dc, &m_rect, solid);
  } else {
    OwnedBitmap pattern(MakeCheckerboard());
    OwnedBrush checkerboard(CreatePatternBrush(pattern));
    // A monochrome pattern brush paints 0 bits in the text colour and 1 bits in the background
    // colour. Both are put back after the fill, since the name below is drawn in the text colour
    // set by TextLook.
    const COLORREF text = SetTextColor(dc, kPatternColour);
    const COLORREF background = SetBkColor(dc, face);
    FillRect(dc, &m_rect, checkerboard);
    SetTextColor(dc, text);
    SetBkColor(dc, background);
  }

  OwnedPen highlight(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT)));
  OwnedPen shadow(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW)));
  {
    // Selected, the box looks pressed.
    UsePen first(dc, selected ? highlight : shadow);
    MoveToEx(dc, m_rect.left, m_rect.bottom - 1, nullptr);
    LineTo(dc, m_rect.right, m_rect.bottom - 1);
    // The pen position stays at the top right corner, where the second pen's lines start.
    LineTo(dc, m_rect.right, m_rect.top);
  }
  {
    UsePen second(dc, selected ? shadow : highlight);
    LineTo(dc, m_rect.left, m_rect.top);
    LineTo(dc, m_rect.left, m_rect.bottom - 1);
  }

  const char* name = box ? box->GetName() : "";
  if (!*name)
    return;
  const int margin = GetCanvas() ? GetCanvas()->Metrics().textMargin : 0;
  // The x coordinate now marks the right end of the text: with right 100 and margin 4, the name
  // ends at 96 and grows leftwards.
  const UINT align = SetTextAlign(dc, TA_RIGHT);
  RECT clipped;
  const bool useClip = clip && IntersectRect(&clipped, &m_rect, clip);
  ExtTextOutA(dc, m_rect.right - margin, m_rect.top, ETO_CLIPPED, useClip ? &clipped : nullptr, name, lstrlenA(name),
              nullptr);
  SetTextAlign(dc, align);
}

DisplayObject::Hint GotoBlockObject::HoverHint() const {
  ObjectChild* canvas = GetCanvas();
  if (canvas && canvas->FirstSelected() == GetObject())
    return LoadDiagramText(IDS_HINT_SELECT_TARGET);
  return LoadDiagramText(IDS_HINT_CONNECT_THIS_OUTPUT);
}

DisplayObject::Hint GotoBlockObject::SelectHint() const { return LoadDiagramText(IDS_HINT_SELECT_TARGET); }
