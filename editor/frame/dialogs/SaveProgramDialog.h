#pragma once

// The dialog that names an unnamed program in the program folder and writes
// its description, asking before it replaces a program of that name.

#include "TBaseDialog.h"

#include <string>
#include <vector>

class Program;

// Program names are typed with at most this many characters.
constexpr int kProgramNameLength = 8;
constexpr int kProgramDescriptionLength = 79;

// Not empty, none of " * + , . / : ; < = > ? \ |, and a name the file
// system takes for one file of the folder.
bool IsValidProgramName(const char* text);

// What an accepted dialog leaves for after the save: when it replaces a
// program, the new description and the old program's other files, which go
// only once the new program is written.
struct SaveAsOutcome {
  std::string name;
  bool replaces = false;
  std::string description;
  std::vector<std::string> staleFiles;
};

class TSaveProgramDialog : public TBaseDialog {
public:
  // name holds kProgramNameLength + 1 characters; emptied here.
  TSaveProgramDialog(TWindow* parent, char* name, SaveAsOutcome* outcome = nullptr);

  void SetupWindow() override;
  unsigned TransferData(TTransferDirection direction) override;
  bool CanClose() override;

private:
  void FillList();
  void EvListDoubleClick();

  char* m_name;
  SaveAsOutcome* m_outcome;
  char m_description[kProgramDescriptionLength + 1] = "";

  DECLARE_RESPONSE_TABLE(TSaveProgramDialog);
};

// Runs the dialog over the main window: true with the name and ".ed" in the
// buffer (kPathBufferSize characters) when it ends with OK.
bool SaveAsDialog(char* name, SaveAsOutcome* outcome = nullptr);

// After the program was written under the accepted name: the description
// of a replaced program is written over the old one and the old program's
// other files are deleted.
void CompleteSaveAs(const SaveAsOutcome& outcome);
