/*
 * Runs the dialogs that name, rename, view and define a program's pages of one type, SuperBlock or
 * verification. List lines carry their Page pointer as item data, so a selection leads back to its
 * page wherever sorting put the line. The naming and viewing dialogs hand their result back
 * through a pointer given to the constructor, while the define dialog applies each button at once
 * to the program, the vok model and the list. Its copy and paste go through the program clipboard
 * and need a successful copy first.
 */
#include "PageDialogs.h"

#include "FrameStrings.h"
#include "SessionServices.h"

#include <ClipboardProgram.h>
#include <DiagramServices.h>
#include <EditChild.h>
#include <EditMDI.h>
#include <ListWalk.h>
#include <MessageBoxSeam.h>
#include <MessageBoxes.h>
#include <ObjectChange.h>
#include <Page.h>
#include <Program.h>
#include <pages_ids.h>
#include <vok/VokApi.h>

#include <cstdio>
#include <memory>
#include <new>
#include <vector>

namespace {

// The tab stop of the page lists, in dialog units.
constexpr int kListTabStop = 76;
constexpr int kLineBufferSize = 64;

DiagramFrameServices* Frame() { return GetDiagramServices().GetMainFrame(); }

// The string with this id serves as the printf format, so it may take one %s and no other
// argument. Null text prints as empty, and a result over 255 characters is cut.
std::string Formatted(UINT id, const char* text) {
  char line[256] = "";
  std::snprintf(line, sizeof line, FrameString(id).c_str(), text ? text : "");
  return line;
}

// Any type other than the SuperBlock one gets the verification wording in these dialogs.
bool IsSuperBlockType(uint32_t pageType) { return pageType == Page::kSuperBlockPage; }

void FillPageList(HWND list, Program& program, uint32_t pageType) {
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  int tabStop = kListTabStop;
  SendMessageA(list, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&tabStop));
  // The list sorts; the program's order only decides ties.
  std::vector<Page*> pages = ElementsOf<Page>(program.Pages());
  for (auto it = pages.rbegin(); it != pages.rend(); ++it) {
    Page* page = *it;
    if (page->GetType() != pageType)
      continue;
    const std::string line = PageListLine(program, *page, pageType);
    const LRESULT index = SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    // The index is where the sorted list put the line, not a running count, and it is negative
    // when the line could not be added.
    if (index >= 0)
      SendMessageA(list, LB_SETITEMDATA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(page));
  }
}

// LB_GETCURSEL answers -1 without a selection, which becomes null here, so callers need to test
// the page alone.
Page* PageOfLine(HWND list, int index) {
  if (index < 0)
    return nullptr;
  const LRESULT data = SendMessageA(list, LB_GETITEMDATA, static_cast<WPARAM>(index), 0);
  return data == LB_ERR ? nullptr : reinterpret_cast<Page*>(data);
}

} // namespace

// A SuperBlock line is the name cut or padded to 16 characters, a tab and the export word: a page
// "Menu" gives "Menu", 12 spaces, the tab and the word. The export state is asked of the model by
// page name, so a line must be built again after either changes.
std::string PageListLine(Program& program, Page& page, uint32_t pageType) {
  char line[kLineBufferSize] = "";
  if (IsSuperBlockType(pageType)) {
    const bool exported = vokGetPageType(program.GetHandle(), page.GetName()) == 1;
    std::snprintf(line, sizeof line, "%-16.16s\t%s", page.GetName(),
                  FrameString(exported ? IDS_PAGE_EXPORTED : IDS_PAGE_INTERNAL).c_str());
  } else {
    std::snprintf(line, sizeof line, "%s", page.GetName());
  }
  return line;
}

// Applies RenameSuperBlockReferences to the program's pages. An empty new name is how CmDelete
// clears the references to a removed page.
void RenamePageReferences(Program& program, const char* oldName, const char* newName) {
  PageRenameInfo rename(oldName, newName);
  program.ForEachPage(RenameSuperBlockReferences, &rename);
}

// TNamePageDialog --------------------------------------------------------------

TNamePageDialog::TNamePageDialog(TWindow* parent, char* name, uint32_t pageType)
    : TBaseDialog(parent, "NAMEPAGE"), m_name(name), m_pageType(pageType) {}

// The name buffer works both ways: its text fills the field at the start, and the field is copied
// back at the end. It must therefore hold kPageNameBufferSize characters and be a valid string
// beforehand; a null buffer shows an empty field and takes nothing back.
unsigned TNamePageDialog::TransferData(TTransferDirection direction) {
  if (direction == tdSetData) {
    SendDlgItemMessage(IDC_PAGE_NAME, EM_LIMITTEXT, kPageNameLength);
    SetDlgItemText(IDC_PAGE_NAME, m_name ? m_name : "");
    const bool super = IsSuperBlockType(m_pageType);
    SetDlgItemText(IDC_PAGE_NAME_LABEL,
                   FrameString(super ? IDS_NAMEPAGE_SUPERBLOCK_LABEL : IDS_NAMEPAGE_VERIFICATION_LABEL).c_str());
    SetCaption(FrameString(super ? IDS_NAMEPAGE_SUPERBLOCK_CAPTION : IDS_NAMEPAGE_VERIFICATION_CAPTION).c_str());
    CenterWindow(HWindow);
  } else if (direction == tdGetData && m_name) {
    GetDlgItemText(IDC_PAGE_NAME, m_name, kPageNameBufferSize);
  }
  return 0;
}

// TRenamePageDialog ------------------------------------------------------------

TRenamePageDialog::TRenamePageDialog(TWindow* parent, const char* currentName, const char* caption, char* newName)
    : TNamePageDialog(parent, newName, 0), m_currentName(currentName ? currentName : ""),
      m_caption(caption ? caption : ""), m_newName(newName) {}

// The length limit is set again here because this class's TransferData leaves out the step of
// TNamePageDialog that sets it.
void TRenamePageDialog::SetupWindow() {
  TNamePageDialog::SetupWindow();
  SendDlgItemMessage(IDC_PAGE_NAME, EM_LIMITTEXT, kPageNameLength);
  if (!m_caption.empty())
    SetCaption(m_caption.c_str());
  FindHelpID(FrameString(IDS_RENAME_HELP_TITLE).c_str());
}

// Goes straight to TDialog, past TNamePageDialog, whose label and caption depend on a page type
// that a rename does not have. The new name travels back through CanClose instead.
unsigned TRenamePageDialog::TransferData(TTransferDirection direction) { return TDialog::TransferData(direction); }

// The typed name reaches the caller's buffer before the check, so a refused name is in there too;
// the buffer counts only when Execute answers IDOK.
bool TRenamePageDialog::CanClose() {
  char name[kPageNameBufferSize] = "";
  GetDlgItemText(IDC_PAGE_NAME, name, sizeof name);
  if (m_newName)
    lstrcpynA(m_newName, name, kPageNameBufferSize);
  if (vokIsNameInUse(name) == 1) {
    MessageBoxByIdFor(HWindow, IDS_SYMBOL_EXISTS, MB_OK | MB_ICONHAND);
    return false;
  }
  return true;
}

// TViewPagesDialog -------------------------------------------------------------

DEFINE_RESPONSE_TABLE1(TViewPagesDialog, TBaseDialog)
EV_LBN_DBLCLK(IDC_PAGE_LIST, EvListDoubleClick), END_RESPONSE_TABLE;

TViewPagesDialog::TViewPagesDialog(TWindow* parent, Program* program, Page** result, uint32_t pageType)
    : TBaseDialog(parent, "VIEWPAGES"), m_program(program), m_result(result), m_pageType(pageType) {}

// The result pointer is written only on the way out through OK; after a cancel the caller's
// variable keeps the value it had.
unsigned TViewPagesDialog::TransferData(TTransferDirection direction) {
  if (direction == tdSetData) {
    const std::string title = FrameString(IsSuperBlockType(m_pageType) ? IDS_VIEW_SUPERBLOCK : IDS_VIEW_VERIFICATION);
    SetCaption(title.c_str());
    FindHelpID(title.c_str());
    if (m_program)
      FillPageList(GetDlgItem(IDC_PAGE_LIST), *m_program, m_pageType);
  } else if (direction == tdGetData && m_result) {
    *m_result = SelectedPage();
  }
  return 0;
}

Page* TViewPagesDialog::SelectedPage() const {
  HWND list = GetDlgItem(IDC_PAGE_LIST);
  return PageOfLine(list, static_cast<int>(::SendMessageA(list, LB_GETCURSEL, 0, 0)));
}

// OK needs a selected line, so the page handed back by TransferData is not null.
bool TViewPagesDialog::CanClose() {
  if (SelectedPage())
    return true;
  MessageBoxByIdFor(HWindow, IDS_SELECT_TO_VIEW, MB_OK | MB_ICONEXCLAMATION);
  return false;
}

// Takes the same way as the OK button, with the check in CanClose and the transfer of the result.
void TViewPagesDialog::EvListDoubleClick() { CmOk(); }

// TDefinePagesDialog -----------------------------------------------------------

DEFINE_RESPONSE_TABLE1(TDefinePagesDialog, TBaseDialog)
EV_LBN_SELCHANGE(IDC_PAGE_LIST, EvSelChange), EV_LBN_DBLCLK(IDC_PAGE_LIST, EvDoubleClick),
    EV_BN_CLICKED(IDC_PAGE_EXPORT, EvExport), EV_COMMAND(IDC_PAGE_ADD, CmAdd), EV_COMMAND(IDC_PAGE_EDIT, CmEdit),
    EV_COMMAND(IDC_PAGE_DELETE, CmDelete), EV_COMMAND(IDC_PAGE_RENAME, CmRename), EV_COMMAND(IDC_PAGE_COPY, CmCopy),
    EV_COMMAND(IDC_PAGE_PASTE, CmPaste), END_RESPONSE_TABLE;

TDefinePagesDialog::TDefinePagesDialog(TWindow* parent, Program* program, uint32_t pageType)
    : TBaseDialog(parent, "DEFINEPAGES"), m_program(program), m_pageType(pageType) {}

// Only the filling direction does work: there is nothing to hand back, since the buttons have
// already changed the program.
unsigned TDefinePagesDialog::TransferData(TTransferDirection direction) {
  if (direction != tdSetData)
    return 0;
  EnableExport(false, false);
  const bool super = IsSuperBlockType(m_pageType);
  const std::string title = FrameString(super ? IDS_DEFINE_SUPERBLOCKS : IDS_DEFINE_VERIFICATION);
  SetCaption(title.c_str());
  FindHelpID(title.c_str());
  SetDlgItemText(IDC_PAGE_LIST_LABEL,
                 FrameString(super ? IDS_AVAILABLE_SUPERBLOCKS : IDS_AVAILABLE_VERIFICATION).c_str());
  // Only SuperBlocks can be exported, so verification pages do not show the box.
  if (!super)
    ::ShowWindow(GetDlgItem(IDC_PAGE_EXPORT), SW_HIDE);
  FillList();
  return 0;
}

void TDefinePagesDialog::FillList() {
  if (m_program)
    FillPageList(GetDlgItem(IDC_PAGE_LIST), *m_program, m_pageType);
}

int TDefinePagesDialog::SelectedIndex() const {
  return static_cast<int>(::SendMessageA(GetDlgItem(IDC_PAGE_LIST), LB_GETCURSEL, 0, 0));
}

Page* TDefinePagesDialog::PageAt(int index) const { return PageOfLine(GetDlgItem(IDC_PAGE_LIST), index); }

// A list box cannot change a line's text in place, so the line is deleted and inserted anew.
// LB_INSERTSTRING does not sort, which keeps the line at its index even when a rename changes its
// order. Item data and selection go with the deleted line and must be set again.
void TDefinePagesDialog::WriteLine(int index, Page& page) {
  HWND list = GetDlgItem(IDC_PAGE_LIST);
  ::SendMessageA(list, LB_DELETESTRING, static_cast<WPARAM>(index), 0);
  const std::string line = PageListLine(*m_program, page, m_pageType);
  const LRESULT at =
      ::SendMessageA(list, LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(line.c_str()));
  if (at < 0)
    return;
  ::SendMessageA(list, LB_SETITEMDATA, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&page));
  ::SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(at), 0);
}

void TDefinePagesDialog::ShowMessage(UINT id, UINT icon) { MessageBoxByIdFor(HWindow, id, MB_OK | icon); }

void TDefinePagesDialog::EnableExport(bool enable, bool checked) {
  ::EnableWindow(GetDlgItem(IDC_PAGE_EXPORT), enable ? TRUE : FALSE);
  ::SendMessageA(GetDlgItem(IDC_PAGE_EXPORT), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

// The box follows the user's selection. LB_SETCURSEL sends no LBN_SELCHANGE, so code that selects
// a line itself has to set the box as well.
void TDefinePagesDialog::EvSelChange() {
  Page* page = PageAt(SelectedIndex());
  if (!page || !IsSuperBlockType(m_pageType)) {
    EnableExport(false, false);
    return;
  }
  EnableExport(true, vokGetPageType(m_program->GetHandle(), page->GetName()) == 1);
}

// Posted, not called, so that CmEdit, which closes the dialog, runs after the list box has
// finished with the double click.
void TDefinePagesDialog::EvDoubleClick() { PostMessage(WM_COMMAND, IDC_PAGE_EDIT); }

void TDefinePagesDialog::EvExport() {
  const int index = SelectedIndex();
  Page* page = PageAt(index);
  if (!page || !IsSuperBlockType(m_pageType))
    return;
  const bool checked = ::SendMessageA(GetDlgItem(IDC_PAGE_EXPORT), BM_GETCHECK, 0, 0) == BST_CHECKED;
  vokSetPageType(m_program->GetHandle(), page->GetName(), checked ? 1 : 0);
  // The model has to hold the new type by now, because the line's export word is read back from
  // it.
  WriteLine(index, *page);
}

void TDefinePagesDialog::CmAdd() {
  if (!m_program)
    return;
  DiagramFrameServices* frame = Frame();
  EditMDI* activeWindow = frame ? frame->GetActivePageWindow() : nullptr;
  // Kept so that the model can return to the page of the active window after the work on the new
  // page.
  Page* remembered = activeWindow ? activeWindow->GetPage() : nullptr;
  auto restore = [remembered] {
    if (remembered && remembered->GetHandle())
      vokActivatePage(remembered->GetHandle());
  };
  char name[kPageNameBufferSize] = "";
  Page* page = nullptr;
  // The name buffer lives outside the loop, so a refused name is shown again for correction. Only
  // a cancel, a lack of memory or an accepted page ends the loop.
  for (;;) {
    TNamePageDialog ask(this, name, m_pageType);
    if (ask.Execute() != IDOK) {
      restore();
      return;
    }
    m_program->Activate();
    page = new (std::nothrow) Page(m_program, name, m_pageType, Page::kProgramPage);
    if (!page) {
      ShowMessage(IDS_OOM_NEW_OBJECT);
      return;
    }
    if (page->GetHandle())
      break;
    // The model refused the name: ask again.
    delete page;
    page = nullptr;
  }
  m_program->AddPage(*page);
  // The page is already in the program while its default blocks are made; on failure it is taken
  // out again before the list has shown it.
  if (!page->CreateSuperDefaultBlocks(m_pageType)) {
    restore();
    m_program->RemovePage(*page);
    return;
  }
  HWND list = GetDlgItem(IDC_PAGE_LIST);
  const std::string line = PageListLine(*m_program, *page, m_pageType);
  const LRESULT at = ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
  if (at >= 0) {
    ::SendMessageA(list, LB_SETITEMDATA, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(page));
    ::SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(at), 0);
  }
  EnableExport(IsSuperBlockType(m_pageType), false);
  restore();
}

void TDefinePagesDialog::CmEdit() {
  Page* page = PageAt(SelectedIndex());
  if (!page) {
    ShowMessage(IDS_SELECT_TO_EDIT);
    return;
  }
  if (DiagramFrameServices* frame = Frame()) {
    // A page that already has a window gets that one brought forward instead of a second window.
    if (EditMDI* window = frame->FindPageWindow(page))
      frame->ActivatePageWindow(window);
    else
      frame->CreateProgramWindow(m_program, page);
  }
  CloseWindow(IDOK);
}

void TDefinePagesDialog::CmDelete() {
  const int index = SelectedIndex();
  Page* page = PageAt(index);
  if (!page) {
    ShowMessage(IDS_SELECT_TO_DELETE);
    return;
  }
  // A page still in use is refused before the question is asked, so the user never confirms a
  // deletion that cannot happen.
  if (vokPageInUse(page->GetHandle()) != 0) {
    ShowMessage(IDS_PAGE_IN_USE);
    return;
  }
  const std::string question = Formatted(IDS_SURE_TO_DELETE, page->GetName());
  if (JXShowMessageBox(HWindow, question.c_str(), FrameString(IDS_WARNING_CAPTION).c_str(),
                       MB_YESNOCANCEL | MB_ICONWARNING) != IDYES)
    return;
  // The name is copied because the references are cleared after RemovePage, when the page may no
  // longer be read. The views have to go before that too, as they still show the page.
  const std::string name = page->GetName();
  // Every canvas lets the page go; its windows close without asking.
  BroadcastObjectChange(page, kChangeDeleteViews, 0);
  m_program->RemovePage(*page);
  // No block may keep referring to a page that is gone.
  RenamePageReferences(*m_program, name.c_str(), "");
  ::SendMessageA(GetDlgItem(IDC_PAGE_LIST), LB_DELETESTRING, static_cast<WPARAM>(index), 0);
  // Deleting the selected line leaves the list without a selection, so the box has no page to
  // stand for.
  EnableExport(false, false);
}

void TDefinePagesDialog::CmRename() {
  const int index = SelectedIndex();
  Page* page = PageAt(index);
  if (!page) {
    ShowMessage(IDS_SELECT_TO_RENAME);
    return;
  }
  // A copy, since the references are looked up by the old name after the model has renamed the
  // page.
  const std::string oldName = page->GetName();
  const std::string caption = Formatted(IDS_RENAMING, oldName.c_str());
  char newName[kPageNameBufferSize] = "";
  TRenamePageDialog ask(this, oldName.c_str(), caption.c_str(), newName);
  if (ask.Execute() != IDOK)
    return;
  // The model decides first; references, page object and list line follow only when it accepts the
  // name, so the two sides keep the same name.
  const int32_t result = vokRenamePage(page->GetHandle(), newName, static_cast<int32_t>(m_pageType), 0);
  if (result != vok::kOk) {
    // A refused rename changes nothing.
    ShowMessage(result == vok::kErrNameInUse ? IDS_SYMBOL_EXISTS : IDS_INVALID_PAGE_NAME);
    return;
  }
  RenamePageReferences(*m_program, oldName.c_str(), newName);
  page->SetName(newName);
  m_program->SetModified();
  WriteLine(index, *page);
  EnableExport(false, false);
  if (DiagramFrameServices* frame = Frame())
    frame->UpdateWindowCaptions();
}

namespace {

// The editor's program clipboard; null while no frame keeps one.
ClipboardProgram* ProgramClipboard() {
  // A clipboard object of another class comes out as null as well, and both callers test for that.
  return dynamic_cast<ClipboardProgram*>(GetDiagramServices().GetProgramClipboard());
}

} // namespace

void TDefinePagesDialog::CmCopy() {
  Page* page = PageAt(SelectedIndex());
  if (!page) {
    ShowMessage(IDS_SELECT_TO_COPY, MB_ICONEXCLAMATION);
    return;
  }
  ClipboardProgram* clipboard = ProgramClipboard();
  if (!clipboard || !m_program)
    return;
  // The active page stands for the source program; its main page when the
  // active window shows another program.
  DiagramFrameServices* frame = Frame();
  EditMDI* window = frame ? frame->GetActivePageWindow() : nullptr;
  Page* current = window && window->GetProgram() == m_program ? window->GetPage() : m_program->GetMainPage();
  // Without a main page either, the page being copied stands for its program itself.
  if (!current)
    current = page;
  clipboard->Empty();
  if (UISessionServices* session = GetSessionServices())
    session->SetBlocksCopied();
  clipboard->SetClipKind(ClipboardProgram::kClipKindPage);
  // The copied page becomes the clipboard's copy of it as it is made.
  clipboard->SetCopiedPage(page);
  const int result = clipboard->CopyPage(*page, *current);
  // When the pointer still names the source page, no copy was made. Clearing it makes CmPaste
  // refuse, where it would otherwise take the program's own page for the clipboard's.
  if (clipboard->GetCopiedPage() == page)
    clipboard->SetCopiedPage(nullptr);
  if (result == 0) {
    clipboard->CopyConnections(*current);
    vokPageToCopy(page->GetName(), 0);
  }
  // Runs after a failed copy too, so the source program and its page are the active ones again
  // either way.
  m_program->Activate();
  current->Activate();
}

void TDefinePagesDialog::CmPaste() {
  ClipboardProgram* clipboard = ProgramClipboard();
  // The clipboard must hold a page, not loose blocks, the model must agree to the paste, and the
  // copy must have succeeded; otherwise the user is told to copy first.
  if (!clipboard || clipboard->GetClipKind() != ClipboardProgram::kClipKindPage || vokCanIPaste(1) == 0 ||
      !clipboard->GetCopiedPage()) {
    ShowMessage(IDS_COPY_BEFORE_PASTE, MB_ICONEXCLAMATION);
    return;
  }
  DiagramFrameServices* frame = Frame();
  EditMDI* window = frame ? frame->GetActivePageWindow() : nullptr;
  Page* target = window ? window->GetPage() : nullptr;
  // The paste needs a page to work from, that of the active window. A target also proves that
  // frame is not null, which the palette step below relies on.
  if (!target)
    return;
  // Switches the model's page paste on; the matching call with 0 below runs whatever the result,
  // so the setting does not outlast this paste.
  vokSetupPasteSuperVerBlock(1);
  const int result = clipboard->Paste(*target, nullptr, ClipboardProgram::kPastePage);
  if (result == 0 && frame->HasPaletteWindow()) {
    // The palette shows the new page among the program's SuperBlocks.
    frame->SetPaletteProgram(nullptr);
    if (Program* program = target->GetProgram())
      program->RebuildPaletteIcons();
    frame->SetPaletteProgram(target->GetProgram());
  }
  vokSetupPasteSuperVerBlock(0);
  ::SetFocus(HWindow);
  // Paste returns a result code and not the new page, so the whole list is read again instead of
  // adding one line.
  if (result == 0)
    FillList();
}
