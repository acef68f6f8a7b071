/*
 * Searches a program's blocks by name, kind and page, and asks the frame to open the one
 * double-clicked. The criteria live in the shared PBSearchInfo(), not in the dialog, so they
 * outlast the window. Search copies the controls into it, runs SearchBlocks and then refills the
 * page lists. Each search follows the active page window, so the program searched can change while
 * the dialog is open; without such a window the dialog closes. ShowFindDialog keeps a single
 * dialog in g_findDialog, and the destructor clears that pointer.
 */
#include "TFindPBDialog.h"

#include "FrameMessages.h"
#include "FrameStrings.h"
#include "UIMDIFrame.h"

#include <EditMDI.h>
#include <Program.h>
#include <bwcc/bwcc.h>
#include <blockdialogs_ids.h>
#include <vok/VokApi.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr int kMaxSearchText = 126;
constexpr int kMaxReference = 39;
constexpr int kMaxSelection = 511;
constexpr int32_t kNoTypeFilter = 0;

struct KindButton {
  int id;
  uint16_t kind;
};
// Ties each radio button to its search kind; TransferData reads the table one way to check
// buttons, CmKind the other way to learn the choice.
const KindButton kKindButtons[] = {
    {IDC_FINDPB_ALL, TPBSearchInfo::kAllBlocks},
    {IDC_FINDPB_INCOMPLETE, TPBSearchInfo::kIncompleteBlocks},
    {IDC_FINDPB_BY_SUPERBLOCK, TPBSearchInfo::kBySuperBlock},
    {IDC_FINDPB_BY_TYPE, TPBSearchInfo::kByType},
    {IDC_FINDPB_BY_VARIABLE, TPBSearchInfo::kByVariable},
    {IDC_FINDPB_BY_SENTENCE, TPBSearchInfo::kBySentence},
};

// The open find window; a child of the main frame, which destroys it.
TFindPBDialog* g_findDialog = nullptr;

// Tests a block against the chosen kind only; page and name are tested by SearchBlocks. A kind
// without a case, such as kAllBlocks, keeps every block.
bool Keeps(vokHandleType block, const TPBSearchInfo& info, int32_t typeWanted) {
  switch (info.searchKind) {
  case TPBSearchInfo::kIncompleteBlocks:
    return vokIsPBComplete(block) == 0;
  case TPBSearchInfo::kBySuperBlock: {
    const char* name = vokGetSBName(block);
    // An empty reference matches nothing, and the null test must come before the comparison with a
    // C string.
    return !info.referencedSuperBlock.empty() && name && info.referencedSuperBlock == name;
  }
  case TPBSearchInfo::kByType:
    return vokGetPBType(block) == typeWanted;
  case TPBSearchInfo::kByVariable:
    // Only a positive answer counts as use; zero and negative values both drop the block.
    return vokIsPBUseVariable(block, info.referenceVariable.c_str()) > 0;
  case TPBSearchInfo::kBySentence:
    return vokIsPBUseVSentence(block, info.referenceSentence.c_str()) > 0;
  }
  return true;
}

EditMDI* ActivePageWindow() {
  // With no application object the cast gets null and yields null, as it does for a main window of
  // another class, so one test covers both.
  UIMDIFrame* frame =
      dynamic_cast<UIMDIFrame*>(owl::GetApplicationObject() ? owl::GetApplicationObject()->GetMainWindow() : nullptr);
  return frame ? frame->GetActivePageWindow() : nullptr;
}

} // namespace

std::vector<std::string> SearchBlocks(vokHandleType program, const TPBSearchInfo& info) {
  std::vector<std::string> results;
  const int32_t typeWanted = info.searchKind == TPBSearchInfo::kByType ? info.blockType : -1;
  const bool onePage = info.scope == 1 && info.scopeSuperBlock != FrameString(IDS_FINDPB_MAIN_PAGE);
  const int32_t count = vokGetNumPBs(program);
  if (count <= 0)
    return results;
  // Sized by the count just asked for, which is also passed on as the limit of the call that fills
  // it.
  std::vector<vokHandleType> blocks(static_cast<std::size_t>(count), nullptr);
  const int32_t found = vokGetAllPBSymbols(program, blocks.data(), count);
  for (int32_t i = 0; i < found; ++i) {
    vokHandleType block = blocks[static_cast<std::size_t>(i)];
    if (!Keeps(block, info, typeWanted))
      continue;
    if (onePage && vokIsPBInPage(block, info.scopeSuperBlock.c_str()) == 0)
      continue;
    const char* symbol = vokGetSymbolName(block);
    // A block without a symbol name can be neither matched nor listed, so it is passed over.
    if (!symbol || !MatchBlockName(symbol, info.searchText.c_str()))
      continue;
    const char* dollar = std::strchr(symbol, '$');
    // In the search of one page the prefix is cut: "Sales$Ask" is listed as "Ask". CmGoTo puts the
    // page back, so the two must stay in step.
    results.push_back(info.scope == 1 && dollar ? dollar + 1 : symbol);
  }
  return results;
}

DEFINE_RESPONSE_TABLE1(TFindPBDialog, TBaseDialog)
EV_COMMAND(IDC_FINDPB_SEARCH, CmSearch), EV_COMMAND(IDC_FINDPB_ALL, CmKind), EV_COMMAND(IDC_FINDPB_INCOMPLETE, CmKind),
    EV_COMMAND(IDC_FINDPB_BY_SUPERBLOCK, CmKind), EV_COMMAND(IDC_FINDPB_BY_TYPE, CmKind),
    EV_COMMAND(IDC_FINDPB_BY_VARIABLE, CmKind), EV_COMMAND(IDC_FINDPB_BY_SENTENCE, CmKind),
    EV_COMMAND(IDC_FINDPB_ALL_SUPERBLOCKS, CmScope), EV_COMMAND(IDC_FINDPB_ONE_SUPERBLOCK, CmScope),
    EV_LBN_DBLCLK(IDC_FINDPB_RESULTS, CmGoTo), EV_COMMAND(IDC_FINDPB_PICK_VARIABLE, CmPickVariable),
    EV_COMMAND(IDC_FINDPB_PICK_SENTENCE, CmPickSentence), EV_EN_CHANGE(IDC_FINDPB_VARIABLE, EvVariableChange),
    EV_EN_CHANGE(IDC_FINDPB_SENTENCE, EvSentenceChange), END_RESPONSE_TABLE;

TFindPBDialog::TFindPBDialog(TWindow* parent, vokHandleType program)
    : TBaseDialog(parent, "FINDPOWERBLOCK"), m_program(program) {
  FindHelpID(FrameString(IDS_FINDPB_HELP).c_str());
}

// The frame deletes its children with itself.
TFindPBDialog::~TFindPBDialog() {
  // Cleared only by the dialog it points to; otherwise ShowFindDialog and RefreshFindDialog would
  // use a deleted object.
  if (g_findDialog == this)
    g_findDialog = nullptr;
}

std::string TFindPBDialog::ItemText(int id, int limit) const {
  // The limit counts characters without the terminator, hence one more in the buffer and in the
  // call.
  std::vector<char> text(static_cast<std::size_t>(limit) + 1, '\0');
  GetDlgItemText(id, text.data(), limit + 1);
  return text.data();
}

void TFindPBDialog::SetupWindow() {
  TBaseDialog::SetupWindow();
  TPBSearchInfo& info = PBSearchInfo();
  const int32_t types = vokMaxPowerBlockType();
  // Type numbers without a name are left out, so a position in the combo box need not equal the
  // type number. The type is therefore looked up by its name when it is read back.
  for (int32_t type = 0; type < types; ++type)
    if (const char* name = vokGetPowerBlockName(type))
      SendDlgItemMessage(IDC_FINDPB_TYPE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
  if (info.blockType != -1)
    if (const char* name = vokGetPowerBlockName(info.blockType))
      SendDlgItemMessage(IDC_FINDPB_TYPE, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name));
  for (const std::string& text : info.History())
    SendDlgItemMessage(IDC_FINDPB_TEXT, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  CenterWindow(HWindow);
}

unsigned TFindPBDialog::TransferData(TTransferDirection direction) {
  TPBSearchInfo& info = PBSearchInfo();
  if (direction == tdSetData) {
    SetDlgItemText(IDC_FINDPB_TEXT, info.searchText.c_str());
    SetDlgItemText(IDC_FINDPB_VARIABLE, info.referenceVariable.c_str());
    SetDlgItemText(IDC_FINDPB_SENTENCE, info.referenceSentence.c_str());
    // Each button is set or cleared explicitly, so exactly the buttons matching the stored kind
    // end up checked.
    for (const KindButton& button : kKindButtons)
      CheckDlgButton(button.id, button.kind == info.searchKind ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_FINDPB_ONE_SUPERBLOCK, info.scope == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_FINDPB_ALL_SUPERBLOCKS, info.scope == 1 ? BST_UNCHECKED : BST_CHECKED);
    // The kind and scope are shown before Search runs, and the name field is already filled,
    // because Search reads that field back into the shared criteria.
    EnableKindControls();
    Search();
    return 1;
  }
  if (direction == tdGetData) {
    info.searchText = ItemText(IDC_FINDPB_TEXT, kMaxSearchText);
    info.AddHistory(info.searchText);
    info.blockType = FindBlockTypeByName(ItemText(IDC_FINDPB_TYPE, kMaxSearchText).c_str());
    return 1;
  }
  return 0;
}

void TFindPBDialog::EnableKindControls() {
  // Works from the stored kind and scope, not from the buttons, so callers store a new choice
  // before they call it.
  const uint16_t kind = PBSearchInfo().searchKind;
  ::EnableWindow(GetDlgItem(IDC_FINDPB_TYPE), kind == TPBSearchInfo::kByType);
  ::EnableWindow(GetDlgItem(IDC_FINDPB_SUPERBLOCK), kind == TPBSearchInfo::kBySuperBlock);
  ::EnableWindow(GetDlgItem(IDC_FINDPB_VARIABLE), kind == TPBSearchInfo::kByVariable);
  ::EnableWindow(GetDlgItem(IDC_FINDPB_PICK_VARIABLE), kind == TPBSearchInfo::kByVariable);
  ::EnableWindow(GetDlgItem(IDC_FINDPB_SENTENCE), kind == TPBSearchInfo::kBySentence);
  ::EnableWindow(GetDlgItem(IDC_FINDPB_PICK_SENTENCE), kind == TPBSearchInfo::kBySentence);
  ::EnableWindow(GetDlgItem(IDC_FINDPB_SCOPE_PAGE), PBSearchInfo().scope == 1);
}

void TFindPBDialog::FillPageLists() {
  TPBSearchInfo& info = PBSearchInfo();
  std::vector<const char*> names(TPBSearchInfo::kMaxPageNames, nullptr);
  const int32_t count = vokGetAllPageNames(m_program, names.data(), TPBSearchInfo::kMaxPageNames);
  // A full array may mean that more pages exist than fit, so reaching the limit already warns; the
  // names that did fit are still listed.
  if (count >= TPBSearchInfo::kMaxPageNames)
    BWCCMessageBox(HWindow, FrameString(IDS_FINDPB_TOO_MANY_PAGES).c_str(), FrameString(IDS_FINDPB_ERROR).c_str(),
                   MB_OK | MB_ICONWARNING);
  SendDlgItemMessage(IDC_FINDPB_SCOPE_PAGE, CB_RESETCONTENT);
  SendDlgItemMessage(IDC_FINDPB_SUPERBLOCK, CB_RESETCONTENT);
  const std::string mainPage = FrameString(IDS_FINDPB_MAIN_PAGE);
  for (int32_t i = 0; i < count && i < TPBSearchInfo::kMaxPageNames; ++i) {
    if (!names[static_cast<std::size_t>(i)])
      continue;
    LPARAM name = reinterpret_cast<LPARAM>(names[static_cast<std::size_t>(i)]);
    SendDlgItemMessage(IDC_FINDPB_SCOPE_PAGE, CB_ADDSTRING, 0, name);
    // The main page can be a place to search but not a referenced SuperBlock, so it enters the
    // first list only.
    if (mainPage != names[static_cast<std::size_t>(i)])
      SendDlgItemMessage(IDC_FINDPB_SUPERBLOCK, CB_ADDSTRING, 0, name);
  }
  // The reset dropped both selections; they come back from the shared criteria, which Search has
  // updated before it calls this method.
  SendDlgItemMessage(IDC_FINDPB_SCOPE_PAGE, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                     reinterpret_cast<LPARAM>(info.scopeSuperBlock.c_str()));
  SendDlgItemMessage(IDC_FINDPB_SUPERBLOCK, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                     reinterpret_cast<LPARAM>(info.referencedSuperBlock.c_str()));
}

// Callers must return at once on null, because the dialog has then been told to close.
EditMDI* TFindPBDialog::ActivePageWindowOrClose() {
  EditMDI* window = ActivePageWindow();
  if (!window) {
    ::MessageBeep(MB_ICONWARNING);
    CloseWindow(IDCANCEL);
  }
  return window;
}

void TFindPBDialog::Search() {
  EditMDI* window = ActivePageWindowOrClose();
  if (!window)
    return;
  Program* program = window->GetProgram();
  // The handle and the caption change together, and only when the active window shows another
  // program than the last search did.
  if (program && program->GetHandle() != m_program) {
    m_program = program->GetHandle();
    char caption[MAX_PATH + 64] = "";
    std::snprintf(caption, sizeof caption, FrameString(IDS_FINDPB_CAPTION).c_str(), program->GetFileName());
    SetCaption(caption);
  }
  TPBSearchInfo& info = PBSearchInfo();
  const std::string scope = ItemText(IDC_FINDPB_SCOPE_PAGE, kMaxReference);
  // The first search runs before FillPageLists has filled this box. An empty text then keeps the
  // remembered page instead of erasing it.
  if (!scope.empty())
    info.scopeSuperBlock = scope;
  info.referencedSuperBlock = ItemText(IDC_FINDPB_SUPERBLOCK, kMaxReference);
  info.blockType = FindBlockTypeByName(ItemText(IDC_FINDPB_TYPE, kMaxSearchText).c_str());
  info.searchText = ItemText(IDC_FINDPB_TEXT, kMaxSearchText);
  // The drop-down gets a new line only when AddHistory says the text was added, which keeps it in
  // step with the stored history.
  if (info.AddHistory(info.searchText))
    SendDlgItemMessage(IDC_FINDPB_TEXT, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(info.searchText.c_str()));
  SendDlgItemMessage(IDC_FINDPB_RESULTS, LB_RESETCONTENT);
  for (const std::string& result : SearchBlocks(m_program, info))
    SendDlgItemMessage(IDC_FINDPB_RESULTS, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(result.c_str()));
  // Comes last because it empties the combo boxes whose texts were read above.
  FillPageLists();
}

void TFindPBDialog::CmSearch() { Search(); }

void TFindPBDialog::CmKind() {
  // Stores the kind before the controls are enabled and the search is run, since both read it from
  // the shared criteria.
  for (const KindButton& button : kKindButtons)
    if (IsDlgButtonChecked(button.id) == BST_CHECKED)
      PBSearchInfo().searchKind = button.kind;
  EnableKindControls();
  Search();
}

void TFindPBDialog::CmScope() {
  PBSearchInfo().scope = IsDlgButtonChecked(IDC_FINDPB_ONE_SUPERBLOCK) == BST_CHECKED ? 1 : 0;
  EnableKindControls();
  Search();
}

void TFindPBDialog::CmGoTo() {
  EditMDI* window = ActivePageWindowOrClose();
  if (!window)
    return;
  const LRESULT selected = SendDlgItemMessage(IDC_FINDPB_RESULTS, LB_GETCURSEL);
  if (selected == LB_ERR)
    return;
  char line[kMaxSelection + 1] = "";
  // LB_GETTEXT takes no buffer size, so the length is checked first. At most 511 characters pass,
  // which leaves room for the terminator in the 512 of line.
  if (SendDlgItemMessage(IDC_FINDPB_RESULTS, LB_GETTEXTLEN, static_cast<WPARAM>(selected)) > kMaxSelection)
    return;
  SendDlgItemMessage(IDC_FINDPB_RESULTS, LB_GETTEXT, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(line));
  if (!line[0])
    return;
  std::string target = line;
  // Rebuilds the full name that SearchBlocks shortened: with page "Sales" chosen, "Ask" becomes
  // "Sales$Ask".
  if (IsDlgButtonChecked(IDC_FINDPB_ONE_SUPERBLOCK) == BST_CHECKED)
    target = ItemText(IDC_FINDPB_SCOPE_PAGE, kMaxReference) + "$" + target;
  // The frame names a main page block without its page.
  const std::string mainPrefix = FrameString(IDS_FINDPB_MAIN_PAGE) + "$";
  // A target shorter than the prefix compares unequal, so it stays as it is.
  if (target.compare(0, mainPrefix.size(), mainPrefix) == 0)
    target.erase(0, mainPrefix.size());
  PageRequest request{};
  // The "%s" keeps a percent sign in a block name from being read as a format; a name too long for
  // the buffer is cut.
  std::snprintf(request.text, sizeof request.text, "%s", target.c_str());
  // SendMessage returns only after the frame has handled the request, so a request on the stack
  // lives long enough.
  if (TWindow* parent = GetParent())
    parent->SendMessage(WM_UI_OPENPAGE, 0, reinterpret_cast<LPARAM>(&request));
}

// The model's pickers work on its active program: the one the next search takes.
void TFindPBDialog::ActivateSearchedProgram() {
  if (EditMDI* window = ActivePageWindow())
    if (Program* program = window->GetProgram())
      program->Activate();
}

void TFindPBDialog::CmPickVariable() {
  ActivateSearchedProgram();
  vokHandleType variable = vokSelectVariable(kNoTypeFilter, HWindow);
  char name[kMaxReference + 1] = "";
  // A cancelled pick or a failed lookup leaves both the stored variable and the field unchanged.
  if (!variable || vokGetVariableInfo(variable, name, sizeof name) != vok::kOk)
    return;
  PBSearchInfo().referenceVariable = name;
  SetDlgItemText(IDC_FINDPB_VARIABLE, name);
}

void TFindPBDialog::CmPickSentence() {
  ActivateSearchedProgram();
  vokHandleType sentence = vokPickVoiceSentence("", HWindow);
  const char* name = sentence ? vokGetSymbolName(sentence) : nullptr;
  // A name over 39 characters is refused whole, not cut, because a shortened name would no longer
  // be the sentence picked.
  if (!name || std::strlen(name) > static_cast<std::size_t>(kMaxReference))
    return;
  PBSearchInfo().referenceSentence = name;
  SetDlgItemText(IDC_FINDPB_SENTENCE, name);
}

void TFindPBDialog::EvVariableChange() {
  // Typing updates the criteria at once, but the result list changes only with the next search.
  PBSearchInfo().referenceVariable = ItemText(IDC_FINDPB_VARIABLE, kMaxReference);
}

void TFindPBDialog::EvSentenceChange() {
  PBSearchInfo().referenceSentence = ItemText(IDC_FINDPB_SENTENCE, kMaxReference);
}

void ShowFindDialog(TWindow* frame, vokHandleType program) {
  // An existing dialog is reused and the program argument is then not looked at: Search takes the
  // program of the active page window. The object can outlive its window, in which case the window
  // is created again.
  if (g_findDialog) {
    if (g_findDialog->HWindow)
      ::SetFocus(g_findDialog->HWindow);
    else
      g_findDialog->Create();
    g_findDialog->Search();
    return;
  }
  // The frame becomes the parent and owns the dialog, so nothing here deletes it.
  g_findDialog = new TFindPBDialog(frame, program);
  g_findDialog->Create();
}

void RefreshFindDialog() {
  // Without an open window this does nothing, so it can be called whether or not the user has
  // opened the dialog.
  if (g_findDialog && g_findDialog->HWindow)
    g_findDialog->Search();
}
