/*
 * Checks what happens to pasted items whose name or ID is already taken: they get a new name and
 * ID, are replaced or are skipped. The tests put symbols in the model program, build a list of
 * clips and hand it to a resolver, which writes its decisions back into the clips. Taken names
 * come from the model, while used IDs are answered by a separate query object, so a test sets up
 * the two sides independently. Questions go to nobody, to a small fake or to the real dialogs. For
 * the dialogs, the handlers and message box answers must be queued before Resolve is called,
 * because it returns only when the dialogs are done.
 */
#include "ModalDialogDriver.h"

#include <JXFaultHandler.h>
#include <TConflictResolveObj.h>
#include <TResolveConflictDlg.h>
#include <TestSeams.h>
#include <conflict_ids.h>
#include <vok/VokApi.h>
#include <vok/VokSymbolData.h>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// The active application's item IDs as the session would answer them.
class ApplicationItems : public ConflictItemQueries {
public:
  // The media is ignored, so an ID in the set counts as used for voice and fax alike. The set
  // starts empty, which means no ID is in use until a test fills it.
  bool IsItemIdInUse(int32_t media, int32_t id) override { return ids.count(id) != 0; }
  std::set<int32_t> ids;
};

// A model program with a main page, active while the test runs.
class ConflictResolveTest : public testing::Test {
protected:
  // The page is created after the program because it needs a program to go into. The previous
  // fault handler is kept so that the destructor can put it back.
  ConflictResolveTest() {
    program = vokAddProgram(nullptr, vok::kProgramForEditing);
    vokCreatePage("Main", vok::kPageKindMainOrSuper, 0);
    previousFaults = GetFaultHandler();
    SetFaultHandler(&faults);
  }
  // The handler is restored in the destructor body, before the members are destroyed, so the
  // global pointer never outlives the faults member it pointed to.
  ~ConflictResolveTest() override {
    SetFaultHandler(previousFaults);
    vokRemoveProgram(program);
  }

  // The helper returns void because ASSERT_EQ needs that. A failed assertion leaves only this
  // helper, so the calling test still runs on, and the name in the message tells which symbol was
  // refused.
  void AddSymbol(const char* name, int16_t id) {
    Symbol* symbol = nullptr;
    ASSERT_EQ(vokAddSymbol(&symbol, name, vok::kSymbolVoiceFaxItem, 0, id, 0, 0, nullptr), 1) << name;
  }

  // Creates a clip owned by the fixture and returns a reference to it. The reference stays valid
  // when more clips are added, since the vector moves only the unique_ptrs and not the objects. A
  // media of -1 marks an entry that is neither voice nor fax, and the second constructor argument
  // then becomes 1.
  TClipInfo& Clip(const char* name, int32_t media, int32_t sourceId) {
    clips.push_back(std::make_unique<TClipInfo>(name, media == -1 ? 1 : 0, 0, "", media, sourceId, -1));
    return *clips.back();
  }
  // Gives the plain pointer array the resolver takes, in the order of the Clip calls. It is a
  // snapshot without ownership: call it after the last Clip, keep the vector alive beside the
  // resolver, and drop it once clips is cleared.
  std::vector<TClipInfo*> List() {
    std::vector<TClipInfo*> list;
    for (auto& clip : clips)
      list.push_back(clip.get());
    return list;
  }

  vokHandleType program = nullptr;
  std::vector<std::unique_ptr<TClipInfo>> clips;
  ApplicationItems items;
  MessageBoxScript boxes;
  JXFaultHandlerObj faults;
  JXFaultHandlerObj* previousFaults = nullptr;
};

// A name without a number gets 1, and a trailing number is raised until the model has no such
// symbol. The 30-letter name shows the length limit: its last letter gives way to the digit, so
// the result still has 30 characters. In the last row the number grows by a digit, from 999999999
// to 1000000000.
TEST_F(ConflictResolveTest, DefaultNamesCountTheTrailingNumberOn) {
  AddSymbol("Prompt1", 1);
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
    TClipInfo& clip = Clip(row.name, TConflictResolveObj::kMediaVoice, 5);
    // The list holds this row's clip alone, so names made for earlier rows, still kept in clips,
    // cannot influence the result.
    std::vector<TClipInfo*> list{&clip};
    TConflictResolveObj resolver(list.data(), 1, items);
    resolver.MakeDefaultName(clip);
    EXPECT_STREQ(clip.NewName, row.expected) << row.name;
  }
}

// Passing nullptr for the questions makes the resolver decide alone. Welcome and Welcome1 are both
// in the model, so the first clip ends up as Welcome2.
TEST_F(ConflictResolveTest, WithoutQuestionsEveryClashTakesItsDefaultsAndTheEndNeedsNone) {
  AddSymbol("Welcome", 1);
  AddSymbol("Welcome1", 2);
  Clip("Welcome", TConflictResolveObj::kMediaVoice, 1);
  Clip("Other", TConflictResolveObj::kMediaVoice, 1);
  TClipInfo& end = Clip("End", -1, 0);
  std::vector<TClipInfo*> list = List();
  TConflictResolveObj resolver(list.data(), static_cast<int32_t>(list.size()), items);
  EXPECT_EQ(resolver.Resolve(nullptr), TConflictResolveObj::kGoOn);
  EXPECT_STREQ(clips[0]->NewName, "Welcome2") << "an identical item takes a free name";
  // The symbol Welcome has ID 1 in the model, yet 1 is free here because the ID query answers from
  // the empty items set.
  EXPECT_EQ(clips[0]->NewId, 1) << "the first free ID";
  EXPECT_EQ(clips[1]->NewId, 2) << "an earlier decision's ID is not free";
  EXPECT_EQ(end.EndFlag, 1);
  // Together these three checks pin the ends of the valid ID range: 0 and 3001 are refused even
  // though nothing uses them, and 3000 is still allowed.
  EXPECT_FALSE(resolver.IsIdFree(TConflictResolveObj::kMediaVoice, 0));
  EXPECT_FALSE(resolver.IsIdFree(TConflictResolveObj::kMediaVoice, 3001));
  EXPECT_TRUE(resolver.IsIdFree(TConflictResolveObj::kMediaVoice, 3000));
}

// Answers every identical item with "Skip" and "Skip All" on the first.
class SkipAll : public ConflictQuestions {
public:
  // The skip is set on the clip itself, while applyToAll asks the resolver to carry the answer on.
  // With replaceAll false the later items are not replaced.
  int AskIdenticalItem(int, TClipInfo& clip, bool& applyToAll, bool& replaceAll) override {
    ++asked;
    clip.Skip = 1;
    replaceAll = false;
    applyToAll = true;
    return TConflictResolveObj::kGoOn;
  }
  // No clash is expected in the test that uses this class, so answering with a cancel makes an
  // unexpected question visible in the result of Resolve.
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
  // One question for two identical items proves that the second was settled by the first answer,
  // and its Skip flag shows which way.
  EXPECT_EQ(questions.asked, 1);
  EXPECT_EQ(clips[1]->Skip, 1);
}

// Records which question each item was asked.
class RecordedQuestions : public ConflictQuestions {
public:
  // The flags and the clip are left as they came, so the answer covers this item only and the next
  // one is asked as well.
  int AskIdenticalItem(int, TClipInfo& clip, bool&, bool&) override {
    asked.push_back(std::string("identical ") + clip.Name);
    return TConflictResolveObj::kGoOn;
  }
  int AskClash(int, TClipInfo& clip, bool&) override {
    asked.push_back(std::string("clash ") + clip.Name);
    return TConflictResolveObj::kGoOn;
  }
  std::vector<std::string> asked;
};

// A fax item that shares its name and id with a voice item is not that item:
// its paste is a clash, and "Replace" is never offered for it.
TEST_F(ConflictResolveTest, AVoiceItemIsNotIdenticalToAFaxItemOfTheSameNameAndId) {
  for (const auto& symbol :
       {std::make_pair("Welcome", vok::kItemKindVoice), std::make_pair("Brochure", vok::kItemKindFax)}) {
    Symbol* added = nullptr;
    ASSERT_EQ(
        vokAddSymbol(&added, symbol.first, vok::kSymbolVoiceFaxItem, 0, 4, 0, 0, vok::NewItemData(symbol.second, "")),
        1);
  }
  // The model has Welcome as voice and Brochure as fax, both with ID 4. Only the second clip
  // agrees in name, ID and media; the first and third differ from their symbol in the media alone.
  Clip("Welcome", TConflictResolveObj::kMediaFax, 4);
  Clip("Brochure", TConflictResolveObj::kMediaFax, 4);
  Clip("Brochure", TConflictResolveObj::kMediaVoice, 4);
  std::vector<TClipInfo*> list = List();
  TConflictResolveObj resolver(list.data(), static_cast<int32_t>(list.size()), items);
  EXPECT_FALSE(resolver.IsIdenticalItem(*clips[0]));
  EXPECT_TRUE(resolver.IsIdenticalItem(*clips[1]));
  EXPECT_FALSE(resolver.IsIdenticalItem(*clips[2]));
  RecordedQuestions questions;
  EXPECT_EQ(resolver.Resolve(&questions), TConflictResolveObj::kGoOn);
  EXPECT_EQ(questions.asked, (std::vector<std::string>{"clash Welcome", "identical Brochure", "clash Brochure"}));
}

using D = ModalDialogDriver;

// Sends the notification a button would send, with its handle in lParam, and returns when the
// dialog has handled it. The message does not itself change the button's check state.
void Click(HWND dialog, int id) {
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }

// A voice item whose ID clashes: the dialog shows the computed defaults, refuses
// a name or an ID in use with their messages and stays, and takes a free one.
TEST_F(ConflictResolveTest, TheClashDialogRefusesNamesAndIdsInUseAndTakesFreeOnes) {
  AddSymbol("Taken", 7);
  // ID 7 makes the clip clash although its name is free. With 1 in use too, the first free ID is
  // 2, which is the default the dialog has to show.
  items.ids = {1, 7};
  Clip("Greeting", TConflictResolveObj::kMediaVoice, 7);
  std::vector<TClipInfo*> list = List();
  TConflictResolveObj resolver(list.data(), 1, items);
  DialogConflictQuestions questions(nullptr, resolver);
  std::string what, question, defaultName, defaultId;
  // Both start as true, the opposite of what is expected, so the checks cannot pass if the handler
  // never ran.
  bool newNameEnabledAtStart = true, applyAllAfterNewName = true;
  // One answer for each of the three refused attempts below; the fourth attempt is accepted and
  // needs none.
  boxes.Then(IDOK).Then(IDOK).Then(IDOK);
  D driver;
  driver.Then([&](HWND dialog) {
    what = D::ItemText(dialog, IDC_CONFLICT_WHAT);
    question = D::ItemText(dialog, IDC_CONFLICT_QUESTION);
    defaultName = D::ItemText(dialog, IDC_CONFLICT_DEFAULT_NAME_EDIT);
    defaultId = D::ItemText(dialog, IDC_CONFLICT_DEFAULT_ID_EDIT);
    newNameEnabledAtStart = Enabled(dialog, IDC_CONFLICT_NEW_NAME_EDIT);
    Click(dialog, IDC_CONFLICT_NEW_NAME);
    applyAllAfterNewName = Enabled(dialog, IDC_CONFLICT_APPLY_ALL);
    const struct {
      const char* name;
      const char* id;
    } tries[] = {{"Taken", "12"}, {"Fresh", "0"}, {"Fresh", "3001"}, {"Fresh", "12"}};
    // All four attempts run in one dialog, since a refusal leaves it open. The first fails on its
    // name, the next two on IDs just outside the range, and only Fresh with 12 closes it.
    for (const auto& attempt : tries) {
      SetDlgItemTextA(dialog, IDC_CONFLICT_NEW_NAME_EDIT, attempt.name);
      SetDlgItemTextA(dialog, IDC_CONFLICT_NEW_ID_EDIT, attempt.id);
      SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    }
  });
  EXPECT_EQ(resolver.Resolve(&questions), TConflictResolveObj::kGoOn);
  ASSERT_EQ(driver.Captions().size(), 1u);
  EXPECT_EQ(driver.Captions()[0], "Voice item conflict (1 of 1)");
  // The dialog is gone once Resolve has returned, so these checks work on the texts the handler
  // copied.
  EXPECT_EQ(what, "The application already contains a voice item called 'Greeting' or with ID '7'");
  EXPECT_EQ(question, "Would you like to change the name and/or ID of the item being pasted?");
  EXPECT_EQ(defaultName, "Greeting");
  EXPECT_EQ(defaultId, "2");
  EXPECT_FALSE(newNameEnabledAtStart);
  EXPECT_FALSE(applyAllAfterNewName) << "Change All only applies the defaults";
  ASSERT_EQ(boxes.Boxes().size(), 3u);
  EXPECT_EQ(boxes.Boxes()[0].text, "The specified voice item name is either invalid or currently in use.");
  EXPECT_EQ(boxes.Boxes()[1].text, "The specified voice item ID is either invalid or currently in use.");
  EXPECT_EQ(boxes.Boxes()[2].text, "The specified voice item ID is either invalid or currently in use.");
  EXPECT_STREQ(clips[0]->NewName, "Fresh");
  EXPECT_EQ(clips[0]->NewId, 12);
}

// Items whose name and ID exist already: what each answer of the second
// dialog decides for that item and for the ones after it.
TEST_F(ConflictResolveTest, TheIdenticalItemAnswersDecideThisItemOrAllLaterOnes) {
  const struct {
    const char* what;
    std::vector<int> firstClicks; // radio buttons, then the closing button
    std::size_t dialogs;
    std::vector<int> replaced, skipped;
  } cases[] = {
      // The radio button replaces this item only; the others are asked and keep their answers.
      {"Replace, then OK", {IDC_CONFLICT_REPLACE, IDOK}, 3, {1, 0, 0}, {0, 0, 0}},
      {"Replace All", {IDC_CONFLICT_REPLACE, IDC_CONFLICT_APPLY_ALL}, 1, {1, 1, 1}, {0, 0, 0}},
      {"Skip All", {IDC_CONFLICT_SKIP, IDC_CONFLICT_APPLY_ALL}, 1, {0, 0, 0}, {1, 1, 1}},
      {"Skip, then OK", {IDC_CONFLICT_SKIP, IDOK}, 3, {0, 0, 0}, {1, 0, 0}},
      {"Change All", {IDC_CONFLICT_APPLY_ALL}, 1, {0, 0, 0}, {0, 0, 0}},
  };
  AddSymbol("One", 1);
  AddSymbol("Two", 2);
  AddSymbol("Three", 3);
  for (const auto& row : cases) {
    // Each row starts with fresh clips, because the resolver leaves its decisions in them. The
    // three symbols are added once and serve all rows.
    clips.clear();
    Clip("One", TConflictResolveObj::kMediaVoice, 1);
    Clip("Two", TConflictResolveObj::kMediaVoice, 2);
    Clip("Three", TConflictResolveObj::kMediaVoice, 3);
    std::vector<TClipInfo*> list = List();
    TConflictResolveObj resolver(list.data(), 3, items);
    DialogConflictQuestions questions(nullptr, resolver);
    bool changeSelected = false;
    std::string applyAllCaption;
    {
      D driver;
      driver.Then([&](HWND dialog) {
        changeSelected = IsDlgButtonChecked(dialog, IDC_CONFLICT_CHANGE) == BST_CHECKED;
        // Clicks everything but the last entry, which closes the dialog and is pressed separately.
        // The Change All row has a single entry, so nothing is clicked here and the preselected
        // choice stands.
        for (std::size_t i = 0; i + 1 < row.firstClicks.size(); ++i)
          Click(dialog, row.firstClicks[i]);
        // Must be read before the closing press, and after the radio buttons, because the caption
        // follows the selected one.
        applyAllCaption = D::ItemText(dialog, IDC_CONFLICT_APPLY_ALL);
        D::Press(dialog, row.firstClicks.back());
      });
      // Queues a plain OK for each further dialog: two more when the first answer covers one item,
      // none when it covers all.
      for (std::size_t i = 1; i < row.dialogs; ++i)
        driver.Then([](HWND dialog) { D::Press(dialog, IDOK); });
      EXPECT_EQ(resolver.Resolve(&questions), TConflictResolveObj::kGoOn) << row.what;
      EXPECT_EQ(driver.Captions().size(), row.dialogs) << row.what;
      if (!driver.Captions().empty())
        EXPECT_EQ(driver.Captions()[0], "Voice item conflict (1 of 3)") << row.what;
    }
    EXPECT_TRUE(changeSelected) << row.what;
    const int first = row.firstClicks.front();
    EXPECT_EQ(applyAllCaption, first == IDC_CONFLICT_REPLACE ? "Replace All"
                               : first == IDC_CONFLICT_SKIP  ? "Skip All"
                                                             : "Change All")
        << row.what;
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(clips[i]->Replace, row.replaced[i]) << row.what << ", item " << i;
      EXPECT_EQ(clips[i]->Skip, row.skipped[i]) << row.what << ", item " << i;
    }
    // Where the second item is neither replaced nor skipped, it keeps its computed name: Two is in
    // the model, so it becomes Two1.
    if (row.replaced[1] == 0 && row.skipped[1] == 0)
      EXPECT_STREQ(clips[1]->NewName, "Two1") << row.what << ": the defaults stand";
  }
}

// The first item is accepted and the second cancelled, and Resolve still reports a cancel for the
// whole list. The entry with media -1 is announced as a block name instead of a voice item.
TEST_F(ConflictResolveTest, CancelInTheDialogEndsTheResolution) {
  AddSymbol("One", 1);
  Clip("One", TConflictResolveObj::kMediaVoice, 1);
  Clip("Block", -1, 0);
  std::vector<TClipInfo*> list = List();
  TConflictResolveObj resolver(list.data(), 2, items);
  DialogConflictQuestions questions(nullptr, resolver);
  D driver;
  driver.Then([](HWND dialog) { D::Press(dialog, IDOK); }).Then([](HWND dialog) { D::Press(dialog, IDCANCEL); });
  EXPECT_EQ(resolver.Resolve(&questions), TConflictResolveObj::kCancelled);
  ASSERT_EQ(driver.Captions().size(), 2u);
  EXPECT_EQ(driver.Captions()[1], "Block Name conflict (2 of 2)");
}

} // namespace
