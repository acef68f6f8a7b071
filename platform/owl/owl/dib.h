#pragma once

// A device-independent bitmap read from a ".bmp" file. A file that cannot be
// read or is not a sound uncompressed bitmap gives a DIB that is not OK and
// draws nothing.

#include <owl/geometry.h>

#include <cstdint>
#include <vector>

namespace owl {

class TDib {
public:
  explicit TDib(const char* fileName);

  bool IsOK() const { return !m_bits.empty(); }
  int Width() const;
  int Height() const;
  const BITMAPINFO* GetInfo() const;
  const void* GetBits() const { return m_bits.empty() ? nullptr : m_bits.data(); }

  // Draws the whole bitmap stretched into the rectangle; false when not OK.
  bool StretchTo(HDC dc, const TRect& destination) const;

private:
  bool Parse(const std::vector<uint8_t>& file);

  std::vector<uint8_t> m_info;
  std::vector<uint8_t> m_bits;
};

} // namespace owl
