/*
 * Exercises voice, fax, used-list and sentence records against the real model library, with the
 * server and the ID check played by the fixture's application double. A test fills a record's
 * fields, then adds, commits or deletes, and compares three places: the record's fields, the
 * model's symbol with its attached data, and the list of server calls. Adding gives the record its
 * symbol, committing carries changed fields over to that symbol, and deleting takes it out of the
 * model again, so most checks depend on that order.
 */
#include "ItemsTestApp.h"

#include <JXFieldValue.h>
#include <JXItemRC.h>
#include <JXMediaItem.h>
#include <JXObArray.h>
#include <JXRecArray.h>
#include <JXResPermItem.h>
#include <JXSoftRecDataLink.h>
#include <TestSeams.h>
#include <records_ids.h>

#include <memory>
#include <string>

namespace {

const char kAddVoiceFailed[] = "The system could not add the voice item on the server.\r\nPlease check the connection "
                               "to the server and try again.";
const char kDeleteVoiceFailed[] = "The system could not delete the voice item on the server.\r\nPlease check the "
                                  "connection to the server and try again.";

// Writes the three fields that voice and fax items share, with the field IDs passed in so that one
// helper serves both. It only sets fields; a symbol that exists already changes when the caller
// commits.
void Fill(JXSoftRec* pItem, FieldId name, FieldId id, FieldId description, const char* n, int16_t i, const char* d) {
  JXFieldValue(name, pItem).SetText(n);
  JXFieldValue(id, pItem).SetInt16(i);
  JXFieldValue(description, pItem).SetText(d);
}

std::unique_ptr<JXVoiceItem> NewVoice(const char* name, int16_t id, const char* description) {
  auto item = std::make_unique<JXVoiceItem>(nullptr);
  Fill(item.get(), FLD_VOICE_NAME, FLD_VOICE_ID, FLD_VOICE_DESCRIPTION, name, id, description);
  return item;
}

// The symbol's data pointer is untyped, so this cast is right only for voice and fax item symbols.
// Symbols these tests add straight through vokAddSymbol with a null last argument are not meant
// for it.
ItemRC* DataOf(Symbol* pSymbol) { return static_cast<ItemRC*>(pSymbol->Variable); }

// A stored list of items as a document keeps it; the records go with it.
struct StoredList {
  JXObArray records;
  // Frees the records one by one, because the array holds plain pointers and the tests put heap
  // records into it.
  ~StoredList() {
    for (int i = 0; i < records.GetSize(); ++i)
      delete records.GetAt(i);
  }
};

TEST_F(ItemsTest, AVoiceItemAddedToAListMakesItsSymbolAndItsServerRecord) {
  StoredList stored;
  JXRecArray root(stored.records);
  // The new row passes through a child array, which is assigned to the root; a fresh array made
  // over the root is then committed. The checks below look at the stored list itself, not at these
  // working arrays.
  JXRecArray child(root);
  JXSoftRec* pRow = JXSoftRec::CreateRecord(REC_VOICE_ITEM, 0);
  Fill(pRow, FLD_VOICE_NAME, FLD_VOICE_ID, FLD_VOICE_DESCRIPTION, "Welcome", 5, "Hello caller");
  child.Add(pRow);
  root.Assign(child);
  JXRecArray fresh(root);
  fresh.Commit();

  ASSERT_EQ(stored.records.GetSize(), 1);
  auto* pItem = static_cast<JXVoiceItem*>(stored.records.GetAt(0));
  Symbol* pSymbol = vokFindSymbol("Welcome");
  ASSERT_NE(pSymbol, nullptr);
  // The record and a lookup by name must lead to the same symbol, or later changes through the
  // record would miss the one the model uses.
  EXPECT_EQ(pItem->GetSymbol(), pSymbol);
  EXPECT_EQ(pSymbol->Type, vok::kSymbolVoiceFaxItem);
  EXPECT_EQ(pSymbol->ID, 5);
  ASSERT_NE(DataOf(pSymbol), nullptr);
  EXPECT_EQ(DataOf(pSymbol)->Kind, kItemKindVoice);
  EXPECT_STREQ(DataOf(pSymbol)->Description, "Hello caller");
  // A voice item has a single data record; the fax item further down chains a second one for its
  // confirmation text.
  EXPECT_EQ(DataOf(pSymbol)->Next, nullptr);
  EXPECT_EQ(app.serverCalls, std::vector<std::string>{"add voice"});
  // The item's own cells hold what it was given.
  EXPECT_EQ(*static_cast<int16_t*>(pItem->GetFieldAddress(FLD_VOICE_ID)), 5);
  EXPECT_STREQ(JXFieldValue(FLD_VOICE_NAME, pItem).GetText().c_str(), "Welcome");
  EXPECT_STREQ(JXFieldValue(FLD_VOICE_IN_USE, pItem).GetText().c_str(), "No");
}

// Each case fails at a different step of adding: the name check, the ID check or the server's
// answer. In all of them the record must end without a symbol and the model with its one earlier
// symbol.
TEST_F(ItemsTest, AnItemThatCannotBeAddedLeavesModelAndServerAsTheyWere) {
  struct Case {
    const char* what;
    const char* name;
    int16_t usedId;
    int serverAnswer;
    // True when the record itself must show the message box. For the server's refusal the record
    // stays silent.
    bool reported;
  } cases[] = {
      {"name of a model symbol", "Taken", 0, 0, true},
      {"ID in use", "Fresh", 7, 0, true},
      {"server refuses", "Fresh", 0, 64, false},
  };
  Symbol* pTaken = nullptr;
  // Puts a symbol straight into the model, without a record or a server call, so that the name is
  // taken and the tree size starts at 1.
  ASSERT_EQ(vokAddSymbol(&pTaken, "Taken", vok::kSymbolVoiceFaxItem, 1, 1, 1, 0, nullptr), 1);
  for (const Case& c : cases) {
    MessageBoxScript boxes;
    boxes.AllowUnplanned(IDOK);
    // The item always has ID 7, so a used ID of 7 clashes and 0 leaves it free.
    app.usedIds = {c.usedId};
    app.serverAnswer = c.serverAnswer;
    app.serverCalls.clear();
    auto item = NewVoice(c.name, 7, "Text");
    EXPECT_EQ(item->AddSymbol(), 0) << c.what;
    EXPECT_EQ(item->GetSymbol(), nullptr) << c.what;
    EXPECT_EQ(vokGetTreeSize(vok::kSymbolVoiceFaxItem), 1) << c.what;
    ASSERT_EQ(boxes.Boxes().size(), c.reported ? 1u : 0u) << c.what;
    if (c.reported)
      EXPECT_EQ(boxes.Last().text, kAddVoiceFailed) << c.what;
    // The server is asked only after both local checks pass. A taken name or ID therefore leaves
    // the call list empty, while the answer 64 comes from exactly one call.
    EXPECT_EQ(app.serverCalls.size(), c.serverAnswer ? 1u : 0u) << c.what;
  }
}

TEST_F(ItemsTest, APastedItemMakesItsSymbolWithoutTheServerAndAConnectedOneNothing) {
  auto pasted = NewVoice("Pasted", 3, "");
  // Paste mode skips only the server, so the symbol is still made. The connected flag below skips
  // the symbol too, yet adding and deleting both report success with 1.
  JXFieldValue(FLD_VOICE_PASTE_MODE, pasted.get()).SetInt32(1);
  EXPECT_EQ(pasted->AddSymbol(), 1);
  EXPECT_NE(vokFindSymbol("Pasted"), nullptr);
  auto connected = NewVoice("Copied", 4, "");
  JXFieldValue(FLD_VOICE_CONNECTED, connected.get()).SetInt32(1);
  EXPECT_EQ(connected->AddSymbol(), 1);
  EXPECT_EQ(vokFindSymbol("Copied"), nullptr);
  EXPECT_EQ(connected->DeleteSymbol(), 1);
  EXPECT_TRUE(app.serverCalls.empty());
}

TEST_F(ItemsTest, AFaxItemChainsItsConfirmationRecord) {
  JXFaxItem item(nullptr);
  Fill(&item, FLD_FAX_NAME, FLD_FAX_ID, FLD_FAX_DESCRIPTION, "Brochure", 2, "Our brochure");
  JXFieldValue(FLD_FAX_CONFIRMATION, &item).SetText("Sent");
  ASSERT_EQ(item.AddSymbol(), 1);
  // The first data record carries the description and the next one the confirmation text, both
  // with the fax kind. Their order in the chain is what tells the two texts apart.
  ItemRC* pRC = DataOf(item.GetSymbol());
  ASSERT_NE(pRC, nullptr);
  EXPECT_EQ(pRC->Kind, kItemKindFax);
  EXPECT_STREQ(pRC->Description, "Our brochure");
  ASSERT_NE(pRC->Next, nullptr);
  EXPECT_EQ(pRC->Next->Kind, kItemKindFax);
  EXPECT_STREQ(pRC->Next->Description, "Sent");
  EXPECT_EQ(app.serverCalls, std::vector<std::string>{"add fax"});

  // A record made from the symbol reads both texts back.
  JXFaxItem again(item.GetSymbol());
  EXPECT_STREQ(JXFieldValue(FLD_FAX_NAME, &again).GetText().c_str(), "Brochure");
  EXPECT_EQ(JXFieldValue(FLD_FAX_ID, &again).GetInt16(), 2);
  EXPECT_STREQ(JXFieldValue(FLD_FAX_DESCRIPTION, &again).GetText().c_str(), "Our brochure");
  EXPECT_STREQ(JXFieldValue(FLD_FAX_CONFIRMATION, &again).GetText().c_str(), "Sent");

  // The change is made through the second record but checked through the data pointer taken from
  // the first one's symbol, which shows that both records work on the same symbol.
  JXFieldValue(FLD_FAX_CONFIRMATION, &again).SetText("Thank you");
  ASSERT_EQ(again.Commit(), 1);
  EXPECT_STREQ(pRC->Next->Description, "Thank you");
  EXPECT_EQ(again.DeleteSymbol(), 1);
  EXPECT_EQ(vokFindSymbol("Brochure"), nullptr);
}

TEST_F(ItemsTest, StoredChangesReachTheSymbol) {
  auto item = NewVoice("Welcome", 5, "Hello");
  ASSERT_EQ(item->AddSymbol(), 1);
  Symbol* pSymbol = item->GetSymbol();
  // Name, ID and description change together. The symbol pointer taken before the commit must stay
  // valid and be found under the new name, so the symbol is changed in place and not replaced.
  Fill(item.get(), FLD_VOICE_NAME, FLD_VOICE_ID, FLD_VOICE_DESCRIPTION, "Greeting", 9, "Good morning");
  ASSERT_EQ(item->Commit(), 1);
  EXPECT_STREQ(pSymbol->Name, "Greeting");
  EXPECT_EQ(vokFindSymbol("Greeting"), pSymbol);
  EXPECT_EQ(pSymbol->ID, 9);
  EXPECT_STREQ(DataOf(pSymbol)->Description, "Good morning");

  // A name the model refuses keeps record and symbol in step.
  Symbol* pOther = nullptr;
  ASSERT_EQ(vokAddSymbol(&pOther, "Other", vok::kSymbolVoiceFaxItem, 1, 1, 1, 0, nullptr), 1);
  JXFieldValue(FLD_VOICE_NAME, item.get()).SetText("Other");
  // Commit still returns 1 when the new name is taken. The refusal shows only in the name field,
  // which goes back from \"Other\" to \"Greeting\" to match the symbol.
  ASSERT_EQ(item->Commit(), 1);
  EXPECT_STREQ(pSymbol->Name, "Greeting");
  EXPECT_STREQ(JXFieldValue(FLD_VOICE_NAME, item.get()).GetText().c_str(), "Greeting");
  item->RemoveSymbol();
}

TEST_F(ItemsTest, InUseFollowsTheReferences) {
  auto item = NewVoice("Welcome", 5, "");
  ASSERT_EQ(item->AddSymbol(), 1);
  item->ChangeUseCount(1);
  item->ChangeUseCount(1);
  EXPECT_STREQ(JXFieldValue(FLD_VOICE_IN_USE, item.get()).GetText().c_str(), "Yes");
  // Two references were added and three are taken away, so the count would reach -1 if it were not
  // held at 0.
  for (int i = 0; i < 3; ++i)
    item->ChangeUseCount(0);
  EXPECT_EQ(item->GetSymbol()->RefCnt, 0);
  EXPECT_STREQ(JXFieldValue(FLD_VOICE_IN_USE, item.get()).GetText().c_str(), "No");
  // A fresh record of the symbol computes it.
  item->GetSymbol()->RefCnt = 2;
  // The count was set on the symbol directly, behind the first record's back, so \"Yes\" in this
  // new record can only come from the symbol.
  JXVoiceItem view(item->GetSymbol());
  EXPECT_STREQ(JXFieldValue(FLD_VOICE_IN_USE, &view).GetText().c_str(), "Yes");
  item->RemoveSymbol();
}

TEST_F(ItemsTest, DeletingGoesThroughTheServerFirst) {
  MessageBoxScript boxes;
  boxes.AllowUnplanned(IDOK);
  auto item = NewVoice("Welcome", 5, "");
  ASSERT_EQ(item->AddSymbol(), 1);
  app.serverAnswer = 1;
  // A refusal by the server leaves the symbol in place, so the same record can try again; the
  // second attempt succeeds once the answer is 0. Neither attempt shows a box.
  EXPECT_EQ(item->DeleteSymbol(), 0);
  EXPECT_NE(vokFindSymbol("Welcome"), nullptr);
  app.serverAnswer = 0;
  EXPECT_EQ(item->DeleteSymbol(), 1);
  EXPECT_EQ(vokFindSymbol("Welcome"), nullptr);
  EXPECT_EQ(item->GetSymbol(), nullptr);
  EXPECT_TRUE(boxes.Boxes().empty());
  // Without a symbol there is nothing to delete.
  EXPECT_EQ(item->DeleteSymbol(), 0);
  // The box comes from the record itself here, since it has no symbol left after the successful
  // delete.
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Last().text, kDeleteVoiceFailed);
}

TEST_F(ItemsTest, AnIdOutsideOneTo3000IsRefused) {
  // These are the nearest values outside the range on either side. The check runs at commit, so
  // setting the field is accepted and the commit returns 0 after one box.
  for (int16_t id : {0, 3001}) {
    MessageBoxScript boxes;
    boxes.Then(IDOK);
    JXVoiceItem item(nullptr);
    JXFieldValue(FLD_VOICE_ID, &item).SetInt16(id);
    EXPECT_EQ(item.Commit(), 0) << id;
    ASSERT_EQ(boxes.Boxes().size(), 1u) << id;
    EXPECT_EQ(boxes.Last().text, "The field 'ID' must be between 1 and 3000.") << id;
  }
}

// Builds a list record named after its ID, so 6 gives \"RP6\". The tests look the symbol up by
// that name, so a changed ID needs the name field changed as well.
std::unique_ptr<JXResPermItem> NewList(int32_t listId) {
  auto item = std::make_unique<JXResPermItem>();
  JXFieldValue(FLD_USED_RESPERM_LIST_ID, item.get()).SetInt32(listId);
  JXFieldValue(FLD_USED_RESPERM_NAME, item.get()).SetText(("RP" + std::to_string(listId)).c_str());
  return item;
}

const ResPermRC& ListData(Symbol* pSymbol) { return *static_cast<ResPermRC*>(pSymbol->Variable); }

TEST_F(ItemsTest, AUsedListKeepsItsSymbolInStep) {
  auto item = NewList(6);
  ASSERT_EQ(item->AddSymbol(), 1);
  Symbol* pSymbol = vokFindSymbol("RP6");
  ASSERT_NE(pSymbol, nullptr);
  EXPECT_EQ(item->GetSymbol(), pSymbol);
  EXPECT_EQ(pSymbol->Type, vok::kSymbolResPermList);
  // The count was not set by the test; adding the record starts both the symbol's reference count
  // and the count in its data at 1.
  EXPECT_EQ(pSymbol->RefCnt, 1);
  EXPECT_EQ(ListData(pSymbol).ListId, 6);
  EXPECT_EQ(ListData(pSymbol).Count, 1);

  // The count is kept twice, on the symbol and in its data, and one commit must bring both to 3.
  JXFieldValue(FLD_USED_RESPERM_COUNT, item.get()).SetInt32(3);
  ASSERT_EQ(item->Commit(), 1);
  EXPECT_EQ(pSymbol->RefCnt, 3);
  EXPECT_EQ(ListData(pSymbol).Count, 3);

  JXFieldValue(FLD_USED_RESPERM_LIST_ID, item.get()).SetInt32(8);
  JXFieldValue(FLD_USED_RESPERM_NAME, item.get()).SetText("RP8");
  ASSERT_EQ(item->Commit(), 1);
  // The ID is also kept in two places, and both must follow the record from 6 to 8.
  EXPECT_EQ(pSymbol->ID, 8);
  EXPECT_EQ(ListData(pSymbol).ListId, 8);
  EXPECT_STREQ(pSymbol->Name, "RP8");

  // The record of a symbol reads it back.
  JXResPermItem view(pSymbol);
  EXPECT_EQ(JXFieldValue(FLD_USED_RESPERM_LIST_ID, &view).GetInt32(), 8);
  EXPECT_EQ(JXFieldValue(FLD_USED_RESPERM_COUNT, &view).GetInt32(), 3);
  EXPECT_STREQ(JXFieldValue(FLD_USED_RESPERM_NAME, &view).GetText().c_str(), "RP8");

  EXPECT_EQ(item->DeleteSymbol(), 1);
  EXPECT_EQ(vokFindSymbol("RP8"), nullptr);
  EXPECT_EQ(item->GetSymbol(), nullptr);
}

TEST_F(ItemsTest, AUsedListWithoutItsSymbolDoesNotJoin) {
  Symbol* pTaken = nullptr;
  // The name is held by a symbol of another type. Adding the list must then fail instead of taking
  // over that symbol, and no list symbol may appear.
  ASSERT_EQ(vokAddSymbol(&pTaken, "RP6", vok::kSymbolVoiceFaxItem, 1, 1, 1, 0, nullptr), 1);
  auto item = NewList(6);
  EXPECT_EQ(item->AddSymbol(), 0);
  EXPECT_EQ(item->GetSymbol(), nullptr);
  EXPECT_EQ(vokGetTreeSize(vok::kSymbolResPermList), 0);
}

TEST_F(ItemsTest, AClipboardCopyOfAListHasNoSymbol) {
  auto item = NewList(6);
  JXFieldValue(FLD_USED_RESPERM_CONNECTED, item.get()).SetInt32(1);
  EXPECT_EQ(item->AddSymbol(), 1);
  EXPECT_EQ(vokFindSymbol("RP6"), nullptr);
  AssertionCapture assertions;
  // Deleting a record that never had a symbol is the normal case for a connected copy, so it
  // returns 1 and raises no assertion.
  EXPECT_EQ(item->DeleteSymbol(), 1);
  EXPECT_EQ(assertions.Count(), 0);
}

TEST_F(ItemsTest, AListWithASymbolIsNotAddedAgain) {
  auto item = NewList(6);
  ASSERT_EQ(item->AddSymbol(), 1);
  AssertionCapture assertions;
  // A second add counts as a caller's mistake: it raises one assertion, returns 0 and leaves the
  // first symbol alone.
  EXPECT_EQ(item->AddSymbol(), 0);
  EXPECT_EQ(assertions.Count(), 1);
  EXPECT_EQ(vokGetTreeSize(vok::kSymbolResPermList), 1);
  EXPECT_EQ(item->DeleteSymbol(), 1);
}

// A sentence holds its segments, which join its list when it is committed,
// and it is mirrored by the model's voice sentence of its name while a list
// holds it; a function holds its sentences and frees them with itself.
TEST_F(ItemsTest, SentencesHoldTheirSegmentsAndAreTheModelsVoiceSentences) {
  std::unique_ptr<JXSoftRec> sentence(JXSoftRec::CreateRecord(REC_SENTENCE, 1));
  ASSERT_NE(sentence, nullptr);
  // The creator returns the base type; the cast proves that the record can have a symbol and gives
  // access to AddSymbol and DeleteSymbol.
  auto* link = dynamic_cast<JXSoftRecDataLink*>(sentence.get());
  ASSERT_NE(link, nullptr);
  JXFieldValue(FLD_SENTENCE_NAME, sentence.get()).SetText("Opening_hours");
  {
    // The block ends the field value and the child array before the stored segments are read, so
    // the checks see what the sentence itself holds after its commit.
    JXFieldValue segments(FLD_SENTENCE_SEGMENTS, sentence.get());
    JXRecArray child(segments.GetRecArray());
    JXSoftRec* segment = JXSoftRec::CreateRecord(REC_SEGMENT, 0);
    JXFieldValue(FLD_SEGMENT_FILE, segment).SetText("hours.wav");
    child.Add(segment);
    segments.SetRecArray(child);
    ASSERT_EQ(sentence->Commit(), 1);
  }
  auto* stored = static_cast<JXObArray*>(sentence->GetFieldAddress(FLD_SENTENCE_SEGMENTS));
  ASSERT_EQ(stored->GetSize(), 1);
  EXPECT_NE(dynamic_cast<JXSoftRecDataLink*>(static_cast<JXSoftRec*>(stored->GetAt(0))), nullptr);
  EXPECT_STREQ(JXFieldValue(FLD_SEGMENT_FILE, static_cast<JXSoftRec*>(stored->GetAt(0))).GetText().c_str(),
               "hours.wav");

  ASSERT_EQ(link->AddSymbol(), 1);
  const Symbol* symbol = vokFindSymbol("Opening_hours");
  ASSERT_NE(symbol, nullptr);
  EXPECT_EQ(symbol->Type, vok::kSymbolVoiceSentence);
  // Adding again is no error for a sentence, unlike for a used list: the existing voice sentence
  // of that name serves.
  EXPECT_EQ(link->AddSymbol(), 1) << "the model's sentence of that name is taken";
  EXPECT_EQ(link->DeleteSymbol(), 1);
  EXPECT_EQ(vokFindSymbol("Opening_hours"), nullptr);

  std::unique_ptr<JXSoftRec> function(JXSoftRec::CreateRecord(REC_FUNCTION, 1));
  ASSERT_NE(dynamic_cast<JXSoftRecDataLink*>(function.get()), nullptr);
  // Releasing the pointer hands the sentence to the function's list. Keeping it in the unique_ptr
  // as well would free it twice.
  static_cast<JXObArray*>(function->GetFieldAddress(FLD_FUNCTION_SENTENCES))->Add(sentence.release());
  const long before = JXSoftRec::LiveRecords();
  function.reset();
  EXPECT_EQ(JXSoftRec::LiveRecords(), before - 3) << "the function, its sentence and the segment";
}

} // namespace
