/*
 * Installs the test doubles in the program's global places when a test begins and puts the earlier
 * ones back when it ends. The model readers look up a symbol's offset for the block type and then
 * its cell in the block's buffer, so they see committed values without going through a settings
 * record.
 */
#include "PowerBlockRecordsTestKit.h"

#include <JXSoftObj.h>
#include <PowerBlock.h>
#include <vok/VokApi.h>

#include <cstring>

ItemServicesDouble::ItemServicesDouble() : m_previous(SetPowerBlockItemServices(this)) {}

ItemServicesDouble::~ItemServicesDouble() { SetPowerBlockItemServices(m_previous); }

PowerBlockRecordsTest::PowerBlockRecordsTest()
    : m_previousApp(JXSoftObj::GetApplication()), m_previousHandler(GetFaultHandler()) {
  JXSoftObj::SetApplication(&app);
  SetFaultHandler(&faults);
}

PowerBlockRecordsTest::~PowerBlockRecordsTest() {
  SetFaultHandler(m_previousHandler);
  JXSoftObj::SetApplication(m_previousApp);
}

// Each call makes a new record on the same block; the caller owns it and must commit it for its
// edits to reach the model.
std::unique_ptr<JXSoftRecPBV> PowerBlockRecordsTest::RecordOf(PowerBlock& block) {
  return std::make_unique<JXSoftRecPBV>(block.GetRecordTypeId(), &block, block.GetHandle(), block.GetBlockType());
}

std::string PowerBlockRecordsTest::ModelText(PowerBlock& block, const char* symbol) {
  const int32_t offset = vokSDOGetSymbolOffset(block.GetBlockType(), symbol);
  const void* cell = vokSDOGetSymbolPtr(block.GetBlockType(), symbol, block.GetHandle(), offset);
  return cell ? std::string(static_cast<const char*>(cell)) : "(none)";
}

int32_t PowerBlockRecordsTest::ModelNumber(PowerBlock& block, const char* symbol, bool wide) {
  const int32_t offset = vokSDOGetSymbolOffset(block.GetBlockType(), symbol);
  const void* cell = vokSDOGetSymbolPtr(block.GetBlockType(), symbol, block.GetHandle(), offset);
  if (!cell)
    return -99999;
  // The caller has to know the cell's width: four bytes if wide, otherwise two. memcpy is used
  // because the cell may not be aligned for the type.
  if (wide) {
    int32_t n = 0;
    std::memcpy(&n, cell, sizeof n);
    return n;
  }
  int16_t n = 0;
  std::memcpy(&n, cell, sizeof n);
  return n;
}
