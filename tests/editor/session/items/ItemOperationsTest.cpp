/*
 * Checks three helpers for item records against fixed expectations: the search for the next free
 * ID, the record built for the server, and the message chosen for a server's answer. Each test
 * calls its helper directly and compares the result.
 */
#include "ItemsTestApp.h"

#include <JXFieldValue.h>
#include <JXItemOperations.h>
#include <JXObArray.h>
#include <JXRecArray.h>
#include <JXSoftRec.h>
#include <items_ids.h>
#include <records_ids.h>

#include <memory>
#include <string>
#include <vector>

namespace {

TEST_F(ItemsTest, TheNextFreeIdIsTheFirstGap) {
  struct Case {
    std::vector<int16_t> ids;
    int16_t free;
  } cases[] = {{{}, 1}, {{1, 2, 3, 5}, 4}, {{2, 3}, 1}, {{3, 1, 2}, 4}, {{1, 1, 2}, 3}};
  for (const Case& c : cases) {
    std::vector<std::unique_ptr<JXSoftRec>> records;
    JXObArray stored;
    for (int16_t id : c.ids) {
      records.emplace_back(JXSoftRec::CreateRecord(REC_VOICE_ITEM, 0));
      *static_cast<int16_t*>(records.back()->GetFieldAddress(FLD_VOICE_ID)) = id;
      stored.Add(records.back().get());
    }
    JXRecArray items(stored);
    EXPECT_EQ(JXNextFreeItemID(items, FLD_VOICE_ID), c.free) << c.ids.size();
  }
}

TEST_F(ItemsTest, TheServerGetsTheItemsTextsCutToItsRecord) {
  const std::string description(150, 'd');
  const JXItemRecord record = JXMakeItemRecord(12, kMediaFaxItem, std::string(40, 'n').c_str(), description.c_str());
  EXPECT_EQ(record.ItemID, 12);
  EXPECT_EQ(record.MediaType, 15);
  EXPECT_EQ(std::string(record.Name), std::string(30, 'n'));
  EXPECT_EQ(std::string(record.Description), std::string(100, 'd'));
}

TEST_F(ItemsTest, AFullServerHasItsOwnMessage) {
  EXPECT_EQ(JXItemServerMessage(62, IDS_ITEM_ADD_FAX_FAILED), 8063);
  EXPECT_EQ(JXItemServerMessage(63, IDS_ITEM_ADD_FAX_FAILED), 8064);
  EXPECT_EQ(JXItemServerMessage(64, IDS_ITEM_ADD_FAX_FAILED), 8065);
  // An answer without a message of its own gives back the message the caller passed in.
  EXPECT_EQ(JXItemServerMessage(1, IDS_ITEM_ADD_FAX_FAILED), IDS_ITEM_ADD_FAX_FAILED);
}

} // namespace
