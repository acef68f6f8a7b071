#include "PrinterRig.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace printer_rig {

namespace {

// A job goes through the spooler, a filter and ghostscript before its file
// is complete.
constexpr DWORD kJobTimeLimitMs = 60000;
constexpr DWORD kPollMs = 100;
constexpr DWORD kToolTimeLimitMs = 30000;

// The rig's socket lies in its folder.
std::string UnixFolder() {
  const char* socket = std::getenv("CUPS_SERVER");
  if (!socket)
    return "";
  std::string folder = socket;
  const std::size_t slash = folder.rfind('/');
  return slash == std::string::npos ? "" : folder.substr(0, slash);
}

std::string ToWindows(const std::string& unixPath) {
  std::string path = "Z:" + unixPath;
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

std::string ToUnix(const std::string& windowsPath) {
  std::string path = windowsPath;
  if (path.size() >= 2 && (path[0] == 'Z' || path[0] == 'z') && path[1] == ':')
    path = path.substr(2);
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

std::string Quoted(const std::string& arg) { return "\"" + arg + "\""; }

// For the host's shell; the rig's paths hold no single quotes.
std::string SingleQuoted(const std::string& arg) { return "'" + arg + "'"; }

// Ghostscript writes the end mark last; a file without it is still being
// written, and poppler would read what there is of it.
bool EndsLikeAPdf(const std::string& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  const std::streamoff size = in.tellg();
  constexpr std::streamoff kTail = 32;
  if (!in || size < kTail)
    return false;
  in.seekg(size - kTail);
  std::string tail(static_cast<std::size_t>(kTail), '\0');
  in.read(&tail[0], kTail);
  return tail.find("%%EOF") != std::string::npos;
}

} // namespace

std::string Folder() {
  const std::string folder = UnixFolder();
  return folder.empty() ? "" : ToWindows(folder);
}

std::vector<std::string> PrintedFiles() {
  std::vector<std::pair<FILETIME, std::string>> found;
  const std::string out = Folder() + "\\out\\";
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA((out + "*.pdf").c_str(), &data);
  if (find != INVALID_HANDLE_VALUE) {
    do
      found.emplace_back(data.ftLastWriteTime, out + data.cFileName);
    while (FindNextFileA(find, &data));
    FindClose(find);
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    return CompareFileTime(&a.first, &b.first) < 0 || (CompareFileTime(&a.first, &b.first) == 0 && a.second < b.second);
  });
  std::vector<std::string> files;
  for (auto& entry : found)
    files.push_back(entry.second);
  return files;
}

std::string WaitForNewFile(const std::vector<std::string>& before) {
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < kJobTimeLimitMs) {
    for (const std::string& file : PrintedFiles())
      if (std::find(before.begin(), before.end(), file) == before.end() && EndsLikeAPdf(file) && PageCount(file) >= 0)
        return file;
    Sleep(kPollMs);
  }
  return "";
}

// Wine starts a host program without a process handle to wait on and
// without the handles it is given, so the host's shell writes the output and
// then, last, the exit code into files of the rig's folder.
int RunHostTool(const std::string& unixPath, const std::vector<std::string>& args, std::string* output) {
  static int serial = 0;
  const std::string base =
      UnixFolder() + "/tool-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++serial);
  std::string script = SingleQuoted(unixPath);
  for (const std::string& arg : args)
    script += " " + SingleQuoted(arg);
  script += " >" + SingleQuoted(base + ".out") + " 2>&1; echo $? >" + SingleQuoted(base + ".part") + "; mv " +
            SingleQuoted(base + ".part") + " " + SingleQuoted(base + ".rc");
  const std::string shell = ToWindows("/bin/sh");
  std::string command = "sh -c " + Quoted(script);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // What Wine leaves in the process information of a host program are no
  // handles of this process: closing them closed others', such as the
  // registry's own key of HKEY_LOCAL_MACHINE, and the spooler then knew no
  // printer for the rest of the process.
  CreateProcessA(shell.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process);
  const std::string rcFile = ToWindows(base + ".rc");
  const std::string outFile = ToWindows(base + ".out");
  const DWORD start = GetTickCount();
  while (GetFileAttributesA(rcFile.c_str()) == INVALID_FILE_ATTRIBUTES) {
    if (GetTickCount() - start > kToolTimeLimitMs)
      return -1;
    Sleep(kPollMs);
  }
  std::ifstream rcIn(rcFile);
  int code = -1;
  rcIn >> code;
  rcIn.close();
  if (output) {
    std::ifstream in(outFile, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    *output = text.str();
  }
  DeleteFileA(rcFile.c_str());
  DeleteFileA(outFile.c_str());
  return code;
}

int PageCount(const std::string& pdf) {
  std::string info;
  if (RunHostTool("/usr/bin/pdfinfo", {ToUnix(pdf)}, &info) != 0)
    return -1;
  std::istringstream lines(info);
  std::string line;
  while (std::getline(lines, line))
    if (line.rfind("Pages:", 0) == 0)
      return std::atoi(line.c_str() + 6);
  return -1;
}

std::string Text(const std::string& pdf) {
  std::string text;
  if (RunHostTool("/usr/bin/pdftotext", {"-layout", ToUnix(pdf), "-"}, &text) != 0)
    return "";
  return text;
}

std::string PlainText(const std::string& pdf) {
  const std::string text = Text(pdf);
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\xC2' && i + 1 < text.size() && text[i + 1] == '\xAD') {
      plain += '-';
      ++i;
    } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      if (!plain.empty() && plain.back() != ' ' && plain.back() != '\f')
        plain += ' ';
    } else {
      plain += c;
    }
  }
  return plain;
}

std::vector<Word> Words(const std::string& pdf) {
  std::vector<Word> words;
  std::string html;
  if (RunHostTool("/usr/bin/pdftotext", {"-bbox", ToUnix(pdf), "-"}, &html) != 0)
    return words;
  const auto number = [](const std::string& tag, const char* name) {
    const std::string key = std::string(name) + "=\"";
    const std::size_t at = tag.find(key);
    return at == std::string::npos ? 0.0 : std::atof(tag.c_str() + at + key.size());
  };
  for (std::size_t at = html.find("<word "); at != std::string::npos; at = html.find("<word ", at + 1)) {
    const std::size_t tagEnd = html.find('>', at);
    const std::size_t close = html.find("</word>", tagEnd);
    if (tagEnd == std::string::npos || close == std::string::npos)
      break;
    const std::string tag = html.substr(at, tagEnd - at);
    words.push_back(Word{html.substr(tagEnd + 1, close - tagEnd - 1), number(tag, "xMin"), number(tag, "yMin"),
                         number(tag, "xMax"), number(tag, "yMax")});
  }
  return words;
}

} // namespace printer_rig
