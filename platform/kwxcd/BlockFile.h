#pragma once

// Whole-file reads and the writes of a block file.

#include <cstdint>
#include <string>
#include <vector>

bool ReadWholeFile(const char* path, std::vector<unsigned char>& bytes);
// Writes the file at once; a failed write leaves no partial file behind.
bool WriteWholeFile(const char* path, const std::vector<unsigned char>& bytes);

template <class T> void Append(std::vector<unsigned char>& out, const T& value) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(&value);
  out.insert(out.end(), p, p + sizeof value);
}
