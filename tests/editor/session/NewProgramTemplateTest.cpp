// File New without a server copies the template that the program ships
// beside itself, "default\default.ed", and opens it under the new name; a
// missing template is named in the message.

#include "FrameTestSupport.h"
#include "RoadSupport.h"

#include <Goto.h>
#include <ListWalk.h>
#include <JXUserApp.h>
#include <JXWinApp.h>
#include <Page.h>
#include <PowerBlock.h>
#include <Program.h>
#include <ProgramFile.h>
#include <ProgramFolders.h>

#include <frame_ids.h>
#include <vok/VokTypes.h>

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// The template as the build lays it out beside the program.
std::string ShippedTemplate() {
  char path[MAX_PATH] = "";
  ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder = path;
  folder.erase(folder.find_last_of('\\') + 1);
  return folder + "default\\default.ed";
}

struct BlockPicture {
  std::string name;
  int32_t type;
  int32_t x, y;
  std::vector<std::string> gotos; // "output>target"
  bool operator==(const BlockPicture& other) const {
    return name == other.name && type == other.type && x == other.x && y == other.y && gotos == other.gotos;
  }
};

std::ostream& operator<<(std::ostream& out, const BlockPicture& block) {
  out << block.name << " type " << block.type << " at " << block.x << "," << block.y;
  for (const std::string& line : block.gotos)
    out << " " << line;
  return out;
}

std::vector<BlockPicture> Picture(const Page& page) {
  std::vector<BlockPicture> blocks;
  ForEachOf<PowerBlock>(page.PowerBlocks(), [&blocks](PowerBlock& block) {
    BlockPicture picture{block.GetName(), block.GetBlockType(), block.GetX(), block.GetY(), {}};
    ForEachOf<Goto>(block.Gotos(), [&picture](Goto& line) {
      picture.gotos.push_back(std::string(line.GetName()) + ">" +
                              (line.GetTarget() ? line.GetTarget()->GetName() : ""));
    });
    blocks.push_back(picture);
  });
  // A load adds the blocks in the file's order to the front of the page.
  std::sort(blocks.begin(), blocks.end(), [](const BlockPicture& a, const BlockPicture& b) { return a.name < b.name; });
  return blocks;
}

class NewProgramTemplate : public testing::Test {
protected:
  // The blocks keep the settings records the editor starts with, so that the
  // default written below is as complete as a new program is.
  void SetUp() override { editor = std::make_unique<StartedEditor>(prefs.File("MERANDOL.INI")); }
  void TearDown() override {
    JXWinApp::SetSelectionRunner(nullptr);
    editor.reset();
  }

  // What the installation leaves in the program folder.
  void InstallTemplate() {
    ASSERT_TRUE(FileExists(ShippedTemplate())) << ShippedTemplate();
    ASSERT_TRUE(::CreateDirectoryA(programs.File("default").c_str(), nullptr));
    ASSERT_TRUE(::CopyFileA(ShippedTemplate().c_str(), programs.File("default\\default.ed").c_str(), TRUE));
  }

  UIMDIFrame& Frame() { return editor->Frame(); }
  Program* ActiveProgram() { return Frame().GetActiveProgram(); }

  TempFolder prefs;
  TempFolder programs;
  ProgramFolderValue folderValue{programs.Path()};
  MessageBoxScript boxes;
  std::unique_ptr<StartedEditor> editor;
};

} // namespace

TEST_F(NewProgramTemplate, NewOpensTheShippedTemplateWithTheDefaultBlocksOfANewProgram) {
  // The blocks the editor itself gives a new main page; written beside the
  // test, so that a changed default can be shipped from there.
  std::unique_ptr<Program> fresh(new Program("Untitled", Program::kForEditing));
  auto* freshMain = new Page(fresh.get(), "Main", Page::kMainPage, Page::kProgramPage);
  fresh->AddPage(*freshMain);
  ASSERT_TRUE(freshMain->CreateMainDefaultBlocks());
  ASSERT_EQ(SaveProgramFile("fresh-default.ed", *fresh, nullptr), 1);
  const std::vector<BlockPicture> expected = Picture(*freshMain);
  fresh.reset();

  InstallTemplate();
  NewApplicationNamed(*editor, "Fresh");
  EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Last().text;
  ASSERT_NE(ActiveProgram(), nullptr);
  EXPECT_EQ(std::string(ActiveProgram()->GetFileName()), programs.File("Fresh.ed"));
  EXPECT_TRUE(FileExists(programs.File("Fresh.ed")));
  EXPECT_FALSE(ActiveProgram()->IsModified());
  Page* main = ActiveProgram()->GetMainPage();
  ASSERT_NE(main, nullptr);
  EXPECT_STREQ(main->GetName(), "Main");
  EXPECT_EQ(Picture(*main), expected) << "a changed default lies in build/test-runs/<test>/fresh-default.ed";
  PowerBlock* rotary = main->FindPowerBlock("Rotary");
  ASSERT_NE(rotary, nullptr);
  ASSERT_NE(rotary->FindGoto("Done"), nullptr);
  EXPECT_STREQ(rotary->FindGoto("Done")->GetTarget()->GetName(), "Attendant");

  // The person's new program is on disk with its blocks: opened again it shows them.
  editor->Command(CM_FILE_CLOSE);
  StartedEditor::Pump();
  ASSERT_EQ(ActiveProgram(), nullptr);
  std::unique_ptr<Program> reread(LoadProgramFile(programs.File("Fresh.ed").c_str(), nullptr));
  ASSERT_NE(reread, nullptr);
  ASSERT_NE(reread->GetMainPage(), nullptr);
  EXPECT_EQ(Picture(*reread->GetMainPage()), expected);
}

TEST_F(NewProgramTemplate, AMissingTemplateIsNamedAndNoProgramIsMade) {
  boxes.Then(IDOK);
  NewApplicationNamed(*editor, "Fresh");
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  const std::string text = boxes.Boxes()[0].text;
  EXPECT_NE(text.find("template for new applications is missing"), std::string::npos) << text;
  EXPECT_NE(text.find(programs.File("default\\default.ed")), std::string::npos) << text;
  EXPECT_EQ(text.find("server"), std::string::npos) << text;
  EXPECT_EQ(ActiveProgram(), nullptr);
  EXPECT_EQ(JXWinApp::Instance()->GetUserAppCount(), 0);
  EXPECT_FALSE(FileExists(programs.File("Fresh.ed")));

  // Installed, the same New goes through.
  InstallTemplate();
  NewApplicationNamed(*editor, "Fresh");
  EXPECT_EQ(boxes.Boxes().size(), 1u);
  ASSERT_NE(ActiveProgram(), nullptr);
  EXPECT_NE(ActiveProgram()->GetMainPage()->FindPowerBlock("Attendant"), nullptr);
}
