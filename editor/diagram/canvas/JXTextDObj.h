#pragma once

#include "DisplayObject.h"

#include <string>

class JXTextUI;

// The view of a text note on one canvas; its rectangle is the note's in
// logical pixels. Notes lie in the lowest layer, beneath the blocks.
class JXTextDObj : public DisplayObject {
public:
  static constexpr int kNoteLayer = 0;
  // The hover hint's buffer holds this many characters with its zero.
  static constexpr size_t kHintBufferSize = 2048;

  JXTextDObj(ObjectChild* canvas, JXTextUI* note, const RECT& rect);

  classType ClassId() const override { return kViewTextNote; }
  // Edit and open start editing the note in place.
  int DoAction(int x, int y, int kind) override;
  void Draw(HDC dc, const RECT& placement, const RECT* clip) override;
  int Layer() const override { return kNoteLayer; }
  Hint HoverHint() const override;
  Hint DragHint() const override;
  Hint SelectHint() const override;

  JXTextUI* GetNote() const;
};

// The text on one line: tabs and line feeds become blanks, and so does the
// carriage return before a line feed; cut to the hint buffer.
std::string OneLineHint(const char* text);
