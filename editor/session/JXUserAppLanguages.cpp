// The check of an opened application's Language Select blocks against the
// languages the server offers.

#include "JXServerRec.h"
#include "JXUserApp.h"
#include "JXWinApp.h"

#include <JXSoftRecPBV.h>
#include <ListWalk.h>
#include <Page.h>
#include <PowerBlock.h>
#include <Program.h>

#include <JXFieldValue.h>
#include <powerblock_ids.h>
#include <session_ids.h>
#include <vok/VokTypes.h>

#include <memory>

namespace {
constexpr int kListedBlocks = 10;
constexpr int16_t kNoLanguage = -1;
} // namespace

void JXUserApp::CheckLanguages() {
  JXWinApp* session = JXWinApp::Instance();
  if (!session)
    return;
  // Every check reads the server's lists afresh.
  session->ReleaseServerRec();
  if (!m_pProgram)
    return;
  // An unreadable language list says nothing of the blocks; the server record
  // of the open's list exchange has told that the list could not be read.
  if (!session->GetServerRec(0)->HasLanguages())
    return;
  CString listed;
  int count = 0;
  bool more = false;
  ForEachOf<Page>(m_pProgram->Pages(), [&](Page& page) {
    ForEachOf<PowerBlock>(page.PowerBlocks(), [&](PowerBlock& block) {
      if (more || block.GetBlockType() != vok::kBlockLanguageSelect || !block.GetHandle() || block.IsModelLess())
        return;
      JXSoftRecPBV values(REC_PB_LANGUAGE_SELECT, &block, block.GetHandle(), block.GetBlockType());
      const int16_t language = JXFieldValue(FLD_PB_SYSTEM_PROMPTING_LANGUAGE, &values).GetInt16();
      values.DiscardChanges();
      if (language == kNoLanguage || session->GetServerRec(0)->FindLanguage(language) != -1)
        return;
      if (count == kListedBlocks) {
        listed += SessionString(IDS_MORE_BLOCKS);
        more = true;
        return;
      }
      listed += CString(block.GetName()) + "\n";
      ++count;
    });
  });
  if (count > 0)
    ReportMessage(JXFAULT_VALIDATION, JXSEV_EXCLAMATION, JXBTN_OK, JXANS_OK, IDS_MISSING_LANGUAGE_BLOCKS,
                  listed.c_str());
}
