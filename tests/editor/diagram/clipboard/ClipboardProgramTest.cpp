/*
 * Copies blocks and text notes from a program's page into a clipboard program, pastes them into
 * pages of the same or another program, and checks what arrives. A copy records the smallest x and
 * y of what it takes; a paste puts that corner at the paste origin and keeps the distances between
 * the parts. Pages, gotos and the End block that the copied blocks depend on come along, while
 * libraries and icons are settled by the program pasted into. A paste leaves the clipboard filled,
 * and emptying it clears blocks, pages and libraries. Tests that build a second program destroy it
 * and activate the fixture's program again before they end.
 */
#include "DiagramTestKit.h"

#include <ClipboardProgram.h>
#include <GroupIcon.h>
#include <JXTextUI.h>
#include <PaletteIconTable.h>
#include <PowerBlockIcon.h>
#include <Goto.h>
#include <JXFaultHandler.h>
#include <ListWalk.h>
#include <ReferenceInfo.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Holds the clipboard program beside the program and main page that the base fixture supplies,
// with a fault handler of its own for the length of the test.
class ClipboardProgramTest : public DiagramTest {
protected:
  ClipboardProgramTest() {
    previousFaults = GetFaultHandler();
    // The handler is installed before the clipboard program is built, so that faults raised while
    // building it already go to this object.
    SetFaultHandler(&faults);
    clipboard = std::make_unique<ClipboardProgram>();
    // Building the clipboard program comes before this call, so the tests start with the fixture's
    // program as the active one whatever the construction left active.
    program->Activate();
  }
  ~ClipboardProgramTest() override {
    // The clipboard program is destroyed while the test's fault handler is still installed; only
    // then is the earlier handler put back.
    clipboard.reset();
    SetFaultHandler(previousFaults);
  }

  // A reference to the SuperBlock page of that name.
  PowerBlock* AddReference(Page& page, const char* pageName, const char* name) {
    page.Activate();
    // The block is built from a changed copy of the default reference info, which leaves the
    // shared default as it was. The constructor sees the copy through a plain pointer, so the copy
    // has to live until KeepInfoCopy takes it over.
    auto info = std::make_unique<PowerBlockInfo>(DefaultReferenceInfo());
    info->typeName = pageName;
    info->blockType = vok::kBlockSuperBlockReference;
    auto* block = new PowerBlock(&page, name, info.get(), &ObsoleteReferenceIcon(), 10, 10, nullptr);
    // An EXPECT is used because the ASSERT macros return without a value, which a function
    // returning a pointer cannot do.
    EXPECT_NE(block->GetHandle(), nullptr) << name;
    block->KeepInfoCopy(std::move(info));
    page.AddPowerBlock(*block);
    block->UpdateFromModel(false);
    return block;
  }

  static std::vector<std::string> PageNames(const Program& owner) {
    std::vector<std::string> names;
    for (Page* page : ElementsOf<Page>(owner.Pages()))
      names.push_back(page->GetName());
    return names;
  }

  JXFaultHandlerObj faults;
  JXFaultHandlerObj* previousFaults = nullptr;
  std::unique_ptr<ClipboardProgram> clipboard;
};

TEST_F(ClipboardProgramTest, APasteLandsOffsetByTheOriginsAndTheClipboardStaysForASecondPaste) {
  PowerBlock* menu = AddBlock(vok::kBlockMenu, "Menu1", 100, 200);
  PowerBlock* hello = AddBlock(vok::kBlockAnnouncement, "Hello", 300, 150);
  ASSERT_NE(menu->ConnectOutput(hello, "No Response", false), nullptr);
  ASSERT_EQ(clipboard->CopyBlocks({menu, hello}, *mainPage), 0);
  // The origin takes its x from one block and its y from the other: the smaller of 100 and 300,
  // and the smaller of 200 and 150.
  EXPECT_EQ(clipboard->GetCopyOriginX(), 100);
  EXPECT_EQ(clipboard->GetCopyOriginY(), 150);
  EXPECT_EQ(BlockNames(*clipboard->GetClipboardPage()), (std::vector<std::string>{"Hello", "Menu1"}));
  PowerBlock* copiedMenu = clipboard->GetClipboardPage()->FindPowerBlock("Menu1");
  ASSERT_NE(copiedMenu, nullptr);
  // The copies on the clipboard page have no counterpart in the model, but the pasted blocks do,
  // as the opposite check after the paste shows.
  EXPECT_TRUE(copiedMenu->IsModelLess());
  ASSERT_NE(copiedMenu->FindGoto("No Response"), nullptr) << "the goto between the copies is copied";
  EXPECT_TRUE(copiedMenu->FindGoto("No Response")->TestFlags(Goto::kFlagGroupHeader));

  Page* sub = AddPage("Sub", Page::kSuperBlockPage);
  clipboard->SetPasteOrigin(1000, 1000);
  ASSERT_EQ(clipboard->Paste(*sub, nullptr, ClipboardProgram::kPasteBlocks), 0);
  PowerBlock* pastedMenu = sub->FindPowerBlock("Menu1");
  PowerBlock* pastedHello = sub->FindPowerBlock("Hello");
  ASSERT_TRUE(pastedMenu && pastedHello);
  // Each block moves by the paste origin less the copy origin, here 900 and 850. Menu1 goes from
  // (100, 200) to (1000, 1050) and Hello from (300, 150) to (1200, 1000).
  EXPECT_EQ(pastedMenu->GetX(), 1000);
  EXPECT_EQ(pastedMenu->GetY(), 1050);
  EXPECT_EQ(pastedHello->GetX(), 1200);
  EXPECT_EQ(pastedHello->GetY(), 1000);
  EXPECT_FALSE(pastedMenu->IsModelLess());
  // Its goto follows the model's connection once synchronised.
  pastedMenu->SyncGotos(false, false, false);
  ASSERT_NE(pastedMenu->FindGoto("No Response"), nullptr);
  // The goto must lead to the pasted Hello on the new page, not to the block of that name it was
  // copied from.
  EXPECT_EQ(pastedMenu->FindGoto("No Response")->GetTarget(), pastedHello);

  clipboard->SetPasteOrigin(0, 0);
  ASSERT_EQ(clipboard->Paste(*mainPage, nullptr, ClipboardProgram::kPasteBlocks), 0);
  // The main page still holds the originals, so the copies get the next free names: Menu1 becomes
  // Menu2, and Hello, which has no number, becomes Hello1.
  EXPECT_NE(mainPage->FindPowerBlock("Menu2"), nullptr);
  EXPECT_NE(mainPage->FindPowerBlock("Hello1"), nullptr);
  EXPECT_EQ(mainPage->FindPowerBlock("Menu1"), menu);
  EXPECT_EQ(BlockNames(*clipboard->GetClipboardPage()).size(), 2u) << "the clipboard is kept";
}

TEST_F(ClipboardProgramTest, APageReferencedTwiceIsCopiedOnceAndPastedIntoAnotherProgram) {
  Page* sub = AddPage("Sub", Page::kSuperBlockPage);
  AddBlock(*sub, vok::kBlockAnnouncement, "Inner", 40, 40);
  PowerBlock* first = AddReference(*mainPage, "Sub", "Ref1");
  PowerBlock* second = AddReference(*mainPage, "Sub", "Ref2");
  ASSERT_EQ(clipboard->CopyBlocks({first, second}, *mainPage), 0);
  // Both references name the same page, yet it appears once, next to the clipboard's own page.
  EXPECT_EQ(PageNames(*clipboard), (std::vector<std::string>{"Sub", "Clipboard"}));
  ASSERT_NE(clipboard->FindPage("Sub"), nullptr);
  EXPECT_EQ(BlockNames(*clipboard->FindPage("Sub")), (std::vector<std::string>{"Inner"}));

  auto other = std::make_unique<Program>("Other.ed", Program::kForEditing);
  auto* otherMain = new Page(other.get(), "Main", Page::kMainPage, Page::kProgramPage);
  other->AddPage(*otherMain);
  // The target program has no page named Sub, so the paste must create it along with the
  // references, including the block inside it.
  ASSERT_EQ(clipboard->Paste(*otherMain, nullptr, ClipboardProgram::kPasteBlocks), 0);
  Page* pastedSub = other->FindPage("Sub");
  ASSERT_NE(pastedSub, nullptr) << "the page the references need came along";
  EXPECT_EQ(BlockNames(*pastedSub), (std::vector<std::string>{"Inner"}));
  PowerBlock* ref = otherMain->FindPowerBlock("Ref1");
  ASSERT_NE(ref, nullptr);
  EXPECT_STREQ(ref->GetCustomTypeName(), "Sub");
  // The second program is destroyed before the fixture's program is activated, so the test ends
  // with a living program as the active one.
  other.reset();
  program->Activate();
}

TEST_F(ClipboardProgramTest, AnImportOfTheApplicationItselfIsNotPastedAndTheRestIs) {
  // The number matches the one after the dot in the import's type name, SALES.12, and that makes
  // the block an import of the application itself.
  program->Properties().appID = 12;
  PowerBlock* import = AddBlock(vok::kBlockImportedApplication, "Import1", 0, 0);
  import->SetCustomTypeName("SALES.12");
  PowerBlock* hello = AddBlock(vok::kBlockAnnouncement, "Hello", 50, 0);
  ASSERT_EQ(clipboard->CopyBlocks({import, hello}, *mainPage), 0);
  Page* sub = AddPage("Sub", Page::kSuperBlockPage);
  // The answer is queued before the paste, because the message box comes up while Paste is
  // running.
  boxes.Then(IDOK);
  // Leaving out one block with a message is not a failure: the result is still 0 and Hello is
  // pasted.
  ASSERT_EQ(clipboard->Paste(*sub, nullptr, ClipboardProgram::kPasteBlocks), 0);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_NE(boxes.Last().text.find("AppID = 12 cannot be pasted"), std::string::npos) << boxes.Last().text;
  EXPECT_EQ(BlockNames(*sub), (std::vector<std::string>{"Hello"}));
}

TEST_F(ClipboardProgramTest, TheEndBlockTravelsForItsGotosButLandsOnThePagesOwnEnd) {
  PowerBlock* end = AddBlock(vok::kBlockEnd, "End", 500, 500);
  PowerBlock* hello = AddBlock(vok::kBlockAnnouncement, "Hello", 50, 50);
  ASSERT_NE(hello->ConnectOutput(end, "Done", false), nullptr);
  // Only Hello is asked for. End comes along because Hello's goto leads to it, and without it the
  // copied goto would have no target.
  ASSERT_EQ(clipboard->CopyBlocks({hello}, *mainPage), 0);
  EXPECT_EQ(BlockNames(*clipboard->GetClipboardPage()), (std::vector<std::string>{"End", "Hello"}));
  ASSERT_EQ(clipboard->Paste(*mainPage, nullptr, ClipboardProgram::kPasteBlocks), 0);
  // The names read newest first: End and Hello were already there and Hello1 came with the paste.
  // The copied End is not added, and the goto is led to the End block the page already has.
  EXPECT_EQ(BlockNames(*mainPage), (std::vector<std::string>{"Hello1", "Hello", "End"})) << "no second End";
  PowerBlock* pasted = mainPage->FindPowerBlock("Hello1");
  pasted->SyncGotos(false, false, false);
  ASSERT_NE(pasted->FindGoto("Done"), nullptr);
  EXPECT_EQ(pasted->FindGoto("Done")->GetTarget(), end);
}

TEST_F(ClipboardProgramTest, EmptyingForgetsEverything) {
  PowerBlock* hello = AddBlock(vok::kBlockAnnouncement, "Hello", 50, 50);
  EXPECT_TRUE(clipboard->IsEmpty());
  ASSERT_EQ(clipboard->CopyBlocks({hello}, *mainPage), 0);
  EXPECT_FALSE(clipboard->IsEmpty());
  clipboard->Empty();
  EXPECT_TRUE(clipboard->IsEmpty());
  EXPECT_EQ(clipboard->GetSourceId(), ClipboardProgram::kEmpty);
  EXPECT_TRUE(BlockNames(*clipboard->GetClipboardPage()).empty());
  EXPECT_EQ(vokFindPowerBlock("Hello", 1, 1), nullptr);
}

// The names that are valid number at most the reported count and at most the size of the array, so
// the loop stops at the smaller of the two. A null entry becomes an empty string, since a
// std::string cannot be built from null.
static std::vector<std::string> Libraries(const Program& owner) {
  const char* names[vok::kIconTableEntries] = {};
  const int32_t count = vokGetRLList(owner.GetHandle(), names, vok::kIconTableEntries);
  std::vector<std::string> libraries;
  for (int32_t i = 0; i < count && i < vok::kIconTableEntries; ++i)
    libraries.emplace_back(names[i] ? names[i] : "");
  return libraries;
}

// A copy that brought a SuperBlock page along, emptied and copied over
// again: each page goes once, and the clipboard holds what was copied last.
TEST_F(ClipboardProgramTest, EmptyingGoesOnceThroughTheCopiedPages) {
  Page* sub = AddPage("Sub", Page::kSuperBlockPage);
  AddBlock(*sub, vok::kBlockAnnouncement, "Inner", 40, 40);
  PowerBlock* reference = AddReference(*mainPage, "Sub", "Ref1");
  PowerBlock* hello = AddBlock(vok::kBlockAnnouncement, "Hello", 50, 50);
  ASSERT_EQ(clipboard->CopyBlocks({reference}, *mainPage), 0);
  ASSERT_NE(clipboard->FindPage("Sub"), nullptr);
  clipboard->Empty();
  EXPECT_EQ(PageNames(*clipboard), (std::vector<std::string>{"Clipboard"}));
  // The same reference is copied again after the emptying, so the Sub page has to be brought in
  // and removed a second time before Hello is copied alone.
  ASSERT_EQ(clipboard->CopyBlocks({reference}, *mainPage), 0);
  clipboard->Empty();
  ASSERT_EQ(clipboard->CopyBlocks({hello}, *mainPage), 0);
  EXPECT_EQ(PageNames(*clipboard), (std::vector<std::string>{"Clipboard"}));
  EXPECT_EQ(BlockNames(*clipboard->GetClipboardPage()), (std::vector<std::string>{"Hello"}));
  clipboard->Empty();
  EXPECT_TRUE(clipboard->IsEmpty());
}

// The libraries that copied library SuperBlocks brought into the clipboard
// go with it: a later paste of other blocks imports none of them.
TEST_F(ClipboardProgramTest, EmptyingForgetsTheLibrariesOfCopiedSuperBlocks) {
  clipboard->Activate();
  // The library is imported straight into the clipboard program, which gives it the same two
  // things to forget: the entry in the model's list and the icon group built from it.
  clipboard->OnLibraryImported(vokImportRLL(clipboard->GetHandle(), "SALES.12", nullptr));
  ASSERT_EQ(Libraries(*clipboard), (std::vector<std::string>{"SALES.12"}));
  ASSERT_FALSE(clipboard->LibraryGroups().isEmpty());
  // The fixture's program is active again when the clipboard is emptied, so Empty has to clear the
  // clipboard's libraries and not those of the active program.
  program->Activate();
  clipboard->Empty();
  EXPECT_TRUE(Libraries(*clipboard).empty());
  EXPECT_TRUE(clipboard->LibraryGroups().isEmpty());

  PowerBlock* hello = AddBlock(vok::kBlockAnnouncement, "Hello", 50, 50);
  ASSERT_EQ(clipboard->CopyBlocks({hello}, *mainPage), 0);
  auto other = std::make_unique<Program>("Other.ed", Program::kForEditing);
  auto* otherMain = new Page(other.get(), "Main", Page::kMainPage, Page::kProgramPage);
  other->AddPage(*otherMain);
  ASSERT_EQ(clipboard->Paste(*otherMain, nullptr, ClipboardProgram::kPasteBlocks), 0);
  EXPECT_NE(otherMain->FindPowerBlock("Hello"), nullptr);
  EXPECT_TRUE(Libraries(*other).empty()) << "nothing of an earlier copy is imported";
  other.reset();
  program->Activate();
}

// A pasted Imported Application block is drawn with an icon of the program it
// lands in: the icon it was copied with goes with its first program.
TEST_F(ClipboardProgramTest, APastedImportTakesAnIconOfTheProgramItLandsIn) {
  program->Activate();
  program->OnLibraryImported(vokImportRLL(program->GetHandle(), "SALES.12", nullptr));
  ASSERT_FALSE(program->LibraryGroups().isEmpty());
  // The program has just imported its first library, so the head of its group list is the group
  // with the SALES.12 icon.
  PowerBlockIcon* sourceIcon = static_cast<GroupIcon&>(program->LibraryGroups().peekHead()).FindIconByName("SALES.12");
  ASSERT_NE(sourceIcon, nullptr);
  mainPage->Activate();
  int32_t refused = 0;
  auto* import = new PowerBlock(mainPage, "Import1", sourceIcon->GetInfo(), sourceIcon, 0, 0, &refused);
  ASSERT_NE(import->GetHandle(), nullptr);
  mainPage->AddPowerBlock(*import);
  // Icons are compared by address in this test, because two programs that import the same library
  // each have their own icon under the same name.
  ASSERT_EQ(import->GetIcon(), sourceIcon);
  ASSERT_EQ(clipboard->CopyBlocks({import}, *mainPage), 0);
  PowerBlock* copy = clipboard->GetClipboardPage()->FindPowerBlock("Import1");
  ASSERT_NE(copy, nullptr);
  // The copy must not point at the source program's icon, which would be left dangling once that
  // program is destroyed.
  EXPECT_NE(copy->GetIcon(), sourceIcon);

  auto other = std::make_unique<Program>("Other.ed", Program::kForEditing);
  auto* otherMain = new Page(other.get(), "Main", Page::kMainPage, Page::kProgramPage);
  other->AddPage(*otherMain);
  ASSERT_EQ(clipboard->Paste(*otherMain, nullptr, ClipboardProgram::kPasteBlocks), 0);
  PowerBlock* pasted = otherMain->FindPowerBlock("Import1");
  ASSERT_NE(pasted, nullptr);
  // The other program has imported no library yet, so the only icon for the block is the one that
  // the current icon table holds for its type.
  PaletteIconTable* table = GetDiagramServices().GetCurrentIconTable();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(pasted->GetIcon(), table->FindIconByType(vok::kBlockImportedApplication))
      << "the target imports no such library: the catalogue's icon";
  // The type name survives the change of icon, so the block still tells which library it belongs
  // to.
  EXPECT_STREQ(pasted->GetCustomTypeName(), "SALES.12");

  // With the library imported, the target's own icon.
  other->Activate();
  other->OnLibraryImported(vokImportRLL(other->GetHandle(), "SALES.12", nullptr));
  PowerBlockIcon* targetIcon = static_cast<GroupIcon&>(other->LibraryGroups().peekHead()).FindIconByName("SALES.12");
  ASSERT_NE(targetIcon, nullptr);
  clipboard->SetPasteOrigin(200, 0);
  ASSERT_EQ(clipboard->Paste(*otherMain, nullptr, ClipboardProgram::kPasteBlocks), 0);
  PowerBlock* second = nullptr;
  // The name Import1 is already taken by the first paste, so the second block is found by its type
  // and by not being the first one.
  for (PowerBlock* block : ElementsOf<PowerBlock>(otherMain->PowerBlocks()))
    if (block != pasted && block->GetBlockType() == vok::kBlockImportedApplication)
      second = block;
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetIcon(), targetIcon);
  other.reset();
  program->Activate();
}

// Notes travel: copied with their text, rectangle and a font of their own,
// pasted moved by the origins, and the clipboard keeps them for a second paste.
TEST_F(ClipboardProgramTest, TextNotesAreCopiedAndPastedWithTheirTextAndPlace) {
  // The edges are given as left, right, top, bottom: the note spans 100 to 300 across and 50 to 90
  // down, and is made without a font.
  auto* note = new JXTextUI(mainPage, 100, 300, 50, 90, nullptr);
  note->SetText("Call back after six");
  mainPage->AddTextNote(*note);
  ASSERT_EQ(clipboard->CopyTextNotes({note}, *mainPage, false), 0);
  EXPECT_FALSE(clipboard->IsEmpty());
  EXPECT_EQ(clipboard->GetCopyOriginX(), 100);
  EXPECT_EQ(clipboard->GetCopyOriginY(), 50);
  ASSERT_EQ(clipboard->GetClipboardPage()->TextNotes().getItemsInContainer(), 1);

  // The original leaves its page before the paste, so what arrives on the other page can come only
  // from the clipboard's copy.
  mainPage->RemoveTextNote(*note);
  Page* sub = AddPage("Sub", Page::kSuperBlockPage);
  for (int paste = 0; paste < 2; ++paste) {
    // The origin is set anew before each paste, so both notes land on the same place.
    clipboard->SetPasteOrigin(400, 200);
    ASSERT_EQ(clipboard->PasteTextNotes(*sub, nullptr), 0);
  }
  std::vector<JXTextUI*> pasted = ElementsOf<JXTextUI>(sub->TextNotes());
  ASSERT_EQ(pasted.size(), 2u);
  for (JXTextUI* copy : pasted) {
    EXPECT_STREQ(copy->GetText(), "Call back after six");
    const RECT rect = copy->GetRect();
    // The note moves by 300 and 150, the paste origin (400, 200) less the copy origin (100, 50),
    // and keeps its size: 100 to 300 becomes 400 to 600, and 50 to 90 becomes 200 to 240.
    EXPECT_EQ(rect.left, 400);
    EXPECT_EQ(rect.right, 600);
    EXPECT_EQ(rect.top, 200);
    EXPECT_EQ(rect.bottom, 240);
    EXPECT_EQ(copy->GetPage(), sub);
  }
}

// The path or drive goes first, then the part from the dot on, and the library extension is added:
// C:evil gives evil and then evil.RLL. The result is empty when no name is left before the dot,
// when the name holds a character that Windows forbids in file names, and for null, so a caller
// has to check for an empty name.
TEST(LibraryFileName, TakesOnlyTheBareNameOfTheTypeName) {
  EXPECT_EQ(LibraryFileName("SALES.12"), "SALES.RLL");
  EXPECT_EQ(LibraryFileName("SALES"), "SALES.RLL");
  EXPECT_EQ(LibraryFileName("..\\..\\Windows\\evil.12"), "evil.RLL");
  EXPECT_EQ(LibraryFileName("C:evil"), "evil.RLL");
  EXPECT_EQ(LibraryFileName(".12"), "");
  EXPECT_EQ(LibraryFileName("a*b.1"), "");
  EXPECT_EQ(LibraryFileName(nullptr), "");
}

} // namespace
