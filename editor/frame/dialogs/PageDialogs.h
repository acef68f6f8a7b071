#pragma once

// The dialogs that name, rename, list and manage the SuperBlock and
// verification-block pages of a program, one page type at a time.

#include "TBaseDialog.h"

#include <cstdint>
#include <string>

class Page;
class Program;

// Page names are typed with at most this many characters.
constexpr int kPageNameLength = 15;
constexpr int kPageNameBufferSize = kPageNameLength + 1;

// The list line of a page: a SuperBlock with its export state after a tab,
// a verification block by its name.
std::string PageListLine(Program& program, Page& page, uint32_t pageType);

// Asks for the name of a new page; the dialog itself does not check it.
class TNamePageDialog : public TBaseDialog {
public:
  // name holds kPageNameBufferSize characters, in and out.
  TNamePageDialog(TWindow* parent, char* name, uint32_t pageType);
  unsigned TransferData(TTransferDirection direction) override;

protected:
  char* m_name;
  uint32_t m_pageType;
};

// Asks for a new name; a name the model already knows keeps it open.
class TRenamePageDialog : public TNamePageDialog {
public:
  TRenamePageDialog(TWindow* parent, const char* currentName, const char* caption, char* newName);
  void SetupWindow() override;
  unsigned TransferData(TTransferDirection direction) override;
  bool CanClose() override;

private:
  std::string m_currentName;
  std::string m_caption;
  char* m_newName;
};

// Lets the user pick one page of the type to show.
class TViewPagesDialog : public TBaseDialog {
public:
  TViewPagesDialog(TWindow* parent, Program* program, Page** result, uint32_t pageType);
  unsigned TransferData(TTransferDirection direction) override;
  bool CanClose() override;

private:
  void EvListDoubleClick();
  Page* SelectedPage() const;

  Program* m_program;
  Page** m_result;
  uint32_t m_pageType;

  DECLARE_RESPONSE_TABLE(TViewPagesDialog);
};

// The manager of the pages of one type: every change applies at once.
class TDefinePagesDialog : public TBaseDialog {
public:
  TDefinePagesDialog(TWindow* parent, Program* program, uint32_t pageType);
  unsigned TransferData(TTransferDirection direction) override;
  bool CanClose() override { return true; }

private:
  void FillList();
  int SelectedIndex() const;
  Page* PageAt(int index) const;
  void WriteLine(int index, Page& page);
  void ShowMessage(UINT id, UINT icon = MB_ICONHAND);
  void EnableExport(bool enable, bool checked);

  void EvSelChange();
  void EvDoubleClick();
  void EvExport();
  void CmAdd();
  void CmEdit();
  void CmDelete();
  void CmRename();
  void CmCopy();
  void CmPaste();

  Program* m_program;
  uint32_t m_pageType;

  DECLARE_RESPONSE_TABLE(TDefinePagesDialog);
};

// Every block that refers to the page by its old name follows the new one;
// an empty new name clears the references.
void RenamePageReferences(Program& program, const char* oldName, const char* newName);
