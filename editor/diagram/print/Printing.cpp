/*
 * Serves the frame's print commands, each with a PrintState of its own that lives for the call.
 * PrintProgram checks the state, begins a job, lets a PrintEdit print into it and ends it.
 * GetPrintPageSize repeats the margins and the font scaling of PrintEdit, so its result matches
 * the drawing area of one printed sheet.
 */
#include "Printing.h"

#include "PrintEdit.h"
#include <print_ids.h>

#include <DisplayTexts.h>
#include <FontObject.h>
#include <MessageBoxes.h>
#include <Page.h>
#include <WindowLayout.h>

#include <jxbuf/PrintState.h>

#include <memory>
#include <new>

void PrintProgram(HWND owner, Page* page) {
  if (!page)
    return;
  PrintState state(owner);
  // Declared after the state it refers to, so it is destroyed first.
  std::unique_ptr<PrintEdit> view(
      new (std::nothrow) PrintEdit(state, FindChildLayout(kLayoutProgramCanvas), page->GetProgram(), page));
  if (!view) {
    MessageBoxById(IDS_PRINT_OOM_JOB, MB_OK | MB_ICONWARNING);
    return;
  }
  const std::string document = LoadDiagramText(IDS_PRINT_FLOW_JOB);
  if (state.status() != PrintState::kReady || !state.begin_job(document.c_str()))
    return;
  view->PrintPages();
  state.end_job();
}

void PrinterSetup(HWND owner) { PrintState(owner).setup(); }

void PrinterCleanup(HWND owner) { PrintState(owner).cleanup(0); }

HDC GetPrintDC(HWND owner) { return PrintState(owner).get_printer_dc(PrintState::kJobDC); }

void GetPrintPageSize(HWND owner, const FontObject* screenFont, bool fresh, int32_t& width, int32_t& height) {
  // Set first, so every early return below leaves both at 0.
  width = height = 0;
  PrintState state(owner);
  HDC dc = state.get_printer_dc(fresh ? PrintState::kFreshMetricsDC : PrintState::kMetricsDC);
  if (!dc || !screenFont)
    return;
  const int horzRes = GetDeviceCaps(dc, HORZRES);
  const int vertRes = GetDeviceCaps(dc, VERTRES);
  const int logPixelsY = GetDeviceCaps(dc, LOGPIXELSY);
  const int logPixelsX = GetDeviceCaps(dc, LOGPIXELSX);
  HDC screen = GetDC(nullptr);
  const int screenLogPixelsY = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
  if (screen)
    ReleaseDC(nullptr, screen);
  if (screenLogPixelsY <= 0)
    return;
  const FontObject font("", screenFont->GetFace(), -(screenFont->GetCharHeight() * logPixelsY / screenLogPixelsY),
                        screenFont->GetWeight(), screenFont->IsItalic(), dc);
  const int h = font.GetCharHeight();
  const int w = font.GetAveCharWidth();
  if (h <= 0 || w <= 0)
    return;
  const int pageWidth = horzRes - logPixelsX;
  const int pageHeight = vertRes - h - logPixelsY;
  // Eight units per average character width, rounded to the nearest: 4200 pixels at a width of 45
  // give (67200 + 45) / 90 = 747, where 8 * 4200 / 45 is 746.67. The height does the same with the
  // character height.
  width = (16 * pageWidth + w) / (2 * w);
  height = (16 * pageHeight + h) / (2 * h);
}
