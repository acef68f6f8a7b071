#pragma once

// The SSL channel of this process's directory session. The administration and
// file-transfer components that reach the same server open their directory
// connections over it too, checked against the same certificate, for as long
// as the session's level keeps SSL on.

#include "Directory.h"

#include <string>
#include <vector>

struct SecureChannel {
  std::wstring host;
  unsigned long port = 0;
  std::vector<unsigned char> certificate;
};

void RememberSecureChannel(const SecureChannel& channel);
void ForgetSecureChannel(const std::wstring& host);
void ForgetSecureChannels();
bool FindSecureChannel(const std::wstring& host, SecureChannel& channel);

// Connects the directory to the server at address: over the host's secure
// channel when there is one (after its certificate was checked), else plain.
ULONG ConnectDirectory(Directory& directory, const std::wstring& address, unsigned long defaultPort);
