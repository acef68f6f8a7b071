// What File > Open of a program costs in window messages, by the size of the
// program: the page window and its canvas must be built without refreshing
// the frame, its menu or its status line for every block or line.
#include "FrameTestSupport.h"

#include <BenchmarkProgram.h>
#include <EditMDI.h>
#include <OwnDesktop.h>
#include <Program.h>
#include <StatusLineChild.h>
#include <frame_ids.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>

namespace {

// Window messages by the class of their window and the message.
class MessageCounts {
public:
  using Key = std::pair<std::string, UINT>;

  void Note(const Key& key) { ++m_counts[key]; }
  int Count(const char* windowClass, UINT message) const {
    auto it = m_counts.find({windowClass, message});
    return it == m_counts.end() ? 0 : it->second;
  }
  // Every message but the timer's and the mouse's, which come when they will.
  int Total() const {
    int total = 0;
    for (const auto& entry : m_counts)
      if (entry.first.second != WM_TIMER && (entry.first.second < WM_MOUSEFIRST || entry.first.second > WM_MOUSELAST))
        total += entry.second;
    return total;
  }

  // The window classes and messages that came more often here than in the
  // other count, for a failure's message.
  std::string GrowthOver(const MessageCounts& other) const {
    std::string text;
    for (const auto& entry : m_counts) {
      const int more = entry.second - other.Count(entry.first.first.c_str(), entry.first.second);
      if (more > 0)
        text += " " + entry.first.first + ":0x" + Hex(entry.first.second) + "+" + std::to_string(more);
    }
    return text;
  }

private:
  static std::string Hex(UINT value) {
    char text[16];
    std::snprintf(text, sizeof text, "%X", value);
    return text;
  }

  std::map<Key, int> m_counts;
};

// While one lives, the messages of this thread, sent and taken from the
// queue, are counted.
class MessageHooks {
public:
  explicit MessageHooks(MessageCounts& counts) {
    s_counts = &counts;
    m_sent = SetWindowsHookExA(WH_CALLWNDPROC, Sent, nullptr, GetCurrentThreadId());
    m_taken = SetWindowsHookExA(WH_GETMESSAGE, Taken, nullptr, GetCurrentThreadId());
  }
  ~MessageHooks() {
    if (m_sent)
      UnhookWindowsHookEx(m_sent);
    if (m_taken)
      UnhookWindowsHookEx(m_taken);
    s_counts = nullptr;
  }
  MessageHooks(const MessageHooks&) = delete;
  MessageHooks& operator=(const MessageHooks&) = delete;

  bool Hooked() const { return m_sent && m_taken; }

private:
  static void Note(HWND window, UINT message) {
    if (!s_counts)
      return;
    char name[64] = "";
    if (window)
      GetClassNameA(window, name, sizeof name);
    s_counts->Note({name, message});
  }
  static LRESULT CALLBACK Sent(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION) {
      const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
      Note(message->hwnd, message->message);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }
  static LRESULT CALLBACK Taken(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && wParam == PM_REMOVE) {
      const auto* message = reinterpret_cast<const MSG*>(lParam);
      Note(message->hwnd, message->message);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }

  static MessageCounts* s_counts;
  HHOOK m_sent = nullptr;
  HHOOK m_taken = nullptr;
};

MessageCounts* MessageHooks::s_counts = nullptr;

// The editor lies on a desktop of its own: other test programs' windows
// would take its activation or uncover it when they will, and the frame would
// count their messages.
class ProgramOpenCostTest : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(desktop.Entered()) << "error " << desktop.Error();
    editor = std::make_unique<StartedEditor>(folder.File("MERANDOL.INI"));
  }
  void TearDown() override { editor.reset(); }

  // Opens a program of that many blocks, each with two gotos, counting the
  // messages until its page window stands, and closes it again.
  void Open(int blocks, MessageCounts& counts) {
    const std::string path = folder.File("Open" + std::to_string(blocks) + ".ed");
    WriteTextFile(path, GenerateBenchmarkProgram(blocks));
    {
      MessageHooks hooks(counts);
      ASSERT_TRUE(hooks.Hooked());
      ASSERT_EQ(editor->Frame().OpenProgramFile(path.c_str()), 0);
      StartedEditor::Pump();
    }
    ASSERT_EQ(editor->Frame().GetPageWindows().size(), 1u);
    EXPECT_FALSE(editor->Frame().GetPageWindows()[0]->GetProgram()->IsModified());
    ASSERT_NE(editor->Frame().GetStatusLine(), nullptr);
    EXPECT_STREQ(editor->Frame().GetStatusLine()->GetText(), "") << "the routing's progress text is gone";
    editor->Command(CM_FILE_CLOSE);
    StartedEditor::Pump();
    ASSERT_TRUE(editor->Frame().GetPageWindows().empty());
  }

  OwnDesktop desktop;
  TempFolder folder;
  MessageBoxScript boxes;
  std::unique_ptr<StartedEditor> editor;
};

TEST_F(ProgramOpenCostTest, TheFrameAndItsStatusLineAreRefreshedAsOftenForAnyNumberOfBlocks) {
  constexpr int kSmall = 8;
  constexpr int kLarge = 32;
  MessageCounts small, large;
  Open(kSmall, small);
  Open(kLarge, large);
  for (const char* windowClass : {"UIFRAME", "STATUSLINE"})
    for (UINT message : {UINT(WM_NCCALCSIZE), UINT(WM_PAINT), UINT(WM_NCPAINT), UINT(WM_SETTEXT)})
      EXPECT_EQ(large.Count(windowClass, message), small.Count(windowClass, message))
          << windowClass << " message " << message;
  // What grows with the program is bounded per block, and small.
  constexpr int kMessagesPerBlock = 4;
  EXPECT_LE(large.Total() - small.Total(), kMessagesPerBlock * (kLarge - kSmall))
      << small.Total() << " messages for " << kSmall << " blocks, " << large.Total() << " for " << kLarge
      << "; more:" << large.GrowthOver(small);
}

} // namespace
