// "certutil.exe" of the installation folder: runs the machine's own NSS
// certificate tool with the same arguments and answers with its exit code and
// its output. Wine starts a Linux program but neither waits for it nor hands
// back its exit code, so the tool runs inside a small shell script that writes
// both to a private folder, and this program waits for that folder to change.

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using UnixNameFn = char*(CDECL*)(const wchar_t*);

constexpr DWORD kLimitMs = 120000;
constexpr int kNoBridge = 127;
constexpr int kTimedOut = 124;

std::string UnixName(const std::wstring& windowsPath) {
  static UnixNameFn convert = reinterpret_cast<UnixNameFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
  if (!convert)
    return "";
  wchar_t full[MAX_PATH] = {};
  GetFullPathNameW(windowsPath.c_str(), MAX_PATH, full, nullptr);
  char* name = convert(full);
  if (!name)
    return "";
  std::string result = name;
  HeapFree(GetProcessHeap(), 0, name);
  return result;
}

std::wstring Wide(const char* text) {
  int length = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  std::wstring wide(static_cast<size_t>(length > 0 ? length - 1 : 0), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text, -1, &wide[0], length);
  return wide;
}

// One word for the shell, whatever it holds.
std::string Quoted(const std::string& word) {
  std::string out = "'";
  for (char ch : word)
    out += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
  return out + "'";
}

// A Windows path among the arguments becomes the same file's Linux path.
std::string Argument(const char* arg) {
  std::string text = arg;
  bool path = text.find('\\') != std::string::npos || (text.size() > 1 && text[1] == ':');
  return path ? UnixName(Wide(arg)) : text;
}

std::string ReadAll(const std::wstring& file) {
  std::string text;
  HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (handle == INVALID_HANDLE_VALUE)
    return text;
  char buffer[4096];
  DWORD read = 0;
  while (ReadFile(handle, buffer, sizeof buffer, &read, nullptr) && read)
    text.append(buffer, read);
  CloseHandle(handle);
  return text;
}

} // namespace

int main(int argc, char** argv) {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  wchar_t name[64];
  swprintf(name, 64, L"jxcertutil-%lu-%lu", GetCurrentProcessId(), GetTickCount());
  std::wstring run = std::wstring(temp) + name;
  if (!CreateDirectoryW(run.c_str(), nullptr))
    return kNoBridge;
  wchar_t current[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, current);
  std::string runUnix = UnixName(run), currentUnix = UnixName(current);
  if (runUnix.empty() || currentUnix.empty()) {
    RemoveDirectoryW(run.c_str());
    return kNoBridge;
  }
  std::string command = "certutil";
  for (int i = 1; i < argc; ++i)
    command += " " + Quoted(Argument(argv[i]));
  std::string script = "(cd " + Quoted(currentUnix) + " && " + command + ") >" + Quoted(runUnix + "/out") +
                       " 2>&1; echo $? >" + Quoted(runUnix + "/status.tmp") + "; mv " +
                       Quoted(runUnix + "/status.tmp") + " " + Quoted(runUnix + "/status") + "\n";
  std::wstring scriptFile = run + L"\\run.sh";
  HANDLE file = CreateFileW(scriptFile.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(file, script.data(), static_cast<DWORD>(script.size()), &written, nullptr);
  CloseHandle(file);

  HANDLE change = FindFirstChangeNotificationW(run.c_str(), FALSE, FILE_NOTIFY_CHANGE_FILE_NAME);
  std::wstring line = L"Z:\\bin\\sh \"" + Wide((runUnix + "/run.sh").c_str()) + L"\"";
  STARTUPINFOW startup = {sizeof startup};
  PROCESS_INFORMATION process = {};
  int code = kNoBridge;
  if (change != INVALID_HANDLE_VALUE &&
      CreateProcessW(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    // For a host program Wine leaves values in the process information that
    // are no handles of ours: closing them closed others of this process,
    // such as the change notification waited on below.
    std::wstring status = run + L"\\status";
    DWORD start = GetTickCount();
    code = kTimedOut;
    while (GetTickCount() - start < kLimitMs) {
      if (GetFileAttributesW(status.c_str()) != INVALID_FILE_ATTRIBUTES) {
        code = atoi(ReadAll(status).c_str());
        break;
      }
      if (WaitForSingleObject(change, kLimitMs) != WAIT_OBJECT_0)
        break;
      FindNextChangeNotification(change);
    }
  }
  if (change != INVALID_HANDLE_VALUE)
    FindCloseChangeNotification(change);
  std::string output = ReadAll(run + L"\\out");
  DWORD out = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), output.data(), static_cast<DWORD>(output.size()), &out, nullptr);
  for (const wchar_t* leaf : {L"\\out", L"\\status", L"\\status.tmp", L"\\run.sh"})
    DeleteFileW((run + leaf).c_str());
  RemoveDirectoryW(run.c_str());
  return code;
}
