#pragma once

// The application object: the program's module, its main window and its
// message loop. The loop offers each message first to the framework windows
// it is addressed to and their parents (a modeless dialog takes its keys
// there, IsDialogMessage; an MDI frame its system keys), then to the
// application's accelerator table (TranslateAccelerator on the main window),
// and dispatches it otherwise. The loop ends with WM_QUIT; its wParam is the
// status that Run answers.

#include <owl/module.h>

#include <string>

namespace owl {

class TFrameWindow;

class TApplication : public TModule {
public:
  // Over the program's own module, for programs without WinMain's arguments.
  explicit TApplication(const char* name = nullptr);
  TApplication(const char* name, HINSTANCE instance, HINSTANCE prevInstance, const char* cmdLine, int cmdShow);
  // Deletes the main window object if it is still there.
  ~TApplication() override;

  // InitInstance, then the message loop; answers the loop's status, or -1 when
  // the start failed with a framework exception (TXWindow), or when any other
  // exception ended the loop, after UnexpectedException.
  virtual int Run();
  // An exception other than the framework's reached the loop; what is its
  // text, null when it is no std::exception. The application ends after it.
  virtual void UnexpectedException(const char* /*what*/) {}
  // InitMainWindow; then the main window is marked, created and shown with the
  // show flag. Raises TXInvalidMainWindow without a main window, TXWindow when
  // it cannot be created.
  virtual void InitInstance();
  virtual void InitMainWindow() {}
  virtual int TermInstance(int status) { return status; }
  virtual int MessageLoop();
  // Idle time: the main window's IdleAction. True asks for more idle calls.
  virtual bool IdleAction(long idleCount);
  // The pre-translation of one message; true when it was taken.
  virtual bool ProcessAppMsg(MSG& msg);
  virtual bool CanClose();

  TFrameWindow* GetMainWindow() const { return MainWindow; }
  // Answers the previous main window, which the application no longer owns.
  TFrameWindow* SetMainWindow(TFrameWindow* window);

  // Registers the BWCC classes for the application's module; while enabled,
  // dialogs use the BWCC dialog class and framework message boxes are BWCC's.
  void EnableBWCC(bool enable = true, unsigned language = 0);
  bool BWCCEnabled() const { return m_bwccEnabled; }

  const char* GetCmdLine() const { return m_cmdLine.c_str(); }
  HINSTANCE GetPrevInstance() const { return m_prevInstance; }
  int GetCmdShow() const { return nCmdShow; }
  int GetStatus() const { return Status; }

  TFrameWindow* MainWindow = nullptr;
  // The application's accelerator table, tried on the main window after the windows' own pre-translation.
  HACCEL HAccTable = nullptr;
  int nCmdShow = SW_SHOWNORMAL;
  int Status = 0;

private:
  HINSTANCE m_prevInstance = nullptr;
  std::string m_cmdLine;
  bool m_bwccEnabled = false;
};

// The running application object; null when there is none.
TApplication* GetApplicationObject();

} // namespace owl
