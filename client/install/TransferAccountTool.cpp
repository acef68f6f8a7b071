// The installation's step that points a machine at a server's file transfer:
// reads the file-transfer account's password from standard input (never from
// the command line, where other users could read it) and stores it protected
// where the client library and the log-on look for it.

#include "CAOS.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

int main() {
  char line[256] = {};
  if (!std::fgets(line, sizeof line, stdin)) {
    std::fputs("no password on standard input\n", stderr);
    return 2;
  }
  line[std::strcspn(line, "\r\n")] = '\0';
  int rc = 0;
  if (!line[0]) {
    std::fputs("the password is empty\n", stderr);
    rc = 2;
  } else if (!StoreTransferPassword(line)) {
    std::fputs("the password could not be stored\n", stderr);
    rc = 1;
  }
  SecureZeroMemory(line, sizeof line);
  return rc;
}
