#pragma once

// The fixture of the roads a person walks in the editor alone: a started
// editor over preferences of its own, the default program in its program
// folder, and the message boxes answered and kept.

#include "FrameTestSupport.h"
#include "ProgramFolderValue.h"
#include "RoadSupport.h"

#include <JXWinApp.h>
#include <Program.h>
#include <TestSeams.h>
#include <frame_ids.h>

#include <gtest/gtest.h>

#include <memory>

class EditorAloneRoad : public testing::Test {
protected:
  // With everyBlockSet, every block counts as set, as after the user's sheets.
  explicit EditorAloneRoad(bool everyBlockSet = false) : m_everyBlockSet(everyBlockSet) {}

  void SetUp() override {
    editor = std::make_unique<StartedEditor>(prefs.File("MERANDOL.INI"));
    if (m_everyBlockSet)
      settings = std::make_unique<EveryBlockSet>();
    ASSERT_TRUE(WriteDefaultProgram(programs.Path()));
  }
  void TearDown() override {
    JXWinApp::SetSelectionRunner(nullptr);
    settings.reset();
    editor.reset();
  }

  UIMDIFrame& Frame() { return editor->Frame(); }
  JXWinApp& Session() { return *JXWinApp::Instance(); }
  Program* ActiveProgram() { return Frame().GetActiveProgram(); }
  void Close() {
    editor->Command(CM_FILE_CLOSE);
    StartedEditor::Pump();
  }

  TempFolder prefs;
  TempFolder programs;
  ProgramFolderValue folderValue{programs.Path()};
  MessageBoxScript boxes;
  std::unique_ptr<StartedEditor> editor;
  std::unique_ptr<EveryBlockSet> settings;

private:
  bool m_everyBlockSet;
};
