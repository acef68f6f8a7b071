/*
 * Lets the user name a program, checks the name and collects what is left to do once the program
 * is saved. SaveAsDialog runs the dialog, and CanClose does the work on OK: it reads the fields,
 * looks for files of that name and fills a SaveAsOutcome. A new name gets its description written
 * at once, while a replacement changes no file until CompleteSaveAs runs. The caller must
 * therefore keep the outcome until the save has succeeded.
 */
#include "SaveProgramDialog.h"

#include "FrameStrings.h"
#include "UIApp.h"

#include <jx/JXNameCheck.h>
#include <MessageBoxSeam.h>
#include <MessageBoxes.h>
#include <Program.h>
#include <ProgramFolders.h>
#include <saveas_ids.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr int kListTabStop = 76;
constexpr int kListDescriptionLength = 100;
// With the dot refused, the extension can come only from this code; without slash, backslash and
// colon, a name holds no path.
const char* const kProgramCharactersRefused = "\"*+,./:;<=>?\\|";
const char* const kProgramExtension = ".ed";
const char* const kDescriptionExtension = ".dsc";
const char* const kBackupExtension = ".BAK";

std::string ProgramFolder() {
  char folder[kPathBufferSize] = "";
  GetProgramFolder(folder);
  return folder;
}

std::string FirstDescriptionLine(const std::string& name) {
  // A program whose description file cannot be opened gets an empty text, so its list line ends
  // after the tab.
  FILE* file = std::fopen((ProgramFolder() + name + kDescriptionExtension).c_str(), "rb");
  if (!file)
    return "";
  std::string line;
  // An int, so that EOF stays distinct from the byte 0xFF.
  int c;
  while (line.size() < static_cast<size_t>(kListDescriptionLength) && (c = std::fgetc(file)) != EOF && c != '\0' &&
         c != '\r' && c != '\n')
    line += static_cast<char>(c);
  std::fclose(file);
  return line;
}

// The files of the program folder named after the program: the name alone
// or the name, a dot and any extension, in any case.
std::vector<std::string> FilesOfProgram(const std::string& name) {
  std::vector<std::string> files;
  const std::string folder = ProgramFolder();
  WIN32_FIND_DATAA data;
  HANDLE search = FindFirstFileA((folder + "*").c_str(), &data);
  if (search == INVALID_HANDLE_VALUE)
    return files;
  do {
    // In a do-while loop, continue goes to the condition, so a skipped entry still moves the
    // search on.
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
      continue;
    const std::string file = data.cFileName;
    // The size test comes first because the comparison reads name.size() characters of both
    // strings.
    if (file.size() < name.size() ||
        CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, file.c_str(), static_cast<int>(name.size()), name.c_str(),
                       static_cast<int>(name.size())) != CSTR_EQUAL)
      continue;
    // For DEMO this takes "demo" and "Demo.ed" but leaves "DEMO2.ed", where the name is not
    // followed by a dot.
    if (file.size() == name.size() || file[name.size()] == '.')
      files.push_back(file);
  } while (FindNextFileA(search, &data));
  FindClose(search);
  return files;
}

bool IsFile(const std::string& file, const std::string& name, const char* extension) {
  return lstrcmpiA(file.c_str(), (name + extension).c_str()) == 0;
}

} // namespace

bool IsValidProgramName(const char* text) {
  if (!text || !*text || std::strpbrk(text, kProgramCharactersRefused) != nullptr)
    return false;
  return JXIsSafeName(text);
}

DEFINE_RESPONSE_TABLE1(TSaveProgramDialog, TBaseDialog)
EV_LBN_DBLCLK(IDC_SAVEAS_LIST, EvListDoubleClick), END_RESPONSE_TABLE;

TSaveProgramDialog::TSaveProgramDialog(TWindow* parent, char* name, SaveAsOutcome* outcome)
    : TBaseDialog(parent, "SAVEAS"), m_name(name), m_outcome(outcome) {
  if (m_name)
    m_name[0] = '\0';
}

void TSaveProgramDialog::SetupWindow() {
  TBaseDialog::SetupWindow();
  SendDlgItemMessage(IDC_SAVEAS_NAME, EM_LIMITTEXT, kProgramNameLength);
  SendDlgItemMessage(IDC_SAVEAS_DESCRIPTION, EM_LIMITTEXT, kProgramDescriptionLength);
  FindHelpID(FrameString(IDS_SAVEAS_HELP_TITLE).c_str());
}

unsigned TSaveProgramDialog::TransferData(TTransferDirection direction) {
  const unsigned result = TBaseDialog::TransferData(direction);
  if (direction == tdSetData)
    FillList();
  return result;
}

void TSaveProgramDialog::FillList() {
  HWND list = GetDlgItem(IDC_SAVEAS_LIST);
  int tabStop = kListTabStop;
  ::SendMessageA(list, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&tabStop));
  char path[kPathBufferSize] = "";
  for (bool found = FindFirstProgram(path); found; found = FindNextProgram(path)) {
    const std::string name = ProgramFileTitle(path);
    const std::string line = name + "\t" + FirstDescriptionLine(name);
    ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
  }
}

void TSaveProgramDialog::EvListDoubleClick() {
  HWND list = GetDlgItem(IDC_SAVEAS_LIST);
  const LRESULT index = ::SendMessageA(list, LB_GETCURSEL, 0, 0);
  // Without a selection the index is negative; length then becomes LB_ERR and the same return
  // covers both failures.
  const LRESULT length = index >= 0 ? ::SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0) : LB_ERR;
  if (length == LB_ERR)
    return;
  // One character more than the length, for the terminator that LB_GETTEXT writes.
  std::string line(static_cast<size_t>(length) + 1, '\0');
  ::SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&line[0]));
  // Undoes the join made in FillList: "DEMO\tMenu" gives "DEMO". The terminator ends a line that
  // has no tab.
  line = line.substr(0, std::min(line.find('\t'), line.find('\0')));
  SetDlgItemText(IDC_SAVEAS_NAME, line.substr(0, kProgramNameLength).c_str());
}

bool TSaveProgramDialog::CanClose() {
  char name[kProgramNameLength + 1] = "";
  GetDlgItemText(IDC_SAVEAS_NAME, name, sizeof name);
  GetDlgItemText(IDC_SAVEAS_DESCRIPTION, m_description, sizeof m_description);
  if (!IsValidProgramName(name)) {
    MessageBoxByIdFor(HWindow, IDS_SAVEAS_INVALID_NAME, MB_OK | MB_ICONHAND);
    return false;
  }
  SaveAsOutcome outcome;
  outcome.name = name;
  outcome.description = m_description;
  // Looked up before any description is written, so that a file made by this dialog is not taken
  // for an existing program.
  const std::vector<std::string> existing = FilesOfProgram(name);
  if (!existing.empty()) {
    // No and Cancel both leave every file as it is and the dialog open.
    if (JXShowMessageBox(HWindow, FrameString(IDS_SAVEAS_OVERWRITE).c_str(), FrameString(IDS_SAVEAS_WARNING).c_str(),
                         MB_YESNOCANCEL | MB_ICONWARNING) != IDYES)
      return false;
    outcome.replaces = true;
    // Of DEMO.ed, DEMO.dsc, DEMO.BAK and DEMO.TXT, only DEMO.TXT is listed as stale.
    for (const std::string& file : existing)
      if (!IsFile(file, name, kProgramExtension) && !IsFile(file, name, kDescriptionExtension) &&
          !IsFile(file, name, kBackupExtension))
        outcome.staleFiles.push_back(file);
  } else if (!WriteProgramDescription(name, m_description)) {
    MessageBoxByIdFor(HWindow, IDS_SAVEAS_CANNOT_CREATE, MB_OK | MB_ICONHAND);
    return false;
  }
  // Results are handed over only after every check has passed; until then the caller's name stays
  // empty, as the constructor left it.
  if (m_name)
    lstrcpynA(m_name, name, kProgramNameLength + 1);
  if (m_outcome)
    *m_outcome = outcome;
  return true;
}

bool SaveAsDialog(char* name, SaveAsOutcome* outcome) {
  if (!name)
    return false;
  UIApp* app = GetUIApp();
  TSaveProgramDialog dialog(app ? app->GetMainWindow() : nullptr, name, outcome);
  if (dialog.Execute() != IDOK)
    return false;
  // The longest result takes 12 characters: 8 of the name, 3 of the extension and the terminator.
  lstrcatA(name, kProgramExtension);
  return true;
}

void CompleteSaveAs(const SaveAsOutcome& outcome) {
  // A default outcome, as a cancelled dialog leaves it, ends here. The name is checked again
  // because paths to delete are built from it.
  if (!outcome.replaces || !IsValidProgramName(outcome.name.c_str()))
    return;
  const std::string folder = ProgramFolder();
  const std::string description = folder + outcome.name + kDescriptionExtension;
  // The old description goes first, so the new one is not written over an existing file.
  DeleteFileA(description.c_str());
  WriteProgramDescription(outcome.name.c_str(), outcome.description.c_str());
  for (const std::string& file : outcome.staleFiles)
    DeleteFileA((folder + file).c_str());
}
