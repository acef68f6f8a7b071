// WAV (8 kHz mono: 8- or 16-bit PCM, or mu-law) to the server's voice block.

#include "BlockFile.h"

#include <kwxcd/KWxcd.h>

#include <cstring>

namespace {

// WAV numbers are little-endian. The top byte is widened to unsigned before its shift, so that a
// value of 0x80 or more does not reach the sign bit of an int.
uint32_t U32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// G.711 mu-law of a 16-bit linear sample.
unsigned char MuLaw(int16_t sample) {
  const int bias = 0x84, clip = 32635;
  int value = sample;
  int sign = value < 0 ? 0x80 : 0;
  // Negating in int is needed for -32768, whose positive value does not fit in 16 bits; the clip
  // then brings it to 32635.
  if (sign)
    value = -value;
  if (value > clip)
    value = clip;
  value += bias;
  // The exponent is the place of the highest set bit, from 7 for 0x4000 down to 0 for 0x80, and
  // the mantissa is the four bits below it. Sample 1000 becomes 1132 with the bias; its top bit
  // 0x400 gives exponent 3, 1132 >> 6 is 17, so the mantissa is 1, and 0x31 inverted is 0xCE.
  // Sample 0 gives 0xFF.
  int exponent = 7;
  for (int mask = 0x4000; exponent > 0 && !(value & mask); mask >>= 1)
    --exponent;
  int mantissa = (value >> (exponent + 3)) & 0x0F;
  return static_cast<unsigned char>(~(sign | exponent << 4 | mantissa));
}

enum : uint16_t { kFormatPcm = 1, kFormatMuLaw = 7, kFormatExtensible = 0xFFFE };

} // namespace

KWXCD_API int32_t __cdecl KWxcdWavToVoiceblk(const char* wavPath, const char* outputPath, int32_t, int32_t,
                                             uint32_t format, int32_t) {
  std::vector<unsigned char> wav;
  if (!ReadWholeFile(wavPath, wav))
    return KWXCD_ERR_FILE;
  if (wav.size() < 12 || memcmp(wav.data(), "RIFF", 4) != 0 || memcmp(wav.data() + 8, "WAVE", 4) != 0)
    return KWXCD_ERR_WAV_FORMAT;
  const unsigned char* fmt = nullptr;
  const unsigned char* data = nullptr;
  uint32_t dataSize = 0;
  for (size_t at = 12; at + 8 <= wav.size();) {
    uint32_t size = U32(&wav[at + 4]);
    // A chunk that claims more than the file holds is cut to the bytes present, so a recording
    // with an overlong data size still converts.
    if (size > wav.size() - at - 8)
      size = static_cast<uint32_t>(wav.size() - at - 8);
    if (memcmp(&wav[at], "fmt ", 4) == 0 && size >= 16)
      fmt = &wav[at + 8];
    else if (memcmp(&wav[at], "data", 4) == 0) {
      data = &wav[at + 8];
      dataSize = size;
    }
    // Chunks start on even offsets: one of 5 bytes is followed by a pad byte that its size does
    // not count.
    at += 8 + size + (size & 1);
  }
  if (!fmt || !data)
    return KWXCD_ERR_WAV_FORMAT;
  uint16_t tag = U16(fmt), channels = U16(fmt + 2), bits = U16(fmt + 14);
  uint32_t rate = U32(fmt + 4);
  if (tag == kFormatExtensible && U16(fmt + 16) >= 22)
    tag = U16(fmt + 24);
  bool pcm = tag == kFormatPcm && (bits == 8 || bits == 16);
  bool muLaw = tag == kFormatMuLaw && bits == 8;
  if (channels != 1 || rate != 8000 || (!pcm && !muLaw))
    return KWXCD_ERR_WAV_FORMAT;

  // An odd last byte of 16-bit data is dropped, so 5 bytes give 2 samples.
  uint32_t count = bits == 16 ? dataSize / 2 : dataSize;
  KWxcdVoiceBlockHeader header = {{'V', 'L', 'V', 'B'}, 1, 1, 8000, count, format};
  std::vector<unsigned char> out(sizeof header + count);
  memcpy(out.data(), &header, sizeof header);
  unsigned char* samples = out.data() + sizeof header;
  for (uint32_t i = 0; i < count; ++i) {
    if (muLaw)
      samples[i] = data[i];
    else if (bits == 8)
      samples[i] = MuLaw(static_cast<int16_t>((data[i] - 128) * 256));
    else
      samples[i] = MuLaw(static_cast<int16_t>(U16(data + 2 * i)));
  }
  return WriteWholeFile(outputPath, out) ? 0 : KWXCD_ERR_FILE;
}
