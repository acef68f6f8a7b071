// The buffer library: typed values through a file and back, their byte
// layout, reads past the end, and write failures that only the close reveals.
#include <jxbuf/FileBuffer.h>

#include <TestSeams.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> FileBytes(const std::string& path) {
  const std::string text = ReadTextFile(path);
  return std::vector<uint8_t>(text.begin(), text.end());
}

TEST(FileBuffer, TypedValuesReadBackAsWritten) {
  TempFolder folder;
  const std::string path = folder.File("values.bin");
  {
    FileBuffer out(path.c_str(), "w+b");
    ASSERT_NE(out.file(), nullptr);
    EXPECT_TRUE(out.write_byte(0xAB));
    EXPECT_TRUE(out.write_word(0xFFFE));
    EXPECT_TRUE(out.write_long(-2));
    EXPECT_TRUE(out.write_string("Main"));
    // A null text is stored like an empty one: it reads back below as "", not as a null pointer.
    EXPECT_TRUE(out.write_string(nullptr));
    EXPECT_TRUE(out.write("xyz", 3));
    // The file is closed before it is opened again for reading, since written data may still sit
    // in the stream's buffer.
    EXPECT_TRUE(out.close());
  }
  FileBuffer in(path.c_str(), "rb");
  ASSERT_NE(in.file(), nullptr);
  uint8_t byte = 0;
  uint16_t word = 0;
  int32_t number = 0;
  std::unique_ptr<char[]> name, empty;
  // Four zeroed bytes for a read of three leave a terminator in place, so raw can be compared as a
  // string.
  char raw[4] = {};
  EXPECT_TRUE(in.read_byte(byte));
  EXPECT_TRUE(in.read_word(word));
  EXPECT_TRUE(in.read_long(number));
  EXPECT_TRUE(in.read_string(name));
  EXPECT_TRUE(in.read_string(empty));
  EXPECT_TRUE(in.read(raw, 3));
  EXPECT_EQ(byte, 0xAB);
  EXPECT_EQ(word, 0xFFFE);
  EXPECT_EQ(number, -2);
  EXPECT_STREQ(name.get(), "Main");
  EXPECT_STREQ(empty.get(), "");
  EXPECT_STREQ(raw, "xyz");
  // The reads must consume exactly what was written: 1 + 2 + 4 bytes for the numbers, 2 + 4 for
  // "Main", 2 for the empty text and 3 raw bytes, 18 in all.
  EXPECT_FALSE(in.read_byte(byte)) << "nothing is left";
}

TEST(FileBuffer, ValuesAreLittleEndianAndTextsCarryTheirLength) {
  TempFolder folder;
  const std::string path = folder.File("layout.bin");
  {
    // Nothing calls close here; leaving the scope must bring the data to disk before FileBytes
    // reads it.
    FileBuffer out(path.c_str(), "w+b");
    out.write_word(0x0102);
    out.write_long(0x03040506);
    out.write_string("ab");
  }
  // 0x0102 becomes 02 01 and 0x03040506 becomes 06 05 04 03. The text has a two-byte length, 02
  // 00, followed by its characters without a terminator.
  EXPECT_EQ(FileBytes(path), (std::vector<uint8_t>{0x02, 0x01, 0x06, 0x05, 0x04, 0x03, 0x02, 0x00, 'a', 'b'}));
}

TEST(FileBuffer, AValueCutByTheEndOfTheFileIsNotReadAndLeavesItsTargetAlone) {
  TempFolder folder;
  const std::string path = folder.File("short.bin");
  // Explicit sizes keep the zero byte inside the content. The "string" case announces 5 characters
  // but holds 3; the "string length" case has just one of the two length bytes.
  struct Case {
    std::string content;
    const char* what;
  } cases[] = {
      {std::string("\x01", 1), "word"},
      {std::string("\x01\x02\x03", 3), "long"},
      {std::string("\x05\x00"
                   "abc",
                   5),
       "string"},
      {std::string("\x01", 1), "string length"},
  };
  for (const Case& c : cases) {
    WriteTextFile(path, c.content);
    FileBuffer in(path.c_str(), "rb");
    // Seven is a marker that no partial read of these contents would produce, so a target touched
    // by a failed read shows up.
    uint16_t word = 7;
    int32_t number = 7;
    std::unique_ptr<char[]> text;
    const std::string what = c.what;
    if (what == "word") {
      EXPECT_FALSE(in.read_word(word));
      EXPECT_EQ(word, 7);
    } else if (what == "long") {
      EXPECT_FALSE(in.read_long(number));
      EXPECT_EQ(number, 7);
    } else {
      EXPECT_FALSE(in.read_string(text)) << what;
      EXPECT_EQ(text, nullptr) << what;
    }
  }
}

TEST(FileBuffer, SeekZeroRewinds) {
  TempFolder folder;
  const std::string path = folder.File("rewind.bin");
  WriteTextFile(path, "abc");
  FileBuffer in(path.c_str(), "rb");
  char first[4] = {}, again[4] = {};
  ASSERT_TRUE(in.read(first, 3));
  EXPECT_TRUE(in.seek(0));
  ASSERT_TRUE(in.read(again, 3));
  EXPECT_STREQ(again, "abc");
}

TEST(FileBuffer, AFileThatCannotBeOpenedHasNoHandleAndRefusesEverything) {
  TempFolder folder;
  FileBuffer missing(folder.File("missing.bin").c_str(), "rb");
  uint8_t byte = 0;
  EXPECT_EQ(missing.file(), nullptr);
  EXPECT_FALSE(missing.read_byte(byte));
  EXPECT_FALSE(missing.write_byte(1));
  EXPECT_FALSE(missing.seek(0));
  EXPECT_FALSE(missing.close());
}

TEST(FileBuffer, SaveModeEmptiesAnExistingFile) {
  TempFolder folder;
  const std::string path = folder.File("old.bin");
  WriteTextFile(path, "previous content");
  { FileBuffer out(path.c_str(), "w+b"); }
  // Opening with "w+b" is enough to empty the file, as nothing was written in between.
  EXPECT_EQ(ReadTextFile(path), "");
}

// The device that is always full: buffered writes seem to succeed, the flush
// of close must tell.
TEST(FileBuffer, CloseReportsWritesThatNeverReachedTheDisk) {
  // The path needs a drive Z: that maps to a Unix file tree, as Wine provides by default.
  FileBuffer full("Z:\\dev\\full", "w+b");
  ASSERT_NE(full.file(), nullptr);
  EXPECT_TRUE(full.write_string("buffered"));
  EXPECT_FALSE(full.close());
  // A failed close still gives up the handle, so the buffer is unusable afterwards just as after a
  // successful one.
  EXPECT_EQ(full.file(), nullptr);
}

} // namespace
