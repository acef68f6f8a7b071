// Imported applications and restriction/permission lists of a document.

#include "JXServerRec.h"
#include "JXUserApp.h"
#include "JXWinApp.h"

#include <JXSoftRecPBV.h>
#include <ListWalk.h>
#include <Page.h>
#include <PowerBlock.h>
#include <Program.h>
#include <UIMDIFrame.h>

#include <JXFieldValue.h>
#include <JXObArray.h>
#include <jx/JXClientApi.h>
#include <powerblock_ids.h>
#include <records_ids.h>
#include <session_ids.h>
#include <vok/VokApi.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

// Keeps a document's program model, its import and restriction/permission rows, and the server's
// knowledge of them in step. An import goes into or out of the list before the server is told,
// because the request is built from the rows, and that list change is taken back when the server
// refuses. Restriction/permission lists are counted by use, and a row goes together with its model
// symbol when the last use ends. The arrays for the server requests are rebuilt from the rows for
// the exchange and freed after it.
constexpr int kMaxLibraries = 256;
// Blocks named in the message about lists the server lacks.
constexpr int kMaxListedBlocks = 10;

// A server-full condition takes precedence over the caller's message; messageId is shown for the
// other failures.
void ReportListFailure(JXResultCode result, int messageId) {
  const int full = ServerFullMessage(result);
  ReportMessage(JXFAULT_SERVER, JXSEV_EXCLAMATION, JXBTN_OK, JXANS_OK, full != 0 ? full : messageId);
}

std::string Upper(std::string text) {
  // The cast to unsigned char matters: toupper is undefined for negative values, which accented
  // letters give where char is signed.
  for (char& ch : text)
    ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return text;
}

// The cast is unchecked, so rows must hold records and i must be below its size.
int32_t RowInt(JXObArray* rows, int i, FieldId field) {
  return JXFieldValue(field, static_cast<JXSoftRec*>(rows->GetAt(i))).GetInt32();
}

// The program pointer is the same before and after a library change, so the palette is detached
// first and then given the program again.
void RebindPalette(Program* program) {
  UIMDIFrame* frame = JXWinApp::Frame();
  if (frame && frame->HasPaletteWindow()) {
    frame->SetPaletteProgram(nullptr);
    frame->SetPaletteProgram(program);
  }
}

} // namespace

// The index holds only until the list next changes; a null list gives -1 like an unknown ID.
int JXUserApp::FindImport(int32_t appID) {
  JXObArray* rows = Imports();
  for (int i = 0; rows && i < rows->GetSize(); ++i)
    if (RowInt(rows, i, FLD_APP_ID) == appID)
      return i;
  return -1;
}

// Joins name and ID with a point and keeps the result to at most 31 characters by cutting the
// name, never the ID. With ID 1234 the suffix takes 5 characters: a name of 26 stays whole and
// gives 31, while one of 27 would reach 32 and is cut to 25, giving 30.
CString JXUserApp::MakeLibraryName(int32_t appID, const char* name) {
  const std::string suffix = "." + std::to_string(appID);
  std::string base = name ? name : "";
  if (base.size() + suffix.size() >= 32)
    base.resize(30 - suffix.size());
  return CString((base + suffix).c_str());
}

// Rebuilds the rows from the libraries the model holds for this program. It appends without
// clearing the list, so a second call on a filled list would double the rows.
void JXUserApp::LoadImports() {
  if (!m_pProgram)
    return;
  JXWinApp* session = JXWinApp::Instance();
  JXFieldValue known;
  if (session)
    session->GetDataSource(2306, known);
  JXServerRec* server = static_cast<JXServerRec*>(known.GetRecord());
  const char* names[kMaxLibraries] = {};
  const int32_t count = vokGetRLList(m_pProgram->GetHandle(), names, kMaxLibraries);
  // The count is also checked against the array size, so a larger answer is not read past the end
  // of names.
  for (int32_t i = 0; i < count && i < kMaxLibraries; ++i) {
    const std::string library = names[i] ? names[i] : "";
    // The ID follows the last point: a name may hold points of its own.
    const size_t dot = library.rfind('.');
    // "Main.Menu.1200" gives ID 1200 and the name "Main.Menu". Without a point the ID is 0 and the
    // whole text is the name, since substr with npos takes everything.
    const int32_t id = dot == std::string::npos ? 0 : std::atoi(library.c_str() + dot + 1);
    std::string name = library.substr(0, dot);
    JXObArray* apps = server ? server->Applications() : nullptr;
    // The server's name for the ID replaces the one from the library, which MakeLibraryName may
    // have cut. Without a server record, or when the ID is not listed there, the library's own
    // name stays.
    for (int k = 0; apps && k < apps->GetSize(); ++k)
      if (RowInt(apps, k, FLD_APP_ID) == id) {
        name = static_cast<JXUserApp*>(apps->GetAt(k))->GetName().c_str();
        break;
      }
    auto* row = new JXUserApp("");
    JXFieldValue(FLD_APP_ID, row).SetInt32(id);
    JXFieldValue(FLD_APP_NAME, row).SetText(name.c_str());
    row->Commit();
    Imports()->Add(row);
  }
}

// Takes ownership of row: it is in the import list after 0 and deleted after every other result.
// -1 means the import was turned down here (own application or already imported), 1 that the model
// or the server failed or there was nothing to work on.
int JXUserApp::AddImport(JXUserApp* row) {
  if (!m_pProgram || !row) {
    delete row;
    return 1;
  }
  const int32_t id = row->GetAppID();
  if (id == GetAppID()) {
    ReportMessage(JXFAULT_EDIT, JXSEV_EXCLAMATION, JXBTN_OK, JXANS_OK, IDS_IMPORT_OWN_APPLICATION,
                  std::to_string(id).c_str());
    delete row;
    return -1;
  }
  if (FindImport(id) >= 0) {
    delete row;
    return -1;
  }
  const CString library = MakeLibraryName(id, row->GetName().c_str());
  // The model imports first, so a library it cannot take never reaches the list or the server.
  if (!vokImportRLL(m_pProgram->GetHandle(), library.c_str(), nullptr)) {
    delete row;
    return 1;
  }
  Imports()->Add(row);
  // The request is built from the whole list, so the row has to be in it already. On failure the
  // row, still the last one, is taken out and the model's import undone, which leaves both as
  // before.
  if (UpdateImportData(kChangeMode) != JX_RC_OK) {
    Imports()->RemoveAt(Imports()->GetSize() - 1);
    delete row;
    vokRemoveRLL(m_pProgram->GetHandle(), Upper(library.c_str()).c_str());
    return 1;
  }
  m_pProgram->SetModified();
  m_pProgram->OnLibraryImported(library.c_str());
  RebindPalette(m_pProgram);
  return 0;
}

// Returns 0 when removed, -1 when the program still uses the library, and 1 when the row is
// unknown or the server refuses. After 0 the listed row has been deleted, so a caller that passed
// that very object must not touch it again.
int JXUserApp::RemoveImport(JXUserApp* row) {
  if (!m_pProgram || !row)
    return 1;
  // The name is built now because row may be the listed object that is deleted further down.
  const CString library = MakeLibraryName(row->GetAppID(), row->GetName().c_str());
  int index = -1;
  for (int i = 0; i < Imports()->GetSize(); ++i)
    if (Imports()->GetAt(i) == row)
      index = i;
  // A row that is not itself in the list, such as one from another list, is matched by its
  // application ID.
  if (index < 0)
    index = FindImport(row->GetAppID());
  if (index < 0)
    return 1;
  if (vokRLLInUse(m_pProgram->GetHandle(), library.c_str()) == 1) {
    ReportMessage(JXFAULT_EDIT, JXSEV_EXCLAMATION, JXBTN_OK, JXANS_OK, IDS_IMPORT_IN_USE, library.c_str());
    return -1;
  }
  JXObject* held = Imports()->GetAt(index);
  // RemoveAt does not delete the row, so it can be put back if the server refuses. It then stands
  // at the end of the list, not at its old index.
  Imports()->RemoveAt(index);
  if (UpdateImportData(kChangeMode) != JX_RC_OK) {
    Imports()->Add(held);
    return 1;
  }
  delete held;
  // The model drops the library only after the server has accepted the shorter list, so a refusal
  // needs no new import.
  vokRemoveRLL(m_pProgram->GetHandle(), Upper(library.c_str()).c_str());
  m_pProgram->OnLibraryRemoved();
  m_pProgram->SetModified();
  RebindPalette(m_pProgram);
  return 0;
}

void JXUserApp::BuildImportArray() {
  FreeImportArray();
  const int count = GetImportCount();
  // The extra entry leaves a zeroed one after the last row and makes the size nonzero for an empty
  // list, so a null result means that memory ran out.
  m_pAppArray = static_cast<JXImportEntry*>(std::calloc(static_cast<size_t>(count) + 1, sizeof(JXImportEntry)));
  if (!m_pAppArray)
    throw std::bad_alloc();
  for (int i = 0; i < count; ++i)
    m_pAppArray[i] = {1, RowInt(Imports(), i, FLD_APP_ID), 0};
}

void JXUserApp::FreeImportArray() {
  std::free(m_pAppArray);
  m_pAppArray = nullptr;
}

// Both modes send the current rows; the mode only picks the client call. Failures are reported
// here, so callers need only undo their own change. m_pAppArray is null again on return.
JXResultCode JXUserApp::UpdateImportData(int mode) {
  BuildImportArray();
  const JXAppListsRecord request = {1, GetAppID(), m_pAppArray, nullptr};
  const JXResultCode result = mode == kOpenMode ? JXGetDataFromCZ(&request) : JXFileImport(&request);
  if (result != JX_RC_OK)
    ReportListFailure(result, IDS_IMPORT_LIST_FAILED);
  FreeImportArray();
  return result;
}

// Counts one more use of a list. The first use of list 7 creates the row "RP7" with count 1, and a
// second raises it to 2. An ID below 1 stands for no list and succeeds without a change.
int JXUserApp::AddResPermReference(int32_t listID) {
  if (!m_pProgram)
    return 1;
  if (listID < 1)
    return 0;
  const std::string name = "RP" + std::to_string(listID);
  JXObArray* rows = ResPermLists();
  JXSoftRec* row = nullptr;
  for (int i = 0; i < rows->GetSize() && !row; ++i)
    if (RowInt(rows, i, FLD_USED_RESPERM_LIST_ID) == listID)
      row = static_cast<JXSoftRec*>(rows->GetAt(i));
  if (!row) {
    // The list's model symbol joins with the row, so that the program file keeps it.
    auto* added = static_cast<JXSoftRecDataLink*>(JXSoftRec::CreateRecord(REC_RESPERM_ITEM, 1));
    JXFieldValue(FLD_USED_RESPERM_NAME, added).SetText(name.c_str());
    JXFieldValue(FLD_USED_RESPERM_LIST_ID, added).SetInt32(listID);
    JXFieldValue(FLD_USED_RESPERM_COUNT, added).SetInt32(1);
    // AddSymbol takes no program, so this one is made active first. The row joins the list only
    // after both the commit and the symbol succeed.
    m_pProgram->Activate();
    if (!added->Commit() || added->AddSymbol() != 1) {
      delete added;
      return 1;
    }
    rows->Add(added);
  } else {
    JXFieldValue(FLD_USED_RESPERM_NAME, row).SetText(name.c_str());
    JXFieldValue(FLD_USED_RESPERM_LIST_ID, row).SetInt32(listID);
    JXFieldValue count(FLD_USED_RESPERM_COUNT, row);
    count.SetInt32(count.GetInt32() + 1);
    row->Commit();
  }
  m_pProgram->SetModified();
  return 0;
}

// Takes back one use, or all of them with removeAll. From count 2 it goes to 1 and the row stays;
// from 1 the row and its symbol go. An ID that has no row gives 1.
int JXUserApp::ReleaseResPermReference(int32_t listID, int removeAll) {
  if (!m_pProgram)
    return 1;
  if (listID <= 0)
    return 0;
  JXObArray* rows = ResPermLists();
  for (int i = 0; i < rows->GetSize(); ++i) {
    if (RowInt(rows, i, FLD_USED_RESPERM_LIST_ID) != listID)
      continue;
    auto* row = static_cast<JXSoftRec*>(rows->GetAt(i));
    JXFieldValue count(FLD_USED_RESPERM_COUNT, row);
    if (count.GetInt32() < 2 || removeAll) {
      m_pProgram->Activate();
      // The symbol is deleted through the row, so this has to come before the row itself is
      // deleted.
      static_cast<JXSoftRecDataLink*>(row)->DeleteSymbol();
      rows->RemoveAt(i);
      delete row;
    } else {
      count.SetInt32(count.GetInt32() - 1);
      row->Commit();
    }
    m_pProgram->SetModified();
    return 0;
  }
  return 1;
}

// Drops the rows of lists the server no longer offers, names the blocks that still select such
// lists, and leaves m_pResPermArray filled from the remaining rows. The caller has to free that
// array.
void JXUserApp::CheckResPermLists() {
  const int32_t customer = JXFieldValue(FLD_APP_CUSTOMER, this).GetInt32();
  const int32_t id = GetAppID();
  const int32_t version = JXFieldValue(FLD_APP_VERSION, this).GetInt32();
  JXWinApp* session = JXWinApp::Instance();
  if (session)
    session->ReleaseServerRec();
  JXServerRec* server = session ? session->GetServerRec(-1) : nullptr;
  // A list the server's answer did not hold is known as long as that answer
  // could not be read: nothing is removed on a failed read.
  auto known = [server](int32_t listID) {
    return !server || !server->HasResPermLists() || server->FindResPermList(listID) >= 0;
  };

  // The Thru-Dial blocks that select a list the server does not offer.
  if (m_pProgram) {
    std::string missing;
    int listed = 0;
    bool more = false;
    ForEachOf<Page>(m_pProgram->Pages(), [&](Page& page) {
      ForEachOf<PowerBlock>(page.PowerBlocks(), [&](PowerBlock& block) {
        // Returning from the lambda skips one block but does not end the walk, hence the flag.
        // With 12 affected blocks, 10 are named, the 11th adds the closing text and the 12th is
        // passed over.
        if (more || block.GetBlockType() != vok::kBlockThruDial)
          return;
        JXSoftRecPBV values(REC_PB_THRU_DIAL, &block, block.GetHandle(), block.GetBlockType());
        const int32_t listID = JXFieldValue(FLD_PB_RESTRICTION_PERMISSION_LIST, &values).GetInt32();
        if (listID == 0 || known(listID))
          return;
        if (listed < kMaxListedBlocks) {
          missing += std::string(block.GetName()) + "\n";
          ++listed;
        } else {
          missing += SessionString(IDS_MORE_BLOCKS).c_str();
          more = true;
        }
      });
    });
    if (listed > 0)
      ReportMessage(JXFAULT_VALIDATION, JXSEV_EXCLAMATION, JXBTN_OK, JXANS_OK, IDS_MISSING_RESPERM_BLOCKS,
                    missing.c_str());
  }

  JXObArray* rows = ResPermLists();
  // Walking from the end keeps the indices still to be visited valid when a row is removed.
  for (int i = rows->GetSize() - 1; i >= 0; --i)
    if (!known(RowInt(rows, i, FLD_USED_RESPERM_LIST_ID))) {
      auto* row = static_cast<JXSoftRecDataLink*>(rows->GetAt(i));
      row->DeleteSymbol();
      rows->RemoveAt(i);
      delete row;
    }
  Commit();
  FreeResPermArray();
  const int count = rows->GetSize();
  m_pResPermArray =
      static_cast<JXResPermUseEntry*>(std::calloc(static_cast<size_t>(count) + 1, sizeof(JXResPermUseEntry)));
  if (!m_pResPermArray)
    throw std::bad_alloc();
  for (int i = 0; i < count; ++i)
    m_pResPermArray[i] = {customer, id, version, RowInt(rows, i, FLD_USED_RESPERM_LIST_ID),
                          RowInt(rows, i, FLD_USED_RESPERM_COUNT)};
}

void JXUserApp::FreeResPermArray() {
  std::free(m_pResPermArray);
  m_pResPermArray = nullptr;
}

// The check runs first in both modes, so rows of unknown lists never go out and its message about
// blocks can appear before the exchange.
JXResultCode JXUserApp::UpdateResPermData(int mode) {
  CheckResPermLists();
  JXResultCode result;
  if (mode == kOpenMode) {
    result = JXGetResPermDataFromCZ(1, GetAppID(), m_pResPermArray);
  } else {
    // The import array is passed as it stands and is not built here; after UpdateImportData it is
    // null.
    const JXAppListsRecord request = {1, GetAppID(), m_pAppArray, m_pResPermArray};
    result = JXResPermUsed(1, GetAppID(), &request);
  }
  if (result != JX_RC_OK)
    ReportListFailure(result, IDS_RESPERM_UPDATE_FAILED);
  FreeResPermArray();
  return result;
}
