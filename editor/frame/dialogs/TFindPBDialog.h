#pragma once

#include "TBaseDialog.h"
#include "TPBSearchInfo.h"

#include <vok/VokTypes.h>

#include <string>
#include <vector>

class EditMDI;

// The blocks of a program that a search finds, as the results list shows
// them: the whole symbol name, or with one SuperBlock in scope the bare block name.
std::vector<std::string> SearchBlocks(vokHandleType program, const TPBSearchInfo& info);

// The modeless search window over the blocks of a program.
class TFindPBDialog : public TBaseDialog {
public:
  TFindPBDialog(TWindow* parent, vokHandleType program);
  ~TFindPBDialog() override;

  void SetupWindow() override;
  unsigned TransferData(TTransferDirection direction) override;

  // Steps 1 to 5 of a search: settings from the controls, results, page lists.
  void Search();
  vokHandleType GetProgram() const { return m_program; }

private:
  void CmSearch();
  void CmKind();
  void CmScope();
  void CmGoTo();
  // The "L" buttons: the model's pickers; a choice becomes the reference, a cancel changes nothing.
  void CmPickVariable();
  void CmPickSentence();
  void ActivateSearchedProgram();
  void EvVariableChange();
  void EvSentenceChange();
  // Without an active page window there is nothing to search: a beep, and the window closes.
  EditMDI* ActivePageWindowOrClose();
  void EnableKindControls();
  void FillPageLists();
  std::string ItemText(int id, int limit) const;

  vokHandleType m_program;

  DECLARE_RESPONSE_TABLE(TFindPBDialog);
};

// The frame's Find command: the one find window, made or shown again, then a search.
void ShowFindDialog(TWindow* frame, vokHandleType program);
// Searches again when the find window is open.
void RefreshFindDialog();
