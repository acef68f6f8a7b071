// A page's goto lines routed while File > Open builds its window: what the
// routing's message pump meets meanwhile must not destroy what it works on.
#include "FrameProgramSample.h"
#include "FrameTestSupport.h"

#include <EditMDI.h>
#include <GotoAutoRouter.h>
#include <GotoBestFirstRouter.h>
#include <InterfaceUtilities.h>
#include <StatusLineChild.h>
#include <vok/VokApi.h>
#include <frame_ids.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

namespace {

// The editor's router, with a look at the frame whenever a search starts
// and something to do at the first one.
class WatchingRouter : public GotoAutoRouter {
public:
  explicit WatchingRouter(HWND frame) : m_frame(frame), m_previous(SetGotoAutoRouter(this)) {}
  ~WatchingRouter() override { SetGotoAutoRouter(m_previous); }

  bool RouteGoto(Goto& gotoLine, GotoRouteCanvas& canvas, int32_t sx, int32_t sy, int32_t ex, int32_t ey,
                 RECT& targetRect, std::vector<RoutePoint>& path) override {
    if (searches++ == 0 && atFirstSearch)
      atFirstSearch();
    if (IsWindowEnabled(m_frame))
      ++searchesWithTheFrameEnabled;
    return m_router.RouteGoto(gotoLine, canvas, sx, sy, ex, ey, targetRect, path);
  }
  void ReleaseRouterPool() override { m_router.ReleaseRouterPool(); }

  std::function<void()> atFirstSearch;
  int searches = 0;
  int searchesWithTheFrameEnabled = 0;

private:
  HWND m_frame;
  GotoBestFirstRouter m_router;
  GotoAutoRouter* m_previous;
};

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class LongComputationRoad : public testing::Test {
protected:
  void SetUp() override {
    editor = std::make_unique<StartedEditor>(folder.File("MERANDOL.INI"));
    holidays = folder.File("Holidays.ed");
    ASSERT_TRUE(WriteSampleProgram(holidays));
    if (!editor->App().IsOptionSet(OPT_SMART_ROUTING))
      editor->Command(CM_OPT_SMART_ROUTING);
    ASSERT_TRUE(editor->App().IsOptionSet(OPT_SMART_ROUTING));
    router = std::make_unique<WatchingRouter>(Frame().HWindow);
  }
  void TearDown() override {
    router.reset();
    editor.reset();
  }
  UIMDIFrame& Frame() { return editor->Frame(); }

  TempFolder folder;
  MessageBoxScript boxes;
  std::unique_ptr<StartedEditor> editor;
  std::unique_ptr<WatchingRouter> router;
  std::string holidays;
};

// The close of the page window, asked for while its lines are routed, waits
// for the routing's end and then closes the program; its file stays as it was.
TEST_F(LongComputationRoad, ACloseAskedForWhileThePageRoutesWaitsForTheRoutingsEnd) {
  const struct {
    const char* what;
    bool toFrame;
    UINT message;
    WPARAM wParam;
  } cases[] = {
      {"the page window's close", false, WM_CLOSE, 0},
      {"the page window's system menu Close", false, WM_SYSCOMMAND, SC_CLOSE},
      {"File > Close", true, WM_COMMAND, CM_FILE_CLOSE},
  };
  const std::string saved = FileBytes(holidays);
  for (const auto& c : cases) {
    HWND page = nullptr;
    bool pageLivedThroughThePump = false;
    router->searches = 0;
    router->searchesWithTheFrameEnabled = 0;
    router->atFirstSearch = [&] {
      ASSERT_FALSE(Frame().GetPageWindows().empty());
      page = Frame().GetPageWindows().back()->HWindow;
      PostMessageA(c.toFrame ? Frame().HWindow : page, c.message, c.wParam, 0);
      PumpAndCheckEscape();
      pageLivedThroughThePump = IsWindow(page) && Frame().GetPageWindows().size() == 1;
    };
    boxes.AllowUnplanned(IDNO);
    ASSERT_EQ(Frame().OpenProgramFile(holidays.c_str()), 0) << c.what;
    EXPECT_GT(router->searches, 0) << c.what;
    EXPECT_TRUE(pageLivedThroughThePump) << c.what;
    EXPECT_EQ(router->searchesWithTheFrameEnabled, 0) << c.what;
    EXPECT_TRUE(IsWindowEnabled(Frame().HWindow)) << c.what;
    ASSERT_EQ(Frame().GetPageWindows().size(), 1u) << c.what;

    StartedEditor::Pump();
    EXPECT_FALSE(IsWindow(page)) << c.what;
    EXPECT_TRUE(Frame().GetPageWindows().empty()) << c.what;
    EXPECT_EQ(Frame().GetActiveProgram(), nullptr) << c.what;
    EXPECT_EQ(FileBytes(holidays), saved) << c.what;
  }
}

// Escape pressed while the page opens stops the search of the goto then
// routed; that line takes the simple route and the rest are still searched.
TEST_F(LongComputationRoad, EscapeStopsTheSearchOfTheLineBeingRouted) {
  ASSERT_EQ(Frame().OpenProgramFile(holidays.c_str()), 0);
  const int everyLine = router->searches;
  ASSERT_GT(everyLine, 1);
  StartedEditor::Pump();
  boxes.AllowUnplanned(IDNO);
  editor->Command(CM_FILE_CLOSE);
  StartedEditor::Pump();
  ASSERT_TRUE(Frame().GetPageWindows().empty());

  router->searches = 0;
  PostMessageA(Frame().HWindow, WM_KEYDOWN, VK_ESCAPE, 0);
  ASSERT_EQ(Frame().OpenProgramFile(holidays.c_str()), 0);
  EXPECT_EQ(router->searches, everyLine - 1);
  EXPECT_TRUE(IsWindowEnabled(Frame().HWindow));
  EXPECT_EQ(Frame().GetPageWindows().size(), 1u);
}

// The program a page window shows was given the frame as its window, so the
// model's notices about it reach the frame: its build's outcome is on the
// status line.
TEST_F(LongComputationRoad, TheModelsNoticesOfAnOpenedProgramReachTheFrame) {
  ASSERT_EQ(Frame().OpenProgramFile(holidays.c_str()), 0);
  StartedEditor::Pump();
  ASSERT_NE(Frame().GetStatusLine(), nullptr);
  ASSERT_EQ(vokBuildProgram(holidays.c_str(), 1, 1, 0, nullptr, 0, 0, 0), vok::kOk);
  EXPECT_THAT(Frame().GetStatusLine()->GetText(), testing::HasSubstr("Holidays has been built."));
}

} // namespace
