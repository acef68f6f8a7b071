#pragma once

// The client library's item calls as the session controller makes them.
// Tests put their own answers in place; by default they are the library's exports.

#include <jx/JXResultCodes.h>
#include <jx/JXSharedStructs.h>

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

struct JXMediaCalls {
  JXResultCode(__cdecl* manipulate)(int32_t customer, int32_t appID, int32_t operation, const JXItemRecord* item);
  JXResultCode(__cdecl* record)(int32_t customer, int32_t appID, const JXItemRecord* item);
  JXResultCode(__cdecl* importVoice)(int32_t customer, int32_t appID, const JXItemRecord* item, const char* path);
  JXResultCode(__cdecl* importFax)(int32_t customer, int32_t appID, const JXItemRecord* item, const char* path);
  JXResultCode(__cdecl* cutCopyPaste)(int32_t operation, int32_t sourceCustomer, int32_t sourceAppID,
                                      const JXItemRecord* source, int32_t targetCustomer, int32_t targetAppID,
                                      const JXItemRecord* target);
};

// The calls in use; a test may replace any of them and restores them with ResetMediaCalls.
JXMediaCalls& MediaCalls();
void ResetMediaCalls();

// Operations of the item call.
constexpr int32_t kItemAdd = 21;
constexpr int32_t kItemDelete = 23;
constexpr int32_t kItemResetConfirmation = 25;

// The file dialog of an import: its filter, title and default extension (string ids).
struct JXMediaFileKind {
  unsigned filterId;
  unsigned titleId;
  unsigned extensionId;
};
// Chooses the file to import; false when cancelled. The system's open-file
// dialog by default; tests answer it themselves.
using JXMediaFileChooser = std::function<bool(HWND owner, const JXMediaFileKind& kind, std::string& path)>;
JXMediaFileChooser SetMediaFileChooser(JXMediaFileChooser chooser);
