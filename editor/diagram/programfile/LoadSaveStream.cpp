#include "LoadSaveStream.h"

#include "RecordKinds.h"

#include <vok/VokRecords.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t kStreamBufferSize = 1 << 16;

LSStream& SharedStream() {
  static LSStream stream;
  return stream;
}

LSStream* g_currentStream = nullptr;

// The model library calls these across its module's boundary, where no
// exception may pass: a failure is answered as the end of the file, or as a
// line not written.
int32_t VOKAPI ModelReadLine(void*, char* buffer, int32_t capacity) noexcept {
  if (buffer == nullptr || capacity <= 0)
    return 0;
  try {
    std::string line;
    const int read = LSReadLine(line);
    const std::size_t length = std::min<std::size_t>(line.size(), static_cast<std::size_t>(capacity) - 1);
    std::memcpy(buffer, line.data(), length);
    buffer[length] = '\0';
    return read;
  } catch (...) {
    buffer[0] = '\0';
    return 0;
  }
}

int32_t VOKAPI ModelWriteLine(void*, const char* text) noexcept {
  try {
    LSWriteLine(text != nullptr ? text : "");
    return g_currentStream != nullptr && !g_currentStream->WriteFailed() ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

} // namespace

LSStream::~LSStream() { Close(); }

bool LSStream::Open(int mode, const char* path) {
  Close();
  if (path == nullptr || (mode != kInput && mode != kOutput))
    return false;
  m_file = std::fopen(path, mode == kInput ? "rt" : "wt");
  if (m_file == nullptr)
    return false;
  std::setvbuf(m_file, nullptr, _IOFBF, kStreamBufferSize);
  m_writeFailed = false;
  return true;
}

bool LSStream::Close() {
  if (m_file == nullptr)
    return false;
  const bool flushed = std::fflush(m_file) == 0 && !std::ferror(m_file);
  const bool closed = std::fclose(m_file) == 0;
  m_file = nullptr;
  return flushed && closed && !m_writeFailed;
}

bool LSStream::ReadLine(std::string& text) {
  text.clear();
  if (m_file == nullptr)
    return false;
  bool readAny = false;
  char chunk[4096];
  while (std::fgets(chunk, sizeof chunk, m_file) != nullptr) {
    readAny = true;
    std::size_t length = std::strlen(chunk);
    const bool lineEnded = length > 0 && chunk[length - 1] == '\n';
    if (lineEnded)
      --length;
    if (text.size() < kMaxLineLength)
      text.append(chunk, std::min(length, kMaxLineLength - text.size()));
    if (lineEnded)
      break;
  }
  if (!text.empty() && text.back() == '\r')
    text.pop_back();
  return readAny;
}

bool LSStream::AtEnd() {
  if (m_file == nullptr)
    return true;
  const int c = std::fgetc(m_file);
  if (c == EOF)
    return true;
  std::ungetc(c, m_file);
  return false;
}

void LSStream::WriteLine(const char* text) {
  if (m_file == nullptr) {
    m_writeFailed = true;
    return;
  }
  if (std::fputs(text != nullptr ? text : "", m_file) < 0 || std::fputc('\n', m_file) == EOF)
    m_writeFailed = true;
}

LSStreamScope::LSStreamScope(int mode, const char* path) : m_previous(g_currentStream) {
  if (m_stream.Open(mode, path))
    g_currentStream = &m_stream;
}

LSStreamScope::~LSStreamScope() {
  m_stream.Close();
  if (g_currentStream == &m_stream)
    g_currentStream = m_previous;
}

LSStream* LSOpenStream(int mode, const char* path) {
  LSStream& stream = SharedStream();
  if (!stream.Open(mode, path))
    return nullptr;
  g_currentStream = &stream;
  return &stream;
}

LSStream* LSGetStream() { return g_currentStream; }

void LSSetStream(LSStream* stream) { g_currentStream = stream; }

bool LSCloseStream(LSStream* stream) { return stream != nullptr && stream->Close(); }

int LSWriteLine(const char* text) {
  if (g_currentStream != nullptr)
    g_currentStream->WriteLine(text);
  return 1;
}

int LSReadLine(std::string& text) {
  text.clear();
  return g_currentStream != nullptr && g_currentStream->ReadLine(text) ? 1 : 0;
}

int WriteSectionMarker(int kind, int end) {
  const char* marker = SectionMarkerToWrite(kind, end);
  if (marker == nullptr)
    return 0;
  LSWriteLine(marker);
  return 1;
}

vokLineStream LSModelLineStream() {
  vokLineStream stream;
  stream.context = nullptr;
  stream.readLine = ModelReadLine;
  stream.writeLine = ModelWriteLine;
  return stream;
}
