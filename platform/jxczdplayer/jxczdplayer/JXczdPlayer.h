#pragma once

// Recording of a voice record of an application's media file. In place of a
// recording over the telephone, the voice comes from a WAV file that the
// user chooses; it is converted and stored as the server's record.

#include <cstdint>

#ifdef JXCZDPLAYER_BUILD
#define JXCZDPLAYER_API extern "C" __declspec(dllexport)
#else
#define JXCZDPLAYER_API extern "C" __declspec(dllimport)
#endif

enum : int32_t { JXCZDPLAYER_CANCELLED = 1, JXCZDPLAYER_BAD_TARGET = 2, JXCZDPLAYER_STORE_FAILED = 3 };

// 0, the converter's status, or one of the codes above.
JXCZDPLAYER_API int32_t __cdecl JXczdPlayer_RecordVoice(int16_t record, int16_t mediaType, const char* misaPath,
                                                        const char* server, const char* user,
                                                        const char* encodedPassword, const char* vpimAddress,
                                                        int16_t switchType);
// The file the next recordings take instead of asking the user; null asks again.
JXCZDPLAYER_API void __cdecl JXczdPlayer_SetSource(const char* wavPath);
