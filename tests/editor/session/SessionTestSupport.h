#pragma once

#include <JXSoftObj.h>
#include <JXWinApp.h>
#include <TestSeams.h>

#include <JXFaultHandler.h>

// A session controller without a frame, as the records' application and the
// fault handler, for tests of documents and dialogs' data.
class SessionControllerFixture {
public:
  SessionControllerFixture() : session(GetModuleHandleA(nullptr)) {
    previousApplication = JXSoftObj::GetApplication();
    previousHandler = GetFaultHandler();
    JXSoftObj::SetApplication(&session);
    SetFaultHandler(&session);
    // A session without a server: the library answers from the program folder and its fixed lists.
    session.ConnectToServer("");
  }
  ~SessionControllerFixture() {
    SetFaultHandler(previousHandler);
    JXSoftObj::SetApplication(previousApplication);
  }

  JXWinApp session;

private:
  JXWinAppServices* previousApplication;
  JXFaultHandlerObj* previousHandler;
};
