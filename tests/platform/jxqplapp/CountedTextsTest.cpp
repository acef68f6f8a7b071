#include "CountedTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vokmodel::CountedTexts;

// Every text reads back whole with its length and a null after it, whatever
// its size, while the buffer grows past its first room and moves; a clearing
// starts the texts again.
TEST(CountedTexts, TextsOfEverySizeReadBackWholeAsTheBufferGrows) {
  std::vector<std::string> texts;
  for (std::size_t size : {0, 1, 2, 3, 4, 7, 8, 15, 16, 17, 31, 32, 33, 100, 1023, 1024, 1025, 5000})
    texts.push_back(std::string(size, static_cast<char>('a' + size % 26)));
  texts.push_back(std::string("a\0b", 3));
  for (int i = 0; i < 2000; ++i)
    texts.push_back("Block" + std::to_string(i));

  CountedTexts kept;
  for (int round = 0; round < 2; ++round) {
    std::vector<uint32_t> at;
    for (const std::string& text : texts)
      at.push_back(kept.Add(text.data(), text.size()));
    for (std::size_t i = 0; i < texts.size(); ++i) {
      ASSERT_EQ(kept.LengthAt(at[i]), texts[i].size()) << i;
      EXPECT_EQ(std::string(kept.At(at[i]), kept.LengthAt(at[i])), texts[i]) << i;
      EXPECT_EQ(kept.At(at[i])[texts[i].size()], '\0') << i;
    }
    kept.Clear();
    EXPECT_EQ(kept.Add("x", 1), at.front()) << "a clearing begins at the start again";
    kept.Clear();
  }
}
