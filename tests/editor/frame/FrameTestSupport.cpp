/*
 * Starts the editor's application object inside the test process, with the message queue drained
 * by hand in place of the message loop, and takes it down in an order that leaves no pointer to a
 * destroyed session.
 */
#include "FrameTestSupport.h"

#include <JXToolBar.h>
#include <IconBoxChild.h>

StartedEditor::StartedEditor(const std::string& preferencesPath, const std::string& commandLine, Start start) {
  m_app = std::make_unique<UIApp>("Cadenzo", GetModuleHandleA(nullptr), nullptr, commandLine.c_str(), SW_SHOW,
                                  PreferencesFile(preferencesPath));
  m_app->InitInstance();
  if (start == kPump)
    Pump();
}

StartedEditor::~StartedEditor() {
  // The services and the command handler go back to the application's own session, and the toolbar
  // is detached, because the frame is destroyed later and must not reach a freed recording.
  if (m_recording) {
    SetSessionServices(m_app->GetSession());
    m_recording->SetToolBar(nullptr);
    m_recording.reset();
    auto* own = static_cast<JXWinApp*>(m_app->GetSession());
    JXCmdInterface::SetCommandHandler(own->GetCommandHandler());
  }
  if (UIMDIFrame* frame = m_app->GetMainFrame())
    if (frame->HWindow)
      frame->Destroy();
  m_app.reset();
  Pump();
}

RecordingSession& StartedEditor::UseRecordingSession() {
  m_recording = std::make_unique<RecordingSession>();
  m_recording->SetToolBar(Frame().GetToolBarWindow()->GetToolBar());
  SetSessionServices(m_recording.get());
  return *m_recording;
}

void StartedEditor::Pump() {
  MSG msg;
  // PeekMessage returns at once on an empty queue, where GetMessage would wait.
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}
