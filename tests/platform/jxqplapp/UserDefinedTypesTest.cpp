/*
 * Checks how ReadUserDefinedTypes turns a section of an ini file into records of media, name and
 * language table. Each test writes a small file into a temporary folder and reads it back. The
 * count entry decides how many numbered entries are taken, and a count of zero or below, or a
 * missing file, gives an empty list.
 */
#include <UserDefinedTypes.h>

#include <TestSeams.h>
#include <gtest/gtest.h>

using namespace vokmodel;

namespace {

TEST(VokUserDefinedTypes, TheCountSaysHowManyEntriesAreRead) {
  TempFolder folder;
  const std::string file = folder.File("prefs.ini");
  WriteTextFile(file, "[User Defined Multimedia Sentence Types]\n"
                      "Number of User Defined Types=2\n"
                      "User Defined Media 1=Voice\n"
                      "User Defined Name 1=Greeting\n"
                      "User Defined Language Table 1=12\n"
                      "User Defined Media 2=Fax\n"
                      "User Defined Name 2=Cover\n"
                      "User Defined Language Table 2=3\n"
                      "User Defined Media 3=Voice\n"
                      "User Defined Name 3=Beyond the count\n");
  // The file numbers its entries from 1 and the result from 0, so types[0] is entry 1. Entry 3
  // lies beyond the count of 2 and is left out.
  const auto types = ReadUserDefinedTypes(file.c_str());
  ASSERT_EQ(types.size(), 2u);
  EXPECT_EQ(types[0].media, "Voice");
  EXPECT_EQ(types[0].name, "Greeting");
  EXPECT_EQ(types[0].languageTable, 12);
  EXPECT_EQ(types[1].media, "Fax");
  EXPECT_EQ(types[1].languageTable, 3);
}

TEST(VokUserDefinedTypes, TheSeededTemplateWithCountZeroGivesNone) {
  TempFolder folder;
  const std::string file = folder.File("prefs.ini");
  WriteTextFile(file, "[User Defined Multimedia Sentence Types]\n"
                      "Number of User Defined Types=0\n"
                      "User Defined Media 1=Voice\n"
                      "User Defined Name 1=Example\n"
                      "User Defined Language Table 1=12\n");
  EXPECT_TRUE(ReadUserDefinedTypes(file.c_str()).empty());
  EXPECT_TRUE(ReadUserDefinedTypes(folder.File("missing.ini").c_str()).empty());
}

TEST(VokUserDefinedTypes, ANegativeCountGivesNone) {
  TempFolder folder;
  const std::string file = folder.File("prefs.ini");
  WriteTextFile(file, "[User Defined Multimedia Sentence Types]\nNumber of User Defined Types=-4\n");
  // Taken as an unsigned number, -4 would be a huge count.
  EXPECT_TRUE(ReadUserDefinedTypes(file.c_str()).empty());
}

} // namespace
