/*
 * Exercises the diagram's palette window, its group and block panes, and the shown palette's tab
 * and list controls. Tests act on a PaletteMDI and then read the outcome from three sides: the
 * panes' own state, the native controls through window messages, and the group requests that
 * reached the desk's frame. The desk sits in a base class, so it exists before a palette window
 * and outlives it. Hand-built catalogues cover order, hidden groups, substitution and dragging;
 * the last fixture repeats the essentials with the model library's own catalogue and a program
 * with imports.
 */
#include "../../foundation/PaletteTestSupport.h"
#include "DiagramTestKit.h"

#include <BandList.h>
#include <DiagramServices.h>
#include <DragState.h>
#include <GroupIcon.h>
#include <JXImageList.h>
#include <JXInTabWnd.h>
#include <JXListCtrl.h>
#include <JXTabCtrl.h>
#include <ListWalk.h>
#include <PaletteChildren.h>
#include <PaletteIconObjects.h>
#include <PaletteIconTable.h>
#include <PaletteImageTable.h>
#include <PaletteMDI.h>
#include <PaletteMessages.h>
#include <PictureReading.h>
#include <PowerBlockIcon.h>
#include <FoundationDoubles.h>
#include <TestSeams.h>
#include <DrawDib.h>
#include <WindowLayout.h>

#include <owl/owl.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// A catalogue group as the model library lays one out: the head, the block
// records and a closing record without a type name. Block records are named
// "<group>/<type>" and labelled "label <type>".
class GroupRecords {
public:
  // The buffer holds one block record more than there are types. The vector zero-fills it, so the
  // extra record keeps a null type name and closes the group. Two types, for instance, give the
  // head, two filled records and one closing record.
  GroupRecords(const char* name, bool hidden, const std::vector<int16_t>& types)
      : m_bytes(sizeof(IconGroupInfo) + (types.size() + 1) * sizeof(PowerBlockInfo)) {
    // The head points into this string twice, and the block records point into m_texts, so an
    // instance must stay alive and in place for as long as a table or group reads its records.
    m_groupName = name;
    IconGroupInfo head = {m_groupName.c_str(), "", m_groupName.c_str(), "PB_MENU", static_cast<uint8_t>(hidden)};
    std::memcpy(m_bytes.data(), &head, sizeof head);
    // Two strings go in for each type, so {393, 402} needs room for four. With less, a push_back
    // would reallocate and leave the pointers already stored in earlier records dangling.
    m_texts.reserve(types.size() * 2); // the records point into the texts
    for (size_t i = 0; i < types.size(); ++i) {
      m_texts.push_back(std::string(name) + "/" + std::to_string(types[i]));
      const char* typeName = m_texts.back().c_str();
      m_texts.push_back("label " + std::to_string(types[i]));
      PowerBlockInfo info = {};
      info.typeName = typeName;
      info.label = m_texts.back().c_str();
      info.bitmapName = "PB_MENU";
      info.blockType = types[i];
      std::memcpy(IconGroupBlock(Head(), static_cast<int>(i)), &info, sizeof info);
    }
  }
  IconGroupInfo* Head() { return reinterpret_cast<IconGroupInfo*>(m_bytes.data()); }

private:
  std::vector<char> m_bytes;
  std::string m_groupName;
  std::vector<std::string> m_texts;
};

// The frame as the program objects see it: hears palette windows go.
class FrameDouble : public DiagramServices, public DiagramFrameServices {
public:
  // The double installs itself for its own lifetime and puts the former services back afterwards,
  // so nested instances must end in the reverse order of their creation.
  FrameDouble() : m_previous(SetDiagramServices(this)) {}
  ~FrameDouble() override { SetDiagramServices(m_previous); }
  DiagramFrameServices* GetMainFrame() override { return this; }
  bool IsOptionSet(uint32_t) override { return false; }
  int32_t GetGridStep() override { return kStandardGridStep; }
  PaletteIconTable* GetCurrentIconTable() override { return nullptr; }
  void UpdateCommandUI() override {}
  void BroadcastObjectChange(UIObject*, int, int) override {}
  void UpdateWindowCaptions() override {}
  void SetStatusLineText(int, const char*, bool) override {}
  void ClearStatusLine() override {}
  void RemovePaletteWindow(PaletteMDI* window) override { removed.push_back(window); }

  // Kept for comparing addresses only. An entry names a window that is being destroyed, so it must
  // not be dereferenced.
  std::vector<PaletteMDI*> removed;

private:
  DiagramServices* m_previous;
};

// The names come out in the list's own walking order, which is what the order checks compare.
std::vector<std::string> NamesOf(const List& groups) {
  std::vector<std::string> names;
  ForEachOf<GroupIcon>(groups, [&names](GroupIcon& group) { names.push_back(group.GetName()); });
  return names;
}

// A shown block palette on a desk, read back through its controls.
class PaletteReading {
protected:
  PaletteReading() {
    // The lists hang on a static pointer and may already exist from an earlier test, so they are
    // made only once, and before the manager is shown.
    if (!JXImageListEx::m_pResizedIconIL)
      CreatePaletteImageLists();
    desk.manager->Show();
  }

  // The window and control handles are fetched anew on each call and not kept, so a reading
  // follows whatever the manager holds at that moment.
  JXInTabWnd* Content() const { return static_cast<JXInTabWnd*>(desk.manager->GetInnerWnd()); }
  HWND Tabs() const { return Content()->GetTabCtrl()->m_hWnd; }
  HWND ListView() const { return Content()->GetListCtrl()->m_hWnd; }

  // Asks the native control and not the palette's own records, so tests see what is really
  // displayed. The buffer cuts a text after 63 characters.
  std::vector<std::string> TabTexts() const {
    std::vector<std::string> texts;
    const int count = static_cast<int>(SendMessageA(Tabs(), TCM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      char text[64] = "";
      TCITEMA tab{};
      tab.mask = TCIF_TEXT;
      tab.pszText = text;
      tab.cchTextMax = sizeof text;
      SendMessageA(Tabs(), TCM_GETITEMA, i, reinterpret_cast<LPARAM>(&tab));
      texts.push_back(text);
    }
    return texts;
  }
  // An index among the tabs, which leave out hidden groups: with B hidden, 2 means D and not C. It
  // is -1 when no tab is selected.
  int SelectedTab() const { return static_cast<int>(SendMessageA(Tabs(), TCM_GETCURSEL, 0, 0)); }

  struct Item {
    std::string text;
    int image;
    // The address of the PowerBlockIcon that the row stands for.
    LPARAM data;
  };
  std::vector<Item> Items() const {
    std::vector<Item> items;
    const int count = static_cast<int>(SendMessageA(ListView(), LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      char text[64] = "";
      LVITEMA item{};
      item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
      // The row is named inside the structure, whereas the tab message above takes its index as
      // wParam.
      item.iItem = i;
      item.pszText = text;
      item.cchTextMax = sizeof text;
      SendMessageA(ListView(), LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
      items.push_back({text, item.iImage, item.lParam});
    }
    return items;
  }
  std::vector<std::string> ItemTexts() const {
    std::vector<std::string> texts;
    for (const Item& item : Items())
      texts.push_back(item.text);
    return texts;
  }

  // The groups the frame was told to show, in order.
  std::vector<std::string> GroupsShownByFrame() const {
    // Each lParam is followed as a GroupIcon pointer, so the groups must still be alive when this
    // is called. A null one is listed as "<null>" so that it still counts as a request.
    std::vector<std::string> names;
    for (const ReceivedMessage& m : desk.frame->Received(WM_UI_SELECTGROUP))
      names.push_back(m.lParam ? reinterpret_cast<GroupIcon*>(m.lParam)->GetName() : "<null>");
    return names;
  }

  PaletteDesk desk;
};

// Catalogue groups A, B (hidden), C, D in the model library's order, a
// palette window over them and a shown palette manager on a desk.
class PaletteWindowsTest : public testing::Test, protected PaletteReading {
protected:
  PaletteWindowsTest() {
    palette = std::make_unique<PaletteMDI>(client, &PaletteWindowLayout(), &table, UIMDIChild::kPaletteTitle);
  }
  // Ends the palette while the table, the client and the frame double it works with still exist.
  ~PaletteWindowsTest() override { palette.reset(); }

  GroupIcon* Group(const char* name) const { return table.FindGroupByName(name); }
  GroupPaletteChild& GroupPane() const { return *palette->GetGroupPane(); }
  PowerBlockPaletteChild& BlockPane() const { return *palette->GetBlockPane(); }

  MessageBoxScript boxes;
  AssertionCapture assertions;
  FrameDouble frameServices;
  GroupRecords a{"A", false, {393, 402}};
  GroupRecords b{"B", true, {405}};
  GroupRecords c{"C", false, {406, 410, 395}};
  GroupRecords d{"D", false, {409, 393, 1234}};
  // Members are initialised from top to bottom, and each step needs the one above it: the records,
  // the catalogue of their heads, then the table read from that catalogue. The null entry ends the
  // catalogue.
  IconGroupInfo* catalogue[vok::kIconTableEntries] = {a.Head(), b.Head(), c.Head(), d.Head(), nullptr};
  PaletteIconTable table{catalogue};
  TMDIClient client;
  std::unique_ptr<PaletteMDI> palette;
};

TEST_F(PaletteWindowsTest, ThePanesAreBuiltFromThePaletteLayoutWithTheCataloguesGroupsInModelOrder) {
  ASSERT_NE(palette->GetGroupPane(), nullptr);
  ASSERT_NE(palette->GetBlockPane(), nullptr);
  // The hidden B is present here, because hiding a group affects its tab and not the pane's list.
  EXPECT_EQ(NamesOf(GroupPane().Groups()), (std::vector<std::string>{"A", "B", "C", "D"}));
  // No group is current until SetProgram, a selection or the first filling of the tabs chooses
  // one.
  EXPECT_EQ(GroupPane().GetCurrentGroup(), nullptr);
  EXPECT_EQ(BlockPane().GetIconList(), nullptr);
  EXPECT_EQ(GroupPane().GetLayoutType(), kLayoutGroupPane);
  EXPECT_EQ(BlockPane().GetLayoutType(), kLayoutBlockPane);
  EXPECT_STREQ(GroupPane().GetClassName(), "GROUPPALETTE");
  EXPECT_STREQ(BlockPane().GetClassName(), "PBPALETTE");
  EXPECT_FALSE(GroupPane().PaneFlag());
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(PaletteWindowsTest, WithoutAProgramTheThirdGroupIsCurrentAndTheShownGroupsBecomeTabs) {
  palette->SetProgram(nullptr);

  EXPECT_EQ(NamesOf(GroupPane().Groups()), (std::vector<std::string>{"A", "B", "C", "D"}));
  // The hidden B counts as well, so the third of A, B, C, D is C.
  EXPECT_EQ(GroupPane().GetCurrentGroup(), Group("C"));
  EXPECT_EQ(TabTexts(), (std::vector<std::string>{"A", "C", "D"})) << "B is hidden";
  // The current group and the selected tab differ at this point: C is current, yet tab 0 belongs
  // to A.
  EXPECT_EQ(SelectedTab(), 0);
  EXPECT_EQ(GroupsShownByFrame(), (std::vector<std::string>{"C"}));
  EXPECT_TRUE(ItemTexts().empty()) << "the reset empties the list until the frame shows C";
  // The pane already holds C's icons although the list control is still empty, so the two have to
  // be checked separately.
  EXPECT_EQ(BlockPane().GetIconList(), &Group("C")->Icons());
  EXPECT_EQ(assertions.Count(), 0);
}

TEST_F(PaletteWindowsTest, ImportedGroupsFollowTheCatalogueInTheReverseOfTheProgramsOrder) {
  GroupRecords l1{"L1.RLL", false, {409}};
  GroupRecords l2{"L2.RLL", false, {409}};
  GroupIcon g1(l1.Head());
  GroupIcon g2(l2.Head());
  List imported;
  // The groups are locals, so the list must not delete them.
  imported.ownsElements(0);
  // An added element goes to the front of the list, so adding g2 first leaves g1 ahead of it.
  imported.add(g2);
  imported.add(g1); // the program's list: L1, L2
  PaletteProgramGroups groups;
  groups.imported = &imported;

  palette->SetProgramGroups(&groups);

  EXPECT_EQ(NamesOf(GroupPane().Groups()), (std::vector<std::string>{"A", "B", "C", "D", "L2.RLL", "L1.RLL"}));
  EXPECT_EQ(GroupPane().GetCurrentGroup(), Group("C"));
  EXPECT_EQ(TabTexts(), (std::vector<std::string>{"A", "C", "D", "L2.RLL", "L1.RLL"}));

  // The palette belongs to the fixture and outlives these locals, so the program's groups are
  // taken from it before they are destroyed. The imports drop out and the catalogue's groups stay.
  palette->SetProgramGroups(nullptr);
  EXPECT_EQ(NamesOf(GroupPane().Groups()), (std::vector<std::string>{"A", "B", "C", "D"}));
  imported.flush(Container::NoDelete);
}

TEST_F(PaletteWindowsTest, ItemsCarryTheIconTheImageOfItsTypeAndTheLabelOrTheLibraryName) {
  // Selecting a group fills the rows at once. D mixes three cases: 409 is listed by its type name,
  // 393 by its label, and 1234 has a label but no picture of its own.
  palette->SelectGroup(Group("D"));

  const std::vector<Item> items = Items();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].text, "D/409") << "an Imported Application under its block info's name";
  EXPECT_EQ(items[1].text, "label 393");
  EXPECT_EQ(items[2].text, "label 1234");
  EXPECT_EQ(items[0].image, 11);
  EXPECT_EQ(items[1].image, 0);
  EXPECT_EQ(items[2].image, 24) << "a type the table does not hold";
  EXPECT_EQ(items[1].data, reinterpret_cast<LPARAM>(Group("D")->FindIconByType(393)));
}

// The image is not an offset from the type: 394 gives 1, but 401 gives 2 and 142 gives 19. The
// negative type and 416, one past the highest type with a picture here, both end at 24.
TEST(PaletteImageTable, EachTypeHasItsPictureAndUnknownTypesTheObsoleteOne) {
  const struct {
    int32_t type;
    int image;
  } cases[] = {{393, 0}, {394, 1}, {142, 19}, {401, 2}, {409, 11}, {415, 23}, {289, 24}, {-100, 24}, {416, 24}};
  for (const auto& c : cases)
    EXPECT_EQ(PaletteImageIndex(c.type), c.image) << "type " << c.type;
}

// The catalogue's groups that the program's own groups stand in for.
class SpecialGroupsTest : public PaletteWindowsTest {
protected:
  GroupRecords custom{"Custom", false, {393}};
  GroupRecords superBlocks{"SuperBlocks", false, {402}};
  GroupRecords verification{"Verification Blocks", false, {405}};
  IconGroupInfo* specialCatalogue[vok::kIconTableEntries] = {a.Head(), custom.Head(), superBlocks.Head(),
                                                             verification.Head(), nullptr};
  PaletteIconTable specialTable{specialCatalogue};
  // The program's groups differ from the catalogue's in their types and partly in their counts:
  // Custom has two icons against one, SuperBlocks three against one. The records are declared
  // first because the GroupIcons are built from them.
  GroupRecords ownCustom{"Custom", false, {415, 415}};
  GroupRecords ownSuperBlocks{"SuperBlocks", false, {-101, -101, -101}};
  GroupRecords ownVerification{"Verification Blocks", false, {-100}};
  GroupIcon ownCustomGroup{ownCustom.Head()};
  GroupIcon ownSuperBlockGroup{ownSuperBlocks.Head()};
  GroupIcon ownVerificationGroup{ownVerification.Head()};
};

TEST_F(SpecialGroupsTest, TheProgramsOwnGroupsStandInForTheCataloguesOfTheSameName) {
  const struct {
    const char* name;
    GroupIcon* own;
    bool customShown;
    // Custom is reported through its own flag and not as a special group, so its case expects
    // kNoSpecialGroup.
    int special;
  } cases[] = {
      {"Custom", &ownCustomGroup, true, PaletteMDI::kNoSpecialGroup},
      {"SuperBlocks", &ownSuperBlockGroup, false, PaletteMDI::kSuperBlocksShown},
      {"Verification Blocks", &ownVerificationGroup, false, PaletteMDI::kVerificationShown},
  };
  // This is a second palette window, over the special catalogue. The fixture's own palette stays
  // on the plain table, and Items() reads the one desk that both share.
  PaletteMDI window(client, &PaletteWindowLayout(), &specialTable, UIMDIChild::kPaletteTitle);
  PaletteProgramGroups groups{&ownCustomGroup, &ownSuperBlockGroup, &ownVerificationGroup, nullptr};
  window.SetProgramGroups(&groups);
  for (const auto& c : cases) {
    // The catalogue's group is passed in, yet the icons must be the program's own. Comparing the
    // lists by address shows the swap even for Verification Blocks, where both sides hold a single
    // icon.
    window.SelectGroup(specialTable.FindGroupByName(c.name));
    EXPECT_EQ(window.GetBlockPane()->GetIconList(), &c.own->Icons()) << c.name;
    EXPECT_EQ(window.IsCustomShown(), c.customShown) << c.name;
    EXPECT_EQ(window.GetSpecialGroupShown(), c.special) << c.name;
    EXPECT_EQ(Items().size(), static_cast<size_t>(c.own->Icons().getItemsInContainer())) << c.name;
  }
  // An ordinary group has to clear the verification mark that the last case left behind.
  window.SelectGroup(specialTable.FindGroupByName("A"));
  EXPECT_EQ(window.GetBlockPane()->GetIconList(), &specialTable.FindGroupByName("A")->Icons());
  EXPECT_FALSE(window.IsCustomShown());
  EXPECT_EQ(window.GetSpecialGroupShown(), PaletteMDI::kNoSpecialGroup);
}

TEST_F(SpecialGroupsTest, CustomWithoutAProgramGivesNoListAndThePaletteKeepsItsItems) {
  PaletteMDI window(client, &PaletteWindowLayout(), &specialTable, UIMDIChild::kPaletteTitle);
  window.SelectGroup(specialTable.FindGroupByName("A"));
  const std::vector<std::string> before = ItemTexts();
  // Two known rows are required first, so that the comparison below cannot pass on two empty
  // lists.
  ASSERT_EQ(before.size(), 2u);

  window.SelectGroup(specialTable.FindGroupByName("Custom"));

  EXPECT_TRUE(window.IsCustomShown());
  // The pane gives up its icon list while the control keeps A's rows, so the rows no longer mirror
  // the pane here.
  EXPECT_EQ(window.GetBlockPane()->GetIconList(), nullptr);
  EXPECT_EQ(ItemTexts(), before);
  EXPECT_EQ(assertions.Count(), 0);
}

TEST_F(SpecialGroupsTest, ABoundProgramsSpecialGroupShownStaysShownWhenTheProgramChanges) {
  PaletteMDI window(client, &PaletteWindowLayout(), &specialTable, UIMDIChild::kPaletteTitle);
  PaletteProgramGroups groups{&ownCustomGroup, &ownSuperBlockGroup, &ownVerificationGroup, nullptr};
  window.SetProgramGroups(&groups);
  // The third group of A, Custom, SuperBlocks, Verification Blocks is SuperBlocks.
  EXPECT_EQ(window.GetSpecialGroupShown(), PaletteMDI::kSuperBlocksShown);
  EXPECT_EQ(window.GetBlockPane()->GetIconList(), &ownSuperBlockGroup.Icons());

  // The catalogue's own SuperBlocks group, with its one icon, is not used as a fallback once the
  // program is gone.
  window.SetProgramGroups(nullptr);
  EXPECT_EQ(window.GetBlockPane()->GetIconList(), nullptr) << "no program, no SuperBlocks";
}

TEST_F(PaletteWindowsTest, RefillsWhileThePaletteIsHiddenSendNothing) {
  // Hiding holds back only what goes to the frame. The panes still take the new group, as the icon
  // list below shows.
  desk.manager->Hide();
  palette->SetProgram(nullptr);
  palette->SelectGroup(Group("A"));
  palette->RefreshGroupTabs(1);
  EXPECT_EQ(BlockPane().GetIconList(), &Group("A")->Icons());
  EXPECT_TRUE(GroupsShownByFrame().empty());
  EXPECT_EQ(assertions.Count(), 0);
}

TEST_F(PaletteWindowsTest, TheFirstFillingReplacesThePlaceholderTabAndShowsTheFirstShownGroup) {
  ASSERT_EQ(TabTexts(), (std::vector<std::string>{"Loading..."}));

  // Without a preceding SetProgram the first shown group becomes current, so this gives A and not
  // the third group.
  palette->FillGroupTabs();

  EXPECT_EQ(TabTexts(), (std::vector<std::string>{"A", "C", "D"}));
  EXPECT_EQ(SelectedTab(), 0);
  EXPECT_EQ(GroupPane().GetCurrentGroup(), Group("A"));
  EXPECT_EQ(GroupsShownByFrame(), (std::vector<std::string>{"A"}));
}

TEST_F(PaletteWindowsTest, ARefreshKeepsTheChosenTabAndReportsItsGroupToTheFrame) {
  palette->FillGroupTabs();
  // Drops the request for A that filling the tabs has sent, so that only the refresh is measured.
  desk.frame->Clear();

  // The argument counts tabs and not groups: tab 2 is D, whereas the third group of the pane is
  // the C before it.
  palette->RefreshGroupTabs(2);

  EXPECT_EQ(TabTexts(), (std::vector<std::string>{"A", "C", "D"}));
  EXPECT_EQ(SelectedTab(), 2);
  EXPECT_EQ(GroupsShownByFrame(), (std::vector<std::string>{"D"}));
}

TEST_F(PaletteWindowsTest, OnlyTheFirstButtonChoosesAGroupInTheGroupPane) {
  palette->SetProgram(nullptr);
  ASSERT_EQ(GroupPane().GetCurrentGroup(), Group("C"));

  // The last argument is the mouse button. A refused choice must leave both the current group and
  // the block pane as they were.
  EXPECT_FALSE(GroupPane().Select(Group("A"), true, 2));
  EXPECT_EQ(GroupPane().GetCurrentGroup(), Group("C"));
  EXPECT_EQ(BlockPane().GetIconList(), &Group("C")->Icons());
  EXPECT_FALSE(GroupPane().IsSelected(Group("A")));

  EXPECT_TRUE(GroupPane().Select(Group("A"), true, 1));
  EXPECT_EQ(GroupPane().GetCurrentGroup(), Group("A"));
  EXPECT_EQ(BlockPane().GetIconList(), &Group("A")->Icons());
  EXPECT_EQ(ItemTexts(), (std::vector<std::string>{"label 393", "label 402"}));
}

TEST_F(PaletteWindowsTest, TheBlockPaneTakesOnlyPowerBlockIconsAndOutlinesThem) {
  PowerBlockIcon* icon = Group("A")->FindIconByType(393);
  // The caller owns the views that CreateIconView returns, while the drag below refers to them by
  // plain pointer, so they must live until it is cleared.
  std::unique_ptr<DisplayObject> iconView(BlockPane().CreateIconView(icon, RECT{0, 0, 96, 38}));
  std::unique_ptr<DisplayObject> groupView(GroupPane().CreateIconView(Group("A"), RECT{0, 0, 96, 38}));
  ASSERT_EQ(iconView->ClassId(), kViewPowerBlockIcon);
  ASSERT_EQ(groupView->ClassId(), kViewGroupIcon);

  DragState& drag = GetDragState();
  drag.Begin(nullptr, iconView.get(), &BlockPane(), TPoint(0, 0));
  EXPECT_EQ(BlockPane().AcceptsDrag(&drag, 5, 5), 1);
  EXPECT_EQ(GroupPane().AcceptsDrag(&drag, 5, 5), 0);
  BandList& bands = GetBandList();
  // The first outline adds a band and ties the band list to this pane; a later one for the same
  // drag moves that band.
  BlockPane().Outline(&drag, &bands, 10, 20);
  EXPECT_EQ(bands.Canvas(), &BlockPane());
  EXPECT_EQ(bands.Count(), 1);
  BlockPane().Outline(&drag, &bands, 30, 20);
  EXPECT_EQ(bands.Count(), 1) << "moved, not added";
  EXPECT_TRUE(boxes.Boxes().empty());

  drag.Begin(nullptr, groupView.get(), &GroupPane(), TPoint(0, 0));
  EXPECT_EQ(BlockPane().AcceptsDrag(&drag, 5, 5), 0);
  // The answer is scripted before the call, because Outline shows its warning box while it runs.
  boxes.Then(IDOK);
  BlockPane().Outline(&drag, &bands, 10, 20);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Last().text, "Unsupported dragging operation.");
  EXPECT_TRUE(boxes.Last().style & MB_ICONWARNING);
  // The band list and the drag state are reached through free functions and are not owned by this
  // test, so both are emptied before the views go out of scope.
  bands.Reset();
  drag.Clear();
}

TEST_F(PaletteWindowsTest, IconViewsHintWithTheLabelAndTheBlockIconsWithTheirDragTexts) {
  PowerBlockIcon* icon = Group("A")->FindIconByType(402);
  std::unique_ptr<DisplayObject> iconView(BlockPane().CreateIconView(icon, RECT{0, 0, 96, 38}));
  std::unique_ptr<DisplayObject> groupView(GroupPane().CreateIconView(Group("C"), RECT{0, 0, 96, 38}));
  EXPECT_EQ(iconView->HoverHint().value_or("<none>"), "label 402");
  EXPECT_EQ(iconView->DragHint().value_or("<none>"), "Dragging new Block...");
  EXPECT_EQ(iconView->SelectHint().value_or("<none>"), "Drag new Block to the desired location in the workspace.");
  EXPECT_EQ(groupView->HoverHint().value_or("<none>"), "C");
  EXPECT_EQ(groupView->DragHint().value_or("<none>"), "<none>");
  EXPECT_EQ(groupView->SelectHint().value_or("<none>"), "C");
}

// The main window, counting the frame's arrange requests.
class ArrangeCounter {
public:
  // A window procedure has no instance to work on, so the requests and the former procedure are
  // static and only one counter may live at a time. The requests are cleared because they survive
  // from one test to the next.
  ArrangeCounter()
      : m_window(CreateWindowExA(0, "STATIC", "main", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr)) {
    s_requests.clear();
    m_previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(m_window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ArrangeCounter::Proc)));
    // Proc hands everything but arrange requests to this procedure, so it has to be set before the
    // window receives further messages.
    s_previous = m_previous;
    m_scope = std::make_unique<ScopedMainWindow>(m_window);
  }
  ~ArrangeCounter() {
    // The scope ends first, so the main window is given up before its handle dies. DestroyWindow
    // still sends messages through Proc, which is why s_previous is left set.
    m_scope.reset();
    DestroyWindow(m_window);
  }
  static std::vector<WPARAM> s_requests;

private:
  static LRESULT CALLBACK Proc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // An arrange request is recorded and goes no further; its wParam tells what is to be arranged.
    if (msg == DiagramFrameServices::kArrangeMessage) {
      s_requests.push_back(wParam);
      return 0;
    }
    return CallWindowProcA(s_previous, hWnd, msg, wParam, lParam);
  }
  static WNDPROC s_previous;
  HWND m_window;
  WNDPROC m_previous;
  std::unique_ptr<ScopedMainWindow> m_scope;
};
std::vector<WPARAM> ArrangeCounter::s_requests;
WNDPROC ArrangeCounter::s_previous = nullptr;

TEST_F(PaletteWindowsTest, SizingOrMovingThePaletteWindowHasTheFrameArrangeUnlessMaximisedOrMinimised) {
  ArrangeCounter frameWindow;
  const struct {
    UINT message;
    WPARAM wParam;
    size_t requests;
  } cases[] = {
      {WM_SIZE, SIZE_RESTORED, 1},
      {WM_SIZE, SIZE_MAXIMIZED, 0},
      {WM_SIZE, SIZE_MINIMIZED, 0},
      {WM_MOVE, 0, 1},
  };
  for (const auto& c : cases) {
    ArrangeCounter::s_requests.clear();
    // The message is handed straight to the window's handler, without really resizing it, so only
    // the reaction to this one message is counted. The pair 200, 300 is a client size for WM_SIZE
    // and a position for WM_MOVE.
    palette->HandleMessage(c.message, c.wParam, MAKELPARAM(200, 300));
    EXPECT_EQ(ArrangeCounter::s_requests.size(), c.requests) << c.message << " " << c.wParam;
    for (WPARAM request : ArrangeCounter::s_requests)
      EXPECT_EQ(request, DiagramFrameServices::kArrangePalette);
  }
}

TEST_F(PaletteWindowsTest, AGoingPaletteWindowIsForgottenByTheFrameAndLeavesItsGroupsAlive) {
  // Taken beforehand for the comparison only, since after the reset it points to a destroyed
  // window.
  PaletteMDI* window = palette.get();
  palette.reset();
  EXPECT_EQ(frameServices.removed, (std::vector<PaletteMDI*>{window}));
  // The names are read through the groups themselves, so these must still exist. The table walks
  // them in the reverse of the catalogue, whereas the group pane lists A first.
  EXPECT_EQ(NamesOf(table.Groups()), (std::vector<std::string>{"D", "C", "B", "A"}));
}

// The model library's own catalogue and a program with two imported
// applications, bound to a palette window.
class ProgramPaletteTest : public DiagramTest, protected PaletteReading {
protected:
  ProgramPaletteTest() {
    for (const char* library : {"Sales.12", "Orders.7"})
      program->OnLibraryImported(vokImportRLL(program->GetHandle(), library, nullptr));
    palette =
        std::make_unique<PaletteMDI>(client, &PaletteWindowLayout(), &catalogue.Table(), UIMDIChild::kPaletteTitle);
  }
  ~ProgramPaletteTest() override { palette.reset(); }

  TMDIClient client;
  std::unique_ptr<PaletteMDI> palette;
};

TEST_F(ProgramPaletteTest, AProgramsImportedApplicationsFollowTheCatalogueAndAreListedUnderTheirLibrarysName) {
  palette->SetProgram(program.get());

  const std::vector<std::string> groups = NamesOf(palette->GetGroupPane()->Groups());
  // The catalogue's six and the three a program fills, then its imports.
  ASSERT_EQ(groups.size(), 10u);
  EXPECT_EQ(groups.front(), "System Blocks") << "the model library's order";
  EXPECT_EQ(groups.back(), "Imported Applications");
  EXPECT_STREQ(palette->GetGroupPane()->GetCurrentGroup()->GetName(), groups[2].c_str());
  EXPECT_EQ(TabTexts().size(), 9u) << "the hidden system group has no tab";
  EXPECT_EQ(TabTexts().back(), "Imported Applications");
  EXPECT_EQ(palette->GetProgramGroups().imported, &program->LibraryGroups());

  palette->SelectGroup(program->FindLibraryGroup("Imported Applications"));
  const std::vector<Item> items = Items();
  ASSERT_EQ(items.size(), 2u);
  // Sales.12 was imported first and yet stands second, and both names appear in upper case, not as
  // they were passed to the import.
  EXPECT_EQ(items[0].text, "ORDERS.7");
  EXPECT_EQ(items[1].text, "SALES.12");
  EXPECT_EQ(items[0].image, PaletteImageIndex(vok::kBlockImportedApplication));

  palette->SetProgram(nullptr);
  // Ten groups less the one for imports. The three that a program fills belong to the catalogue
  // and remain.
  EXPECT_EQ(NamesOf(palette->GetGroupPane()->Groups()).size(), 9u);
  EXPECT_EQ(palette->GetProgramGroups().imported, nullptr);
}

// What the palette lists for a block type shows in the colour that the type's
// block has on the page, whose picture is the icon's own bitmap.
TEST_F(ProgramPaletteTest, EachListedBlockShowsInTheColourItsBlockHasOnThePage) {
  constexpr COLORREF kWhite = RGB(255, 255, 255);
  palette->SetProgram(program.get());
  // The handle is borrowed from the list control, so it is not destroyed here.
  const auto list = reinterpret_cast<HIMAGELIST>(SendMessageA(ListView(), LVM_GETIMAGELIST, LVSIL_NORMAL, 0));
  ASSERT_NE(list, nullptr);
  int width = 0, height = 0;
  ImageList_GetIconSize(list, &width, &height);
  ASSERT_EQ(width, 40) << "the palette at its own size";

  int compared = 0;
  for (GroupIcon* group : ElementsOf<GroupIcon>(catalogue.Table().Groups())) {
    // Hidden groups get no tab, so their blocks are left out of the comparison.
    if (!group->IsShown())
      continue;
    palette->SelectGroup(group);
    for (const Item& item : Items()) {
      auto* icon = reinterpret_cast<PowerBlockIcon*>(item.data);
      ASSERT_NE(icon, nullptr) << item.text;
      PixelCanvas listed(width, height, kWhite);
      // Transparent drawing lets the white ground show through, so both pictures are judged
      // against the same surroundings.
      ImageList_Draw(list, item.image, listed.DC(), 0, 0, ILD_TRANSPARENT);
      PixelCanvas onPage(40, 40, kWhite);
      const RECT tile{0, 0, 40, 40};
      DrawDib(onPage.DC(), icon, &tile);
      EXPECT_EQ(MainColour(listed, RECT{0, 0, width, height}, kWhite), MainColour(onPage, tile, kWhite))
          << group->GetName() << ": " << item.text;
      ++compared;
    }
  }
  // Keeps the test from passing with little or nothing compared, for example if the list stayed
  // empty for each group.
  EXPECT_GT(compared, 10) << "every listed block of the catalogue's shown groups";
}

} // namespace
