#pragma once

#include <JXObArray.h>
#include <JXSoftObj.h>

class JXPropSheet;
class JXSoftPropSheetDef;
class JXSoftRec;

// A tabbed sheet whose pages are soft dialogs on one record; OK validates the
// pages that were shown and commits the record once.
class JXSoftPropSheet : public JXSoftObj {
public:
  JXSoftPropSheet(unsigned short definitionId, JXSoftRec* pRecord);
  ~JXSoftPropSheet() override;

  // Builds the sheet and its pages and runs it modally (mode 1).
  int Create(int mode);
  // OK (1) or Cancel (2) of the sheet; 0 keeps the sheet open.
  int OnButton(int button);

  JXPropSheet* GetWindow() const { return m_pPropSheet; }
  int GetPageCount() const { return m_pSoftDlgs ? m_pSoftDlgs->GetSize() : 0; }

private:
  JXObArray* m_pSoftDlgs;
  JXPropSheet* m_pPropSheet = nullptr;
  JXSoftRec* m_pRecord;
  JXSoftPropSheetDef* m_pSoftPropSheetDef;
};
