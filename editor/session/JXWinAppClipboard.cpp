// The program clipboard's hook in the session: a block copy starts the item
// clipboard anew.

#include "JXUserApp.h"
#include "JXWinApp.h"

int JXWinApp::SetBlocksCopied() {
  delete m_pClipUserApp;
  m_pClipUserApp = nullptr;
  m_bVoiceItemsCopied = m_bFaxItemsCopied = m_bImportsCopied = m_bResPermCopied = false;
  m_bBlocksCopied = true;
  UpdateCommandUI();
  return 0;
}
