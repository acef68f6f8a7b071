#pragma once

#include <EditChild.h>

#include <memory>
#include <string>

class FontObject;
struct PrintState;

// The program canvas of one print command: it has no window, builds the
// page's views at the printer's resolution in display lists of its own, cuts
// the drawing into sheets of the printable size and prints every sheet that
// shows anything, labelled with its place in the grid of sheets.
class PrintEdit : public EditChild {
public:
  // Window kind: pane, canvas and printer.
  static constexpr LRESULT kPrintKind = 28;

  PrintEdit(PrintState& state, const ChildLayout* entry, Program* program, Page* page);
  ~PrintEdit() override;

  // Prints the page into the state's job, which the caller has begun.
  void PrintPages();
  // Draws the objects that intersect the tile; 1 when any was drawn.
  int PrintTile(const RECT& tile, int x, int y, int logPixelsY, int logPixelsX, int pageWidth, int pageHeight);
  void PrintHeader(const RECT& rect, int column, int row);
  // Builds the page's views into this canvas's own lists.
  void RebuildForPrint();

  // The label of the sheet in that row and column (both from 1).
  static std::string HeaderText(const char* filePath, const char* pageName, int column, int row);

  FontObject* GetFont() override;
  HDC PrinterDC() override { return m_printerDC; }

protected:
  TResult EvPrintKind(TParam1, TParam2) { return kPrintKind; }

private:
  // True when a view of any layer meets the tile: it decides both whether a
  // sheet is printed and what the sheet shows.
  bool TileShowsAnything(const RECT& tile) const;

  PrintState& m_state;
  HDC m_printerDC = nullptr;
  std::unique_ptr<FontObject> m_printFont;

  DECLARE_RESPONSE_TABLE(PrintEdit);
};
