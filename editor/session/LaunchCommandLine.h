#pragma once

// The editor's reading of the launcher's command line (JXLaunchCommandLine).

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

struct JXLaunchCommandLine {
  // The 18 pieces in order, as cut and unescaped; pieces[0] is piece 1.
  std::string pieces[18];
  // Set when the line was empty: a session without a server.
  bool standalone = false;
  // False when the line said the secrets follow on standard input and they
  // could not be read there.
  bool secretsRead = true;

  // Piece n (1 to 18) as a text, untrimmed.
  const std::string& Text(int n) const { return pieces[n - 1]; }
  // Piece n as a number: trimmed, then the C library's decimal conversion.
  int32_t Number(int n) const;
};

// Reads what the secrets' pipe holds; the default reads standard input until
// its end or the size limit.
using JXSecretsReader = std::function<std::string()>;

// Cuts the line into its pieces; the encoded password and the context id are
// read through the reader when the line says they follow there.
JXLaunchCommandLine ParseLaunchCommandLine(const char* commandLine, const JXSecretsReader& readSecrets);
std::string ReadSecretsFromStdin();
