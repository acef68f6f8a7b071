// The saved lines' text built in place, and the short copies and scans it is
// made of.
#include "LoadSaveStream.h"
#include "RecordLine.h"
#include "ShortText.h"

#include <TestSeams.h>

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the text helpers against results worked out the slow and plain way: copies and scans are
// tried over ranges of lengths and start positions, and RecordLine is compared with a std::string
// that grows beside it. The last test goes through the stream functions, where LSWriteLine names
// no stream and so depends on the one LSOpenStream opened before. The guard character is none of
// the letters Pattern produces, so a byte written outside the target always shows.
constexpr char kGuard = '#';

// Neighbouring letters differ, so a copy that is shifted by one byte or repeats one does not
// compare equal.
std::string Pattern(std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i)
    text.push_back(static_cast<char>('a' + i % 26));
  return text;
}

TEST(ShortText, CopyBytesCopiesEveryCountAndNothingBeyondIt) {
  for (std::size_t count = 0; count <= 70; ++count) {
    const std::string from = Pattern(count);
    for (std::size_t offset = 0; offset < 16; offset += 5) {
      // The target has guards on both sides: offset bytes in front and 32 behind, which catch a
      // copy that writes in larger steps than count allows.
      std::vector<char> to(offset + count + 32, kGuard);
      CopyBytes(to.data() + offset, from.data(), count);
      EXPECT_EQ(std::string(to.data() + offset, count), from) << count << " at " << offset;
      EXPECT_EQ(std::string(to.data(), offset), std::string(offset, kGuard)) << count << " at " << offset;
      EXPECT_EQ(std::string(to.data() + offset + count, 32), std::string(32, kGuard)) << count << " at " << offset;
    }
  }
}

TEST(ShortText, FindLineFeedOrEndFindsTheFirstAtEveryAlignment) {
  // With the array on a 16-byte boundary, start alone decides the alignment, and 0 to 31 goes
  // through each one twice. The last stop, 79, still leaves room for the two characters set behind
  // it.
  alignas(16) char text[96];
  for (std::size_t start = 0; start < 32; ++start) {
    for (std::size_t stop = start; stop < 80; ++stop) {
      for (const char end : {'\0', '\n'}) {
        std::fill(std::begin(text), std::end(text), 'x');
        text[stop] = end;
        // A line feed after the first stop, and the end after that.
        text[stop + 1] = '\n';
        text[stop + 2] = '\0';
        EXPECT_EQ(FindLineFeedOrEnd(text + start), text + stop) << start << " to " << stop;
      }
    }
  }
}

// The scan may not touch the page after the text's end.
TEST(ShortText, FindLineFeedOrEndStaysOnTheTextsPage) {
  SYSTEM_INFO system;
  GetSystemInfo(&system);
  const std::size_t page = system.dwPageSize;
  auto* memory = static_cast<char*>(VirtualAlloc(nullptr, 2 * page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
  ASSERT_NE(memory, nullptr);
  DWORD previous = 0;
  // Any read from the second page now faults, so a scan that looks even one byte too far ends the
  // test.
  ASSERT_TRUE(VirtualProtect(memory + page, page, PAGE_NOACCESS, &previous));
  std::fill(memory, memory + page, 'x');
  // The end sits on the last readable byte, and each length starts the scan that many bytes in
  // front of it.
  memory[page - 1] = '\0';
  for (std::size_t length = 0; length < 40; ++length)
    EXPECT_EQ(FindLineFeedOrEnd(memory + page - 1 - length), memory + page - 1) << length;
  // MEM_RELEASE demands a size of 0 and gives back both pages together.
  VirtualFree(memory, 0, MEM_RELEASE);
}

TEST(RecordLine, KeepsItsTextWhileItGrowsAndTakesWhatWasWrittenInItsRoom) {
  RecordLine line;
  EXPECT_TRUE(line.Empty());
  EXPECT_EQ(line.Text(), "");
  std::string expected;
  for (int i = 0; i < 400; ++i) {
    const std::string piece = Pattern(static_cast<std::size_t>(i % 37));
    line.Append(piece.data(), piece.data() + piece.size());
    line.Put(',');
    line.Append("~,");
    line.Put('\r', '\n');
    expected += piece + ",~,\r\n";
  }
  // Three bytes are asked for but two are used: Commit takes the position after the last character
  // written, and the third byte never becomes text.
  char* room = line.Room(3);
  room[0] = '1';
  room[1] = '2';
  line.Commit(room + 2);
  expected += "12";
  EXPECT_EQ(line.Text(), expected);
  EXPECT_EQ(line.Back(), '2');

  line.Truncate(5);
  EXPECT_EQ(line.Text(), expected.substr(0, 5));
  // Truncate can only shorten; 50 is beyond the five characters left, so nothing changes.
  line.Truncate(50);
  EXPECT_EQ(line.Size(), 5u);
  line.Clear();
  EXPECT_TRUE(line.Empty());
}

// Lines of every length, with line feeds where the scan's steps fall, are
// written as the C runtime's text mode writes them.
TEST(RecordLine, WrittenLinesGetTheTextModesLineEndsWhereverTheirLineFeedsFall) {
  TempFolder folder;
  const std::string path = folder.File("feeds.ed");
  ASSERT_NE(LSOpenStream(LSStream::kOutput, path.c_str()), nullptr);
  std::string expected;
  for (std::size_t length = 0; length < 70; ++length) {
    // When feed reaches length, as with 7 and 7, no line feed is put in, so plain lines are
    // covered as well.
    for (std::size_t feed = 0; feed <= length; feed += 7) {
      std::string text = Pattern(length);
      if (feed < length)
        text[feed] = '\n';
      LSWriteLine(text.c_str());
      std::string translated;
      for (const char c : text)
        translated += c == '\n' ? std::string("\r\n") : std::string(1, c);
      // The line end that LSWriteLine adds comes on top of those inside the text: "a\nc" is
      // expected as "a\r\nc\r\n".
      expected += translated + "\r\n";
    }
  }
  // The stream is closed before the file is read, so that all lines have reached it.
  EXPECT_TRUE(LSCloseStream(LSGetStream()));
  EXPECT_EQ(ReadTextFile(path), expected);
}

} // namespace
