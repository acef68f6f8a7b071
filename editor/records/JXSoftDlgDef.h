#pragma once

#include "JXSoftObjDef.h"

// The definition of a soft dialog: REFERENCES, SOFTCONTROL, then DLGDATALINK
// and NOTIFICATION sections. Each dialog loads its own.
class JXSoftDlgDef : public JXSoftObjDef {
public:
  explicit JXSoftDlgDef(unsigned short dlgId);
  ~JXSoftDlgDef() override;

  // A newly loaded definition with one reference.
  static JXSoftDlgDef* GetDef(unsigned short dlgId);

  void Validate() override;
  JXSectionArray* GetSections(unsigned short token) const override;
  bool AddSection(JXSection* pSection, unsigned short token) override;
  void BeginSection(unsigned short token) override;

  unsigned short GetDlgId() const { return m_wDlgId; }
  unsigned short GetTemplateId() const;
  unsigned short GetHelpId() const;
  // The PLAINCTRL or GROUPCTRL statement of a dialog item or group, or null.
  JXStatement* FindControlStatement(unsigned short itemId) const;
  // The group id of the first group that lists the item, or 0.
  unsigned short FindGroupOfControl(unsigned short itemId) const;

  JXSection* GetReferencesSection() const;
  JXSection* GetSoftControlSection() const;
  JXSection* GetDlgDataLinkSection() const;
  int GetReferencesCount() const;
  int GetSoftControlCount() const;
  int GetDlgDataLinkCount() const;
  int GetNotificationCount() const;

private:
  unsigned short m_wDlgId;
  JXSectionArray* m_pReferencesSections = nullptr;
  JXSectionArray* m_pDDLSections = nullptr;
  JXSectionArray* m_pNotifSections = nullptr;
  JXSectionArray* m_pSoftControlSections = nullptr;
  int m_bReferencesDone = 0;
  int m_bSoftControlDone = 0;
  int m_bDlgDataLinkDone = 0;
  int m_bNotificationDone = 0;
};
