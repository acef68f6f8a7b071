#include "JXCmdInterface.h"

#include "JXAssert.h"

JXCommandStates* JXCmdInterface::m_pCmdHandler = nullptr;

bool JXCmdInterface::IsEnabled(unsigned short id) {
  JX_ASSERT(m_pCmdHandler != 0);
  return m_pCmdHandler != nullptr && m_pCmdHandler->IsEnabled(id);
}

bool JXCmdInterface::IsChecked(unsigned short id) {
  JX_ASSERT(m_pCmdHandler != 0);
  return m_pCmdHandler != nullptr && m_pCmdHandler->IsChecked(id);
}

// Every view has its own update; reaching the base is a programming error.
void JXCmdInterface::Update() { JX_ASSERT(0); }
