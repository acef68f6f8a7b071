#pragma once

// What the program objects ask of the application in the benchmarks: the
// model's current catalogue as the icon table, settings records that ask
// nothing, and message boxes printed instead of shown.

#include <BlockSettings.h>
#include <DiagramServices.h>
#include <MessageBoxSeam.h>
#include <PaletteIconTable.h>
#include <vok/VokApi.h>

#include <cstdio>
#include <memory>

class BenchmarkServices : public DiagramServices {
public:
  BenchmarkServices() {
    IconGroupInfo** storage = CatalogueStorage(vok::kBlockListCurrent);
    vokGetPowerBlockList(storage, vok::kBlockListCurrent, 1, 1, 1, 1);
    table = std::make_unique<PaletteIconTable>(storage);
  }
  DiagramFrameServices* GetMainFrame() override { return nullptr; }
  bool IsOptionSet(uint32_t) override { return false; }
  int32_t GetGridStep() override { return kStandardGridStep; }
  PaletteIconTable* GetCurrentIconTable() override { return table.get(); }
  void UpdateCommandUI() override {}

  std::unique_ptr<PaletteIconTable> table;
};

class BenchmarkSettings : public BlockSettingsRecords {
public:
  int UpdateIconFinished(PowerBlock&) override { return 1; }
  void ReleaseReferences(PowerBlock&) override {}
  int EditProperties(PowerBlock&) override { return IDCANCEL; }
};

class PrintedBoxes : public JXMessageBoxAnswerer {
public:
  int Answer(const JXMessageBoxRequest& request) override {
    std::fprintf(stderr, "box: %s\n", request.text);
    return IDOK;
  }
};
