// Fax TIFF (bilevel pages of a fax width, uncoded or CCITT coded, also
// black-and-white pages stored with 8 or 16 bits a pixel) to the server's fax
// block: the pages' coded rows, taken over as they are.

#include "BlockFile.h"

#include <kwxcd/KWxcd.h>

#include <cstring>
#include <map>
#include <set>

namespace {

// Reads numbers from a TIFF in the byte order its header names. Header must succeed before the
// other methods are used, since it sets that order. The reader keeps a reference to the bytes, so
// the vector must outlive it and stay unchanged.
class TiffReader {
public:
  explicit TiffReader(const std::vector<unsigned char>& bytes) : m_bytes(bytes) {}

  bool Header(uint32_t& firstIfd) {
    if (m_bytes.size() < 8)
      return false;
    if (m_bytes[0] == 'I' && m_bytes[1] == 'I')
      m_little = true;
    else if (m_bytes[0] == 'M' && m_bytes[1] == 'M')
      m_little = false;
    else
      return false;
    if (U16(2) != 42)
      return false;
    firstIfd = U32(4);
    return true;
  }
  // A 16-bit sample of strip data in the file's byte order.
  uint16_t Sample16(const std::vector<unsigned char>& data, size_t at) const {
    return m_little ? static_cast<uint16_t>(data[at] | data[at + 1] << 8)
                    : static_cast<uint16_t>(data[at] << 8 | data[at + 1]);
  }
  // Subtracting from the size, after checking the start, avoids the overflow that at + count could
  // have with offsets taken from the file.
  bool Has(size_t at, size_t count) const { return at <= m_bytes.size() && count <= m_bytes.size() - at; }
  // A read outside the file gives 0 and no error, so callers that must tell the two apart check
  // Has first.
  uint16_t U16(size_t at) const {
    if (!Has(at, 2))
      return 0;
    return m_little ? static_cast<uint16_t>(m_bytes[at] | m_bytes[at + 1] << 8)
                    : static_cast<uint16_t>(m_bytes[at] << 8 | m_bytes[at + 1]);
  }
  uint32_t U32(size_t at) const {
    if (!Has(at, 4))
      return 0;
    return m_little ? static_cast<uint32_t>(U16(at) | static_cast<uint32_t>(U16(at + 2)) << 16)
                    : static_cast<uint32_t>(static_cast<uint32_t>(U16(at)) << 16 | U16(at + 2));
  }

  // The values of one directory entry as integers (rationals give their quotient).
  std::vector<uint32_t> Values(size_t entry) const {
    // A directory entry is 12 bytes: tag at 0, type at 2, count at 4, and at 8 the values or their
    // offset. A type not handled here gets size 0 and yields an empty list, which First then
    // treats like an absent tag.
    uint16_t type = U16(entry + 2);
    uint32_t count = U32(entry + 4);
    size_t size = type == 3 ? 2 : type == 4 ? 4 : type == 5 ? 8 : type == 1 ? 1 : 0;
    std::vector<uint32_t> values;
    // The count limit keeps size * count at 8 MB or less, so the product cannot overflow and a
    // damaged count cannot cause a huge allocation.
    if (!size || count > (1u << 20))
      return values;
    // Values that fit in four bytes stand in the entry itself. Two 16-bit values (4 bytes) are
    // read at entry + 8, while three (6 bytes) are read at the offset stored there.
    size_t at = size * count <= 4 ? entry + 8 : U32(entry + 8);
    if (!Has(at, size * count))
      return values;
    for (uint32_t i = 0; i < count; ++i, at += size) {
      if (type == 3)
        values.push_back(U16(at));
      else if (type == 4)
        values.push_back(U32(at));
      else if (type == 1)
        values.push_back(m_bytes[at]);
      else {
        uint32_t denominator = U32(at + 4);
        values.push_back(denominator ? U32(at) / denominator : 0);
      }
    }
    return values;
  }

private:
  const std::vector<unsigned char>& m_bytes;
  bool m_little = true;
};

enum : uint16_t {
  kWidth = 256,
  kLength = 257,
  kBitsPerSample = 258,
  kCompression = 259,
  kPhotometric = 262,
  kFillOrder = 266,
  kStripOffsets = 273,
  kSamplesPerPixel = 277,
  kStripByteCounts = 279,
  kXResolution = 282,
  kYResolution = 283,
  kT4Options = 292,
  kResolutionUnit = 296,
  kTileWidth = 322
};

// Gives the first value of a tag, or the fallback when the tag is absent or its list came out
// empty.
uint32_t First(const std::map<uint16_t, std::vector<uint32_t>>& tags, uint16_t tag, uint32_t otherwise) {
  auto found = tags.find(tag);
  return found == tags.end() || found->second.empty() ? otherwise : found->second.front();
}

// A page stored with 8 or 16 bits a pixel (uncoded) whose pixels are all
// black or white, as some tools write bilevel pictures, as a bilevel page of
// the fax convention (a set bit for black). A page with any grey is no fax.
int32_t ToBilevel(const TiffReader& tiff, std::vector<unsigned char>& rows, uint32_t width, uint32_t height,
                  uint32_t bits, bool blackIsZero) {
  const size_t bytesPerPixel = bits / 8;
  // Dividing the byte count, rather than multiplying width by height, avoids overflow. Passing
  // this check guarantees that each pixel index below lies inside rows; surplus bytes are ignored.
  if (rows.size() / bytesPerPixel / width < height)
    return KWXCD_ERR_TIFF_STRIPS;
  const size_t rowBytes = (width + 7) / 8;
  std::vector<unsigned char> bilevel(rowBytes * height, 0);
  const uint32_t full = bits == 16 ? 0xFFFFu : 0xFFu;
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x) {
      const size_t at = (static_cast<size_t>(y) * width + x) * bytesPerPixel;
      const uint32_t value = bits == 16 ? tiff.Sample16(rows, at) : rows[at];
      if (value != 0 && value != full)
        return KWXCD_ERR_TIFF_DEPTH;
      // The bit is set for black under either photometric reading: with blackIsZero a 0 pixel sets
      // it, otherwise a full-value pixel does. The leftmost pixel takes the highest bit, so x = 10
      // sets 0x20 in byte 1 of its row.
      if ((value == 0) == blackIsZero)
        bilevel[y * rowBytes + x / 8] |= static_cast<unsigned char>(0x80u >> (x % 8));
    }
  rows.swap(bilevel);
  return 0;
}

// Checks one image directory and appends its page header and rows to out. Nothing is appended
// unless each check passes. The caller may use next only when the result is 0, because the first
// check can return before it is set.
int32_t ReadPage(const TiffReader& tiff, const std::vector<unsigned char>& bytes, uint32_t ifd,
                 std::vector<unsigned char>& out, uint32_t& next) {
  uint16_t count = tiff.U16(ifd);
  // Covers the entries and the four-byte link after them, so the reads of both stay inside the
  // file.
  if (!tiff.Has(ifd + 2, 12u * count + 4))
    return KWXCD_ERR_NOT_TIFF;
  std::map<uint16_t, std::vector<uint32_t>> tags;
  for (uint16_t i = 0; i < count; ++i) {
    size_t entry = ifd + 2 + 12u * i;
    // When a tag is repeated, the last entry replaces the earlier ones.
    tags[tiff.U16(entry)] = tiff.Values(entry);
  }
  next = tiff.U32(ifd + 2 + 12u * count);
  if (tags.count(kTileWidth))
    return KWXCD_ERR_TIFF_TILED;
  if (First(tags, kSamplesPerPixel, 1) != 1)
    return KWXCD_ERR_TIFF_SAMPLES;
  const uint32_t bits = First(tags, kBitsPerSample, 1);
  if (bits != 1 && bits != 8 && bits != 16)
    return KWXCD_ERR_TIFF_DEPTH;
  uint32_t compression = First(tags, kCompression, 1);
  if (compression != 1 && compression != 3 && compression != 4)
    return KWXCD_ERR_TIFF_COMPRESSION;
  // Pages of more bits a pixel are taken uncoded only: their rows become bilevel here.
  if (bits != 1 && compression != 1)
    return KWXCD_ERR_TIFF_COMPRESSION;
  if (First(tags, kPhotometric, 0) > 1)
    return KWXCD_ERR_TIFF_PHOTOMETRIC;
  uint32_t width = First(tags, kWidth, 0), height = First(tags, kLength, 0);
  static const std::set<uint32_t> faxWidths = {1728, 2048, 2432};
  if (!faxWidths.count(width))
    return KWXCD_ERR_TIFF_WIDTH;
  if (!height)
    return KWXCD_ERR_TIFF_NO_PAGE;
  // Indexing adds an empty list for an absent tag, which the next check rejects. The first
  // reference stays valid through the second lookup because inserting into a std::map does not
  // move its elements.
  const std::vector<uint32_t>& offsets = tags[kStripOffsets];
  const std::vector<uint32_t>& sizes = tags[kStripByteCounts];
  if (offsets.empty() || offsets.size() != sizes.size())
    return KWXCD_ERR_TIFF_STRIPS;
  std::vector<unsigned char> rows;
  for (size_t i = 0; i < offsets.size(); ++i) {
    if (!tiff.Has(offsets[i], sizes[i]))
      return KWXCD_ERR_TIFF_STRIPS;
    // The strips are joined in directory order into one run of bytes. Coded data is not decoded
    // here, so errors inside it go unnoticed.
    rows.insert(rows.end(), bytes.begin() + offsets[i], bytes.begin() + offsets[i] + sizes[i]);
  }
  if (bits != 1) {
    const int32_t rc = ToBilevel(tiff, rows, width, height, bits, First(tags, kPhotometric, 0) == 1);
    if (rc)
      return rc;
  }
  // Resolutions in dots per centimetre become dots per inch.
  bool centimetres = First(tags, kResolutionUnit, 2) == 3;
  auto dpi = [&](uint16_t tag, uint32_t otherwise) {
    uint32_t value = First(tags, tag, otherwise);
    // One inch is 2.54 cm, so the factor is 254 / 100 in whole numbers: 80 dots per centimetre
    // give 20320 / 100 = 203 dots per inch, the fraction being cut off.
    return static_cast<uint16_t>(centimetres ? value * 254 / 100 : value);
  };
  // The fields must follow the order of KWxcdFaxPageHeader. Fill order is forced to 1 for
  // converted pages, since ToBilevel packs from the highest bit whatever the file's tag says.
  KWxcdFaxPageHeader page = {width,
                             height,
                             dpi(kXResolution, 204),
                             dpi(kYResolution, 196),
                             static_cast<uint16_t>(compression),
                             static_cast<uint16_t>(bits == 1 ? First(tags, kFillOrder, 1) : 1),
                             First(tags, kT4Options, 0),
                             static_cast<uint32_t>(rows.size())};
  Append(out, page);
  out.insert(out.end(), rows.begin(), rows.end());
  return 0;
}

} // namespace

// Follows the chain of image directories, gathers the pages in memory and writes the block last.
// Any page that fails ends the conversion with its code before the output file is touched.
KWXCD_API int32_t __cdecl KWxcdTiff2Faxblk(const char* tiffPath, const char* outputPath, int32_t) {
  std::vector<unsigned char> bytes;
  if (!ReadWholeFile(tiffPath, bytes))
    return KWXCD_ERR_FILE;
  TiffReader tiff(bytes);
  uint32_t ifd = 0;
  if (!tiff.Header(ifd))
    return KWXCD_ERR_NOT_TIFF;
  std::vector<unsigned char> pages;
  uint16_t pageCount = 0;
  std::set<uint32_t> seen;
  while (ifd && pageCount < 1000) {
    // A directory met twice means the chain loops, which would otherwise repeat the same pages up
    // to the limit of 1000.
    if (!seen.insert(ifd).second)
      return KWXCD_ERR_NOT_TIFF;
    uint32_t next = 0;
    int32_t rc = ReadPage(tiff, bytes, ifd, pages, next);
    if (rc)
      return rc;
    ++pageCount;
    ifd = next;
  }
  if (!pageCount)
    return KWXCD_ERR_TIFF_NO_PAGE;
  // The page count is known only after the chain has been walked, so pages are collected apart and
  // placed behind the header here.
  KWxcdFaxBlockHeader header = {{'V', 'L', 'F', 'B'}, 1, pageCount};
  std::vector<unsigned char> out;
  Append(out, header);
  out.insert(out.end(), pages.begin(), pages.end());
  return WriteWholeFile(outputPath, out) ? 0 : KWXCD_ERR_FILE;
}
