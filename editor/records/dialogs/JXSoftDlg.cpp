/*
 * Runs a dialog from its definition: creates controls on demand, moves data between them and the
 * record, and carries out the defined reactions to events. Events pass through PostNotification
 * and ProcessNotifications; NOTIF_INITIALIZED must come first, since it creates and loads the
 * controls. Later events write their control back into the record and then run the matching
 * section, whose reactions may post more events to the same queue. m_NotifArray owns the
 * notifications, m_Queue gives their order and m_processing marks those still in use.
 */
#include "JXSoftDlg.h"

#include "JXDialog.h"
#include "JXNotification.h"
#include "JXSoftCtrlFactory.h"
#include "JXSoftCtrl.h"

#include <JXAssert.h>
#include <JXDialogStatements.h>
#include <JXFieldValue.h>
#include <JXMapWordToOb.h>
#include <JXRecArray.h>
#include <JXRecordsNew.h>
#include <JXSections.h>
#include <JXSoftDlgDef.h>
#include <JXSoftRec.h>
#include <JXStatementPos.h>
#include <JXWinAppServices.h>
#include <definition_tokens.h>

#include <owl/applicat.h>
#include <owl/framewin.h>

#include <algorithm>

namespace {

CString StringText(unsigned short id) {
  CString text;
  text.LoadString(JXSoftObj::GetInstance(), id);
  return text;
}

} // namespace

JXSoftDlg::JXSoftDlg(unsigned short definitionId, JXSoftRec* pRecord, int helpId)
    : m_pControls(JX_NEW(0, JXMapWordToOb)), m_nHelpId(helpId), m_pSoftDlgDef(nullptr), m_pRecord(pRecord) {
  // A constructor that throws does not run the destructor, so the control map must be freed here.
  try {
    m_pSoftDlgDef = JXSoftDlgDef::GetDef(definitionId);
  } catch (...) {
    delete m_pControls;
    throw;
  }
}

// Asserts that a dialog was run or attached. The dialog goes first, while the controls and the
// definition that its events look up still exist.
JXSoftDlg::~JXSoftDlg() {
  JX_ASSERT(m_pDialog != 0);
  if (!m_bPageHosted)
    delete m_pDialog;
  m_pDialog = nullptr;
  delete m_pParentWnd;
  JXMapWordToOb::POSITION pos = m_pControls->GetStartPosition();
  while (pos) {
    unsigned short key;
    JXObject* pCtrl;
    m_pControls->GetNextAssoc(pos, key, pCtrl);
    delete pCtrl;
  }
  delete m_pControls;
  JX_ASSERT(m_pSoftDlgDef != 0);
  if (m_pSoftDlgDef && m_pSoftDlgDef->Release() == 0)
    delete m_pSoftDlgDef;
  // The queue only refers to notifications, so it is emptied before the array that owns them frees
  // them.
  while (!m_Queue.IsEmpty())
    m_Queue.Get();
  ReleaseNotifications();
}

int JXSoftDlg::DoModal(int mode) {
  if (mode != 1) {
    JX_ASSERT(0);
    return 0;
  }
  JXDialog* pDialog = JX_NEW(0, JXDialog, GetDlgResID(), this);
  delete m_pDialog;
  m_pDialog = pDialog;
  // The active window is preferred as parent, wrapped in a window object; the main window serves
  // only when no window is active.
  if (HWND hActive = ::GetActiveWindow()) {
    delete m_pParentWnd;
    m_pParentWnd = JX_NEW(0, owl::TWindow, hActive);
    pDialog->SetParent(m_pParentWnd);
  } else if (owl::TApplication* pApp = owl::GetApplicationObject()) {
    if (pApp->GetMainWindow())
      pDialog->SetParent(pApp->GetMainWindow());
  }
  const int result = pDialog->Execute();
  // The parent keeps no child that outlives the run.
  pDialog->SetParent(nullptr);
  return result;
}

unsigned short JXSoftDlg::GetID() const { return m_pSoftDlgDef->GetDlgId(); }

unsigned short JXSoftDlg::GetDlgResID() const { return m_pSoftDlgDef->GetTemplateId(); }

// Finds or creates the control of an item; the map owns it until the destructor. An item with a
// statement needs no window, while one without gets a plain control only if its window exists. The
// dialog's own id skips that test, so that its notifications find a control too.
JXSoftCtrl* JXSoftDlg::GetCtrl(unsigned short itemId) {
  JXObject* pFound = nullptr;
  if (m_pControls->Lookup(itemId, pFound))
    return static_cast<JXSoftCtrl*>(pFound);
  JXSoftCtrl* pCtrl = nullptr;
  if (JXStatement* pS = m_pSoftDlgDef->FindControlStatement(itemId)) {
    pCtrl = JXCreateSoftCtrl(itemId, this, pS);
    if (!pCtrl)
      return nullptr;
  } else {
    if (itemId == 0)
      return nullptr;
    HWND hDlg = GetDialogHWND();
    HWND hItem = hDlg ? ::GetDlgItem(hDlg, itemId) : nullptr;
    if (itemId != GetID() && !(hItem && ::IsWindow(hItem)))
      return nullptr;
    pCtrl = JXCreateSoftCtrl(itemId, this, nullptr);
  }
  m_pControls->SetAt(itemId, pCtrl);
  return pCtrl;
}

JXSoftCtrl* JXSoftDlg::GetGroupCtrl(unsigned short itemId) {
  const unsigned short groupId = m_pSoftDlgDef->FindGroupOfControl(itemId);
  return groupId ? GetCtrl(groupId) : nullptr;
}

JXDataLinkStatement* JXSoftDlg::GetDataLink(unsigned short controlId) const {
  if (m_pSoftDlgDef->GetDlgDataLinkCount() == 0)
    return nullptr;
  JXSection* pLinks = m_pSoftDlgDef->GetDlgDataLinkSection();
  for (int i = 0; i < pLinks->GetNbStatements(JXSLK_BODY); ++i) {
    JXStatement* pS = pLinks->GetStatement(JXSLK_BODY, i);
    if (pS->GetType() == SD_DATALINK && pS->GetWord(0) == controlId)
      return static_cast<JXDataLinkStatement*>(pS);
  }
  return nullptr;
}

unsigned short JXSoftDlg::GetFieldID(unsigned short controlId) const {
  JXDataLinkStatement* pS = GetDataLink(controlId);
  return pS ? pS->GetWord(1) : 0;
}

// Takes ownership: the caller must not use the pointer afterwards, as a duplicate is deleted at
// once.
void JXSoftDlg::PostNotification(JXNotification* pNotification) {
  // The array also holds notifications already handled but not yet released, so reactions that
  // keep causing each other's events can come to an end.
  for (int i = 0; i < m_NotifArray.GetSize(); ++i) {
    // The same event twice in one drain says nothing new.
    if (static_cast<JXNotification*>(m_NotifArray.GetAt(i))->IsEqual(*pNotification)) {
      delete pNotification;
      return;
    }
  }
  m_NotifArray.Add(pNotification);
  m_Queue.Put(pNotification);
}

// May be entered again while it runs, as TransferData calls it after each control; the inner call
// empties the shared queue, and the outer one then finishes its own notification.
void JXSoftDlg::ProcessNotifications() {
  while (!m_Queue.IsEmpty()) {
    JXNotification* pN = static_cast<JXNotification*>(m_Queue.Get());
    // Keeps the release at the end of an inner call from deleting the notification that this call
    // still uses.
    m_processing.push_back(pN);
    if (pN->GetCode() == NOTIF_INITIALIZED) {
      if (JXWinAppServices* pApp = GetApplication())
        pApp->AttachView(GetHWND());
      m_bInitialized = 1;
      // Controls are created before the transfer, as a combo box needs its rows before one can be
      // selected. m_bLoading keeps notifications caused by the transfer from writing controls back
      // into the record.
      CreateControls();
      m_bLoading = 1;
      TransferData(FieldToCtrl);
      m_bLoading = 0;
      m_bTransferred = 1;
    }
    if (m_bInitialized) {
      if (JXSoftCtrl* pCtrl = GetCtrl(pN->GetCtrlID())) {
        JXSoftCtrl* pGroup = GetGroupCtrl(pN->GetCtrlID());
        pCtrl->OnNotification(*pN);
        if (pGroup)
          pGroup->OnNotification(*pN);
        // A list asking for a cell's text changed nothing to write back.
        if (m_bTransferred && !m_bLoading && pN->GetCode() != NOTIF_GETDISPTEXT)
          pCtrl->TransferToField();
        // The field is written before this, so reactions work on the new value; AfterNotification
        // follows once they have run.
        RunNotificationSection(*pN);
        pCtrl->AfterNotification(*pN);
        if (pGroup)
          pGroup->AfterNotification(*pN);
      }
    }
    m_processing.pop_back();
  }
  ReleaseNotifications();
  JX_ASSERT(m_Queue.IsEmpty());
  JX_ASSERT(!m_processing.empty() || m_NotifArray.GetSize() == 0);
}

void JXSoftDlg::ReleaseNotifications() {
  for (int i = m_NotifArray.GetSize() - 1; i >= 0; --i) {
    JXNotification* pN = static_cast<JXNotification*>(m_NotifArray.GetAt(i));
    if (std::find(m_processing.begin(), m_processing.end(), pN) != m_processing.end())
      continue;
    m_NotifArray.RemoveAt(i);
    delete pN;
  }
}

// Fills a statement with the control id and code as the key for finding the section; without a
// matching section nothing happens.
void JXSoftDlg::RunNotificationSection(const JXNotification& notification) {
  JXNotifStatement probe;
  probe.SetType(SD_NOTIF);
  probe.SetWord(0, notification.GetCtrlID());
  probe.SetWord(1, notification.GetCode());
  JXSection* pSection = m_pSoftDlgDef->FindSectionByHeader(SD_NOTIFICATION, probe);
  if (!pSection)
    return;
  JXStatementPos* pos = nullptr;
  pSection->GetFirstPos(JXSLK_BODY, m_pRecord, pos, 1);
  while (pos) {
    JXStatement* pS = pSection->GetStatementAt(JXSLK_BODY, pos);
    if (pS && pS->GetType() == SD_REACTION) {
      // A reaction aimed at the dialog itself can only set its title; other targets react through
      // their control object.
      if (pS->GetWord(0) == GetID()) {
        if (pS->GetWord(1) == SD_REACT_SETTEXT) {
          ::SetWindowTextA(GetHWND(), StringText(pS->GetOperandByKey(SDK_REACT_TEXT)).c_str());
          PostNotification(JX_NEW(0, JXNotification, GetID(), NOTIF_CHANGED, nullptr));
        } else {
          JX_ASSERT(0);
        }
      } else if (JXSoftCtrl* pCtrl = GetCtrl(pS->GetWord(0))) {
        pCtrl->React(this, pS);
      }
    } else if (pS) {
      JX_ASSERT(pS->GetType() == SD_EXTENSION);
      if (pS->GetType() == SD_EXTENSION)
        RunAppCommand(pS->GetWord(0), m_pRecord, nullptr);
    }
    pSection->GetNextPos(JXSLK_BODY, m_pRecord, pos);
  }
}

// Loads the linked controls in link order and returns the number of links, including skipped ones.
// The opposite direction is refused here, since controls write back one at a time through
// TransferToField.
int JXSoftDlg::TransferData(int direction) {
  JX_ASSERT(direction == JXSoftIntrfc::FieldToCtrl);
  if (direction != FieldToCtrl || m_pSoftDlgDef->GetDlgDataLinkCount() == 0)
    return 0;
  JXSection* pLinks = m_pSoftDlgDef->GetDlgDataLinkSection();
  const int n = pLinks->GetNbStatements(JXSLK_BODY);
  for (int i = 0; i < n; ++i) {
    JXSoftCtrl* pCtrl = GetCtrl(pLinks->GetStatement(JXSLK_BODY, i)->GetWord(0));
    JX_ASSERT(pCtrl != 0);
    if (!pCtrl)
      continue;
    pCtrl->Transfer(FieldToCtrl);
    // Draining here lets the reactions to this control finish before the next one is loaded.
    ProcessNotifications();
  }
  return n;
}

// Runs again for the same control objects at a later NOTIF_INITIALIZED, so each Create must bear
// repetition.
int JXSoftDlg::CreateControls() {
  JXSection* pSCSection = m_pSoftDlgDef->GetSoftControlCount() ? m_pSoftDlgDef->GetSoftControlSection() : nullptr;
  JX_ASSERT(pSCSection != 0);
  if (!pSCSection)
    return 0;
  const int n = pSCSection->GetNbStatements(JXSLK_BODY);
  for (int i = 0; i < n; ++i) {
    JXStatement* pS = pSCSection->GetStatement(JXSLK_BODY, i);
    JX_ASSERT(pS->GetType() == SD_GROUPCTRL || pS->GetType() == SD_PLAINCTRL);
    if (JXSoftCtrl* pCtrl = GetCtrl(pS->GetWord(0)))
      pCtrl->Create();
  }
  return n;
}

int JXSoftDlg::RefreshControls() {
  JXSection* pSCSection = m_pSoftDlgDef->GetSoftControlCount() ? m_pSoftDlgDef->GetSoftControlSection() : nullptr;
  JX_ASSERT(pSCSection != 0);
  if (!pSCSection)
    return 0;
  const int n = pSCSection->GetNbStatements(JXSLK_BODY);
  for (int i = 0; i < n; ++i) {
    JXStatement* pS = pSCSection->GetStatement(JXSLK_BODY, i);
    JX_ASSERT(pS->GetType() == SD_GROUPCTRL || pS->GetType() == SD_PLAINCTRL);
    if (JXSoftCtrl* pCtrl = GetCtrl(pS->GetWord(0)))
      pCtrl->Refresh();
  }
  return n;
}

// Stops at the first linked control that does not answer 1, so later ones are not asked; without
// links the answer is 1.
int JXSoftDlg::Validate(int silent) {
  if (m_pSoftDlgDef->GetDlgDataLinkCount() == 0)
    return 1;
  JXSection* pLinks = m_pSoftDlgDef->GetDlgDataLinkSection();
  for (int i = 0; i < pLinks->GetNbStatements(JXSLK_BODY); ++i) {
    JXSoftCtrl* pCtrl = GetCtrl(pLinks->GetStatement(JXSLK_BODY, i)->GetWord(0));
    if (pCtrl && pCtrl->Validate(silent) != 1)
      return 0;
  }
  return 1;
}

// OK commits only if the controls validate, and gives 0 or what Commit answers; Cancel gives 1.
int JXSoftDlg::OnButton(int button) {
  int result = 1;
  switch (button) {
  case IDOK:
    result = Validate(0) ? m_pRecord->Commit() : 0;
    break;
  case IDCANCEL:
    m_pRecord->DiscardChanges();
    break;
  default:
    JX_ASSERT(0);
  }
  if (JXWinAppServices* pApp = GetApplication())
    if (HWND hWnd = GetDialogHWND())
      pApp->DetachView(hWnd);
  return result;
}

// Finds a row link, whose two body statements tell which row of a record array is meant and which
// field of that row. Another shape, or a kind other than 1, asserts and gives null.
JXDataLinkStatement* JXSoftDlg::GetParamLink(unsigned short controlId, int kind) const {
  JXDataLinkStatement* pS = GetDataLink(controlId);
  JX_ASSERT(pS != 0);
  if (!pS)
    return nullptr;
  if (!pS->HasStyle(SDS(SDS_DATALINK_ROW))) {
    JX_ASSERT(0);
    return nullptr;
  }
  const int n = pS->GetNbStatements(JXSLK_BODY);
  JX_ASSERT(n == 2);
  if (n != 2)
    return nullptr;
  if (kind != 1) {
    JX_ASSERT(0);
    return nullptr;
  }
  return pS;
}

// Word 0 of the first body statement names the array field, and its operands 0 and 1 pick the row;
// word 0 of the second names the field to read there. Without link or row, value keeps what the
// caller put in it.
void JXSoftDlg::GetParamField(unsigned short controlId, int kind, short& value) {
  JXDataLinkStatement* pS = GetParamLink(controlId, kind);
  if (!pS)
    return;
  JXStatement* pRowParam = pS->GetStatement(JXSLK_BODY, 0);
  JXStatement* pFieldParam = pS->GetStatement(JXSLK_BODY, 1);
  JXRecArray rows(JXFieldValue(pRowParam->GetWord(0), m_pRecord).GetRecArray());
  const int nRec = FindRecordByStringId(pRowParam->GetOperand(0), pRowParam->GetOperand(1), rows);
  JX_ASSERT(nRec != -1);
  if (nRec != -1)
    value = JXFieldValue(pFieldParam->GetWord(0), rows.GetAt(nRec)).GetInt16();
}

void JXSoftDlg::SetParamField(unsigned short controlId, int kind, short& value) {
  JXDataLinkStatement* pS = GetParamLink(controlId, kind);
  if (!pS)
    return;
  JXStatement* pRowParam = pS->GetStatement(JXSLK_BODY, 0);
  JXStatement* pFieldParam = pS->GetStatement(JXSLK_BODY, 1);
  JXFieldValue rowsField(pRowParam->GetWord(0), m_pRecord);
  JXRecArray rows(rowsField.GetRecArray());
  const int nRec = FindRecordByStringId(pRowParam->GetOperand(0), pRowParam->GetOperand(1), rows);
  JX_ASSERT(nRec != -1);
  if (nRec == -1)
    return;
  JXFieldValue(pFieldParam->GetWord(0), rows.GetAt(nRec)).SetInt16(value);
  // Reached only when the row was found, so a failed search does not set the record's array field.
  rowsField.SetRecArray(rows);
}

HWND JXSoftDlg::GetDialogHWND() const { return m_pDialog ? m_pDialog->HWindow : nullptr; }

HWND JXSoftDlg::GetHWND() const {
  JX_ASSERT(m_pDialog != 0);
  HWND hWnd = GetDialogHWND();
  JX_ASSERT(::IsWindow(hWnd));
  return hWnd;
}

HWND JXSoftDlg::GetCtrlHWND(unsigned short itemId) const {
  HWND hWnd = ::GetDlgItem(GetHWND(), itemId);
  JX_ASSERT(::IsWindow(hWnd));
  return hWnd;
}

bool JXSoftDlg::WinCtrlHasStyle(unsigned short itemId, long style) const {
  return WinCtrlHasStyle(GetCtrlHWND(itemId), style);
}

// True only if all bits of style are set: for 0x0003, a window style ending in 2 fails, since 2 &
// 3 is 2.
bool JXSoftDlg::WinCtrlHasStyle(HWND hWnd, long style) {
  JX_ASSERT(::IsWindow(hWnd));
  const long lStyle = ::GetWindowLongA(hWnd, GWL_STYLE);
  JX_ASSERT(lStyle != 0);
  return (lStyle & style) == style;
}

bool JXSoftDlg::IsCheckBox(unsigned short itemId) const {
  HWND hDlg = GetDialogHWND();
  HWND hWnd = hDlg ? ::GetDlgItem(hDlg, itemId) : nullptr;
  if (!hWnd)
    return false;
  char name[100] = {};
  ::GetClassNameA(hWnd, name, sizeof(name) - 1);
  if (lstrcmpiA(name, "button") != 0)
    return false;
  // The type is a number in the low bits and not a set of flags, so it is compared whole. Boxes
  // that do not switch themselves are left out, as JXNotifier reads the state right after the
  // click.
  const long type = ::GetWindowLongA(hWnd, GWL_STYLE) & BS_TYPEMASK;
  return type == BS_AUTOCHECKBOX || type == BS_AUTO3STATE;
}

// The page is only borrowed: m_bPageHosted keeps the destructor from deleting it.
void JXSoftDlg::AttachToPage(owl::TDialog* pPage) {
  m_pDialog = pPage;
  m_bPageHosted = 1;
}

void JXSoftDlg::ShowHelp() {
  if (JXWinAppServices* pApp = GetApplication())
    pApp->ShowHelp(m_nHelpId);
}
