/*
 * Shows a text note on a canvas and starts editing it in place. Draw paints the text within the
 * view's rectangle; DoAction hands the same rectangle to the note's text part as the editor's
 * place and then has the canvas remove the note's views. The hover hint is the note's own text,
 * the other hints are loaded ones.
 */
#include "JXTextDObj.h"

#include "DisplayTexts.h"
#include "DrawingScopes.h"
#include "ObjectChange.h"
#include "ObjectChild.h"

#include <JXTextUI.h>
#include <diagram_ids.h>
#include <notes_ids.h>

namespace {

constexpr UINT kNoteTextFormat = DT_EDITCONTROL | DT_NOPREFIX | DT_EXPANDTABS | DT_WORDBREAK;

} // namespace

JXTextDObj::JXTextDObj(ObjectChild* canvas, JXTextUI* note, const RECT& rect) : DisplayObject(canvas, note, rect) {}

JXTextUI* JXTextDObj::GetNote() const { return static_cast<JXTextUI*>(GetObject()); }

void JXTextDObj::Draw(HDC dc, const RECT&, const RECT*) {
  JXTextUI* note = GetNote();
  if (!note)
    return;
  UseFont use(dc, note->TextPart().GetFontHandle());
  const int bkMode = SetBkMode(dc, TRANSPARENT);
  if (IsSelectedOnCanvas(note))
    FrameRect(dc, &m_rect, NamedBrush("text_note"));
  const COLORREF colour = SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  RECT area = m_rect;
  DrawTextA(dc, note->GetText(), -1, &area, kNoteTextFormat);
  // The canvas has its own device context, which keeps its settings between paints, so the old
  // colour and mode are put back for the views drawn next.
  SetTextColor(dc, colour);
  SetBkMode(dc, bkMode);
}

int JXTextDObj::DoAction(int, int, int kind) {
  if (kind != kEdit && kind != kOpen)
    return 0;
  ObjectChild* canvas = GetCanvas();
  JXTextUI* note = GetNote();
  if (!canvas || !note)
    return 0;
  // The view's rectangle is in logical pixels, while the editor is a child of the canvas window
  // and is placed in client coordinates.
  TPoint topLeft(m_rect.left, m_rect.top);
  TPoint bottomRight(m_rect.right, m_rect.bottom);
  canvas->LogicalToClient(topLeft);
  canvas->LogicalToClient(bottomRight);
  note->TextPart().BeginEdit(canvas->HWindow, false, topLeft.x, topLeft.y, bottomRight.x, bottomRight.y,
                             canvas->GetZoom());
  // This view goes with the others while the editor covers the note.
  canvas->ObjectChanged(note, kChangeDeleteQuietly, 0);
  // The canvas has deleted its views of the note by now, this one included, so no member may be
  // touched from here on.
  return 1;
}

std::string OneLineHint(const char* text) {
  std::string hint(text ? text : "");
  // One of the 2048 characters is kept for the terminating zero, so 2047 remain.
  if (hint.size() > JXTextDObj::kHintBufferSize - 1)
    hint.resize(JXTextDObj::kHintBufferSize - 1);
  for (size_t i = 0; i < hint.size(); ++i) {
    if (hint[i] == '\t') {
      hint[i] = ' ';
    } else if (hint[i] == '\n') {
      hint[i] = ' ';
      // Each character is replaced in its place, so a line break of two characters leaves two
      // blanks and the length does not change. A carriage return without a line feed stays.
      if (i > 0 && hint[i - 1] == '\r')
        hint[i - 1] = ' ';
    }
  }
  return hint;
}

DisplayObject::Hint JXTextDObj::HoverHint() const {
  JXTextUI* note = GetNote();
  return OneLineHint(note ? note->GetText() : "");
}

DisplayObject::Hint JXTextDObj::DragHint() const { return LoadDiagramText(IDS_HINT_MOVING); }

DisplayObject::Hint JXTextDObj::SelectHint() const { return LoadDiagramText(IDS_HINT_TEXT_NOTE); }
