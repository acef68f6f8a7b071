/*
 * Carries an application from start to exit code. Run calls InitInstance to create and show the
 * main window, pumps messages in MessageLoop and passes the status through TermInstance. Messages
 * are offered to the windows and the accelerator table before normal dispatch, and idle work runs
 * when the queue is empty. The application object owns its main window.
 */
#include <owl/applicat.h>

#include <owl/except.h>
#include <owl/framewin.h>

#include <bwcc/bwcc.h>

#include <exception>

namespace owl {

namespace {
TApplication* s_application = nullptr;
}

TApplication* GetApplicationObject() { return s_application; }

TApplication::TApplication(const char* name)
    : TApplication(name, ::GetModuleHandleA(nullptr), nullptr, "", SW_SHOWNORMAL) {}

TApplication::TApplication(const char* name, HINSTANCE instance, HINSTANCE prevInstance, const char* cmdLine,
                           int cmdShow)
    : TModule(name, instance), nCmdShow(cmdShow), m_prevInstance(prevInstance),
      m_cmdLine(cmdLine != nullptr ? cmdLine : "") {
  // The object constructed last is the one GetApplicationObject returns.
  s_application = this;
}

TApplication::~TApplication() {
  // Cleared before the delete, so code that runs during the window's destruction finds no main
  // window. The application pointer stays valid until after it.
  TFrameWindow* mainWindow = MainWindow;
  MainWindow = nullptr;
  delete mainWindow;
  if (s_application == this)
    s_application = nullptr;
}

// The replaced window isn't deleted; it goes back to the caller, since the destructor deletes just
// the current one.
TFrameWindow* TApplication::SetMainWindow(TFrameWindow* window) {
  TFrameWindow* previous = MainWindow;
  if (previous != nullptr)
    previous->ClearFlag(wfMainWindow);
  MainWindow = window;
  if (window != nullptr)
    window->SetFlag(wfMainWindow);
  return previous;
}

void TApplication::InitInstance() {
  InitMainWindow();
  if (MainWindow == nullptr)
    throw TXInvalidMainWindow();
  MainWindow->SetFlag(wfMainWindow);
  if (!MainWindow->Create())
    throw TXWindow(MainWindow, "the main window could not be created");
  MainWindow->Show(nCmdShow);
}

int TApplication::Run() {
  try {
    InitInstance();
    Status = MessageLoop();
  } catch (const TXWindow&) {
    Status = -1;
  } catch (const std::exception& unexpected) {
    Status = -1;
    UnexpectedException(unexpected.what());
  } catch (...) {
    Status = -1;
    UnexpectedException(nullptr);
  }
  // Reached after a caught failure too, so TermInstance sees -1 then and may still change the exit
  // code.
  return Status = TermInstance(Status);
}

int TApplication::MessageLoop() {
  long idleCount = 0;
  for (;;) {
    MSG msg;
    bool pumped = false;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      pumped = true;
      if (msg.message == WM_QUIT)
        return static_cast<int>(msg.wParam);
      if (!ProcessAppMsg(msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
      }
      // Runs after each message, when no system code lies between this loop and the catch clauses
      // in Run.
      detail::ResumeThrow();
    }
    if (pumped)
      idleCount = 0;
    // The count restarts at 0 after any message and rises while IdleAction returns true. Once it
    // returns false, the thread sleeps until new input arrives.
    if (!IdleAction(idleCount++))
      ::WaitMessage();
  }
}

bool TApplication::IdleAction(long idleCount) { return MainWindow != nullptr && MainWindow->IdleAction(idleCount); }

// The target window is asked first, then its parents or owners. Accelerators come last, so a
// dialog can use a key before the main window's table claims it.
bool TApplication::ProcessAppMsg(MSG& msg) {
  for (HWND hWnd = msg.hwnd; hWnd != nullptr; hWnd = ::GetParent(hWnd)) {
    TWindow* window = GetWindowPtr(hWnd);
    if (window != nullptr && window->PreProcessMsg(msg))
      return true;
  }
  return HAccTable != nullptr && MainWindow != nullptr && MainWindow->HWindow != nullptr &&
         ::TranslateAcceleratorA(MainWindow->HWindow, HAccTable, &msg) != 0;
}

bool TApplication::CanClose() { return MainWindow == nullptr || MainWindow->CanClose(); }

void TApplication::EnableBWCC(bool enable, unsigned) {
  if (enable)
    BWCCRegister(GetInstance());
  m_bwccEnabled = enable;
}

} // namespace owl
