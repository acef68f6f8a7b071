#pragma once

// A file opened with the C library, whose FILE* the program file hands to the
// model library. Modes are those of fopen: "rb" to load, "w+b" to save.

#include "Buffer.h"

#include <cstdio>

class FileBuffer : public Buffer {
public:
  FileBuffer(const char* path, const char* mode);
  ~FileBuffer() override;

  // Null when the file could not be opened, and after close.
  FILE* file() const { return m_file; }

  int read(void* buffer, std::size_t count) override;
  int write(const void* buffer, std::size_t count) override;
  // Positions the file; 0 rewinds. Nonzero on success.
  int seek(long offset);
  // Flushes and closes the file; nonzero when everything written reached it.
  int close();

private:
  FILE* m_file = nullptr;
};
