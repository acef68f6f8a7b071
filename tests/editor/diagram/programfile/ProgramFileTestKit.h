#pragma once

// A program with pages, blocks, gotos and segments built through the
// editor's program objects in a folder of its own, the doubles of what the
// program file asks of the higher layers, and ways to compare programs and
// files record by record.

#include "LSQuestionScript.h"
#include "ProgramFileServices.h"

#include <DiagramServices.h>
#include <Page.h>
#include <PaletteIconTable.h>
#include <PowerBlock.h>
#include <Program.h>
#include <TestSeams.h>
#include <vok/VokApi.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

class Goto;

// The frame and application (current icon table) and the batch build,
// session and help (old icon table, release, batch flag), while alive.
class ProgramFileDoubles : public DiagramServices, public ProgramFileServices {
public:
  ProgramFileDoubles();
  ~ProgramFileDoubles() override;
  ProgramFileDoubles(const ProgramFileDoubles&) = delete;
  ProgramFileDoubles& operator=(const ProgramFileDoubles&) = delete;

  DiagramFrameServices* GetMainFrame() override { return nullptr; }
  bool IsOptionSet(uint32_t) override { return false; }
  int32_t GetGridStep() override { return kStandardGridStep; }
  PaletteIconTable* GetCurrentIconTable() override { return current.get(); }
  // The frame is told of a program's modified flag through this.
  void UpdateCommandUI() override { ++commandUpdates; }

  void SetBatchErrorFlag() override { ++batchErrors; }
  const char* GetServerReleaseText() override { return release.c_str(); }
  void ShowDialogHelp(const char*) override {}
  PaletteIconTable* GetObsoleteIconTable() override { return obsolete.get(); }

  std::unique_ptr<PaletteIconTable> current;
  std::unique_ptr<PaletteIconTable> obsolete;
  int batchErrors = 0;
  int commandUpdates = 0;
  std::string release;

private:
  DiagramServices* m_previousDiagram;
  ProgramFileServices* m_previousFile;
};

// The lines of a log stream as the command-line build keeps them.
class LogLines {
public:
  LogLines();
  vokLineStream* Stream() { return &m_stream; }
  const std::vector<std::string>& Lines() const { return m_lines; }

private:
  static int32_t VOKAPI Write(void* context, const char* text);
  std::vector<std::string> m_lines;
  vokLineStream m_stream;
};

// A file's lines by part: the header lines, the model's part, then each
// section by its start marker, and the last line.
struct FileParts {
  std::vector<std::string> header;
  std::vector<std::string> model;
  std::map<std::string, std::vector<std::string>> sections;
  std::vector<std::string> sectionOrder;
  std::string last;
};
FileParts ReadFileParts(const std::string& path);
std::vector<std::string> Sorted(std::vector<std::string> lines);
std::vector<std::string> FileLines(const std::string& path);
void WriteFileLines(const std::string& path, const std::vector<std::string>& lines);

// Every object of the program as one line each, sorted, so that two programs
// compare equal when they hold the same objects whatever their lists' order.
std::vector<std::string> Describe(const Program& program);
// The segments of a goto as "x1,y1,x2,y2", index 0 first.
std::vector<std::string> Rows(const Goto& gotoLine);

// A program "Test.ed" in a temporary folder that is also the current folder
// (for the load and save log), with its main page "Main".
class ProgramFileTest : public ::testing::Test {
protected:
  ProgramFileTest();
  ~ProgramFileTest() override;

  std::string PathOf(const char* name) const { return folder.File(name); }
  Page* AddPage(const char* name, uint32_t type);
  PowerBlock* AddBlock(Page& page, int32_t type, const char* name, int32_t x, int32_t y);
  PowerBlock* AddBlockFromIcon(Page& page, PowerBlockIcon& icon, const char* name, int32_t x, int32_t y);
  Goto* Connect(PowerBlock& from, const char* output, PowerBlock& to);
  // Pages, several block types, gotos with segments, a hidden output box,
  // an imported application and properties.
  void BuildSample();
  std::unique_ptr<Program> Load(const std::string& path, vokLineStream* log = nullptr);
  // The model's part of the program as it stands, then the program goes so
  // that a file can bring it back.
  std::string TakeModelPart();

  TempFolder folder;
  MessageBoxScript boxes;
  LSQuestionScript questions;
  ProgramFileDoubles doubles;
  std::unique_ptr<Program> program;
  Page* mainPage = nullptr;

private:
  std::string m_previousFolder;
};
