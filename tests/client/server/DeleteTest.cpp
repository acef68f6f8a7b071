// Deleting applications that are not open: which refusal wins, and that only
// the application with both the named ID and name goes.

#include "ServerRig.h"

#include <gtest/gtest.h>

namespace {

using DeleteTest = ServerTest;

TEST_F(DeleteTest, RefusalsComeInTheirOrderAndOnlyAFreeApplicationGoes) {
  JXAppProperties properties = {};
  JXAppListEntry request = Request(1110, "Plain");
  ASSERT_EQ(JXFileOpen(&request, &properties), JX_RC_OK);
  struct Case {
    int appID;
    const char* name;
    JXResultCode result;
  } cases[] = {
      {1110, "Plain", JX_RC_DELETE_OPEN_HERE},
      {1999, "Nobody", JX_RC_APP_NOT_FOUND},
      {1102, "Assigned Imported", JX_RC_DELETE_ASSIGNED}, // assigned wins over imported
      {1101, "Imported Locked", JX_RC_DELETE_IMPORTED},   // imported wins over the lock
      {1103, "Locked Other", JX_RC_DELETE_LOCKED},
      {1104, "Locked Me", JX_RC_DELETE_LOCKED},
      {1107, "Incomplete Imported", JX_RC_BAD_OPERATION}, // a state without a row
      {1105, "Plain", JX_RC_ID_IN_USE},                   // the ID under another name
      {1999, "Free", JX_RC_NAME_IN_USE},                  // the name under another ID
      {1105, "Free", JX_RC_OK},
  };
  DirectoryProbe probe("100", "2", context);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(JXFileDelete(1, c.appID, c.name, 0), c.result);
    std::wstring filter = L"(&(objectclass=APPLICATION)(appid=" + std::to_wstring(c.appID) + L"))";
    if (c.appID != 1999) {
      EXPECT_EQ(probe.Exists(filter), c.result != JX_RC_OK);
    }
  }
}

} // namespace
