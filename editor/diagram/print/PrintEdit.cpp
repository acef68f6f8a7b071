/*
 * Prints a program page as a grid of sheets. PrintPages maps one unit to one printer pixel, makes
 * a printing font, has RebuildForPrint create the views and then walks the grid; TileShowsAnything
 * picks the sheets worth a page, and PrintHeader and PrintTile fill them. The order matters: the
 * font is set before the views are built, and the views are cleared before it goes. The text notes
 * belong to the page and carry printer fonts only for the time of the print.
 */
#include "PrintEdit.h"

#include <JXTextUI.h>

#include <print_ids.h>

#include <CanvasMessages.h>
#include <DiagramServices.h>
#include <DisplayList.h>
#include <DisplayTexts.h>
#include <DrawingScopes.h>
#include <FontObject.h>
#include <Goto.h>
#include <ListWalk.h>
#include <Page.h>
#include <PowerBlock.h>
#include <Program.h>

#include <jxbuf/PrintState.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// One logical unit per printer pixel.
constexpr int kMappingExtent = 1000;
constexpr int kHeaderLimit = 255;
constexpr int kRowLetters = 26;
// OPT_PRINT_FRAME: a frame around each sheet's printable area.
constexpr uint32_t kPrintFrameOption = 0x200;

// The screen's DC for the time of a print.
class ScreenDC {
public:
  ScreenDC() : m_dc(GetDC(nullptr)) {}
  ~ScreenDC() {
    if (m_dc)
      ReleaseDC(nullptr, m_dc);
  }
  ScreenDC(const ScreenDC&) = delete;
  ScreenDC& operator=(const ScreenDC&) = delete;
  operator HDC() const { return m_dc; }

private:
  HDC m_dc;
};

// The page's text notes print in fonts of printer size: the same face,
// weight and italic at the height scaled from the screen's resolution to the
// printer's. Each note gets its screen font back at the end.
class PrinterNoteFonts {
public:
  PrinterNoteFonts(Program* program, Page* page, int printerLogPixelsY, int screenLogPixelsY) : m_program(program) {
    if (!page || printerLogPixelsY <= 0 || screenLogPixelsY <= 0)
      return;
    for (JXTextUI* note : ElementsOf<JXTextUI>(page->TextNotes())) {
      JXTextBase& text = note->TextPart();
      LOGFONTA logFont{};
      if (!text.GetFontHandle() || GetObjectA(text.GetFontHandle(), sizeof logFont, &logFont) != sizeof logFont)
        continue;
      // Multiplying first keeps the rounding to the last step, and the sign survives: -16 from a
      // 96 dpi screen becomes -100 at 600 dpi.
      logFont.lfHeight = logFont.lfHeight * printerLogPixelsY / screenLogPixelsY;
      HFONT printed = CreateFontIndirectA(&logFont);
      if (!printed)
        continue;
      m_notes.push_back(Changed{note, text.GetFontHandle(), printed});
      text.SetFontHandle(printed);
      MarkModified();
    }
  }
  ~PrinterNoteFonts() {
    // The note takes back its screen font before the printing font is deleted, so it never holds a
    // dead handle.
    for (const Changed& changed : m_notes) {
      changed.note->TextPart().SetFontHandle(changed.screen);
      DeleteObject(changed.printed);
      MarkModified();
    }
  }
  PrinterNoteFonts(const PrinterNoteFonts&) = delete;
  PrinterNoteFonts& operator=(const PrinterNoteFonts&) = delete;

private:
  struct Changed {
    JXTextUI* note;
    HFONT screen;
    HFONT printed;
  };
  void MarkModified() {
    if (m_program)
      m_program->SetModified();
  }
  Program* m_program;
  std::vector<Changed> m_notes;
};

} // namespace

DEFINE_RESPONSE_TABLE1(PrintEdit, EditChild)
EV_MESSAGE(WM_UI_KIND, EvPrintKind), END_RESPONSE_TABLE;

PrintEdit::PrintEdit(PrintState& state, const ChildLayout* entry, Program* program, Page* page)
    : EditChild(nullptr, entry, program, page), m_state(state) {
  m_printerDC = m_state.make_printer_dc(0);
}

PrintEdit::~PrintEdit() {
  // The views go before the printing font they were measured with.
  ClearDisplay();
}

// The printing font exists only while PrintPages runs, so code that asks for the canvas font gets
// the printer's size then and the screen's otherwise.
FontObject* PrintEdit::GetFont() { return m_printFont ? m_printFont.get() : EditChild::GetFont(); }

std::string PrintEdit::HeaderText(const char* filePath, const char* pageName, int column, int row) {
  // The loaded format has to take two strings, a character and an integer in this order.
  const std::string format = LoadDiagramText(IDS_PRINT_FLOW_HEADER);
  // Rows count from 1: row 1 is A, row 26 is Z, and row 27 starts at A again.
  const char letter = static_cast<char>('A' + (row - 1) % kRowLetters);
  char text[kHeaderLimit + 1];
  std::snprintf(text, sizeof text, format.c_str(), filePath ? filePath : "", pageName ? pageName : "", letter, column);
  return text;
}

void PrintEdit::RebuildForPrint() {
  ClearDisplay();
  Page* page = GetPage();
  if (!page)
    return;
  // A note of blanks only prints nothing.
  for (JXTextUI* note : ElementsOf<JXTextUI>(page->TextNotes()))
    if (std::string(note->GetText()).find_first_not_of(" \t\r\n") != std::string::npos && !CreateNoteView(note, false))
      return;
  const std::vector<PowerBlock*> blocks = ElementsOf<PowerBlock>(page->PowerBlocks());
  bool built = true;
  for (PowerBlock* block : blocks)
    if (!(built = AddBlockViews(*block, false)))
      return;
  std::vector<Goto*> rerouted;
  for (PowerBlock* block : blocks) {
    page->MarkGotosForReroute(*block);
    for (Goto* gotoLine : ElementsOf<Goto>(block->Gotos())) {
      if (gotoLine->IsRoutePending())
        rerouted.push_back(gotoLine);
      else if (!AddGotoViews(*gotoLine, false))
        return;
    }
  }
  for (Goto* gotoLine : rerouted)
    if (!AddGotoViews(*gotoLine, false))
      return;
}

bool PrintEdit::TileShowsAnything(const RECT& tile) const {
  const DisplayList& layers = Layers();
  for (int layer = 0; layer < DisplayList::kLayerCount; ++layer)
    for (int i = 0; i < layers.Count(layer); ++i)
      if (layers.At(layer, i)->Intersects(tile))
        return true;
  return false;
}

void PrintEdit::PrintPages() {
  if (!m_printerDC)
    return;
  HDC dc = m_printerDC;
  const int horzRes = GetDeviceCaps(dc, HORZRES);
  const int vertRes = GetDeviceCaps(dc, VERTRES);
  const int logPixelsY = GetDeviceCaps(dc, LOGPIXELSY);
  const int logPixelsX = GetDeviceCaps(dc, LOGPIXELSX);
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExtEx(dc, kMappingExtent, kMappingExtent, nullptr);
  SetViewportExtEx(dc, kMappingExtent, kMappingExtent, nullptr);
  SetViewportOrgEx(dc, 0, 0, nullptr);

  ScreenDC screen;
  const int screenLogPixelsY = screen ? GetDeviceCaps(screen, LOGPIXELSY) : logPixelsY;
  FontObject* screenFont = EditChild::GetFont();
  if (screenFont && screenLogPixelsY > 0)
    m_printFont = std::make_unique<FontObject>("", screenFont->GetFace(),
                                               -(screenFont->GetCharHeight() * logPixelsY / screenLogPixelsY),
                                               screenFont->GetWeight(), screenFont->IsItalic(), dc);
  {
    UseFont useFont(dc, m_printFont ? m_printFont->GetFont() : nullptr);
    // Has to run after the printing font is set, since GetFont now answers that one, and before
    // the views are built.
    UpdateScrollUnits();
    RebuildForPrint();
    PrinterNoteFonts noteFonts(GetProgram(), GetPage(), logPixelsY, screenLogPixelsY);

    const int nameHeight = Metrics().nameHeight;
    // One inch is taken off in each direction for the margins, and the header's line off the
    // height. With 4800 by 6400 pixels at 600 dpi and a name height of 100, a sheet holds 4200 by
    // 5700.
    const int pageWidth = horzRes - logPixelsX;
    const int pageHeight = vertRes - logPixelsY - nameHeight;
    if (pageWidth > 0 && pageHeight > 0) {
      int right = 0, bottom = 0;
      if (Layers().TotalCount() > 0) {
        const RECT extent = Extent();
        right = extent.right;
        bottom = extent.bottom;
      }
      // A drawing without extent falls back to a single tile. It is still printed only if a view
      // meets it, so an empty page gives no sheet.
      if (right <= 0 || bottom <= 0) {
        right = pageWidth;
        bottom = pageHeight;
      }
      int x = 0, y = 0, column = 1, row = 1;
      // The grid is walked row by row. A drawing 9000 wide on sheets of 4200 has tiles at 0, 4200
      // and 8400; the next step reaches 12600, so x returns to 0 and the second row begins. A
      // blank tile is skipped but still counted, so the labels keep their place in the grid.
      while (x < right && y < bottom) {
        const RECT tile{x, y, x + pageWidth, y + pageHeight};
        if (TileShowsAnything(tile)) {
          if (!m_state.new_page())
            break;
          // The same test decides that the tile draws, so the label goes
          // first, before the views change the DC's state.
          SetWindowOrgEx(dc, 0, 0, nullptr);
          const RECT header{logPixelsX / 2, logPixelsY / 4, pageWidth, logPixelsY / 4 + nameHeight};
          PrintHeader(header, column, row);
          PrintTile(tile, x, y, logPixelsY, logPixelsX, pageWidth, pageHeight);
          // A page begun is always ended.
          m_state.end_page();
        }
        x += pageWidth;
        ++column;
        if (x >= right) {
          x = 0;
          column = 1;
          y += pageHeight;
          ++row;
        }
      }
    }
    // The views go while the note fonts and the printing font still exist. The block's end then
    // gives the notes their screen fonts and ends useFont, before the printing font is released
    // below.
    ClearDisplay();
  }
  m_printFont.reset();
  UpdateScrollUnits();
}

int PrintEdit::PrintTile(const RECT& tile, int x, int y, int logPixelsY, int logPixelsX, int pageWidth,
                         int pageHeight) {
  HDC dc = m_printerDC;
  const RECT area{logPixelsX / 2, logPixelsY / 2, logPixelsX / 2 + pageWidth, logPixelsY / 2 + pageHeight};
  // Moves the tile's corner to the area's corner. For x = 4200 at 600 dpi, dx is 300 - 4200 =
  // -3900, so a view at 4500 is drawn at 600.
  const int dx = logPixelsX / 2 - x;
  const int dy = logPixelsY / 2 - y;
  // Not a rectangle: it carries the tile's origin and the printer's two resolutions to Draw.
  const RECT placement{x, y, logPixelsX, logPixelsY};
  int drawn = 0;
  const DisplayList& layers = Layers();
  for (int layer = 0; layer < DisplayList::kLayerCount; ++layer) {
    // Each layer starts from the saved state, so neither the clipping nor what a view sets in the
    // DC reaches the next layer.
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    for (int i = 0; i < layers.Count(layer); ++i) {
      DisplayObject* view = layers.At(layer, i);
      if (!view->Intersects(tile))
        continue;
      // The old place is kept and put back after drawing, because the tile tests work in canvas
      // coordinates and a view across a border is drawn again on the next sheet.
      const RECT home = view->GetRect();
      RECT moved = home;
      OffsetRect(&moved, dx, dy);
      RelocateDisplayObject(view, moved);
      view->Draw(dc, placement, &area);
      RelocateDisplayObject(view, home);
      ++drawn;
    }
    RestoreDC(dc, saved);
  }
  if (GetDiagramServices().IsOptionSet(kPrintFrameOption)) {
    HBRUSH border = NamedBrush("powerblock_border");
    FrameRect(dc, &area, border ? border : static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  }
  return drawn > 0 ? 1 : 0;
}

void PrintEdit::PrintHeader(const RECT& rect, int column, int row) {
  Program* program = GetProgram();
  Page* page = GetPage();
  const std::string text = HeaderText(program ? program->GetFileName() : "", page ? page->GetName() : "", column, row);
  HDC dc = m_printerDC;
  UseFont font(dc, m_printFont ? m_printFont->GetFont() : nullptr);
  const UINT align = SetTextAlign(dc, TA_CENTER | TA_TOP | TA_NOUPDATECP);
  const int mode = SetBkMode(dc, TRANSPARENT);
  // Centred alignment makes the x given here the middle of the text, hence the middle of the
  // rectangle; what sticks out is clipped.
  ExtTextOutA(dc, rect.left + (rect.right - rect.left) / 2, rect.top, ETO_CLIPPED, &rect, text.c_str(),
              static_cast<UINT>(text.size()), nullptr);
  SetBkMode(dc, mode);
  SetTextAlign(dc, align);
}
