/*
 * Keeps one replaceable table of client library calls, filled on first use and refilled by a
 * reset.
 */
#include "JXMediaCalls.h"

#include <jx/JXClientApi.h>

namespace {

JXMediaCalls Library() {
  return {&JXManipulateItem, &JXRecordVoiceItem, &JXImportVoiceItem, &JXImportFaxItem, &JXCutCopyPasteItem};
}

} // namespace

JXMediaCalls& MediaCalls() {
  static JXMediaCalls calls = Library();
  return calls;
}

void ResetMediaCalls() { MediaCalls() = Library(); }
