/*
 * Creates and forgets palette windows and passes the frame's palette requests on to the main one.
 * m_paletteWindows holds the windows made here until they are removed, while m_pPaletteWindow
 * points to the one last created as main; calls meant for it are skipped when it is null.
 */
#include "UIMDIFrame.h"

#include <PaletteMDI.h>
#include <Program.h>
#include <WindowLayout.h>

#include <algorithm>

PaletteMDI* UIMDIFrame::CreatePaletteWindow(PaletteIconTable* table, bool isMain) {
  TMDIClient* client = GetClientWindow();
  if (!client || !table)
    return nullptr;
  // The window object lives in the client's family without a screen window.
  auto* window = new PaletteMDI(*client, &PaletteWindowLayout(), table,
                                isMain ? UIMDIChild::kPaletteTitle : PaletteMDI::kObsoleteTitle);
  m_paletteWindows.push_back(window);
  if (isMain)
    m_pPaletteWindow = window;
  FillPaletteGroupTabs();
  return window;
}

// Only forgets the pointer; the window object is not deleted here.
void UIMDIFrame::RemovePaletteWindow(PaletteMDI* window) {
  m_paletteWindows.erase(std::remove(m_paletteWindows.begin(), m_paletteWindows.end(), window), m_paletteWindows.end());
  if (m_pPaletteWindow == window)
    m_pPaletteWindow = nullptr;
}

void UIMDIFrame::BindPaletteWindow(Program* program) {
  if (!m_pPaletteWindow)
    return;
  m_pPaletteWindow->SetProgram(program);
  m_pPaletteWindow->RebuildPanes();
}

void UIMDIFrame::RefreshPaletteTabs(int tabIndex) {
  if (m_pPaletteWindow)
    m_pPaletteWindow->RefreshGroupTabs(tabIndex);
}

// The palette lets go of its program while the icons change and is then bound to this one,
// whichever it showed before. The program is changed even without a palette window.
void UIMDIFrame::ChangePaletteGroups(Program& program, int16_t value) {
  if (m_pPaletteWindow)
    m_pPaletteWindow->SetProgram(nullptr);
  program.PaletteIconChanged(value);
  if (m_pPaletteWindow)
    m_pPaletteWindow->SetProgram(&program);
}

void UIMDIFrame::FillPaletteGroupTabs() {
  if (m_pPaletteWindow)
    m_pPaletteWindow->FillGroupTabs();
}

void UIMDIFrame::SetPaletteProgram(Program* program) {
  if (m_pPaletteWindow)
    m_pPaletteWindow->SetProgram(program);
}
