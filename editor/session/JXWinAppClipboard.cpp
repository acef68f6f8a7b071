// The program clipboard's hook in the session: a block copy starts the item
// clipboard anew.

#include "JXUserApp.h"
#include "JXWinApp.h"

int JXWinApp::SetBlocksCopied() {
  ForgetCopiedItems();
  m_bBlocksCopied = true;
  UpdateCommandUI();
  return 0;
}
