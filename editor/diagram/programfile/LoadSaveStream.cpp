/*
 * Reads and writes text files line by line over a binary FILE, and lets the model library use the
 * same lines through two callbacks. Reading pulls pieces of 65536 bytes into m_buffer through
 * Fill, and NextLine hands out views into it. Writing gathers lines in m_written, which EndLine
 * and Close flush. The free functions and callbacks work on g_currentStream, which LSOpenStream,
 * LSSetStream or an LSStreamScope must have set first. A write failure is remembered until the
 * next Open, so a caller learns from Close whether a save succeeded.
 */
#include "LoadSaveStream.h"

#include "RecordKinds.h"
#include "ShortText.h"

#include <vok/VokRecords.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t kStreamBufferSize = 1 << 16;
constexpr char kEndOfFileCharacter = '\x1a';

LSStream& SharedStream() {
  static LSStream stream;
  return stream;
}

// Not owned. LSCloseStream leaves this pointer as it is; reads from the closed stream then answer
// 0 and writes only mark it as failed.
LSStream* g_currentStream = nullptr;

// The model library calls these across its module's boundary, where no
// exception may pass: a failure is answered as the end of the file, or as a
// line not written.
int32_t VOKAPI ModelReadLine(void*, char* buffer, int32_t capacity) noexcept {
  if (buffer == nullptr || capacity <= 0)
    return 0;
  try {
    std::string_view line;
    const int read = LSNextLine(line);
    // One byte is kept for the terminator: with capacity 10 a line of 12 characters gives 9, and
    // the other 3 are lost, since NextLine has already moved past the line.
    const std::size_t length = std::min<std::size_t>(line.size(), static_cast<std::size_t>(capacity) - 1);
    CopyBytes(buffer, line.data(), length);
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
  m_file = std::fopen(path, mode == kInput ? "rb" : "wb");
  if (m_file == nullptr)
    return false;
  m_mode = mode;
  m_writeFailed = false;
  m_buffer.clear();
  m_position = 0;
  m_endOfData = false;
  m_written.Clear();
  if (mode == kInput)
    m_buffer.reserve(kStreamBufferSize * 2);
  else
    m_written.Reserve(kStreamBufferSize * 2);
  return true;
}

bool LSStream::Close() {
  if (m_file == nullptr)
    return false;
  // fclose runs even when the flush failed, so the file is released either way. m_writeFailed
  // outlives the close, and a second Close answers false because no file is open.
  const bool flushed = m_mode != kOutput || (FlushWritten() && std::fflush(m_file) == 0 && !std::ferror(m_file));
  const bool closed = std::fclose(m_file) == 0;
  m_file = nullptr;
  m_buffer.clear();
  m_line.clear();
  m_written.Clear();
  m_position = 0;
  return flushed && closed && !m_writeFailed;
}

// The first end-of-file character ends the data, as the C runtime's text
// mode reads; its other rule, the carriage return before a line feed, is
// the line reader's, so that the bytes need not be copied here once more.
bool LSStream::Fill() {
  if (m_file == nullptr || m_mode != kInput)
    return false;
  // Dropping the read bytes moves the rest to the front, which invalidates views that NextLine
  // answered earlier; AtEnd can get here too.
  m_buffer.erase(0, m_position);
  m_position = 0;
  const std::size_t before = m_buffer.size();
  while (m_buffer.size() == before && !m_endOfData) {
    m_buffer.resize(before + kStreamBufferSize);
    const std::size_t got = std::fread(&m_buffer[before], 1, kStreamBufferSize, m_file);
    if (got < kStreamBufferSize)
      m_endOfData = true;
    const char* const start = m_buffer.data() + before;
    const char* const stop = FindEitherByte(start, start + got, kEndOfFileCharacter, kEndOfFileCharacter);
    if (stop != start + got)
      m_endOfData = true;
    m_buffer.resize(before + static_cast<std::size_t>(stop - start));
  }
  return m_buffer.size() > before;
}

bool LSStream::FlushWritten() {
  if (m_written.Empty())
    return !m_writeFailed;
  if (std::fwrite(m_written.Data(), 1, m_written.Size(), m_file) != m_written.Size())
    m_writeFailed = true;
  m_written.Clear();
  return !m_writeFailed;
}

bool LSStream::ReadLine(std::string& text) {
  std::string_view line;
  const bool read = NextLine(line);
  text.assign(line.data(), line.size());
  return read;
}

// A line that lies whole in the buffer is answered where it lies.
bool LSStream::NextLine(std::string_view& line) {
  line = {};
  if (m_file == nullptr || m_mode != kInput)
    return false;
  const char* const from = m_buffer.data() + m_position;
  const char* const end = m_buffer.data() + m_buffer.size();
  const char* const found = FindEitherByte(from, end, '\n', '\0');
  if (found == end || *found != '\n')
    return NextLineAcrossPieces(line);
  m_position = static_cast<std::size_t>(found + 1 - m_buffer.data());
  std::size_t length = static_cast<std::size_t>(found - from);
  if (length != 0 && from[length - 1] == '\r')
    --length;
  // The cut comes between the two checks: a line of 65536 characters plus its carriage return
  // stays whole, and one that ends in two carriage returns loses both.
  length = std::min(length, kMaxLineLength);
  if (length != 0 && from[length - 1] == '\r')
    --length;
  line = std::string_view(from, length);
  return true;
}

// The text ends at a zero byte, as every reader of the text sees it, and
// the text mode drops the carriage return right before the line feed.
bool LSStream::NextLineAcrossPieces(std::string_view& line) {
  std::string& text = m_line;
  text.clear();
  bool readAny = false;
  bool zeroSeen = false;
  bool lastIsReturn = false;
  std::size_t rawLength = 0;
  bool ended = false;
  for (;;) {
    const char* const from = m_buffer.data() + m_position;
    const char* const end = m_buffer.data() + m_buffer.size();
    const char* found = FindEitherByte(from, end, '\n', '\0');
    if (found != from || found != end)
      readAny = true;
    // An empty stretch keeps the earlier value, so a carriage return that ends one piece is still
    // known when the line feed opens the next.
    if (found != from)
      lastIsReturn = found[-1] == '\r';
    rawLength += static_cast<std::size_t>(found - from);
    if (!zeroSeen && text.size() < kMaxLineLength)
      text.append(from, std::min(static_cast<std::size_t>(found - from), kMaxLineLength - text.size()));
    if (found != end && *found == '\0') {
      zeroSeen = true;
      lastIsReturn = false;
      m_position = static_cast<std::size_t>(found + 1 - m_buffer.data());
      continue;
    }
    m_position = static_cast<std::size_t>(found - m_buffer.data()) + (found != end ? 1 : 0);
    if (found != end) {
      ended = true;
      break;
    }
    if (!Fill())
      break;
  }
  // Past the limit the carriage return was counted in rawLength but never stored, and after a zero
  // byte the text ended earlier, so popping would take a real character.
  if (ended && lastIsReturn && !zeroSeen && rawLength <= kMaxLineLength)
    text.pop_back();
  if (!text.empty() && text.back() == '\r')
    text.pop_back();
  line = text;
  return readAny;
}

bool LSStream::AtEnd() {
  if (m_file == nullptr || m_mode != kInput)
    return true;
  return m_position >= m_buffer.size() && !Fill();
}

void LSStream::WriteLine(const char* text) {
  if (m_file == nullptr || m_mode != kOutput) {
    m_writeFailed = true;
    return;
  }
  // The text mode's translation: every line feed of the text ends a line too.
  for (const char* p = text != nullptr ? text : "";;) {
    const char* stop = FindLineFeedOrEnd(p);
    m_written.Append(p, stop);
    if (*stop == '\0')
      break;
    m_written.Put('\r', '\n');
    p = stop + 1;
  }
  EndLine();
}

RecordLine* LSStream::LineToAppend() { return m_file != nullptr && m_mode == kOutput ? &m_written : nullptr; }

// start must be the size of m_written before the text was appended, with no other line written in
// between: a flush empties the buffer, and start would no longer mark the text.
void LSStream::EndAppendedLine(std::size_t start) {
  // A line feed or a zero byte in the text: written as WriteLine writes it.
  const char* const end = m_written.Data() + m_written.Size();
  if (FindEitherByte(m_written.Data() + start, end, '\n', '\0') != end) {
    // Copied out first, because WriteLine appends to the very buffer the text lies in. c_str ends
    // the text at its first zero byte.
    const std::string text(m_written.Data() + start, end);
    m_written.Truncate(start);
    WriteLine(text.c_str());
    return;
  }
  EndLine();
}

void LSStream::EndLine() {
  m_written.Put('\r', '\n');
  if (m_written.Size() >= kStreamBufferSize)
    FlushWritten();
}

// When Open fails, the current stream stays the earlier one, so callers must check Stream() before
// they use the line functions.
LSStreamScope::LSStreamScope(int mode, const char* path) : m_previous(g_currentStream) {
  if (m_stream.Open(mode, path))
    g_currentStream = &m_stream;
}

LSStreamScope::~LSStreamScope() {
  m_stream.Close();
  // Only a scope whose stream is still current restores the earlier one, so nested scopes must end
  // in reverse order of their start.
  if (g_currentStream == &m_stream)
    g_currentStream = m_previous;
}

LSStream* LSOpenStream(int mode, const char* path) {
  LSStream& stream = SharedStream();
  // Open closes whatever the shared stream held before, even when the new file cannot be opened;
  // the current stream changes only on success.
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

int LSNextLine(std::string_view& line) {
  line = {};
  return g_currentStream != nullptr && g_currentStream->NextLine(line) ? 1 : 0;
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
  // No context is needed: the callbacks look up g_currentStream at each call, so they follow a
  // change of stream.
  stream.context = nullptr;
  stream.readLine = ModelReadLine;
  stream.writeLine = ModelWriteLine;
  return stream;
}
