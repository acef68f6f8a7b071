/*
 * Splits a launch command line into its fixed sequence of pieces and, when asked to, takes the
 * password and context from standard input. ParseLaunchCommandLine cuts and unescapes the pieces
 * in order, and a marker in either secret's place makes it call the reader passed in, for which
 * ReadSecretsFromStdin is suited.
 */
#include "LaunchCommandLine.h"

#include <jx/JXLaunchLine.h>

#include <cstdlib>
#include <cstring>

namespace {

bool IsBlank(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\v' || ch == '\f'; }

std::string Trim(const std::string& text) {
  size_t first = 0, last = text.size();
  while (first < last && IsBlank(text[first]))
    ++first;
  while (last > first && IsBlank(text[last - 1]))
    --last;
  return text.substr(first, last - first);
}

// The piece before the first separator; without one the piece is empty and
// the rest drops its first two characters.
std::string CutPiece(std::string& rest) {
  // The text after the last separator is not returned as a piece: "abcd" without a separator
  // leaves "cd" in rest.
  const size_t at = rest.find(kJXLaunchSeparator);
  if (at == std::string::npos) {
    rest = rest.size() > 2 ? rest.substr(2) : std::string();
    return std::string();
  }
  std::string piece = rest.substr(0, at);
  rest = rest.substr(at + std::strlen(kJXLaunchSeparator));
  return piece;
}

} // namespace

// Text that does not begin with a number gives 0.
int32_t JXLaunchCommandLine::Number(int n) const { return static_cast<int32_t>(std::atol(Trim(Text(n)).c_str())); }

JXLaunchCommandLine ParseLaunchCommandLine(const char* commandLine, const JXSecretsReader& readSecrets) {
  JXLaunchCommandLine line;
  const std::string text = commandLine ? commandLine : "";
  line.standalone = text.empty();
  std::string rest = Trim(text);
  // Unescaping follows the cut, so an escaped separator inside a piece does not split it.
  for (std::string& piece : line.pieces)
    piece = JXUnescapeLaunchPiece(CutPiece(rest));

  std::string& password = line.pieces[kJXLaunchEncodedPasswordPiece - 1];
  std::string& context = line.pieces[kJXLaunchContextIDPiece - 1];
  // One marker is enough to replace both values.
  if (password == kJXSecretsOnStdin || context == kJXSecretsOnStdin) {
    password.clear();
    context.clear();
    std::string secrets = readSecrets ? readSecrets() : std::string();
    line.secretsRead = JXParseLaunchSecrets(secrets, password, context);
    // The texts live no longer than the session needs them.
    secrets.assign(secrets.size(), '\0');
  }
  return line;
}

std::string ReadSecretsFromStdin() {
  HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
  // Reading from a console would wait for typing, so anything but a pipe gives an empty text.
  if (input == nullptr || input == INVALID_HANDLE_VALUE || ::GetFileType(input) != FILE_TYPE_PIPE)
    return std::string();
  std::string text;
  char buffer[512];
  DWORD read = 0;
  while (text.size() < kJXSecretsMaxSize && ::ReadFile(input, buffer, sizeof buffer, &read, nullptr) && read > 0)
    text.append(buffer, read);
  SecureZeroMemory(buffer, sizeof buffer);
  // The last block can carry the text past the limit.
  if (text.size() > kJXSecretsMaxSize)
    text.resize(kJXSecretsMaxSize);
  return text;
}
