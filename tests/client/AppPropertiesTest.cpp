/*
 * Checks how application data changes form: profile to record and back, profile against profile,
 * and separator-joined text to a profile or a service object. The record tests send a
 * JXAppProperties through FromProperties and ToProperties and look at what must be carried over
 * and what must be left alone. The parsing tests join an array of values with ~{value}~ and then
 * cut values off the end to find where an entry stops being whole. Each test builds its own
 * objects, so their order does not matter.
 */
#include "AppProfile.h"
#include "AppService.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(AppPropertiesTest, AFreshProfileShowsItsInitialValues) {
  JXAppProfile profile;
  JXAppProperties record;
  // Against a zeroed record, the two values of 65535 and the nonzero year can only have been
  // written by ToProperties.
  memset(&record, 0, sizeof record);
  ASSERT_EQ(profile.ToProperties(record), 0);
  EXPECT_EQ(record.VersionNumber, 65535);
  EXPECT_EQ(record.PreviousVersionNumber, 65535);
  EXPECT_EQ(record.ModificationNumber, 0);
  EXPECT_EQ(record.Name[0], 0);
  EXPECT_NE(record.LockingDateTime.YearsSince1900, 0) << "the lock time is the time of construction";
}

TEST(AppPropertiesTest, ARecordRoundTripsThroughTheProfileExceptTheSessionsPath) {
  JXAppProperties in;
  memset(&in, 0, sizeof in);
  in.CustomerNumber = 1;
  in.AppID = 1234;
  in.VersionNumber = 3;
  in.MediaType = 1;
  strcpy(in.Description, "desc");
  std::string name(60, 'N');
  // The 60 characters are copied without a terminator; the zero that ends the name comes from the
  // memset above.
  memcpy(in.Name, name.c_str(), 60);
  in.SpokenNameRecorded = 1;
  strcpy(in.VerificationFaxNumber, "5550100");
  strcpy(in.ExpansionDigits, "99");
  in.EnforceDial = 1;
  const unsigned char password[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  memcpy(in.TelsetPassword, password, 8);
  in.LockingDateTime.YearsSince1900 = 126;
  strcpy(in.RunFilePath, "m:\\kestrane\\apps\\1234\\v3.RUN");
  strcpy(in.EdFilePath, "session path");
  in.Visible = 1;
  in.ModificationNumber = 7;

  JXAppProfile profile;
  ASSERT_EQ(profile.FromProperties(in), 0);
  JXAppProperties out;
  // Filling the target with 0xEE makes untouched bytes visible, and it means the zero that ends
  // the 60-character name must be written by ToProperties.
  memset(&out, 0xEE, sizeof out);
  ASSERT_EQ(profile.ToProperties(out), 0);
  EXPECT_EQ(out.AppID, 1234);
  EXPECT_EQ(out.VersionNumber, 3);
  EXPECT_EQ(std::string(out.Name), name);
  EXPECT_EQ(static_cast<unsigned char>(out.Padding1[0]), 0xEE) << "the padding after the name is not written";
  EXPECT_STREQ(out.ExpansionDigits, "99");
  EXPECT_EQ(out.EnforceDial, 1);
  EXPECT_EQ(memcmp(out.TelsetPassword, password, 8), 0);
  EXPECT_EQ(out.LockingDateTime.YearsSince1900, 126);
  EXPECT_STREQ(out.RunFilePath, in.RunFilePath);
  EXPECT_EQ(out.Visible, 1);
  EXPECT_EQ(out.ModificationNumber, 7);
  EXPECT_EQ(static_cast<unsigned char>(out.EdFilePath[0]), 0xEE) << "the session sets the program path";
}

TEST(AppPropertiesTest, ProfilesCompareByEveryField) {
  JXAppProfile a, b;
  b.CopyFrom(a);
  EXPECT_TRUE(a.Compare(b));
  b.name[0] = 'x';
  EXPECT_FALSE(a.Compare(b));
  // Copying again takes back the changed name, so the last password byte is the only difference
  // left for Compare to find.
  b.CopyFrom(a);
  b.telsetPassword[7] = 1;
  EXPECT_FALSE(a.Compare(b));
}

TEST(AppPropertiesTest, AnEntryNeedsAllItsValuesAndDecodesThePasswordBounded) {
  std::string values[27] = {"1004", "1", "0",       "1",   "1",
                            "2",    "d", "Hotline", "0",   "",
                            "555",  "0", "c",       "1",   "0123456789ABCDEF0123456789ABCDEF",
                            "0",    "0", "1",       "r",   "l",
                            "m",    "0", "pc",      "100", "-1",
                            "1",    "4"};
  std::string text;
  for (int i = 0; i < 27; ++i)
    text += (i ? "~{value}~" : "") + values[i];
  JXAppProfile profile;
  ASSERT_TRUE(JXAppProfileInterface::ParseEntry(text.c_str(), profile));
  EXPECT_EQ(profile.appID, 1004);
  EXPECT_EQ(profile.version, 2);
  EXPECT_STREQ(profile.name, "Hotline");
  // The password value has 32 hex digits, but eight bytes take only 16. The digits 01 become byte
  // 0 and the digits EF at places 15 and 16 become byte 7.
  EXPECT_EQ(profile.telsetPassword[0], 0x01);
  EXPECT_EQ(profile.telsetPassword[7], 0xEF);
  EXPECT_EQ(profile.modificationNumber, 4);
  JXTime epoch = LocalTimeOf(0);
  EXPECT_EQ(memcmp(&profile.lockTime, &epoch, sizeof epoch), 0) << "a lock time of -1 reads as 0";

  // The last value empty is still a value; one value missing, or two, is not a whole entry.
  JXAppProfile emptyLast;
  // Cutting at the last separator and putting it back replaces the final 4 with nothing. The text
  // still has 27 values, so it parses, and the empty one reads as 0.
  ASSERT_TRUE(
      JXAppProfileInterface::ParseEntry((text.substr(0, text.rfind("~{value}~")) + "~{value}~").c_str(), emptyLast));
  EXPECT_EQ(emptyLast.previousVersion, 1);
  EXPECT_EQ(emptyLast.modificationNumber, 0);
  const std::string oneMissing = text.substr(0, text.rfind("~{value}~"));
  const std::string twoMissing = oneMissing.substr(0, oneMissing.rfind("~{value}~"));
  for (const std::string& shorter : {oneMissing, twoMissing}) {
    // The two texts hold 26 and 25 values. The preset name shows that a refused entry does not
    // overwrite it.
    JXAppProfile untouched;
    strcpy(untouched.name, "kept");
    EXPECT_FALSE(JXAppProfileInterface::ParseEntry(shorter.c_str(), untouched)) << shorter;
    EXPECT_STREQ(untouched.name, "kept");
  }
}

TEST(AppPropertiesTest, AServiceEntryNeedsAllTenValues) {
  const std::string values[10] = {"1004", "3", "1", "Hotline", "14", "p", "0", "S1004", "desk", "1"};
  std::string text;
  for (int i = 0; i < 10; ++i)
    text += (i ? "~{value}~" : "") + values[i];
  JXAppService service;
  ASSERT_TRUE(JXAppService::ParseEntry(text.c_str(), service));
  EXPECT_EQ(service.appID, 1004);
  EXPECT_STREQ(service.description.c_str(), "desk");
  EXPECT_EQ(service.hidden, 1);
  JXAppService emptyLast;
  // With the tenth value emptied, the entry is still whole: hidden reads as 0 and the ninth value,
  // desk, stays in its place.
  ASSERT_TRUE(JXAppService::ParseEntry((text.substr(0, text.rfind("~{value}~")) + "~{value}~").c_str(), emptyLast));
  EXPECT_STREQ(emptyLast.description.c_str(), "desk");
  EXPECT_EQ(emptyLast.hidden, 0);

  const std::string nine = text.substr(0, text.rfind("~{value}~"));
  JXAppService untouched;
  untouched.appName = "kept";
  EXPECT_FALSE(JXAppService::ParseEntry(nine.c_str(), untouched)) << nine;
  EXPECT_STREQ(untouched.appName.c_str(), "kept");
}

} // namespace
