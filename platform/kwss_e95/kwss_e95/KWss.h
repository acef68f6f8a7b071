#pragma once

// Encoding of telset passwords into the 8 bytes the server keeps.

#include <cstdint>

#ifdef KWSS_BUILD
#define KWSS_API extern "C" __declspec(dllexport)
#else
#define KWSS_API extern "C" __declspec(dllimport)
#endif

// Writes 8 bytes to output; status becomes nonzero when the text cannot be encoded.
KWSS_API void __cdecl KWss_PwdEncrypt(const char* text, unsigned char* output, int16_t* status);
