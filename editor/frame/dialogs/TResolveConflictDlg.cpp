/*
 * Puts one clash of a paste to the user and writes the answer into the shared TClipInfo and the
 * caller's flags. DialogConflictQuestions builds a dialog for each question and turns its result
 * into go on or cancelled. Whether m_replaceAll is set tells the two templates apart, and much of
 * the code branches on that. Skip and Replace are recorded as soon as their buttons are pressed,
 * while a new name and ID are stored by CanClose, once the resolver accepts them. An accepted item
 * can in turn add further clipboard items to the resolver's list.
 */
#include "TResolveConflictDlg.h"

#include "FrameStrings.h"
#include "TBaseDialog.h"

#include <JXArgList.h>
#include <JXFaultHandler.h>
#include <MessageBoxes.h>
#include <conflict_ids.h>
#include <frame_ids.h>
#include <items_ids.h>
#include <jxqpledt/jxqpledt.h>
#include <vok/VokApi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr const char* kConflictSource = "src\\jxui\\src\\jxcpycon";
constexpr int kNameLimit = 30;
constexpr int kIdLimit = 4;
// A first guess at the clipboard's size; AppendClashesOf enlarges its list when there are more
// items.
constexpr int kClipListCapacity = 64;

// The string from the table must use the name first and the number second. One that uses the name
// alone is fine, as printf ignores surplus arguments. The result is cut at 511 characters.
std::string Format(unsigned textId, const char* name, int32_t number) {
  char text[512] = "";
  std::snprintf(text, sizeof text, FrameString(textId).c_str(), name, number);
  return text;
}

// The index counts from 0 but is shown from 1, so index 0 of 3 clashes is formatted with 1 and 3.
std::string CaptionOf(unsigned textId, int index, int count) {
  char text[128] = "";
  std::snprintf(text, sizeof text, FrameString(textId).c_str(), index + 1, count);
  return text;
}

// The limit leaves out the terminator, hence the added 1; the read is also held to the size of the
// buffer.
std::string TextOf(HWND control, int limit) {
  char text[TClipInfo::kNameSize] = "";
  ::GetWindowTextA(control, text, std::min<int>(limit + 1, sizeof text));
  return text;
}

void CopyName(char* target, const std::string& name) {
  // Clearing the whole field first supplies the terminator, which strncpy does not write when the
  // name fills the kNameSize - 1 characters it may copy.
  std::memset(target, 0, TClipInfo::kNameSize);
  std::strncpy(target, name.c_str(), TClipInfo::kNameSize - 1);
}

} // namespace

DEFINE_RESPONSE_TABLE1(TResolveConflictDlg, TDialog)
EV_COMMAND(IDC_CONFLICT_DEFAULT_NAME, CmDefaultName), EV_COMMAND(IDC_CONFLICT_NEW_NAME, CmNewName),
    EV_COMMAND(IDC_CONFLICT_SKIP, CmSkip), EV_COMMAND(IDC_CONFLICT_REPLACE, CmReplace),
    EV_COMMAND(IDC_CONFLICT_CHANGE, CmChange), EV_COMMAND(IDC_CONFLICT_APPLY_ALL, CmApplyAll),
    EV_COMMAND(TBaseDialog::kHelpButton, CmHelp), END_RESPONSE_TABLE;

TResolveConflictDlg::TResolveConflictDlg(TWindow* parent, TConflictResolveObj& resolver, int index, TClipInfo& clip,
                                         bool& applyToAll)
    : TDialog(parent, "DIALOG_CONFLICT1"), m_resolver(resolver), m_index(index), m_clip(clip), m_applyToAll(applyToAll),
      m_replaceAll(nullptr) {
  // IsBlock reads m_clip, so it can be called here only because the initializers have already
  // bound that reference.
  m_helpContext = ::FindHelpID(IsBlock() ? "Block Conflict" : "Item Conflict");
}

// Storing the address of replaceAll is what makes IsIdentical true for the rest of the dialog's
// life.
TResolveConflictDlg::TResolveConflictDlg(TWindow* parent, TConflictResolveObj& resolver, int index, TClipInfo& clip,
                                         bool& applyToAll, bool& replaceAll)
    : TDialog(parent, "DIALOG_CONFLICT2"), m_resolver(resolver), m_index(index), m_clip(clip), m_applyToAll(applyToAll),
      m_replaceAll(&replaceAll) {
  m_helpContext = ::FindHelpID("Idential Item Conflict");
}

// A medium other than voice or fax counts as a block, so a new kind of item would get the block
// texts and no ID fields until it is added here.
bool TResolveConflictDlg::IsBlock() const {
  return m_clip.Media != TConflictResolveObj::kMediaVoice && m_clip.Media != TConflictResolveObj::kMediaFax;
}

bool TResolveConflictDlg::IsChecked(int id) const { return ::IsDlgButtonChecked(HWindow, id) == BST_CHECKED; }

void TResolveConflictDlg::Enable(int id, bool on) {
  // An id that the current template does not contain is passed over, which lets both templates
  // share the enabling code.
  if (HWND control = GetDlgItem(id))
    ::EnableWindow(control, on ? TRUE : FALSE);
}

// Touches only the two entries for a new name and ID; the radio buttons and the default fields
// keep their state.
void TResolveConflictDlg::EnableNewEntries(bool on) {
  Enable(IDC_CONFLICT_NEW_NAME_EDIT, on);
  Enable(IDC_CONFLICT_NEW_ID_EDIT, on);
}

// Used when the item is skipped or replaced, where neither a name nor an ID is wanted. The ids
// must match those in EnableNameAndId, or a control would stay grey after the user returns to
// Change.
void TResolveConflictDlg::DisableNameAndId() {
  for (int id :
       {IDC_CONFLICT_DEFAULT_NAME, IDC_CONFLICT_NEW_NAME, IDC_CONFLICT_DEFAULT_NAME_EDIT, IDC_CONFLICT_DEFAULT_ID_LABEL,
        IDC_CONFLICT_NEW_ID_LABEL, IDC_CONFLICT_DEFAULT_ID_EDIT, IDC_CONFLICT_NEW_NAME_EDIT, IDC_CONFLICT_NEW_ID_EDIT})
    Enable(id, false);
}

// Enables the new entries too, even if the default name is chosen, so callers have to settle those
// two afterwards.
void TResolveConflictDlg::EnableNameAndId() {
  for (int id :
       {IDC_CONFLICT_DEFAULT_NAME, IDC_CONFLICT_NEW_NAME, IDC_CONFLICT_DEFAULT_NAME_EDIT, IDC_CONFLICT_DEFAULT_ID_LABEL,
        IDC_CONFLICT_NEW_ID_LABEL, IDC_CONFLICT_DEFAULT_ID_EDIT, IDC_CONFLICT_NEW_NAME_EDIT, IDC_CONFLICT_NEW_ID_EDIT})
    Enable(id, true);
}

void TResolveConflictDlg::SetApplyAllCaption(unsigned textId, bool enabled) {
  ::SetDlgItemTextA(HWindow, IDC_CONFLICT_APPLY_ALL, FrameString(textId).c_str());
  Enable(IDC_CONFLICT_APPLY_ALL, enabled);
}

void TResolveConflictDlg::SetupWindow() {
  TDialog::SetupWindow();
  RECT box;
  ::GetWindowRect(HWindow, &box);
  // The size is kept and only the position changes: half the screen less half the window, so a
  // width of 400 on a screen of 1920 puts the left edge at 760.
  const int width = box.right - box.left;
  const int height = box.bottom - box.top;
  ::MoveWindow(HWindow, ::GetSystemMetrics(SM_CXSCREEN) / 2 - width / 2,
               ::GetSystemMetrics(SM_CYSCREEN) / 2 - height / 2, width, height, TRUE);

  const bool voice = m_clip.Media == TConflictResolveObj::kMediaVoice;
  const int count = m_resolver.GetCount();
  // Items show their position in the run in both templates, whereas a block in the identical
  // template gets an empty caption.
  if (!IsBlock())
    SetCaption(CaptionOf(voice ? IDS_CONFLICT_VOICE_CAPTION : IDS_CONFLICT_FAX_CAPTION, m_index, count).c_str());
  else
    SetCaption(IsIdentical() ? "" : CaptionOf(IDS_CONFLICT_BLOCK_CAPTION, m_index, count).c_str());

  const std::string what =
      IsBlock() ? Format(IDS_CONFLICT_BLOCK_WHAT, m_clip.Name, 0)
                : Format(voice ? IDS_CONFLICT_VOICE_WHAT : IDS_CONFLICT_FAX_WHAT, m_clip.Name, m_clip.SourceId);
  ::SetDlgItemTextA(HWindow, IDC_CONFLICT_WHAT, what.c_str());
  // The identical template keeps the question text it was designed with.
  if (!IsIdentical())
    ::SetDlgItemTextA(HWindow, IDC_CONFLICT_QUESTION,
                      FrameString(IsBlock() ? IDS_CONFLICT_BLOCK_QUESTION : IDS_CONFLICT_ITEM_QUESTION).c_str());

  // The groups' boxes hold the radio buttons apart.
  auto addGroup = [&](int id, int first, int last) {
    RECT top, bottom;
    HWND a = GetDlgItem(first), b = GetDlgItem(last);
    // Without both corner controls there is nothing to measure, so no box is made.
    if (!a || !b)
      return;
    ::GetWindowRect(a, &top);
    ::GetWindowRect(b, &bottom);
    // The corner moves 4 pixels up and left, and the size grows by 8 to leave the same margin on
    // the far sides. Only the corner needs converting from screen to client coordinates, as width
    // and height are the same in both.
    POINT corner{top.left - 4, top.top - 4};
    ::ScreenToClient(HWindow, &corner);
    HWND group = ::CreateWindowExA(0, "BUTTON", "", WS_CHILD | BS_GROUPBOX, corner.x, corner.y,
                                   bottom.right - top.left + 8, bottom.bottom - top.top + 8, HWindow,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    ::SetWindowPos(group, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  };
  addGroup(IDC_CONFLICT_NAME_GROUP, IDC_CONFLICT_DEFAULT_NAME, IDC_CONFLICT_NEW_ID_EDIT);
  if (IsIdentical())
    addGroup(IDC_CONFLICT_CHOICE_GROUP, IDC_CONFLICT_SKIP, IDC_CONFLICT_CHANGE);

  ::SendDlgItemMessageA(HWindow, IDC_CONFLICT_DEFAULT_NAME_EDIT, EM_LIMITTEXT, kNameLimit, 0);
  ::SendDlgItemMessageA(HWindow, IDC_CONFLICT_NEW_NAME_EDIT, EM_LIMITTEXT, kNameLimit, 0);
  ::SendDlgItemMessageA(HWindow, IDC_CONFLICT_DEFAULT_ID_EDIT, EM_LIMITTEXT, kIdLimit, 0);
  ::SendDlgItemMessageA(HWindow, IDC_CONFLICT_NEW_ID_EDIT, EM_LIMITTEXT, kIdLimit, 0);

  ::CheckRadioButton(HWindow, IDC_CONFLICT_DEFAULT_NAME, IDC_CONFLICT_NEW_NAME, IDC_CONFLICT_DEFAULT_NAME);
  // Matches the default name just checked above. A name already proposed in NewName takes
  // precedence over the original one in the field below.
  Enable(IDC_CONFLICT_NEW_NAME_EDIT, false);
  ::SetDlgItemTextA(HWindow, IDC_CONFLICT_DEFAULT_NAME_EDIT, m_clip.NewName[0] != '\0' ? m_clip.NewName : m_clip.Name);

  // Blocks have no ID, so the ID controls are hidden and the item setup below is left out.
  if (IsBlock()) {
    for (int id : {IDC_CONFLICT_DEFAULT_ID_LABEL, IDC_CONFLICT_NEW_ID_LABEL, IDC_CONFLICT_DEFAULT_ID_EDIT,
                   IDC_CONFLICT_NEW_ID_EDIT})
      if (HWND control = GetDlgItem(id))
        ::ShowWindow(control, SW_HIDE);
    return;
  }
  if (IsIdentical())
    ::CheckRadioButton(HWindow, IDC_CONFLICT_SKIP, IDC_CONFLICT_CHANGE, IDC_CONFLICT_CHANGE);
  // The order counts: this also enables the new entries, which EnableNewEntries then disables
  // again because the default name is checked. The ID shown last is the proposed one, or the
  // source ID while NewId is -1.
  EnableNameAndId();
  SetApplyAllCaption(IDS_CONFLICT_CHANGE_ALL, true);
  EnableNewEntries(false);
  ::SetDlgItemInt(HWindow, IDC_CONFLICT_DEFAULT_ID_EDIT, m_clip.NewId != -1 ? m_clip.NewId : m_clip.SourceId, TRUE);
}

void TResolveConflictDlg::CmDefaultName() {
  ::CheckRadioButton(HWindow, IDC_CONFLICT_DEFAULT_NAME, IDC_CONFLICT_NEW_NAME, IDC_CONFLICT_DEFAULT_NAME);
  EnableNewEntries(false);
  // Undoes what CmNewName did to the button, since the defaults can be applied to the remaining
  // clashes.
  Enable(IDC_CONFLICT_APPLY_ALL, true);
}

// "Change All" only ever applies the defaults.
void TResolveConflictDlg::CmNewName() {
  ::CheckRadioButton(HWindow, IDC_CONFLICT_DEFAULT_NAME, IDC_CONFLICT_NEW_NAME, IDC_CONFLICT_NEW_NAME);
  EnableNewEntries(true);
  ::SetFocus(GetDlgItem(IDC_CONFLICT_NEW_NAME_EDIT));
  Enable(IDC_CONFLICT_APPLY_ALL, false);
}

// The choice goes into the clip at once, not on OK. Both flags are written as opposites, so
// changing from Skip to Replace leaves no trace of the first choice.
void TResolveConflictDlg::ChooseSkipOrReplace(bool replace) {
  ::CheckRadioButton(HWindow, IDC_CONFLICT_SKIP, IDC_CONFLICT_CHANGE,
                     replace ? IDC_CONFLICT_REPLACE : IDC_CONFLICT_SKIP);
  DisableNameAndId();
  SetApplyAllCaption(replace ? IDS_CONFLICT_REPLACE_ALL : IDS_CONFLICT_SKIP_ALL, true);
  m_clip.Replace = replace ? 1 : 0;
  m_clip.Skip = replace ? 0 : 1;
}

void TResolveConflictDlg::CmSkip() { ChooseSkipOrReplace(false); }

// Replaces this item only: the later ones are replaced by "Replace All" alone.
void TResolveConflictDlg::CmReplace() { ChooseSkipOrReplace(true); }

void TResolveConflictDlg::CmChange() {
  ::CheckRadioButton(HWindow, IDC_CONFLICT_SKIP, IDC_CONFLICT_CHANGE, IDC_CONFLICT_CHANGE);
  // Everything is enabled first, and the handler of the name button still checked then restores
  // the finer state. With a new name chosen, CmNewName thereby disables the "Change All" button
  // that the caption call has just enabled.
  EnableNameAndId();
  SetApplyAllCaption(IDS_CONFLICT_CHANGE_ALL, true);
  if (IsChecked(IDC_CONFLICT_NEW_NAME))
    CmNewName();
  else
    CmDefaultName();
  if (m_replaceAll)
    *m_replaceAll = false;
  // Both flags are cleared, because an earlier press of Skip or Replace has already set one of
  // them.
  m_clip.Replace = 0;
  m_clip.Skip = 0;
}

void TResolveConflictDlg::CmApplyAll() {
  // A refused entry keeps the dialog open and decides nothing for the others.
  if (!CanClose())
    return;
  // The radio button must be read before CmOk, while the window still exists. With Skip or Change
  // chosen the flag becomes false.
  if (m_replaceAll)
    *m_replaceAll = IsChecked(IDC_CONFLICT_REPLACE);
  m_applyToAll = true;
  CmOk();
}

void TResolveConflictDlg::CmHelp() {
  const std::string path = DialogHelpPath();
  if (!::WinHelpA(HWindow, path.c_str(), HELP_CONTEXT, m_helpContext))
    MessageBoxById(IDS_NO_WINHELP, MB_OK | MB_ICONWARNING);
}

// Returns false in each case, so CanClose can return its result directly. Without a fault handler
// no message appears, but the entry still gets the focus with its text selected, ready to be typed
// over.
bool TResolveConflictDlg::Refuse(unsigned messageId, int focusId) {
  JXArgList message(static_cast<int>(messageId));
  if (JXFaultHandlerObj* faults = GetFaultHandler())
    faults->Report(JXFAULT_VALIDATION, JXSEV_EXCLAMATION, JXBTN_OK, JXANS_OK, &message, nullptr, false, kConflictSource,
                   __LINE__);
  HWND entry = GetDlgItem(focusId);
  ::SetFocus(entry);
  ::SendMessageA(entry, EM_SETSEL, 0, -1);
  return false;
}

bool TResolveConflictDlg::CanClose() {
  // These choices need no entry, so nothing is read and NewName and NewId stay as they were.
  if ((IsIdentical() && (IsChecked(IDC_CONFLICT_SKIP) || IsChecked(IDC_CONFLICT_REPLACE))) ||
      IsChecked(IDC_CONFLICT_DEFAULT_NAME))
    return true;
  const bool voice = m_clip.Media == TConflictResolveObj::kMediaVoice;
  const std::string name = TextOf(GetDlgItem(IDC_CONFLICT_NEW_NAME_EDIT), kNameLimit);
  const unsigned nameMessage = IsBlock() ? IDS_BLOCK_NAME_IN_USE
                               : voice   ? IDS_ITEM_VOICE_NAME_IN_USE
                                         : IDS_ITEM_FAX_NAME_IN_USE;
  // The name is tested within the item's own medium, before the ID, so when both are taken the
  // user hears about the name first.
  if (!m_resolver.IsNameAvailable(name.c_str(), m_clip.Media))
    return Refuse(nameMessage, IDC_CONFLICT_NEW_NAME_EDIT);
  // Names reserved by the model library are refused for blocks only, with the same message as a
  // name in use.
  if (IsBlock() && vokItsAReservedPB(name.c_str()) != 0)
    return Refuse(IDS_BLOCK_NAME_IN_USE, IDC_CONFLICT_NEW_NAME_EDIT);
  CopyName(m_clip.NewName, name);
  // A block is finished here, since what follows deals with IDs.
  if (IsBlock())
    return true;

  // An empty or non-numeric entry reads as 0 and goes through the same test as other IDs. The
  // limit of four characters keeps the number at 9999 or below.
  const int32_t id = std::atoi(TextOf(GetDlgItem(IDC_CONFLICT_NEW_ID_EDIT), kIdLimit).c_str());
  if (!m_resolver.IsIdFree(m_clip.Media, id))
    return Refuse(voice ? IDS_ITEM_VOICE_ID_IN_USE : IDS_ITEM_FAX_ID_IN_USE, IDC_CONFLICT_NEW_ID_EDIT);
  m_clip.NewId = id;
  // Called only when both values have been accepted, as the search compares the other items with
  // them.
  AppendClashesOf(name, id);
  return true;
}

// Pasted items that the new name or ID now clash with are decided later in the same run.
void TResolveConflictDlg::AppendClashesOf(const std::string& name, int32_t id) {
  std::vector<TClipInfo*> items(kClipListCapacity);
  int32_t count = vokGetClipboardList(items.data(), static_cast<int32_t>(items.size()));
  // A count above the capacity means that the list did not fit: with 100 items the vector grows
  // from 64 to 100 and the list is fetched again.
  if (count > static_cast<int32_t>(items.size())) {
    items.resize(static_cast<std::size_t>(count));
    count = vokGetClipboardList(items.data(), count);
  }
  for (int32_t i = 0; i < count; ++i) {
    TClipInfo* item = items[static_cast<std::size_t>(i)];
    // Passes over empty slots, negative media, items of another medium, and the item being
    // renamed, which is recognized by its name and source ID together.
    if (item == nullptr || item->Media < 0 || item->Media != m_clip.Media ||
        (lstrcmpA(item->Name, m_clip.Name) == 0 && item->SourceId == m_clip.SourceId))
      continue;
    // One match is enough. With the new name "Hello" and ID 12, an item "Bye" with ID 12 clashes,
    // while "Bye" with ID 13 does not.
    if (lstrcmpA(item->Name, name.c_str()) != 0 && item->SourceId != id)
      continue;
    // Items are compared by medium, ID and name, not by address, so one that the resolver already
    // holds is not asked about twice.
    bool held = false;
    for (int k = 0; k < m_resolver.GetCount() && !held; ++k) {
      const TClipInfo* decided = m_resolver.GetAt(k);
      held = decided->Media == item->Media && decided->SourceId == item->SourceId &&
             lstrcmpA(decided->Name, item->Name) == 0;
    }
    if (!held)
      m_resolver.Add(item);
  }
}

// A result other than IDOK, such as closing the window, counts as cancelled.
int DialogConflictQuestions::AskIdenticalItem(int index, TClipInfo& clip, bool& applyToAll, bool& replaceAll) {
  TResolveConflictDlg dialog(m_parent, m_resolver, index, clip, applyToAll, replaceAll);
  return dialog.Execute() == IDOK ? TConflictResolveObj::kGoOn : TConflictResolveObj::kCancelled;
}

// Passing no replaceAll selects the first template, where Skip and Replace play no part.
int DialogConflictQuestions::AskClash(int index, TClipInfo& clip, bool& applyToAll) {
  TResolveConflictDlg dialog(m_parent, m_resolver, index, clip, applyToAll);
  return dialog.Execute() == IDOK ? TConflictResolveObj::kGoOn : TConflictResolveObj::kCancelled;
}
