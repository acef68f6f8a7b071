/*
 * Searches a response table for the first entry whose message, id and notify code all match; a
 * null Dispatcher ends the table.
 */
#include <owl/eventhandler.h>

namespace owl {

bool SearchEntries(const TResponseTableEntry* entries, TEventInfo& eventInfo, TWindow* object) {
  for (const TResponseTableEntry* entry = entries; entry->Dispatcher != nullptr; ++entry) {
    if (entry->Msg == eventInfo.Msg && entry->Id == eventInfo.Id && entry->NotifyCode == eventInfo.NotifyCode) {
      eventInfo.Entry = entry;
      eventInfo.Object = object;
      return true;
    }
  }
  return false;
}

} // namespace owl
