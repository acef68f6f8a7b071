/*
 * Moves raw bytes to and from a C file that is open from construction until close or destruction.
 * Without an open file each operation returns 0, so a failed open shows up at the first use.
 */
#include "jxbuf/FileBuffer.h"

FileBuffer::FileBuffer(const char* path, const char* mode) {
  if (path != nullptr && mode != nullptr)
    m_file = std::fopen(path, mode);
}

FileBuffer::~FileBuffer() { close(); }

int FileBuffer::read(void* buffer, std::size_t count) {
  if (m_file == nullptr)
    return 0;
  // All or nothing for the caller: a short read returns 0, though the bytes that did arrive are in
  // the buffer and the position has moved.
  return std::fread(buffer, 1, count, m_file) == count;
}

int FileBuffer::write(const void* buffer, std::size_t count) {
  if (m_file == nullptr)
    return 0;
  return std::fwrite(buffer, 1, count, m_file) == count;
}

int FileBuffer::seek(long offset) {
  if (m_file == nullptr)
    return 0;
  return std::fseek(m_file, offset, SEEK_SET) == 0;
}

// Returns 1 only if everything reached the file, including earlier writes whose error is still
// flagged. The destructor drops this result, so a writer that needs to know calls close itself. A
// second call returns 0.
int FileBuffer::close() {
  if (m_file == nullptr)
    return 0;
  const bool flushed = std::fflush(m_file) == 0 && !std::ferror(m_file);
  const bool closed = std::fclose(m_file) == 0;
  m_file = nullptr;
  return flushed && closed;
}
