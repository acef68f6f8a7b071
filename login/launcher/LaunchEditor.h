#pragma once

// Starts the editor with the session on its command line. The two secrets of
// the session, the encoded password and the directory context id, never lie
// on the command line, which every process may read: their pieces there read
// "<stdin>", and the editor reads them from a pipe it inherits as its standard
// input, as "<encoded password> : <context id>" up to the pipe's end.

#include <CString.h>

#include <vector>

struct JXLaunchSession {
  CString systemLocation;
  CString systemName;
  CString serverAddress;
  CString userID;
  CString customerID;
  CString contextID;
  CString locationID;
  CString encodedPassword;
  int sslLevel = 0;
  int sslPort = 0;
};

constexpr const char* kLaunchProductName = "Cadenzo";
constexpr const char* kLaunchToken = "20011947";

// The command line after the program's name, and the text for the pipe.
// False when a piece cannot travel whole (it holds " : " or a double quote,
// begins or ends with ":") or a number piece is not a number.
bool BuildLaunchLine(const JXLaunchSession& session, CString& arguments, CString& secrets);

// 1 when the editor process was started, 0 when not (after the message box).
int LaunchEditor(const JXLaunchSession& session);
