// The peers a certificate database trusts, read with the database's own tool
// ("certutil.exe" beside the database), as the client's directory library
// reads them before an SSL session.

#include "CertificateCheck.h"

#include <windows.h>

#include <sstream>

namespace {

// Runs the tool with the arguments; its output, or false.
bool RunTool(const std::wstring& folder, const std::wstring& arguments, std::string& output) {
  // The folder must end with a backslash, since the program name is appended directly.
  std::wstring program = folder + L"certutil.exe";
  if (GetFileAttributesW(program.c_str()) == INVALID_FILE_ATTRIBUTES)
    return false;
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0))
    return false;
  // The child inherits handles, so the read end is excluded and only the write end is passed on
  // for its output.
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup = {sizeof startup};
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = writeEnd;
  startup.hStdError = writeEnd;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  // CreateProcessW may write into its command line, so it gets a mutable string rather than a
  // literal.
  std::wstring line = L"\"" + program + L"\" " + arguments;
  PROCESS_INFORMATION process = {};
  BOOL started = CreateProcessW(program.c_str(), &line[0], nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr,
                                &startup, &process);
  // The parent's copy of the write end must go before reading; while it stays open, ReadFile would
  // never see the end of the pipe.
  CloseHandle(writeEnd);
  if (!started) {
    CloseHandle(readEnd);
    return false;
  }
  char buffer[4096];
  DWORD read = 0;
  // The output is drained before the wait, because a child blocked on a full pipe would never
  // exit.
  while (ReadFile(readEnd, buffer, sizeof buffer, &read, nullptr) && read)
    output.append(buffer, read);
  CloseHandle(readEnd);
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return code == 0;
}

std::wstring Wide(const std::string& text) {
  int length = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
  // The length counts the terminating null: "abc" gives 4, so the string gets 3 characters.
  std::wstring wide(static_cast<size_t>(length > 0 ? length - 1 : 0), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, &wide[0], length);
  return wide;
}

} // namespace

std::vector<std::vector<unsigned char>> ReadDatabasePeers(const std::wstring& folder) {
  std::vector<std::vector<unsigned char>> peers;
  std::wstring base = folder.empty() || folder.back() == L'\\' ? folder : folder + L'\\';
  if (GetFileAttributesW((base + L"cert9.db").c_str()) == INVALID_FILE_ATTRIBUTES)
    return peers;
  // The trailing backslash is cut off because, inside the quoted argument, it would escape the
  // closing quote.
  std::wstring database = base.substr(0, base.size() - 1);
  std::string listing;
  if (!RunTool(base, L"-L -d \"" + database + L"\"", listing))
    return peers;
  // Lines of a nickname, blanks, and the trust flags "SSL,S/MIME,JAR/XPI".
  std::istringstream lines(listing);
  std::string line;
  while (std::getline(lines, line)) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
      line.pop_back();
    // The flags follow the last blank, so a nickname may contain blanks itself: "My server   P,,"
    // splits into "My server" and "P,,".
    size_t gap = line.find_last_of(' ');
    if (gap == std::string::npos)
      continue;
    std::string trust = line.substr(gap + 1);
    std::string nickname = line.substr(0, line.find_last_not_of(' ', gap) + 1);
    // A peer has "P" in the first, SSL, field. The heading "SSL,S/MIME,JAR/XPI" drops out because
    // its "P" comes after the first comma. A nickname with a quotation mark is skipped, as it
    // would end the quoted argument early.
    if (trust.find(',') == std::string::npos || trust.find('P') == std::string::npos ||
        trust.find('P') > trust.find(',') || nickname.find('"') != std::string::npos)
      continue;
    std::string pem;
    if (RunTool(base, L"-L -d \"" + database + L"\" -a -n \"" + Wide(nickname) + L"\"", pem))
      peers.push_back(CertificateFromText(pem));
  }
  return peers;
}
