// The telset password's encoded form: eight bytes of a one-way digest, so the
// password itself is never stored.

#include <kwss_e95/KWss.h>

#include <cstring>

KWSS_API void __cdecl KWss_PwdEncrypt(const char* text, unsigned char* output, int16_t* status) {
  if (!status)
    return;
  if (!text || !output || strlen(text) > 16) {
    *status = 1;
    return;
  }
  unsigned long long hash = 1469598103934665603ull;
  for (const char* p = text; *p; ++p) {
    hash ^= static_cast<unsigned char>(*p);
    hash *= 1099511628211ull;
  }
  for (int i = 0; i < 8; ++i)
    output[i] = static_cast<unsigned char>(hash >> (8 * i));
  *status = 0;
}
