// The load/save stream: lines to a text file and back, the end of the file,
// cut lines, write failures, the section markers and the model's view of it.
#include "AbstrRecord.h"
#include "LoadSaveStream.h"

#include <TestSeams.h>
#include <vok/VokRecords.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// The line functions take no stream argument: they work on the current stream, which LSOpenStream
// sets and LSGetStream returns. Each stream is closed before the next one is opened.
TEST(LoadSaveStream, LinesAreWrittenAsTextLinesAndReadBackWithoutTheirEnds) {
  TempFolder folder;
  const std::string path = folder.File("lines.ed");
  ASSERT_NE(LSOpenStream(LSStream::kOutput, path.c_str()), nullptr);
  LSWriteLine("first");
  LSWriteLine("");
  LSWriteLine("third");
  EXPECT_TRUE(LSCloseStream(LSGetStream()));
  EXPECT_EQ(ReadTextFile(path), "first\r\n\r\nthird\r\n");

  ASSERT_NE(LSOpenStream(LSStream::kInput, path.c_str()), nullptr);
  std::string line;
  EXPECT_EQ(LSReadLine(line), 1);
  EXPECT_EQ(line, "first");
  EXPECT_EQ(LSReadLine(line), 1);
  EXPECT_EQ(line, "");
  // An empty line is not the end of the file: AtEnd stays false until the last line has been read,
  // and then turns true without a failed read.
  EXPECT_FALSE(LSGetStream()->AtEnd());
  EXPECT_EQ(LSReadLine(line), 1);
  EXPECT_EQ(line, "third");
  EXPECT_TRUE(LSGetStream()->AtEnd());
  // A failed read must clear the string, so that a caller does not take the previous line for a
  // new one.
  line = "stale";
  EXPECT_EQ(LSReadLine(line), 0);
  EXPECT_EQ(line, "");
  LSCloseStream(LSGetStream());
}

// Mixes both kinds of line end and leaves the last line open. All three must come out as whole
// lines.
TEST(LoadSaveStream, LineFeedsAloneAndALastLineWithoutEndAreRead) {
  TempFolder folder;
  const std::string path = folder.File("unix.ed");
  WriteTextFile(path, "one\ntwo\r\nthree");
  ASSERT_NE(LSOpenStream(LSStream::kInput, path.c_str()), nullptr);
  std::string line;
  std::vector<std::string> lines;
  while (LSReadLine(line))
    lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three"}));
  LSCloseStream(LSGetStream());
}

// The stream reads the file's bytes itself and must see the lines the C
// runtime's text mode saw, also where a line end falls on the edge of a
// piece read.
struct TextModeCase {
  // Also becomes the test's name, so it may hold just letters and digits.
  const char* name;
  // Written to the file unchanged. Content with a zero byte needs a string built with an explicit
  // length or by joining, since a plain literal would end there.
  std::string bytes;
  std::vector<std::string> lines;
};

class LoadSaveStreamTextMode : public testing::TestWithParam<TextModeCase> {};

TEST_P(LoadSaveStreamTextMode, ReadsTheLinesOfTheTextMode) {
  TempFolder folder;
  const std::string path = folder.File("bytes.ed");
  WriteTextFile(path, GetParam().bytes);
  ASSERT_NE(LSOpenStream(LSStream::kInput, path.c_str()), nullptr);
  std::string line;
  std::vector<std::string> lines;
  while (LSReadLine(line))
    lines.push_back(line);
  EXPECT_EQ(lines, GetParam().lines);
  LSCloseStream(LSGetStream());
}

// The cases below place their special bytes around this offset, where one piece read from the file
// ends and the next begins.
const std::size_t kPiece = 1 << 16;

// The long cases are sized to hit the edge exactly. With kPiece - 1 = 65535 letters, the carriage
// return is the last byte of the first piece and the line feed the first byte of the second. In
// the case starting with "s", 3 + 65532 bytes come before the carriage return, which again ends
// the piece; a z follows, so the carriage return must stay in the line.
INSTANTIATE_TEST_SUITE_P(
    Bytes, LoadSaveStreamTextMode,
    testing::Values(TextModeCase{"ALoneCarriageReturnStaysInTheLine", "a\rb\r\nc\r\n", {"a\rb", "c"}},
                    TextModeCase{"TheEndOfFileCharacterEndsTheData", "one\r\ntw\x1ao\r\nthree\r\n", {"one", "tw"}},
                    TextModeCase{"AZeroByteEndsTheLinesText", std::string("ab\0cd\r\nnext\r\n", 13), {"ab", "next"}},
                    TextModeCase{"ALineEndAcrossTwoPieces",
                                 std::string(kPiece - 1, 'x') + "\r\nnext\r\n",
                                 {std::string(kPiece - 1, 'x'), "next"}},
                    TextModeCase{"ACarriageReturnEndingAPieceBeforeText",
                                 "s\r\n" + std::string(kPiece - 4, 'y') + "\rz\r\n",
                                 {"s", std::string(kPiece - 4, 'y') + "\rz"}},
                    TextModeCase{"AFileEndingWithACarriageReturn", "last\r", {"last"}},
                    TextModeCase{"ZeroBytesFarIntoALongLine",
                                 std::string(20, 'a') + '\0' + std::string(20, 'b') + '\0' + "c\r\nafter\r\n",
                                 {std::string(20, 'a'), "after"}},
                    TextModeCase{"AnEndOfFileCharacterFarIntoALine",
                                 "0123456789abcdefghij\x1a rest\r\nmore\r\n",
                                 {"0123456789abcdefghij"}},
                    TextModeCase{"AnEndOfFileCharacterAfterACarriageReturnEndingAPiece",
                                 std::string(kPiece - 1, 'x') + "\r\x1a\r\nmore\r\n",
                                 {std::string(kPiece - 1, 'x')}}),
    [](const testing::TestParamInfo<TextModeCase>& info) { return std::string(info.param.name); });

// The lines as a reader of the C runtime's text mode sees them: the text of
// a line ends at a zero byte, is cut at the longest length, and loses one
// carriage return at its end. The data ends at the first end-of-file
// character; this runtime's text mode reads on after some of them.
std::vector<std::string> TextModeLines(const std::string& path, const std::string& bytes) {
  // Cuts the data before the first end-of-file character; without one, find returns npos and
  // substr keeps everything. What remains can be left to the runtime's own text mode.
  WriteTextFile(path, bytes.substr(0, bytes.find('\x1a')));
  std::string text;
  FILE* file = std::fopen(path.c_str(), "rt");
  char piece[4096];
  for (std::size_t got; file != nullptr && (got = std::fread(piece, 1, sizeof piece, file)) > 0;)
    text.append(piece, got);
  if (file != nullptr)
    std::fclose(file);
  std::vector<std::string> lines;
  // The loop ends when start reaches the end of the text, so a final line feed does not add an
  // empty line, while an unfinished last line is still taken.
  for (std::size_t start = 0; start < text.size();) {
    std::size_t stop = text.find('\n', start);
    if (stop == std::string::npos)
      stop = text.size();
    std::string line = text.substr(start, stop - start);
    // The order matters: the text is first ended at the zero byte or the longest length, and then
    // one carriage return is removed. A carriage return that becomes the last character through
    // the cut is therefore removed too.
    line = line.substr(0, std::min(line.find('\0'), LSStream::kMaxLineLength));
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    lines.push_back(line);
    start = stop + 1;
  }
  return lines;
}

// Carriage returns, line feeds, zero bytes and end-of-file characters
// scattered and heaped where the stream's pieces meet, and lines longer
// than the longest kept.
TEST(LoadSaveStream, ReadsWhatTheTextModeReadsWhereverItsSpecialBytesFall) {
  TempFolder folder;
  const std::string path = folder.File("bytes.ed");
  const std::size_t piece = 1 << 16;
  const char special[] = {'\r', '\n', '\0', '\x1a', '\r', '\n', '\r'};
  // The fixed seed gives the same bytes in each run, so a failing round can be repeated.
  std::mt19937 random(7);
  for (int round = 0; round < 40; ++round) {
    // Two full pieces and a short third one, so both inner edges are crossed.
    std::string bytes(2 * piece + 300, 'x');
    const bool endOfFileCharacters = round % 4 == 3;
    // Without end-of-file characters the choice is limited to the first three entries: carriage
    // return, line feed and zero byte.
    const std::size_t kinds = endOfFileCharacters ? sizeof special : 3;
    // Every fifth round scatters just two bytes, which leaves very long lines between the edges;
    // the other rounds make many short ones.
    const std::size_t scattered = round % 5 == 0 ? 2 : 400;
    for (std::size_t n = 0; n < scattered; ++n) {
      const char c = special[random() % kinds];
      // Seven of eight end-of-file characters are turned into carriage returns. The first one ends
      // the data, so too many would leave little of the file to compare.
      bytes[random() % bytes.size()] = c == '\x1a' && random() % 8 != 0 ? '\r' : c;
    }
    // Fills the six bytes from three before to two after each edge, so that line ends, lone
    // carriage returns and zero bytes meet there in changing orders. The fourth character, a plain
    // x, is drawn just in the rounds that may hold end-of-file characters.
    for (std::size_t edge : {piece, 2 * piece, LSStream::kMaxLineLength + 1})
      for (std::size_t at = edge - 3; at < edge + 3; ++at)
        bytes[at] = "\r\n\0x"[random() % (endOfFileCharacters ? 4 : 3)];
    WriteTextFile(path, bytes);
    ASSERT_NE(LSOpenStream(LSStream::kInput, path.c_str()), nullptr);
    std::vector<std::string> lines;
    for (std::string line; LSReadLine(line);)
      lines.push_back(line);
    LSCloseStream(LSGetStream());
    const std::vector<std::string> expected = TextModeLines(folder.File("before-end.ed"), bytes);
    // The counts are compared first and stop the test if they differ, so the loop below does not
    // index past the expected lines.
    ASSERT_EQ(lines.size(), expected.size()) << "round " << round;
    for (std::size_t i = 0; i < lines.size(); ++i)
      ASSERT_EQ(lines[i], expected[i]) << "round " << round << ", line " << i;
  }
}

// The line feed inside "a\nb" splits it into two lines of three bytes each, which makes the first
// 6 bytes. The 20000 lines that follow take 12 bytes each with their ends, 240006 bytes in all, so
// a line lost or doubled on the way to the disk shows in the size.
TEST(LoadSaveStream, LineFeedsInsideAWrittenLineEndLinesAsTheTextModeWrote) {
  TempFolder folder;
  const std::string path = folder.File("feeds.ed");
  ASSERT_NE(LSOpenStream(LSStream::kOutput, path.c_str()), nullptr);
  LSWriteLine("a\nb");
  for (int i = 0; i < 20000; ++i)
    LSWriteLine("0123456789");
  EXPECT_TRUE(LSCloseStream(LSGetStream()));
  const std::string text = ReadTextFile(path);
  EXPECT_EQ(text.substr(0, 6), "a\r\nb\r\n");
  EXPECT_EQ(text.size(), 6u + 20000u * 12u);
  EXPECT_EQ(text.substr(text.size() - 12), "0123456789\r\n");
}

TEST(LoadSaveStream, AnOverlongLineIsCutAndTheNextLineReadsWhole) {
  TempFolder folder;
  const std::string path = folder.File("long.ed");
  // The 5000 characters beyond the limit must be dropped. If they came back as a line of their
  // own, the second read would not give "next".
  WriteTextFile(path, std::string(LSStream::kMaxLineLength + 5000, 'x') + "\r\nnext\r\n");
  ASSERT_NE(LSOpenStream(LSStream::kInput, path.c_str()), nullptr);
  std::string line;
  EXPECT_EQ(LSReadLine(line), 1);
  EXPECT_EQ(line.size(), LSStream::kMaxLineLength);
  EXPECT_EQ(LSReadLine(line), 1);
  EXPECT_EQ(line, "next");
  LSCloseStream(LSGetStream());
}

TEST(LoadSaveStream, AFileThatCannotBeOpenedGivesNoStream) {
  TempFolder folder;
  EXPECT_EQ(LSOpenStream(LSStream::kInput, folder.File("missing.ed").c_str()), nullptr);
  // An output file is not given missing folders: the open fails just as it does for a missing
  // input file.
  EXPECT_EQ(LSOpenStream(LSStream::kOutput, folder.File("no\\such\\folder.ed").c_str()), nullptr);
}

// The device that is always full: the lines seem written, the close tells.
TEST(LoadSaveStream, WritesThatNeverReachTheDiskFailTheClose) {
  // The path reaches the Unix device /dev/full where Wine maps drive Z: to the root folder. Where
  // there is no such path, the open fails and the next check stops the test.
  LSStream* stream = LSOpenStream(LSStream::kOutput, "Z:\\dev\\full");
  ASSERT_NE(stream, nullptr);
  for (int i = 0; i < 10; ++i)
    LSWriteLine("a line that the device refuses");
  // The write calls are not checked above, because the lines may still sit in a buffer then; the
  // result of the close is what a save has to look at.
  EXPECT_FALSE(LSCloseStream(stream));
}

// The second argument picks the opening marker with 0 and the closing one with 1. A marker that
// may not be written gives 0 and adds nothing to the file, so the four successful calls leave
// exactly four lines.
TEST(LoadSaveStream, SectionMarkersFollowTheirTable) {
  TempFolder folder;
  const std::string path = folder.File("markers.ed");
  ASSERT_NE(LSOpenStream(LSStream::kOutput, path.c_str()), nullptr);
  EXPECT_EQ(WriteSectionMarker(LS_VERSION, 0), 1);
  EXPECT_EQ(WriteSectionMarker(LS_VERSION, 1), 1);
  EXPECT_EQ(WriteSectionMarker(LS_VOICESEGITEM2, 0), 0);
  EXPECT_EQ(WriteSectionMarker(LS_UNMARKED_ANGLE, 0), 0);
  EXPECT_EQ(WriteSectionMarker(24, 1), 0);
  EXPECT_EQ(WriteSectionMarker(LS_TEXTNOTES, 1), 1);
  EXPECT_EQ(WriteSectionMarker(LS_MEMBERS, 1), 1);
  LSCloseStream(LSGetStream());
  EXPECT_EQ(ReadTextFile(path), "{VERSION}\r\n{EndofVersion}\r\n{EndOfTextNotes}\r\n{LastMember}\r\n");

  // Writing and looking up differ for this section: its closing marker was written above, yet the
  // lookup returns empty text.
  EXPECT_STREQ(GetSectionMarker(LS_VERSION, 1), "");
  EXPECT_STREQ(GetSectionMarker(LS_VOICESEGITEM2, 1), "{EndOfVoiceSegItem}");
  EXPECT_STREQ(GetSectionMarker(LS_PAGES, 1), "{EndofPages}");
  EXPECT_STREQ(GetSectionMarker(LS_FILEHEADER, 0), "{FileHeader}");
  EXPECT_STREQ(GetSectionMarker(LS_UNMARKED_ROUND, 0), "");
  EXPECT_STREQ(GetSectionMarker(LS_COMMENTSECTION, 1), "{EndOfCommentSection}");
}

// A field whose text form holds what a line may not: a record's line built in
// the stream's buffer is written as the text's own line would be.
class RawTextField : public AbstrField {
public:
  // Carries arbitrary bytes into a record, including those that a normal field's text would not
  // hold.
  explicit RawTextField(std::string text) : AbstrField(Element()), m_raw(std::move(text)) {}
  const char* ToText() override { return m_raw.c_str(); }
  // Passes the whole range by its two ends, so bytes after a zero byte reach the line's buffer
  // too. A reader of ToText would stop at that byte.
  void AppendText(RecordLine& line) override { line.Append(m_raw.data(), m_raw.data() + m_raw.size()); }
  void FromText(const char*) override {}

private:
  static tagELEMENT Element() {
    tagELEMENT element;
    element.Set("Raw", 1, kFieldString);
    return element;
  }
  std::string m_raw;
};

TEST(LoadSaveStream, ARecordLineWithALineFeedOrAZeroByteIsWrittenAsItsTextWouldBe) {
  TempFolder folder;
  const std::string path = folder.File("raw.ed");
  ASSERT_NE(LSOpenStream(LSStream::kOutput, path.c_str()), nullptr);
  // The line feed becomes a line end inside the record. The zero byte ends the text, so "(c\0d;)"
  // leaves just "(c", without the separator and the closing bracket. The plain record after it
  // must come out whole on a line of its own.
  for (const std::string& raw : {std::string("a\nb"), std::string("c\0d", 3), std::string("plain")}) {
    AbstrRecord record;
    record.AddField(new RawTextField(raw));
    EXPECT_EQ(record.SaveLineWith("(", ";", ")"), 1);
  }
  LSCloseStream(LSGetStream());
  EXPECT_EQ(ReadTextFile(path), "(a\r\nb;)\r\n(c\r\n(plain;)\r\n");
}

TEST(LoadSaveStream, RecordsTravelThroughTheStream) {
  TempFolder folder;
  const std::string path = folder.File("record.ed");
  int32_t id = 3;
  ASSERT_NE(LSOpenStream(LSStream::kOutput, path.c_str()), nullptr);
  {
    AbstrRecord page;
    page.AddField(new LONG_Field("ID", &id));
    page.AddField(new STRING_Field("Name", 16, "Main"));
    // A section decides the form of its line: LS_PAGES uses square brackets and commas, while
    // LS_DISKDEFAULTS has no line form here, so the call returns 0 and writes nothing.
    // SaveLineWith takes the brackets and the separator from the caller instead.
    EXPECT_EQ(page.SaveLine(LS_PAGES), 1);
    EXPECT_EQ(page.SaveLine(LS_DISKDEFAULTS), 0);
    EXPECT_EQ(page.SaveLineWith("(", ";", ")"), 1);
    WriteSectionMarker(LS_PAGES, 1);
  }
  LSCloseStream(LSGetStream());
  EXPECT_EQ(ReadTextFile(path), "[3,Main,]\r\n(3;Main;)\r\n{EndofPages}\r\n");

  ASSERT_NE(LSOpenStream(LSStream::kInput, path.c_str()), nullptr);
  AbstrRecord page;
  auto* readId = new LONG_Field("ID");
  auto* name = new STRING_Field("Name", 16);
  page.AddField(readId);
  page.AddField(name);
  // One record reads both line forms in the order they were written. LoadLine knows the closing
  // marker from its section, whereas LoadLineWith has to be given it. The third read meets the
  // marker itself and reports it apart from a line that does not parse, which lets a caller tell
  // the end of a section from an error.
  EXPECT_EQ(page.LoadLine(LS_PAGES), AbstrRecord::kParsed);
  EXPECT_EQ(page.LoadLineWith("(", ";", ")", "{EndofPages}"), AbstrRecord::kParsed);
  EXPECT_EQ(page.LoadLine(LS_PAGES), AbstrRecord::kEndMarker);
  EXPECT_EQ(page.LoadLine(LS_PAGES), AbstrRecord::kNotParsed) << "the end of the file parses as nothing";
  // Checked after the two reads that parsed no fields, so the values of the last good line must
  // have survived them.
  EXPECT_EQ(readId->Get(), 3);
  EXPECT_STREQ(name->Get(), "Main");
  LSCloseStream(LSGetStream());
}

TEST(LoadSaveStream, TheModelReadsAndWritesTheCurrentStream) {
  TempFolder folder;
  const std::string path = folder.File("model.ed");
  // Taken before any stream is open and used for writing as well as reading: its functions find
  // the current stream at the time of each call.
  vokLineStream model = LSModelLineStream();
  ASSERT_NE(LSOpenStream(LSStream::kOutput, path.c_str()), nullptr);
  EXPECT_EQ(model.writeLine(model.context, "model line"), 1);
  EXPECT_EQ(model.writeLine(model.context, "second line"), 1);
  LSCloseStream(LSGetStream());

  ASSERT_NE(LSOpenStream(LSStream::kInput, path.c_str()), nullptr);
  // Room for five characters and the closing zero, so "model line" becomes "model". The cut-off
  // rest is dropped, and the next read returns the second line.
  char buffer[6];
  EXPECT_EQ(model.readLine(model.context, buffer, sizeof buffer), 1);
  EXPECT_STREQ(buffer, "model") << "cut to the capacity";
  char whole[64];
  EXPECT_EQ(model.readLine(model.context, whole, sizeof whole), 1);
  EXPECT_STREQ(whole, "second line");
  // The end of the file returns 0 and also empties the caller's buffer, which still held the
  // second line.
  EXPECT_EQ(model.readLine(model.context, whole, sizeof whole), 0);
  EXPECT_STREQ(whole, "");
  LSCloseStream(LSGetStream());
}

} // namespace
