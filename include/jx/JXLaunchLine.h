#pragma once

// The launcher's command line for the editor: 18 pieces joined by " : ".
// Shared by the launcher that writes it and the editor that reads it.
//
// A piece may hold any text, " : " included: the writer puts a backslash in
// front of every backslash and every colon of a piece, so a piece never holds
// " : ", and the reader undoes it. The encoded password (piece 13) and the
// context id (piece 15) never travel on the line, which any process can read:
// those pieces hold kJXSecretsOnStdin, and the two texts follow through the
// pipe that the editor inherits as its standard input, each as its length in
// decimal, a colon and its bytes.

#include <string>

constexpr const char* kJXLaunchSeparator = " : ";
constexpr int kJXLaunchPieceCount = 18;
constexpr int kJXLaunchEncodedPasswordPiece = 13;
constexpr int kJXLaunchContextIDPiece = 15;
constexpr const char* kJXSecretsOnStdin = "<stdin>";
// At most this many bytes are read from the pipe.
constexpr size_t kJXSecretsMaxSize = 4096;

inline std::string JXEscapeLaunchPiece(const std::string& piece) {
  std::string out;
  for (char ch : piece) {
    if (ch == '\\' || ch == ':')
      out += '\\';
    out += ch;
  }
  return out;
}

// Only the two escapes the writer makes are undone; any other backslash stays.
inline std::string JXUnescapeLaunchPiece(const std::string& piece) {
  std::string out;
  for (size_t i = 0; i < piece.size(); ++i) {
    if (piece[i] == '\\' && i + 1 < piece.size() && (piece[i + 1] == '\\' || piece[i + 1] == ':'))
      ++i;
    out += piece[i];
  }
  return out;
}

// A piece the launcher passes to the editor: no " : ", no double quote (it
// would end the argument's quoting), and no colon at either end. The wizard
// holds a system's location to the same rule.
inline bool JXLaunchPieceTravelsWhole(const std::string& piece) {
  if (piece.find(kJXLaunchSeparator) != std::string::npos || piece.find('"') != std::string::npos)
    return false;
  return piece.empty() || (piece.front() != ':' && piece.back() != ':');
}

inline std::string JXFormatLaunchSecrets(const std::string& encodedPassword, const std::string& contextID) {
  return std::to_string(encodedPassword.size()) + ":" + encodedPassword + std::to_string(contextID.size()) + ":" +
         contextID;
}

// False when the text is not two length-prefixed texts (nothing is written then).
inline bool JXParseLaunchSecrets(const std::string& text, std::string& encodedPassword, std::string& contextID) {
  std::string parts[2];
  size_t at = 0;
  for (std::string& part : parts) {
    size_t length = 0;
    size_t digits = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && digits < 6) {
      length = length * 10 + static_cast<size_t>(text[at] - '0');
      ++at;
      ++digits;
    }
    if (digits == 0 || at >= text.size() || text[at] != ':')
      return false;
    ++at;
    if (length > text.size() - at)
      return false;
    part = text.substr(at, length);
    at += length;
  }
  encodedPassword = parts[0];
  contextID = parts[1];
  return true;
}
