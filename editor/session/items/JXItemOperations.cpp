/*
 * Finds a free item number, fills the record that carries an item, and picks the message for a
 * failed server call; nothing is kept between calls.
 */
#include "JXItemOperations.h"

#include <JXFieldValue.h>
#include <JXRecArray.h>
#include <JXSoftRec.h>

#include <cstring>

namespace {

// Results of the client-server library for a full server, and their messages.
constexpr int32_t kServerDiskFull = 62;
constexpr int32_t kServerDatabaseFull = 63;
constexpr int32_t kServerMediaFull = 64;
constexpr int kServerDiskFullMsg = 8063;
constexpr int kServerDatabaseFullMsg = 8064;
constexpr int kServerMediaFullMsg = 8065;

// Clearing the whole buffer first ends the text with a zero even where strncpy cuts it, and leaves
// no stray bytes after it. The size must be at least 1.
void CopyBounded(char* target, size_t size, const CString& text) {
  std::memset(target, 0, size);
  std::strncpy(target, text.c_str(), size - 1);
}

} // namespace

// Walks the IDs in ascending order up to the first gap. For 1, 2, 2, 4 the candidate rises to 3,
// stays there at the second 2, and is returned at 4. Missing records and IDs below 1 are passed
// over.
int16_t JXNextFreeItemID(JXRecArray& items, FieldId idField) {
  JXSortRecArray byId(items);
  byId.Sort(idField, 1);
  int16_t candidate = 1;
  for (int i = 0; i < byId.GetSortedSize(); ++i) {
    JXSoftRec* pItem = byId.GetAt(i);
    const int16_t id = pItem ? JXFieldValue(idField, pItem).GetInt16() : 0;
    if (candidate < id)
      return candidate;
    if (candidate == id)
      ++candidate;
  }
  return candidate;
}

JXItemRecord JXMakeItemRecord(int16_t itemId, int16_t mediaType, const CString& name, const CString& description) {
  JXItemRecord record{};
  record.ItemID = itemId;
  record.MediaType = mediaType;
  CopyBounded(record.Name, sizeof record.Name, name);
  CopyBounded(record.Description, sizeof record.Description, description);
  return record;
}

int JXItemServerMessage(int32_t result, int operationMsgId) {
  switch (result) {
  case kServerDiskFull:
    return kServerDiskFullMsg;
  case kServerDatabaseFull:
    return kServerDatabaseFullMsg;
  case kServerMediaFull:
    return kServerMediaFullMsg;
  }
  return operationMsgId;
}
