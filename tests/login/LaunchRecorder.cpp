// Stands in for the editor in the launcher's tests: writes its command line
// and what its standard input carried to the file JX_LAUNCH_RECORD names,
// then signals the event JX_LAUNCH_EVENT names.

#include <windows.h>

#include <cstdio>
#include <string>

int main() {
  char record[MAX_PATH] = {}, event[128] = {};
  GetEnvironmentVariableA("JX_LAUNCH_RECORD", record, MAX_PATH);
  GetEnvironmentVariableA("JX_LAUNCH_EVENT", event, sizeof event);
  std::string input;
  char buffer[256];
  DWORD read = 0;
  HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
  while (ReadFile(in, buffer, sizeof buffer, &read, nullptr) && read)
    input.append(buffer, read);
  if (FILE* file = fopen(record, "wb")) {
    fprintf(file, "%s\n%s", GetCommandLineA(), input.c_str());
    fclose(file);
  }
  HANDLE done = OpenEventA(EVENT_MODIFY_STATE, FALSE, event);
  if (done) {
    SetEvent(done);
    CloseHandle(done);
  }
  return 0;
}
