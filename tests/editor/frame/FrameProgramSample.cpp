/*
 * Builds small programs in memory from the running application's icon table and writes them to
 * disk for the frame tests. PlaceBlock makes each block; the builders add it to a main page, and
 * SaveProgramFile, which answers 1 on success, writes the result. The application's services must
 * be running, or no block can be placed.
 */
#include "FrameProgramSample.h"

#include <DiagramServices.h>
#include <Page.h>
#include <PaletteIconTable.h>
#include <PowerBlock.h>
#include <PowerBlockIcon.h>
#include <Program.h>
#include <ProgramFile.h>
#include <vok/VokTypes.h>

#include <windows.h>

#include <memory>

PowerBlock* PlaceBlock(Page& page, int type, const char* name, int x, int y) {
  PaletteIconTable* table = GetDiagramServices().GetCurrentIconTable();
  PowerBlockIcon* icon = table ? table->FindIconByType(type) : nullptr;
  if (!icon)
    return nullptr;
  int32_t refused = 0;
  auto* block = new PowerBlock(&page, name, icon->GetInfo(), icon, x, y, &refused);
  // Without a handle the model has refused the block. The page has not been given it yet, so it is
  // deleted here.
  if (!block->GetHandle()) {
    delete block;
    return nullptr;
  }
  page.AddPowerBlock(*block);
  return block;
}

Program* BuildSampleProgram(const std::string& path) {
  auto* program = new Program(path.c_str(), Program::kForEditing);
  auto* page = new Page(program, "Main", Page::kMainPage, Page::kProgramPage);
  program->AddPage(*page);
  PowerBlock* begin = PlaceBlock(*page, vok::kBlockBegin, "Begin", 34, 119);
  PowerBlock* menu = PlaceBlock(*page, vok::kBlockMenu, "MainMenu", 238, 102);
  PowerBlock* day = PlaceBlock(*page, vok::kBlockDayControl, "Opening", 510, 68);
  PowerBlock* end = PlaceBlock(*page, vok::kBlockEnd, "Goodbye", 816, 153);
  // A connection is made only when both ends exist, so a refused block leaves a gap in the chain
  // instead of a null access.
  if (begin && menu)
    begin->ConnectOutput(menu, "Start", false);
  if (menu && day)
    menu->ConnectOutput(day, "Choices", false);
  if (day && end)
    day->ConnectOutput(end, "Sunday", false);
  return program;
}

bool WriteSampleProgram(const std::string& path) {
  std::unique_ptr<Program> program(BuildSampleProgram(path));
  return SaveProgramFile(path.c_str(), *program, nullptr) == 1;
}

bool WriteDefaultProgram(const std::string& programFolder) {
  std::string folder = programFolder;
  if (!folder.empty() && folder.back() != '\\')
    folder += '\\';
  folder += "default";
  const std::string path = folder + "\\default.ed";
  // Creation also fails when the folder exists already, so a second call for the same program
  // folder answers false.
  if (!CreateDirectoryA(folder.c_str(), nullptr))
    return false;
  std::unique_ptr<Program> model(new Program(path.c_str(), Program::kForEditing));
  auto* page = new Page(model.get(), "Main", Page::kMainPage, Page::kProgramPage);
  model->AddPage(*page);
  return PlaceBlock(*page, vok::kBlockBegin, "Begin", 34, 119) && SaveProgramFile(path.c_str(), *model, nullptr) == 1;
}
