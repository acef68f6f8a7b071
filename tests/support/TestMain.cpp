// Shared main of the test programs: every test runs behind the seams, so that
// a stray message box or assertion fails the test instead of hanging or ending it.
#include "TestSeams.h"

#include <gmock/gmock.h>
#include <windows.h>

int main(int argc, char** argv) {
  // No system error boxes either: a crash must end the test program.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
  InstallTestSeams();
  testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
