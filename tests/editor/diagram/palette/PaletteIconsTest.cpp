/*
 * Checks how a PaletteIconTable turns the model's groups of block records into icons, how default
 * names for new blocks are made, and how a program keeps its group of imported applications. The
 * first tests use a small catalogue built by hand, later ones the catalogue the model fills in.
 * Icons point into the records instead of copying them, so the records have to outlive the table.
 * The library tests change the model's list first and then tell the program, which brings its
 * icons up to date in OnLibraryImported, OnLibraryRemoved or ReloadLibraryIcons.
 */
#include "DiagramTestKit.h"

#include <BitmapObject.h>
#include <DisplayObject.h>
#include <GroupIcon.h>
#include <ListWalk.h>
#include <PaletteIconTable.h>
#include <PowerBlockIcon.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A catalogue group laid out as the model library lays one out: the head,
// the block records and a closing record without a type name.
class GroupRecords {
public:
  // Room for one record more than there are types. The vector fills its bytes with zero, so the
  // last record keeps a null type name and closes the group: two types give a head and three
  // records, the third left empty.
  GroupRecords(const char* name, const char* bitmap, bool hidden, const std::vector<int16_t>& types)
      : m_bytes(sizeof(IconGroupInfo) + (types.size() + 1) * sizeof(PowerBlockInfo)) {
    IconGroupInfo head = {name, "not read", name, bitmap, static_cast<uint8_t>(hidden ? 1 : 0)};
    std::memcpy(m_bytes.data(), &head, sizeof head);
    // Without the reserve, a growing vector would move the strings, and a short text that is kept
    // inside its string object would change its address under the records.
    m_names.reserve(types.size()); // the records point into the names
    for (size_t i = 0; i < types.size(); ++i) {
      // The name carries the group, as in "C/402", so that tests can tell which of two groups an
      // icon of the same type came from.
      m_names.push_back(std::string(name) + "/" + std::to_string(types[i]));
      PowerBlockInfo info = {};
      info.typeName = m_names.back().c_str();
      info.label = m_names.back().c_str();
      // Has to be a bitmap the program really contains, because the tests expect it to load
      // without a message box.
      info.bitmapName = "PB_MENU";
      info.blockType = types[i];
      std::memcpy(IconGroupBlock(Head(), static_cast<int>(i)), &info, sizeof info);
    }
  }
  // Points into this object's own bytes, so it is good for as long as the object lives.
  IconGroupInfo* Head() { return reinterpret_cast<IconGroupInfo*>(m_bytes.data()); }

private:
  std::vector<char> m_bytes;
  std::vector<std::string> m_names;
};

// Keeps the order of the walk, which runs against the order of the catalogue.
std::vector<std::string> GroupNames(const PaletteIconTable& table) {
  std::vector<std::string> names;
  ForEachOf<GroupIcon>(table.Groups(), [&names](GroupIcon& group) { names.push_back(group.GetName()); });
  return names;
}

std::vector<int32_t> IconTypes(const GroupIcon& group) {
  std::vector<int32_t> types;
  ForEachOf<PowerBlockIcon>(group.Icons(), [&types](PowerBlockIcon& icon) { types.push_back(icon.GetBlockType()); });
  return types;
}

std::vector<std::string> IconNames(const GroupIcon& group) {
  std::vector<std::string> names;
  ForEachOf<PowerBlockIcon>(group.Icons(), [&names](PowerBlockIcon& icon) { names.push_back(icon.GetName()); });
  return names;
}

// Type 402 occurs in both A and C to show which one a search finds, and B is the hidden group.
class SmallCatalogue : public ::testing::Test {
protected:
  MessageBoxScript boxes;
  GroupRecords a{"A", "GRP_CALLFLOW", false, {393, 402}};
  GroupRecords b{"B", "GRP_FAX", true, {405}};
  GroupRecords c{"C", "GRP_SCHEDULES", false, {402, 406}};
  // Comes after the groups because members are initialised in the order of their declaration and
  // Head() needs finished groups. The null entry closes the list.
  IconGroupInfo* catalogue[vok::kIconTableEntries] = {a.Head(), b.Head(), c.Head(), nullptr};
};

TEST_F(SmallCatalogue, GroupsAreWalkedFromTheLastAndIconsInCatalogueOrder) {
  PaletteIconTable table(catalogue);
  EXPECT_EQ(GroupNames(table), (std::vector<std::string>{"C", "B", "A"}));
  EXPECT_EQ(IconTypes(*table.FindGroupByName("A")), (std::vector<int32_t>{393, 402}));
  EXPECT_EQ(IconTypes(*table.FindGroupByName("C")), (std::vector<int32_t>{402, 406}));
  // Both A and C offer type 402. The search meets C first because the groups are walked from the
  // last.
  EXPECT_STREQ(table.FindIconByType(402)->GetName(), "C/402") << "the later group's";
  EXPECT_STREQ(table.FindIconByType(393)->GetName(), "A/393");
  EXPECT_EQ(table.FindIconByType(142), nullptr);
  EXPECT_EQ(table.FindGroupByName("a"), nullptr);
  EXPECT_EQ(table.GetCatalogue(), catalogue);
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(SmallCatalogue, IconsPointAtTheCataloguesTexts) {
  PaletteIconTable table(catalogue);
  GroupIcon* group = table.FindGroupByName("A");
  // These compare addresses, not texts: a copied name or label would fail even with the same
  // letters.
  EXPECT_EQ(group->GetName(), a.Head()->name);
  EXPECT_EQ(group->GetLabel(), a.Head()->label);
  EXPECT_EQ(group->GetGroupInfo(), a.Head());
  PowerBlockIcon* icon = group->FindIconByType(402);
  // 402 is the second type of group A, hence record 1.
  EXPECT_EQ(icon->GetInfo(), IconGroupBlock(a.Head(), 1));
  EXPECT_EQ(icon->GetName(), IconGroupBlock(a.Head(), 1)->typeName);
  ASSERT_NE(icon->GetBitmap(), nullptr);
  EXPECT_NE(icon->GetBitmap()->GetEntry(0).bitmap, nullptr) << "the program's bitmap PB_MENU";
  EXPECT_NE(group->GetBitmap()->GetEntry(0).bitmap, nullptr);
}

TEST_F(SmallCatalogue, WhatThePalettesAskOfGroupsAndIcons) {
  PaletteIconTable table(catalogue);
  GroupIcon* shown = table.FindGroupByName("A");
  GroupIcon* hidden = table.FindGroupByName("B");
  EXPECT_TRUE(shown->IsShown());
  EXPECT_FALSE(hidden->IsShown());
  // Groups can be selected but not dragged, while the block icons below can be dragged.
  EXPECT_FALSE(shown->IsDraggable());
  EXPECT_TRUE(shown->IsSelectable());
  PowerBlockIcon* icon = table.FindIconByType(405);
  EXPECT_TRUE(icon->IsDraggable());
  // The icon belongs to the hidden group B and still counts as shown: hiding is a matter of the
  // group, not of its icons.
  EXPECT_TRUE(icon->IsShown());
  EXPECT_FALSE(icon->IsProgramObject());
  EXPECT_EQ(shown->ClassId(), 361u);
  EXPECT_EQ(icon->ClassId(), 362u);
  EXPECT_STREQ(icon->ClassName(), "VOKOBJECT");
  EXPECT_EQ(icon->hashValue(), 0u);
}

TEST_F(SmallCatalogue, DestroyingAnIconLeavesItsDisplayObjectsAlive) {
  // A display object that reports its own destruction through a flag outside itself, so the flag
  // can still be read if the object is gone.
  struct View : DisplayObject {
    View(UIObject* icon, bool* gone) : DisplayObject(nullptr, icon, RECT{}), destroyed(gone) {}
    ~View() override { *destroyed = true; }
    bool* destroyed;
  };
  bool destroyed = false;
  // Declared outside the inner block so that the view outlives the table and its icons.
  std::unique_ptr<View> view;
  {
    PaletteIconTable table(catalogue);
    view = std::make_unique<View>(table.FindIconByType(405), &destroyed);
    // Constructing the view has entered it in the icon's list, which is the link the icon must
    // undo when it goes.
    EXPECT_EQ(table.FindIconByType(405)->DisplayObjects().getItemsInContainer(), 1);
  }
  EXPECT_FALSE(destroyed);
  // The view must not keep a pointer to the destroyed icon.
  EXPECT_EQ(view->GetObject(), nullptr);
}

TEST(PaletteCatalogue, TheTableMirrorsTheModelsCatalogue) {
  MessageBoxScript boxes;
  IconGroupInfo** storage = CatalogueStorage(vok::kBlockListCurrent);
  const int32_t groups = vokGetPowerBlockList(storage, vok::kBlockListCurrent, 1, 1, 1, 1);
  ASSERT_GT(groups, 0);
  PaletteIconTable table(storage);
  ASSERT_EQ(table.Groups().getItemsInContainer(), groups);
  std::vector<GroupIcon*> walked = ElementsOf<GroupIcon>(table.Groups());
  for (int32_t g = 0; g < groups; ++g) {
    IconGroupInfo* info = storage[g];
    // The walk runs backwards through the catalogue: with five groups, storage[0] is walked[4] and
    // storage[4] is walked[0].
    GroupIcon* group = walked[static_cast<size_t>(groups - 1 - g)];
    EXPECT_EQ(group->GetGroupInfo(), info);
    EXPECT_EQ(group->IsShown(), info->hidden == 0) << info->name;
    std::vector<int32_t> types;
    // Collects the types straight from the records, up to the one without a type name, to compare
    // them with the icons in the same order.
    for (int i = 0; IconGroupBlock(info, i)->typeName != nullptr; ++i)
      types.push_back(IconGroupBlock(info, i)->blockType);
    EXPECT_EQ(IconTypes(*group), types) << info->name;
  }
  EXPECT_TRUE(boxes.Boxes().empty()) << "every catalogue bitmap is among the program's";
  // A kind has one storage that stays the same between calls, the two kinds do not share it, and
  // an unknown kind such as 7 gives null.
  EXPECT_EQ(CatalogueStorage(vok::kBlockListObsolete), CatalogueStorage(vok::kBlockListObsolete));
  EXPECT_NE(CatalogueStorage(vok::kBlockListObsolete), storage);
  EXPECT_EQ(CatalogueStorage(7), nullptr);
}

TEST(PaletteCatalogue, TheOldBlockTypesHaveTheirBitmapsToo) {
  MessageBoxScript boxes;
  IconGroupInfo** storage = CatalogueStorage(vok::kBlockListObsolete);
  ASSERT_GT(vokGetPowerBlockList(storage, vok::kBlockListObsolete, 1, 1, 1, 1), 0);
  PaletteIconTable table(storage);
  EXPECT_NE(table.FindIconByType(vok::kBlockOldMenu), nullptr);
  // A bitmap that could not be loaded would have put up a message box.
  EXPECT_TRUE(boxes.Boxes().empty());
}

// The bitmap's pixels as 32-bit values, top row first.
std::vector<uint32_t> PixelsOf(HBITMAP bitmap, int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  // The negative height asks GetDIBits for the top row first; with a positive one the rows would
  // come from the bottom up.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  // With 32 bits a pixel the rows need no padding, so width times height values hold the picture
  // exactly.
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
  HDC screen = GetDC(nullptr);
  const int rows = GetDIBits(screen, bitmap, 0, static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  // Fewer rows than asked for count as a failure and give an empty result, which the caller checks
  // for before it compares.
  return rows == height ? pixels : std::vector<uint32_t>();
}

// What a block's icon draws from is the stored picture as the screen
// bitmap LoadBitmap makes of it has it, pixel for pixel.
TEST(PaletteCatalogue, EveryIconHoldsThePixelsOfItsStoredBitmap) {
  MessageBoxScript boxes;
  int compared = 0;
  for (int32_t kind : {vok::kBlockListCurrent, vok::kBlockListObsolete}) {
    IconGroupInfo** storage = CatalogueStorage(kind);
    ASSERT_GT(vokGetPowerBlockList(storage, kind, 1, 1, 1, 1), 0);
    PaletteIconTable table(storage);
    for (GroupIcon* group : ElementsOf<GroupIcon>(table.Groups())) {
      // The group has a picture of its own, so it is checked together with its block icons.
      std::vector<Icon*> icons{group};
      for (PowerBlockIcon* icon : ElementsOf<PowerBlockIcon>(group->Icons()))
        icons.push_back(icon);
      for (Icon* icon : icons) {
        const BitmapObject* bitmap = icon->GetBitmap();
        ASSERT_NE(bitmap, nullptr);
        const BitmapObject::CacheEntry& loaded = bitmap->GetEntry(0);
        ASSERT_NE(loaded.bitmap, nullptr) << bitmap->GetName();
        // The bitmap is loaded afresh from the program's resources under the same name and
        // compared with what the icon holds.
        HBITMAP stored = LoadBitmapA(GetModuleHandleA(nullptr), bitmap->GetName());
        ASSERT_NE(stored, nullptr) << bitmap->GetName();
        BITMAP bm{};
        GetObjectA(stored, sizeof bm, &bm);
        EXPECT_EQ(loaded.width, bm.bmWidth) << bitmap->GetName();
        EXPECT_EQ(loaded.height, bm.bmHeight) << bitmap->GetName();
        const std::vector<uint32_t> expected = PixelsOf(stored, bm.bmWidth, bm.bmHeight);
        ASSERT_FALSE(expected.empty()) << bitmap->GetName();
        EXPECT_EQ(PixelsOf(loaded.bitmap, loaded.width, loaded.height), expected) << bitmap->GetName();
        // This handle came from LoadBitmapA and is the test's to delete. The bitmap in the cache
        // entry belongs to the icon's BitmapObject and is left alone.
        DeleteObject(stored);
        ++compared;
      }
    }
  }
  // Without this the test would also pass if the loops had found no icon.
  EXPECT_GT(compared, 0);
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST(DefaultNames, PrefixesByBlockType) {
  struct Case {
    int32_t type;
    const char* prefix;
  } cases[] = {
      {393, "Announcement"},  {394, "Call_Transfer"}, {395, "Day_Control"},  {397, "Expr_Vce_Msg"},
      {398, "Fax_Send"},      {399, "FIM"},           {402, "Menu"},         {403, "Lang_Select"},
      {404, "MultimediaMsg"}, {405, "Thru_Dial"},     {406, "Time_Control"}, {407, "VIM"},
      {410, "Date_Control"},  {411, "Pwd_Check"},     {412, "Expr_Fax_Msg"}, {413, "Fax_Select"},
      {414, "SA_Msg"},        {415, "Custom_Cmds"},   {409, "ImportedPB"},   {142, "Block"},
      {396, "Block"},         {400, "Block"},         {401, "Block"},        {408, "Block"},
      {181, "Block"},         {289, "Block"},         {-100, "Block"},       {-101, "Block"},
      {416, "Block"},
  };
  // Types without a prefix of their own, and numbers that are no known type such as 416, get
  // "Block".
  for (const Case& c : cases)
    EXPECT_STREQ(DefaultNamePrefix(c.type), c.prefix) << c.type;
}

using DefaultNaming = DiagramTest;

// The buffer is filled with 'x' first, so a name written without its closing zero would show up as
// trailing letters.
std::string DefaultName(PowerBlockIcon& icon) {
  char buffer[PowerBlockIcon::kDefaultNameBufferSize];
  std::memset(buffer, 'x', sizeof buffer);
  EXPECT_EQ(icon.MakeDefaultName(buffer), 0);
  return buffer;
}

// Takes the names from..to, both included, in the model alone; no editor block is needed, since
// the model decides which names are free. The type is the same for every name because the name is
// what counts. They land on the model's active page.
void TakeNames(const char* prefix, int from, int to) {
  for (int n = from; n <= to; ++n) {
    const std::string name = prefix + std::to_string(n);
    ASSERT_NE(vokCreatePowerBlock(vok::kBlockAnnouncement, name.c_str(), nullptr, nullptr), nullptr) << name;
  }
}

TEST_F(DefaultNaming, TheLowestFreeNumberOfTheTypesPrefix) {
  PowerBlockIcon& announcement = catalogue.IconOf(vok::kBlockAnnouncement);
  EXPECT_EQ(DefaultName(announcement), "Announcement1");
  AddBlock(vok::kBlockAnnouncement, "Announcement1");
  EXPECT_EQ(DefaultName(announcement), "Announcement2");
  // The End type has no prefix of its own and falls back to "Block".
  EXPECT_EQ(DefaultName(catalogue.IconOf(vok::kBlockEnd)), "Block1");
  // Names are the model's per page: another page's block does not count.
  Page* sub = AddPage("Sub", Page::kSuperBlockPage);
  AddBlock(*sub, vok::kBlockMenu, "Menu1");
  // Without this the name would be looked up on Sub, where Menu1 is taken.
  mainPage->Activate();
  EXPECT_EQ(DefaultName(catalogue.IconOf(vok::kBlockMenu)), "Menu1");
}

TEST_F(DefaultNaming, ThePrefixGivesWayToTheDigits) {
  // Leaves 99 as the lowest free number. The prefix has 13 letters, so with two digits the name
  // comes to 15 and still fits whole.
  TakeNames("Call_Transfer", 1, 98);
  EXPECT_EQ(DefaultName(catalogue.IconOf(vok::kBlockCallTransfer)), "Call_Transfer99");
  TakeNames("Call_Transfer", 99, 99);
  // A third digit would make 16 characters, so the prefix loses its last letter: "Call_Transfe"
  // and "100" are 12 + 3 = 15.
  EXPECT_EQ(DefaultName(catalogue.IconOf(vok::kBlockCallTransfer)), "Call_Transfe100");

  // The same limit with another prefix of 13 letters: 10 fits behind the whole prefix, 100 costs
  // it the final "g".
  TakeNames("MultimediaMsg", 1, 9);
  EXPECT_EQ(DefaultName(catalogue.IconOf(vok::kBlockMultimediaMessaging)), "MultimediaMsg10");
  TakeNames("MultimediaMsg", 10, 99);
  EXPECT_EQ(DefaultName(catalogue.IconOf(vok::kBlockMultimediaMessaging)), "MultimediaMs100");
}

using LibraryGroup = DiagramTest;

// Imports into the model first and then passes the program the name the model returned, which is
// in capitals: "Sales.12" comes back as "SALES.12". A failed import is reported but does not stop
// here, because gtest's ASSERT macros cannot be used in a function that returns a value.
const char* Import(Program& program, const char* library) {
  const char* name = vokImportRLL(program.GetHandle(), library, nullptr);
  EXPECT_NE(name, nullptr) << library;
  program.OnLibraryImported(name);
  return name;
}

TEST_F(LibraryGroup, ImportedApplicationsAppearInOneGroupNewestFirst) {
  EXPECT_TRUE(program->LibraryGroups().isEmpty());
  Import(*program, "Sales.12");
  Import(*program, "Orders.7");
  ASSERT_EQ(program->LibraryGroups().getItemsInContainer(), 1);
  GroupIcon* group = program->FindLibraryGroup("Imported Applications");
  ASSERT_NE(group, nullptr);
  EXPECT_STREQ(group->GetLabel(), "Imported Applications");
  EXPECT_TRUE(group->IsShown());
  EXPECT_NE(group->GetBitmap()->GetEntry(0).bitmap, nullptr) << "bitmap RLL";
  EXPECT_EQ(IconNames(*group), (std::vector<std::string>{"ORDERS.7", "SALES.12"}));

  PowerBlockIcon& imported = catalogue.IconOf(vok::kBlockImportedApplication);
  // An icon of a library is the catalogue's icon for imported applications with another type name:
  // label and bitmap are shared by address, the description is its own.
  ForEachOf<PowerBlockIcon>(group->Icons(), [&](PowerBlockIcon& icon) {
    EXPECT_EQ(icon.GetBlockType(), vok::kBlockImportedApplication);
    EXPECT_STREQ(icon.GetInfo()->typeName, icon.GetName());
    EXPECT_EQ(icon.GetLabel(), imported.GetLabel());
    EXPECT_EQ(icon.GetBitmap(), imported.GetBitmap());
    EXPECT_EQ(icon.GetInfo()->numOutputs, imported.GetInfo()->numOutputs);
  });
  EXPECT_STREQ(imported.GetInfo()->typeName, "Imported Application") << "the template stays as it was";
  EXPECT_EQ(program->FindLibraryGroup("Other"), nullptr);
  // A null name must leave the group as it was, with its two icons.
  program->OnLibraryImported(nullptr);
  EXPECT_EQ(IconNames(*group).size(), 2u);
}

TEST_F(LibraryGroup, BlocksKeepTheirIconWhenTheLibraryGoes) {
  Import(*program, "Sales.12");
  Import(*program, "Orders.7");
  GroupIcon* group = program->FindLibraryGroup("Imported Applications");
  PowerBlockIcon* sales = group->FindIconByName("SALES.12");
  int32_t refused = 0;
  auto* block = new PowerBlock(mainPage, "Sales", sales->GetInfo(), sales, 0, 0, &refused);
  ASSERT_NE(block->GetHandle(), nullptr);
  mainPage->AddPowerBlock(*block);
  EXPECT_STREQ(block->GetCustomTypeName(), "SALES.12");

  // The model drops the library first; OnLibraryRemoved then brings the group into line with what
  // the model still lists.
  ASSERT_EQ(vokRemoveRLL(program->GetHandle(), "ORDERS.7"), vok::kOk);
  program->OnLibraryRemoved();
  EXPECT_EQ(IconNames(*program->FindLibraryGroup("Imported Applications")), std::vector<std::string>{"SALES.12"});
  ASSERT_EQ(vokRemoveRLL(program->GetHandle(), "SALES.12"), vok::kOk);
  program->OnLibraryRemoved();
  EXPECT_TRUE(program->LibraryGroups().isEmpty());
  // The group is gone, but the block still points at this icon, so the icon and its description
  // must live on.
  EXPECT_EQ(block->GetIcon(), sales);
  EXPECT_STREQ(block->GetInfo()->typeName, "SALES.12");
  // A further call with no library left has nothing to remove and must not bring back an empty
  // group.
  program->OnLibraryRemoved();
  EXPECT_TRUE(program->LibraryGroups().isEmpty());
}

TEST_F(LibraryGroup, ReloadingRebuildsTheGroupFromTheModel) {
  program->ReloadLibraryIcons();
  EXPECT_TRUE(program->LibraryGroups().isEmpty()) << "nothing imported";
  // Imports past the program, without OnLibraryImported, so the reload has to learn of both
  // libraries from the model.
  ASSERT_NE(vokImportRLL(program->GetHandle(), "Sales.12", nullptr), nullptr);
  ASSERT_NE(vokImportRLL(program->GetHandle(), "Orders.7", nullptr), nullptr);
  program->ReloadLibraryIcons();
  ASSERT_EQ(program->LibraryGroups().getItemsInContainer(), 1);
  EXPECT_EQ(IconNames(*program->FindLibraryGroup("Imported Applications")),
            (std::vector<std::string>{"ORDERS.7", "SALES.12"}));
}

TEST_F(LibraryGroup, AnImportedApplicationBlockRebindsToItsLibrarysIcon) {
  PowerBlockIcon& imported = catalogue.IconOf(vok::kBlockImportedApplication);
  PowerBlockInfo info = *imported.GetInfo();
  // The type name carries the library, and it is by this name that the block finds its icon later.
  info.typeName = "SALES.12";
  int32_t refused = 0;
  auto* block = new PowerBlock(mainPage, "Sales", &info, &imported, 0, 0, &refused);
  ASSERT_NE(block->GetHandle(), nullptr);
  mainPage->AddPowerBlock(*block);
  block->UpdateFromModel(false);
  EXPECT_EQ(block->GetIcon(), &imported) << "no library group yet: keeps what it has";

  Import(*program, "Sales.12");
  // Now that the group exists, the update finds the icon by the block's type name and takes over
  // the icon and its description by address.
  block->UpdateFromModel(false);
  PowerBlockIcon* sales = program->FindLibraryGroup("Imported Applications")->FindIconByName("SALES.12");
  EXPECT_EQ(block->GetIcon(), sales);
  EXPECT_EQ(block->GetInfo(), sales->GetInfo());
}

TEST_F(LibraryGroup, WithoutAnImportedApplicationTypeTheGroupStaysEmpty) {
  // Without the icon table there is no icon for imported applications to use as a template, so the
  // group is made but gets no icons.
  services.iconTable = nullptr;
  Import(*program, "Sales.12");
  ASSERT_EQ(program->LibraryGroups().getItemsInContainer(), 1);
  EXPECT_TRUE(program->FindLibraryGroup("Imported Applications")->Icons().isEmpty());
}

} // namespace

namespace {

// Returns addresses rather than names, because a rebuilt icon would have the same name as the old
// one. The result is empty when there is no group.
std::vector<const PowerBlockIcon*> IconsOfGroup(Program& program) {
  std::vector<const PowerBlockIcon*> icons;
  if (GroupIcon* group = program.FindLibraryGroup("Imported Applications"))
    ForEachOf<PowerBlockIcon>(group->Icons(), [&](PowerBlockIcon& icon) { icons.push_back(&icon); });
  return icons;
}

} // namespace

// Every open and every page window asks for a reload on each change of the
// model's list: an unchanged list must neither rebuild nor keep anything.
TEST_F(LibraryGroup, ReloadsOfAnUnchangedListKeepTheIconsAndRetireNothing) {
  ASSERT_NE(vokImportRLL(program->GetHandle(), "Sales.12", nullptr), nullptr);
  ASSERT_NE(vokImportRLL(program->GetHandle(), "Orders.7", nullptr), nullptr);
  program->ReloadLibraryIcons();
  const std::vector<const PowerBlockIcon*> first = IconsOfGroup(*program);
  ASSERT_EQ(first.size(), 2u);
  for (int i = 0; i < 3; ++i)
    program->ReloadLibraryIcons();
  // The same addresses in the same order: the three reloads left the icons standing.
  EXPECT_EQ(IconsOfGroup(*program), first);
  EXPECT_EQ(program->RetiredCount(), 0u);

  ASSERT_NE(vokImportRLL(program->GetHandle(), "Stock.3", nullptr), nullptr);
  program->ReloadLibraryIcons();
  const std::vector<const PowerBlockIcon*> grown = IconsOfGroup(*program);
  ASSERT_EQ(grown.size(), 3u);
  // The new library comes first, so the two icons from before are the rest of the list, at their
  // old addresses.
  EXPECT_EQ(std::vector<const PowerBlockIcon*>(grown.begin() + 1, grown.end()), first) << "the two stay";
  EXPECT_EQ(program->RetiredCount(), 0u);
}

TEST_F(LibraryGroup, TheIconOfAGoneLibraryIsReleasedOnceNoBlockUsesIt) {
  Import(*program, "Sales.12");
  Import(*program, "Orders.7");
  PowerBlockIcon* sales = program->FindLibraryGroup("Imported Applications")->FindIconByName("SALES.12");
  int32_t refused = 0;
  auto* block = new PowerBlock(mainPage, "Sales", sales->GetInfo(), sales, 0, 0, &refused);
  ASSERT_NE(block->GetHandle(), nullptr);
  mainPage->AddPowerBlock(*block);

  ASSERT_EQ(vokRemoveRLL(program->GetHandle(), "ORDERS.7"), vok::kOk);
  program->OnLibraryRemoved();
  // An icon that no block uses is released at once and does not wait among the retired ones.
  EXPECT_EQ(program->RetiredCount(), 0u) << "no block used the icon of ORDERS.7";
  ASSERT_EQ(vokRemoveRLL(program->GetHandle(), "SALES.12"), vok::kOk);
  program->OnLibraryRemoved();
  EXPECT_EQ(program->RetiredCount(), 2u) << "the group, and the icon its block still shows";
  EXPECT_STREQ(block->GetIcon()->GetName(), "SALES.12");

  mainPage->RemovePowerBlock(*block);
  // The count is read after the block has gone and another library has been imported; by then the
  // icon is no longer held, which takes the count from 2 to 1.
  Import(*program, "Stock.3");
  EXPECT_EQ(program->RetiredCount(), 1u) << "only the group is kept";
}
