/*
 * Serves the editor as its session without a server, registering itself as the base library's
 * application services and its command handler as the current one for as long as it lives. Most
 * queries look up the application object and its main frame on every call and fall back to null,
 * false or -1 while either is absent. UpdateCommandUI recomputes the command states, then passes
 * them on to the menu and the toolbar.
 */
#include "StandaloneSession.h"

#include "JXCommandHandler.h"
#include "JXMainMenu.h"
#include "ProgramWindowLink.h"
#include "TAboutDialog.h"
#include "UIApp.h"
#include "UIMDIFrame.h"

#include <JXMainFrame.h>
#include <JXToolBar.h>

UISessionServices* CreateSessionController(HINSTANCE instance) { return new StandaloneSession(instance); }

StandaloneSession::StandaloneSession(HINSTANCE instance)
    : m_hInstance(instance), m_pCommandHandler(std::make_unique<JXCommandHandler>()) {
  // The command interface holds a raw pointer, so the destructor takes it back, but only if it
  // still points to this handler.
  JXCmdInterface::SetCommandHandler(m_pCommandHandler.get());
  m_pPreviousAppServices = JXSetAppServices(this);
}

StandaloneSession::~StandaloneSession() {
  // The frame's menu outlives its view.
  if (m_pMainMenu)
    m_pMainMenu->Detach();
  m_pMainMenu.reset();
  if (JXCmdInterface::GetCommandHandler() == m_pCommandHandler.get())
    JXCmdInterface::SetCommandHandler(nullptr);
  // Restoring the previous services undoes the constructor's registration; if that pointer is this
  // object itself, null is set so that no pointer to a destroyed session remains.
  JXSetAppServices(m_pPreviousAppServices == this ? nullptr : m_pPreviousAppServices);
}

int StandaloneSession::ShowAboutDialog() {
  UIApp* app = GetUIApp();
  return RunAboutDialog(app ? app->GetMainFrame() : nullptr);
}

void StandaloneSession::UpdateCommandUI() {
  m_pCommandHandler->UpdateStates(this);
  UIApp* app = GetUIApp();
  UIMDIFrame* frame = app ? app->GetMainFrame() : nullptr;
  // The menu is attached on the first update that finds a frame window with a menu; until then
  // each call tries again.
  if (!m_pMainMenu && frame && frame->HWindow && ::GetMenu(frame->HWindow)) {
    m_pMainMenu = std::make_unique<JXMainMenu>();
    m_pMainMenu->Attach(::GetMenu(frame->HWindow));
  }
  if (m_pMainMenu) {
    m_pMainMenu->Update();
    if (frame && frame->HWindow)
      ::DrawMenuBar(frame->HWindow);
  }
  if (m_pToolBar && ::IsWindow(m_pToolBar->GetWindow()))
    m_pToolBar->UpdateButtons();
}

int StandaloneSession::FileSave() {
  UIApp* app = GetUIApp();
  UIMDIFrame* frame = app ? app->GetMainFrame() : nullptr;
  // Only a result of exactly 1 counts as saved; a missing frame or any other result gives -1.
  return frame && frame->SaveActiveProgram() == 1 ? 0 : -1;
}

bool StandaloneSession::IsPaletteShown() {
  UIApp* app = GetUIApp();
  UIMDIFrame* frame = app ? app->GetMainFrame() : nullptr;
  return frame && frame->IsPaletteShown();
}

bool StandaloneSession::IsFullScreen() {
  UIApp* app = GetUIApp();
  UIMDIFrame* frame = app ? app->GetMainFrame() : nullptr;
  return frame && frame->GetFrameView()->IsFullScreen();
}

JXMainFrame* StandaloneSession::GetFrameWindow() {
  UIApp* app = GetUIApp();
  UIMDIFrame* frame = app ? app->GetMainFrame() : nullptr;
  return frame ? frame->GetFrameView() : nullptr;
}

HINSTANCE StandaloneSession::GetBitmapModule() {
  UIApp* app = GetUIApp();
  return app ? app->GetBitmapInstance() : nullptr;
}

JXFrameServices* StandaloneSession::GetMainFrame() {
  UIApp* app = GetUIApp();
  return app ? app->GetMainFrame() : nullptr;
}
