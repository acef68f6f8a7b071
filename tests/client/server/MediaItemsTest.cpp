// Voice and fax items of an open application: their records, WAV and TIFF
// files made with sox and the libtiff tools converted and stored as the
// server's records, a recording, copies from an application that is not
// open, and the telset password's encoding.

#include "ServerRig.h"

#include <jxczdplayer/JXczdPlayer.h>
#include <kwxcd/KWxcd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <vector>

namespace {

std::string Media(const char* name) {
  char exe[MAX_PATH];
  GetModuleFileNameA(nullptr, exe, MAX_PATH);
  std::string folder(exe);
  folder.resize(folder.find_last_of('\\') + 1);
  return folder + "..\\test-data\\media\\" + name;
}

// Starts from zeros, so the fields not set here are the same in each test.
JXItemRecord Item(int16_t id, int16_t mediaType) {
  JXItemRecord item = {};
  item.ItemID = id;
  item.MediaType = mediaType;
  strcpy(item.Name, "Greeting");
  return item;
}

// A one-strip TIFF of 16 bits a pixel, black is zero, little-endian: the
// form in which some picture tools write a black-and-white page.
void WriteSixteenBitTiff(const std::string& path, uint32_t width, uint32_t height,
                         const std::vector<uint16_t>& pixels) {
  std::vector<unsigned char> out;
  // Low byte first; with the low half first in u32, 0x01020304 is written as 04 03 02 01.
  auto u16 = [&](uint32_t v) {
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
  };
  auto u32 = [&](uint32_t v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  };
  // The directory follows the 8-byte header, and the pixels follow the directory: 8 + 2 + 8 * 12 +
  // 4 = 110. A new entry needs entries raised, or this offset is wrong.
  const uint32_t entries = 8, ifd = 8, data = ifd + 2 + entries * 12 + 4;
  out.push_back('I');
  out.push_back('I');
  u16(42);
  u32(ifd);
  u16(entries);
  // Writes 12 bytes: tag, type, a count of one and the value. A type 3 value takes two bytes at
  // the start of the four-byte field, and the rest is filled with zero.
  auto entry = [&](uint16_t tag, uint16_t type, uint32_t value) {
    u16(tag);
    u16(type);
    u32(1);
    if (type == 3) {
      u16(value);
      u16(0);
    } else {
      u32(value);
    }
  };
  // TIFF wants the entries in ascending order of their tags. These are width, height, bits per
  // sample, no compression, black is zero, strip offset, samples per pixel and strip length in
  // bytes.
  entry(256, 4, width);
  entry(257, 4, height);
  entry(258, 3, 16);
  entry(259, 3, 1);
  entry(262, 3, 1);
  entry(273, 4, data);
  entry(277, 3, 1);
  entry(279, 4, static_cast<uint32_t>(pixels.size() * 2));
  // An offset of zero ends the chain of directories, so the file has one page.
  u32(0);
  for (uint16_t pixel : pixels)
    u16(pixel);
  // The stream is a temporary and closes at the end of the statement, so the file is complete
  // before anything reads it.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(out.data()), out.size());
}

TEST(FaxConverter, ABlackAndWhitePageOfSixteenBitsBecomesABilevelFaxPage) {
  TempFolder folder;
  const uint32_t width = 1728, height = 3;
  // Starts out all white. At one bit a pixel, a row of 1728 pixels takes 216 bytes, the figure
  // used in the checks below.
  std::vector<uint16_t> pixels(width * height, 0xFFFF);
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < 8; ++x)
      pixels[y * width + x] = 0; // a black edge of eight pixels on the left
  WriteSixteenBitTiff(folder.File("page.tif"), width, height, pixels);
  ASSERT_EQ(KWxcdTiff2Faxblk(folder.File("page.tif").c_str(), folder.File("page.fax").c_str(), 1), 0);
  const std::string block = ReadTextFile(folder.File("page.fax"));
  // Both headers and 3 * 216 = 648 bytes of rows, with nothing else before or behind. The
  // assertion also keeps the reads below inside the block.
  ASSERT_EQ(block.size(), sizeof(KWxcdFaxBlockHeader) + sizeof(KWxcdFaxPageHeader) + 216u * height);
  KWxcdFaxPageHeader page = {};
  std::memcpy(&page, block.data() + sizeof(KWxcdFaxBlockHeader), sizeof page);
  EXPECT_EQ(page.width, width);
  EXPECT_EQ(page.height, height);
  EXPECT_EQ(page.compression, 1);
  EXPECT_EQ(page.dataLength, 216u * height);
  const std::string rows = block.substr(sizeof(KWxcdFaxBlockHeader) + sizeof(KWxcdFaxPageHeader));
  for (uint32_t y = 0; y < height; ++y) {
    // The eight black pixels fill the first byte of the row; the white ones after them give 215
    // zero bytes.
    EXPECT_EQ(static_cast<unsigned char>(rows[y * 216]), 0xFF) << "row " << y << ": black is a set bit";
    EXPECT_EQ(rows.substr(y * 216 + 1, 215), std::string(215, '\0')) << "row " << y;
  }

  // A grey pixel makes the picture no fax.
  pixels[5] = 0x8000;
  // 0x8000 is neither of the two extremes, so a single such pixel is enough for a refusal.
  WriteSixteenBitTiff(folder.File("grey.tif"), width, height, pixels);
  EXPECT_EQ(KWxcdTiff2Faxblk(folder.File("grey.tif").c_str(), folder.File("grey.fax").c_str(), 1),
            KWXCD_ERR_TIFF_DEPTH);
}

// Each test starts with application 1110 open and with an empty folder of its own as the temporary
// folder, so that files left over by a conversion can be counted.
class MediaItemsTest : public ServerTest {
protected:
  void SetUp() override {
    ServerTest::SetUp();
    JXAppListEntry request = Request(1110, "Plain");
    ASSERT_EQ(JXFileOpen(&request, &properties), JX_RC_OK);
    // Windows looks at TMP before TEMP when asked for the temporary folder; with both set, either
    // way of asking leads here.
    SetEnvironmentVariableA("TMP", temp.Path().c_str());
    SetEnvironmentVariableA("TEMP", temp.Path().c_str());
  }
  // Names the server's file for a record of 1110.
  std::string Record(const std::string& file) { return ServerFile("kestrane\\apps\\1110\\items.MSA\\" + file); }
  // Reads the format mark in the first four bytes. A missing mark or a shorter file gives a
  // different text, not an error.
  std::string Magic(const std::string& path) { return ReadTextFile(path).substr(0, 4); }
  // What the temporary folder holds.
  int TempFiles() {
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA((temp.Path() + "*").c_str(), &data);
    int count = 0;
    // A search that cannot start counts as no files. Folders are left out of the count, which also
    // drops the entries . and .. themselves.
    if (search != INVALID_HANDLE_VALUE) {
      do
        count += !(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
      while (FindNextFileA(search, &data));
      FindClose(search);
    }
    return count;
  }
  JXAppProperties properties = {};
  TempFolder temp;
};

// The record IDs are derived from the item ID: fax item 7 has its document at 10000 + 7 and its
// voice part at 20000 + 7, while voice item 3 keeps the plain 3.
TEST_F(MediaItemsTest, AFaxItemHasADocumentAndAVoiceRecord) {
  DirectoryProbe probe("100", "2", context);
  JXItemRecord fax = Item(7, 15);
  ASSERT_EQ(JXManipulateItem(1, 1110, 21, &fax), JX_RC_OK);
  EXPECT_TRUE(probe.Exists(L"(&(objectclass=MMFSRECORD)(mmfsrecid=10007)(mmfsrectype=15))"));
  EXPECT_TRUE(probe.Exists(L"(&(objectclass=MMFSRECORD)(mmfsrecid=20007)(mmfsrectype=14))"));
  JXItemRecord voice = Item(3, 14);
  ASSERT_EQ(JXManipulateItem(1, 1110, 21, &voice), JX_RC_OK);
  EXPECT_TRUE(probe.Exists(L"(&(objectclass=MMFSRECORD)(mmfsrecid=3)(mmfsrectype=14))"));

  // Operation 25 renews the voice part of a fax item, which a plain voice item does not have.
  EXPECT_EQ(JXManipulateItem(1, 1110, 25, &voice), JX_RC_FAILURE) << "a voice item has no voice part to renew";
  EXPECT_EQ(JXManipulateItem(1, 1110, 25, &fax), JX_RC_OK);
  EXPECT_TRUE(probe.Exists(L"(&(objectclass=MMFSRECORD)(mmfsrecid=20007)(mmfsrectype=14))"));
  JXItemRecord other = Item(4, 16);
  EXPECT_EQ(JXManipulateItem(1, 1110, 21, &other), JX_RC_BAD_OPERATION);

  // Operation 23 removes the item, and both records of the fax have to go together.
  ASSERT_EQ(JXManipulateItem(1, 1110, 23, &fax), JX_RC_OK);
  EXPECT_FALSE(probe.Exists(L"(&(objectclass=MMFSRECORD)(mmfsrecid=10007))"));
  EXPECT_FALSE(probe.Exists(L"(&(objectclass=MMFSRECORD)(mmfsrecid=20007))"));
  EXPECT_EQ(JXManipulateItem(1, 1999, 21, &voice), JX_RC_APP_NOT_OPEN);
}

TEST_F(MediaItemsTest, WavFilesOfTelephoneQualityBecomeVoiceRecords) {
  struct Case {
    const char* file;
    int16_t mediaType;
    JXResultCode result;
    const char* record;
  } cases[] = {
      {"voice-8k-pcm16.wav", 14, JX_RC_OK, "R5.WAV"},
      {"voice-8k-pcm8.wav", 14, JX_RC_OK, "R5.WAV"},
      {"voice-8k-ulaw.wav", 15, JX_RC_OK, "R20005.WAV"}, // a fax item's voice part
      {"voice-44k-stereo.wav", 14, JX_RC_FORMAT_UNSUPPORTED, nullptr},
      {"voice-8k-alaw.wav", 14, JX_RC_FORMAT_UNSUPPORTED, nullptr},
      {"missing.wav", 14, JX_RC_CONVERSION_FAILED, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Removes the result of the case before, which would otherwise pass for a record made by this
    // one.
    DeleteFileA(Record("R5.WAV").c_str());
    JXItemRecord item = Item(5, c.mediaType);
    EXPECT_EQ(JXImportVoiceItem(1, 1110, &item, Media(c.file).c_str()), c.result);
    // A null record marks a case that must store nothing.
    if (c.record) {
      EXPECT_EQ(Magic(Record(c.record)), "VLVB");
    } else {
      EXPECT_FALSE(FileExists(Record("R5.WAV")));
    }
    // Checked after refusals as well, since a failed conversion has to clear up after itself too.
    EXPECT_EQ(TempFiles(), 0) << "the temporary file is gone";
  }
}

TEST_F(MediaItemsTest, FaxTiffsBecomeFaxRecordsAndOthersAreRefused) {
  struct Case {
    const char* file;
    JXResultCode result;
  } cases[] = {
      {"fax-g3.tif", JX_RC_OK},
      {"fax-g4.tif", JX_RC_OK},
      {"fax-plain.tif", JX_RC_OK},
      {"fax-8bit-bilevel.tif", JX_RC_OK},
      {"fax-lzw.tif", JX_RC_FORMAT_UNSUPPORTED},
      {"fax-gray.tif", JX_RC_FORMAT_UNSUPPORTED},
      {"fax-narrow.tif", JX_RC_FORMAT_UNSUPPORTED},
      {"fax-text.tif", JX_RC_FORMAT_UNSUPPORTED},
      {"missing.tif", JX_RC_CONVERSION_FAILED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // As with the WAV files, a record left by an earlier good case would hide a refusal that
    // stored nothing. Item 9 has its document at 10009.
    DeleteFileA(Record("R10009.TIF").c_str());
    JXItemRecord item = Item(9, 15);
    EXPECT_EQ(JXImportFaxItem(1, 1110, &item, Media(c.file).c_str()), c.result);
    EXPECT_EQ(FileExists(Record("R10009.TIF")), c.result == JX_RC_OK);
    if (c.result == JX_RC_OK) {
      // The record keeps the .TIF ending, but its content is the converted fax block and no longer
      // a TIFF.
      EXPECT_EQ(Magic(Record("R10009.TIF")), "VLFB");
    }
    EXPECT_EQ(TempFiles(), 0) << "the temporary file is gone";
  }
}

TEST_F(MediaItemsTest, ARecordingTakesTheChosenFileAsTheVoiceRecord) {
  // The player takes this file in place of a live recording.
  JXczdPlayer_SetSource(Media("voice-8k-pcm16.wav").c_str());
  JXItemRecord voice = Item(6, 14), fax = Item(8, 15);
  EXPECT_EQ(JXRecordVoiceItem(1, 1110, &voice), JX_RC_OK);
  // For a fax item the recording becomes its voice part, stored as R20008.WAV and not R8.WAV.
  EXPECT_EQ(JXRecordVoiceItem(1, 1110, &fax), JX_RC_OK);
  JXczdPlayer_SetSource(Media("voice-44k-stereo.wav").c_str());
  JXItemRecord refused = Item(10, 14);
  // The status is passed on unchanged and not mapped to one of the library's own codes.
  EXPECT_EQ(JXRecordVoiceItem(1, 1110, &refused), 43875) << "the recorder's status is the result";
  // Clears the source, so that it does not reach a later test in the same process.
  JXczdPlayer_SetSource(nullptr);
  EXPECT_EQ(Magic(Record("R6.WAV")), "VLVB");
  EXPECT_EQ(Magic(Record("R20008.WAV")), "VLVB");
  EXPECT_FALSE(FileExists(Record("R10.WAV")));
}

TEST_F(MediaItemsTest, AnItemIsCopiedFromAnApplicationThatIsNotOpen) {
  JXItemRecord source = Item(2, 15), target = Item(12, 15);
  // The first argument, 0, is the copy; it comes back as mmfsoperationtype=0 in the records below.
  // The source application, 1111, has not been opened.
  EXPECT_EQ(JXCutCopyPasteItem(0, 1, 1111, &source, 1, 1110, &target), JX_RC_OK);
  EXPECT_EQ(JXFileClose(1, 1111), JX_RC_APP_NOT_OPEN) << "the source was read for the copy only";
  EXPECT_EQ(JXCutCopyPasteItem(0, 1, 1110, &source, 1, 1111, &target), JX_RC_APP_NOT_OPEN) << "the target must be open";
  DirectoryProbe probe("100", "2", context);
  // A copied fax brings both its parts: item 12 gives the destinations 10012 and 20012.
  EXPECT_TRUE(probe.Exists(L"(&(objectclass=MMFSRECORD)(destmmfsrecid=10012)(mmfsoperationtype=0))"));
  EXPECT_TRUE(probe.Exists(L"(&(objectclass=MMFSRECORD)(destmmfsrecid=20012)(mmfsoperationtype=0))"));
}

TEST_F(MediaItemsTest, ATelsetPasswordIsEncodedIntoEightBytes) {
  // The same password is encoded twice and a neighbouring one once: equal input has to give equal
  // bytes, and one changed digit different ones.
  unsigned char first[8] = {}, again[8] = {}, other[8] = {};
  ASSERT_EQ(JXEncryptString("4711", reinterpret_cast<char*>(first), 8), JX_RC_OK);
  ASSERT_EQ(JXEncryptString("4711", reinterpret_cast<char*>(again), 8), JX_RC_OK);
  ASSERT_EQ(JXEncryptString("4712", reinterpret_cast<char*>(other), 8), JX_RC_OK);
  EXPECT_EQ(memcmp(first, again, 8), 0);
  EXPECT_NE(memcmp(first, other, 8), 0);
  // Compares the first four bytes with the password, which must not simply stand there in the
  // clear.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(first), 4).find("4711"), std::string::npos);
  // Twenty characters are more than the eight-byte result can take, and the call is refused, not
  // cut short.
  EXPECT_EQ(JXEncryptString("01234567890123456789", reinterpret_cast<char*>(other), 8), JX_RC_ENCRYPT_FAILED);
}

} // namespace
