#pragma once

// The load/save stream: the one text stream through which the program layout
// file is read and written line by line, and the section marker lines.

#include "RecordLine.h"

#include <cstdio>
#include <string>
#include <string_view>

struct vokLineStream;

class LSStream {
public:
  static constexpr int kInput = 1;
  static constexpr int kOutput = 2;
  // Longer lines are cut; the rest of such a line is skipped.
  static constexpr std::size_t kMaxLineLength = 65536;

  LSStream() = default;
  ~LSStream();
  LSStream(const LSStream&) = delete;
  LSStream& operator=(const LSStream&) = delete;

  // Opens the file in text mode for input or output; false when it cannot.
  bool Open(int mode, const char* path);
  // Flushes and closes; false when written text did not reach the file.
  bool Close();
  bool IsOpen() const { return m_file != nullptr; }

  // Reads the next line without its line end; false at the end of the file,
  // with the text empty.
  bool ReadLine(std::string& text);
  // The same without a copy: the line stays valid until the next read.
  bool NextLine(std::string_view& line);
  // True when no character is left to read.
  bool AtEnd();
  void WriteLine(const char* text);
  // A line built in place: its text is appended to the buffer that
  // LineToAppend answers (null when the stream is not written), and
  // EndAppendedLine, given the buffer's size before, ends it as WriteLine
  // would have written that text.
  RecordLine* LineToAppend();
  void EndAppendedLine(std::size_t start);
  // True once a write failed since the stream was opened.
  bool WriteFailed() const { return m_writeFailed; }

private:
  // Appends the next piece of the file, up to its first end-of-file
  // character, to the buffer; false at the end of the data.
  bool Fill();
  bool NextLineAcrossPieces(std::string_view& line);
  bool FlushWritten();
  // Ends the written line, and flushes a full buffer.
  void EndLine();

  // The file is opened in binary mode and the stream does the text mode's
  // translation itself: a call of the C runtime per line cost more than the
  // rest of a load or save.
  FILE* m_file = nullptr;
  int m_mode = 0;
  bool m_writeFailed = false;
  // What is read, and where the next line starts.
  std::string m_buffer;
  std::size_t m_position = 0;
  // What is written, until it fills the file's next piece.
  RecordLine m_written;
  bool m_endOfData = false;
  // A line that spans pieces or holds a zero byte, put together.
  std::string m_line;
};

// One load or save: a stream of its own, the current stream while the scope
// lasts; the stream that was current before is current again afterwards, so
// that a load started while another waits on a question leaves the other's
// file alone.
class LSStreamScope {
public:
  LSStreamScope(int mode, const char* path);
  ~LSStreamScope();
  LSStreamScope(const LSStreamScope&) = delete;
  LSStreamScope& operator=(const LSStreamScope&) = delete;

  // Null when the file could not be opened.
  LSStream* Stream() { return m_stream.IsOpen() ? &m_stream : nullptr; }
  // Flushes and closes; false when written text did not reach the file.
  bool Close() { return m_stream.Close(); }

private:
  LSStream m_stream;
  LSStream* m_previous;
};

// Opens the shared stream on the file (mode LSStream::kInput or kOutput) and
// makes it the current stream; null when the file cannot be opened.
LSStream* LSOpenStream(int mode, const char* path);
LSStream* LSGetStream();
void LSSetStream(LSStream* stream);
// Closes the stream; false when written text did not reach the file.
bool LSCloseStream(LSStream* stream);

// Line operations on the current stream. LSWriteLine answers 1; LSReadLine
// answers 1 when a line was read and 0 at the end (the text then empty).
int LSWriteLine(const char* text);
int LSReadLine(std::string& text);
// As LSReadLine, the line valid until the next read.
int LSNextLine(std::string_view& line);

// Writes the start (end = 0) or end marker of the kind as one line; 0
// without writing for a kind whose markers are not written.
int WriteSectionMarker(int kind, int end);

// The current stream as the model library reads and writes it.
vokLineStream LSModelLineStream();
