// The session controller's cached server lists and the soft dialogs' data sources.

#include "JXServerRec.h"
#include "JXUserApp.h"
#include "JXWinApp.h"

#include <EditMDI.h>
#include <JXAssert.h>
#include <JXFieldValue.h>
#include <ListWalk.h>
#include <Page.h>
#include <PowerBlock.h>
#include <Program.h>
#include <UIMDIFrame.h>
#include <vok/VokApi.h>

#include <algorithm>
#include <cstdint>
#include <records_ids.h>

namespace {

// The application-list mode of data sources 2305 to 2310.
int32_t ApplicationListMode(unsigned short id) {
  // The modes do not follow the order of the IDs: 2305 gives 2, but 2306 gives 1. Zero means that
  // the ID is not an application list, which the callers test for.
  switch (id) {
  case 2305:
    return 2;
  case 2306:
    return 1;
  case 2307:
    return 6;
  case 2308:
    return 3;
  case 2309:
    return 4;
  case 2310:
    return 5;
  default:
    return 0;
  }
}

} // namespace

// The list mode counts only when the record is created. An existing record is returned as it is,
// so a caller that needs another mode must release it first, as RefreshDataSource does.
JXServerRec* JXWinApp::GetServerRec(int32_t listMode) {
  if (!m_pServerRec) {
    m_pServerRec = new JXServerRec(listMode);
    // The record must be stored before this call, so that a block asking for it gets the cached
    // one instead of creating another.
    DecideServerListBlocks();
  }
  return m_pServerRec;
}

// The cached minimum password length goes with the record. Pointers obtained from GetServerRec are
// invalid afterwards.
void JXWinApp::ReleaseServerRec() {
  delete m_pServerRec;
  m_pServerRec = nullptr;
  m_minPasswordLength.reset();
}

// The blocks whose completeness rests on the server's lists; the decisions
// find the record cached and read no list again.
void JXWinApp::DecideServerListBlocks() {
  UIMDIFrame* frame = Frame();
  if (!frame)
    return;
  std::vector<Program*> programs;
  for (EditMDI* window : frame->GetPageWindows()) {
    Program* program = window->GetProgram();
    // Several page windows can show the same program, so duplicates are left out and its blocks
    // are decided once.
    if (program && std::find(programs.begin(), programs.end(), program) == programs.end())
      programs.push_back(program);
  }
  for (Program* program : programs)
    for (Page* page : ElementsOf<Page>(program->Pages()))
      for (PowerBlock* block : ElementsOf<PowerBlock>(page->PowerBlocks()))
        if (block->GetBlockType() == vok::kBlockThruDial || block->GetBlockType() == vok::kBlockLanguageSelect)
          block->DecideComplete();
}

bool JXWinApp::GetDataSource(unsigned short id, JXFieldValue& value) {
  JXUserApp* active = GetActiveDocument();
  switch (id) {
  case 2301:
  case 2302:
  case 2303:
  case 2314:
  case 2315: {
    // The table covers 2301 to 2303 by offset, so 2303 gives index 2, the fax items. 2314 and 2315
    // lie outside it and are chosen by name.
    static const FieldId fields[] = {FLD_APP_FUNCTIONS, FLD_APP_VOICE_ITEMS, FLD_APP_FAX_ITEMS};
    FieldId field = id == 2314 ? FLD_APP_IMPORTS : id == 2315 ? FLD_APP_USED_RESPERM_LISTS : fields[id - 2301];
    value = JXFieldValue(field, active);
    // The value is set even without an active application; false tells the caller not to rely on
    // it.
    return active != nullptr;
  }
  case 2305:
  case 2306:
  case 2307:
  case 2308:
  case 2309:
  case 2310:
    value = JXFieldValue(FLD_SERVER_APPLICATIONS, GetServerRec(ApplicationListMode(id)));
    return true;
  case 2311:
    // Mode -1 asks for no particular application list; it takes effect just when no record is
    // cached yet.
    value = JXFieldValue(FLD_SERVER_PROMPTS, GetServerRec(-1));
    return true;
  case 2312:
    value = JXFieldValue(FLD_SERVER_RESPERM_LISTS, GetServerRec(-1));
    return true;
  case 2313:
    value = JXFieldValue(FLD_SERVER_LANGUAGES, GetServerRec(-1));
    return true;
  case 2316:
    value = JXFieldValue(FLD_SERVER_VOLUMES, GetServerRec(-1));
    return true;
  default:
    JX_ASSERT(0);
    return false;
  }
}

void JXWinApp::RefreshDataSource(unsigned short id) {
  if (id == 2314)
    return;
  const int32_t mode = ApplicationListMode(id);
  JX_ASSERT(mode != 0);
  if (mode == 0)
    return;
  // Releasing first makes GetServerRec build a record with the new mode, which then loads its
  // applications afresh.
  ReleaseServerRec();
  GetServerRec(mode)->LoadApplications();
}

void JXWinApp::AppendDataSource(unsigned short id, int32_t startPosition) {
  if (id == 2314)
    return;
  JX_ASSERT(ApplicationListMode(id) != 0);
  if (ApplicationListMode(id) == 0)
    return;
  // Continues with the cached record, so the list keeps the mode it was created with.
  GetServerRec(-1)->PumpApplications(startPosition);
}

void JXWinApp::AppendDataSource(unsigned short id, void* payload) {
  // The payload is a start position carried in a pointer, not an address. It is checked against
  // the 32-bit range before it is narrowed.
  const INT_PTR start = reinterpret_cast<INT_PTR>(payload);
  if (start < 0 || start > INT32_MAX)
    return;
  AppendDataSource(id, static_cast<int32_t>(start));
}

bool JXWinApp::IsFillingDataSource(HWND hWnd) const {
  return hWnd && hWnd == m_hAttachedView && m_pServerRec && m_pServerRec->GetListMode() != -1;
}
