/*
 * Checks how a list of clips is fitted into a program that already holds symbols: which new names
 * and IDs the clips get, and how one answer for all carries over to later clips. The fixture puts
 * up a model program with a page, the tests add symbols to it, make clips and hand the resolver a
 * plain array of pointers to them. Results are written into the clips themselves, so the tests
 * read them there once Resolve or MakeDefaultName has returned.
 */
#include <TConflictResolveObj.h>
#include <TestSeams.h>
#include <vok/VokApi.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A model program with a main page, active while the test runs.
class ConflictResolveTest : public testing::Test {
protected:
  // The page call names no program, so the program has to be added before it.
  ConflictResolveTest() {
    program = vokAddProgram(nullptr, vok::kProgramForEditing);
    vokCreatePage("Main", vok::kPageKindMainOrSuper, 0);
  }
  ~ConflictResolveTest() override { vokRemoveProgram(program); }

  void AddSymbol(const char* name, int16_t id) {
    Symbol* symbol = nullptr;
    ASSERT_EQ(vokAddSymbol(&symbol, name, vok::kSymbolVoiceFaxItem, 0, id, 0, 0, nullptr), 1) << name;
  }

  TClipInfo& Clip(const char* name, int32_t media, int32_t sourceId) {
    // A media of -1 makes an end entry: it turns the second argument to 1, where other clips pass
    // 0. Each clip has its own allocation, so the returned reference stays good when the vector
    // grows.
    clips.push_back(std::make_unique<TClipInfo>(name, media == -1 ? 1 : 0, 0, "", media, sourceId, -1));
    return *clips.back();
  }
  std::vector<TClipInfo*> List() {
    // The pointers are borrowed from clips, so a list is taken only after the last clip has been
    // added.
    std::vector<TClipInfo*> list;
    for (auto& clip : clips)
      list.push_back(clip.get());
    return list;
  }

  vokHandleType program = nullptr;
  std::vector<std::unique_ptr<TClipInfo>> clips;
  ConflictItemQueries items;
};

TEST_F(ConflictResolveTest, DefaultNamesCountTheTrailingNumberOn) {
  AddSymbol("Prompt1", 1);
  // A trailing number is counted up as a number: 09 becomes 10 and keeps its width, while nine
  // nines grow by a digit. The 30-letter name gives up its last letter for the 1 and stays 30
  // long.
  const struct {
    const char* name;
    const char* expected;
  } cases[] = {
      {"abc", "abc1"},
      {"abc1", "abc2"},
      {"x09", "x10"},
      {"Prompt", "Prompt2"}, // Prompt1 is taken
      {"abcdefghijklmnopqrstuvwxyzabcd", "abcdefghijklmnopqrstuvwxyzabc1"},
      {"n999999999", "n1000000000"},
  };
  for (const auto& row : cases) {
    // Each resolver sees a list of one clip, so the names given in earlier rows do not count as
    // taken.
    TClipInfo& clip = Clip(row.name, TConflictResolveObj::kMediaVoice, 5);
    std::vector<TClipInfo*> list{&clip};
    TConflictResolveObj resolver(list.data(), 1, items);
    resolver.MakeDefaultName(clip);
    EXPECT_STREQ(clip.NewName, row.expected) << row.name;
  }
}

TEST_F(ConflictResolveTest, WithoutQuestionsEveryClashTakesItsDefaultsAndTheEndNeedsNone) {
  AddSymbol("Welcome", 1);
  AddSymbol("Welcome1", 2);
  Clip("Welcome", TConflictResolveObj::kMediaVoice, 1);
  Clip("Other", TConflictResolveObj::kMediaVoice, 1);
  TClipInfo& end = Clip("End", -1, 0);
  std::vector<TClipInfo*> list = List();
  TConflictResolveObj resolver(list.data(), static_cast<int32_t>(list.size()), items);
  EXPECT_EQ(resolver.Resolve(nullptr), TConflictResolveObj::kGoOn);
  // Both Welcome and Welcome1 are symbols already, so counting on stops at 2.
  EXPECT_STREQ(clips[0]->NewName, "Welcome2") << "an identical item takes a free name";
  EXPECT_EQ(clips[0]->NewId, 1) << "the first free ID";
  EXPECT_EQ(clips[1]->NewId, 2) << "an earlier decision's ID is not free";
  EXPECT_EQ(end.EndFlag, 1);
  // These calls sit on the limits of the ID range: 0 and 3001 lie outside it, 3000 is its last
  // member.
  EXPECT_FALSE(resolver.IsIdFree(TConflictResolveObj::kMediaVoice, 0));
  EXPECT_FALSE(resolver.IsIdFree(TConflictResolveObj::kMediaVoice, 3001));
  EXPECT_TRUE(resolver.IsIdFree(TConflictResolveObj::kMediaVoice, 3000));
}

// Answers every identical item with "Skip" and "Skip All" on the first.
class SkipAll : public ConflictQuestions {
public:
  int AskIdenticalItem(int, TClipInfo& clip, bool& applyToAll, bool& replaceAll) override {
    ++asked;
    // Skip is set on the clip in question only; the pair applyToAll true and replaceAll false is
    // what tells the resolver to skip the later ones.
    clip.Skip = 1;
    replaceAll = false;
    applyToAll = true;
    return TConflictResolveObj::kGoOn;
  }
  // The test expects no such question; one would be answered with a cancel instead of kGoOn.
  int AskClash(int, TClipInfo&, bool&) override { return TConflictResolveObj::kCancelled; }
  int asked = 0;
};

TEST_F(ConflictResolveTest, AfterSkipAllTheLaterIdenticalItemsAreSkippedToo) {
  AddSymbol("One", 1);
  AddSymbol("Two", 2);
  Clip("One", TConflictResolveObj::kMediaVoice, 1);
  Clip("Two", TConflictResolveObj::kMediaVoice, 2);
  std::vector<TClipInfo*> list = List();
  TConflictResolveObj resolver(list.data(), static_cast<int32_t>(list.size()), items);
  SkipAll questions;
  EXPECT_EQ(resolver.Resolve(&questions), TConflictResolveObj::kGoOn);
  EXPECT_EQ(questions.asked, 1);
  // The second clip was never asked about, so its Skip can only come from the resolver.
  EXPECT_EQ(clips[1]->Skip, 1);
}

} // namespace
