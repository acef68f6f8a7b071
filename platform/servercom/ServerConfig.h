#pragma once

// The stand-in server's own settings: how it reaches its directory, its rules
// and its file space. They lie in the file that JX_SERVER_CONFIG names.

#include <string>

struct ServerConfig {
  std::wstring adminDN;
  std::wstring adminSecret;
  std::wstring suffix;
  int sizeLimit = 0;
  // A directory error that every write answers, to stand for a full server.
  int fullCode = 0;
  std::wstring fileRoot; // "m:\"
  std::wstring transferAccount;
  std::wstring transferSecret;
  bool loaded = false;
};

// Read afresh on each call, so that a test may change a rule between calls.
ServerConfig LoadServerConfig();

// Splits "host:port"; the port stays as given when the address has none.
void SplitAddress(const std::wstring& address, std::wstring& host, unsigned long& port);
