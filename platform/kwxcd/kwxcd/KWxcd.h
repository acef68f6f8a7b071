#pragma once

// Conversion of telephone-quality WAV files and fax TIFF files into the
// server's voice and fax block files.

#include <cstdint>

#ifdef KWXCD_BUILD
#define KWXCD_API extern "C" __declspec(dllexport)
#else
#define KWXCD_API extern "C" __declspec(dllimport)
#endif

// Results besides 0.
enum : int32_t {
  KWXCD_ERR_FILE = 43800,       // the input cannot be read or the output written
  KWXCD_ERR_FIRST_TIFF = 43828, // 43828..43841: a TIFF the server cannot take
  KWXCD_ERR_NOT_TIFF = 43828,
  KWXCD_ERR_TIFF_SAMPLES = 43829, // more than one sample per pixel
  KWXCD_ERR_TIFF_DEPTH = 43830,   // not one bit per sample, nor black and white in 8 or 16
  KWXCD_ERR_TIFF_COMPRESSION = 43831,
  KWXCD_ERR_TIFF_WIDTH = 43832, // not a fax page width
  KWXCD_ERR_TIFF_NO_PAGE = 43833,
  KWXCD_ERR_TIFF_PHOTOMETRIC = 43834,
  KWXCD_ERR_TIFF_TILED = 43835,
  KWXCD_ERR_TIFF_STRIPS = 43836, // strips missing or outside the file
  KWXCD_ERR_LAST_TIFF = 43841,
  KWXCD_ERR_WAV_FORMAT = 43875 // not 8 kHz mono PCM or mu-law
};

// The voice block: a header and 8-bit mu-law samples at 8 kHz.
#pragma pack(push, 1)
struct KWxcdVoiceBlockHeader {
  char magic[4]; // "VLVB"
  uint16_t version;
  uint16_t encoding; // 1: mu-law
  uint32_t sampleRate;
  uint32_t sampleCount;
  uint32_t format; // the caller's format word
};
// The fax block: a header, then per page its header and its coded rows.
struct KWxcdFaxBlockHeader {
  char magic[4]; // "VLFB"
  uint16_t version;
  uint16_t pageCount;
};
struct KWxcdFaxPageHeader {
  uint32_t width;
  uint32_t height;
  uint16_t xResolution; // dots per inch
  uint16_t yResolution;
  uint16_t compression; // 1 none, 3 CCITT group 3, 4 CCITT group 4
  uint16_t fillOrder;
  uint32_t t4Options;
  uint32_t dataLength;
};
#pragma pack(pop)
static_assert(sizeof(KWxcdVoiceBlockHeader) == 20, "voice block header");
static_assert(sizeof(KWxcdFaxBlockHeader) == 8, "fax block header");
static_assert(sizeof(KWxcdFaxPageHeader) == 24, "fax page header");

KWXCD_API int32_t __cdecl KWxcdWavToVoiceblk(const char* wavPath, const char* outputPath, int32_t channelMode,
                                             int32_t reserved, uint32_t format, int32_t overwrite);
KWXCD_API int32_t __cdecl KWxcdTiff2Faxblk(const char* tiffPath, const char* outputPath, int32_t overwrite);
