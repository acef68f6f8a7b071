/*
 * Loads an uncompressed bitmap file into memory and draws it stretched to a rectangle. The
 * constructor reads the whole file and Parse checks its headers and sizes before copying anything,
 * so a refused file leaves the header and pixel buffers empty. Drawing passes both buffers
 * straight to GDI.
 */
#include <owl/dib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace owl {

namespace {

// Larger files are refused rather than read into memory.
constexpr long kMaxFileSize = 64L * 1024 * 1024;
constexpr uint16_t kBitmapFileType = 0x4D42; // "BM"
constexpr int kMaxDimension = 32768;

// An empty result covers a null name, an unreadable or empty file, one over the limit and a short
// read alike.
std::vector<uint8_t> ReadWholeFile(const char* fileName) {
  std::vector<uint8_t> data;
  if (fileName == nullptr)
    return data;
  FILE* file = std::fopen(fileName, "rb");
  if (file == nullptr)
    return data;
  if (std::fseek(file, 0, SEEK_END) == 0) {
    long size = std::ftell(file);
    if (size > 0 && size <= kMaxFileSize && std::fseek(file, 0, SEEK_SET) == 0) {
      data.resize(static_cast<size_t>(size));
      if (std::fread(data.data(), 1, data.size(), file) != data.size())
        data.clear();
    }
  }
  std::fclose(file);
  return data;
}

} // namespace

TDib::TDib(const char* fileName) {
  if (!Parse(ReadWholeFile(fileName))) {
    m_info.clear();
    m_bits.clear();
  }
}

bool TDib::Parse(const std::vector<uint8_t>& file) {
  BITMAPFILEHEADER fileHeader;
  BITMAPINFOHEADER header;
  if (file.size() < sizeof(fileHeader) + sizeof(header))
    return false;
  std::memcpy(&fileHeader, file.data(), sizeof(fileHeader));
  std::memcpy(&header, file.data() + sizeof(fileHeader), sizeof(header));
  if (fileHeader.bfType != kBitmapFileType || header.biSize < sizeof(header) || header.biPlanes != 1)
    return false;
  if (header.biWidth <= 0 || header.biWidth > kMaxDimension || header.biHeight == 0 ||
      std::abs(header.biHeight) > kMaxDimension)
    return false;
  const unsigned bitCount = header.biBitCount;
  if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
    return false;
  if (header.biCompression != BI_RGB && !(header.biCompression == BI_BITFIELDS && (bitCount == 16 || bitCount == 32)))
    return false;

  uint64_t colours = header.biClrUsed;
  // Zero colours means a full palette at up to 8 bits per pixel, so 4 bits give 16 entries; deeper
  // images then have none.
  if (colours == 0 && bitCount <= 8)
    colours = 1u << bitCount;
  if (colours > 256)
    return false;
  // With the plain 40-byte header, the three colour masks follow it as separate DWORDs; larger
  // headers contain them.
  uint64_t masks = (header.biCompression == BI_BITFIELDS && header.biSize == sizeof(header)) ? 3 * 4 : 0;
  // A 4-bit image with the plain header takes 40 + 0 + 16 * 4 = 104 bytes, so after the 14-byte
  // file header its pixels start at 118 or later.
  const uint64_t infoSize = header.biSize + masks + colours * sizeof(RGBQUAD);
  const uint64_t infoStart = sizeof(fileHeader);
  if (infoStart + infoSize > file.size())
    return false;

  // Rows are padded to 4 bytes: 10 pixels at 24 bits are 240 bits, which rounds up to 8 DWORDs or
  // 32 bytes.
  const uint64_t stride = ((static_cast<uint64_t>(header.biWidth) * bitCount + 31) / 32) * 4;
  const uint64_t bitsSize = stride * static_cast<uint64_t>(std::abs(header.biHeight));
  const uint64_t bitsStart = fileHeader.bfOffBits;
  // A gap before the pixels is accepted, an overlap with the palette is not. The 64-bit sums can't
  // wrap round.
  if (bitsStart < infoStart + infoSize || bitsStart + bitsSize > file.size())
    return false;

  m_info.assign(file.begin() + infoStart, file.begin() + infoStart + infoSize);
  // The copy's header says exactly what follows it.
  reinterpret_cast<BITMAPINFOHEADER*>(m_info.data())->biClrUsed = static_cast<DWORD>(colours);
  m_bits.assign(file.begin() + bitsStart, file.begin() + bitsStart + bitsSize);
  return true;
}

int TDib::Width() const { return IsOK() ? GetInfo()->bmiHeader.biWidth : 0; }

// A negative height marks rows stored top down; the header keeps the sign for GDI, while callers
// get the size.
int TDib::Height() const { return IsOK() ? std::abs(GetInfo()->bmiHeader.biHeight) : 0; }

const BITMAPINFO* TDib::GetInfo() const {
  return m_info.empty() ? nullptr : reinterpret_cast<const BITMAPINFO*>(m_info.data());
}

bool TDib::StretchTo(HDC dc, const TRect& destination) const {
  if (!IsOK() || dc == nullptr)
    return false;
  ::SetStretchBltMode(dc, COLORONCOLOR);
  return ::StretchDIBits(dc, destination.left, destination.top, destination.Width(), destination.Height(), 0, 0,
                         Width(), Height(), GetBits(), GetInfo(), DIB_RGB_COLORS, SRCCOPY) != 0;
}

} // namespace owl
