#pragma once

#include "JXSoftObjDef.h"

class JXWordArray;

// The definition of a soft property sheet: one REFERENCES section whose
// SOFTDLG statements are its pages, in order. Each sheet loads its own.
class JXSoftPropSheetDef : public JXSoftObjDef {
public:
  explicit JXSoftPropSheetDef(unsigned short sheetId);
  ~JXSoftPropSheetDef() override;

  // A newly loaded definition with one reference.
  static JXSoftPropSheetDef* GetDef(unsigned short sheetId);

  void Validate() override;
  bool AddSection(JXSection* pSection, unsigned short token) override;
  void BeginSection(unsigned short token) override;

  // Appends the page dialog ids and answers their number.
  int GetPages(JXWordArray& pageIds) const;
  JXSection* GetReferencesSection() const;
  int GetReferencesCount() const;

private:
  JXSectionArray* m_pReferencesSections = nullptr;
  int m_bReferencesDone = 0;
};
