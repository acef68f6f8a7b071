#pragma once

#include "TConflictResolveObj.h"

#include <owl/owl.h>

#include <string>

// Asks the user about one clash of a paste. The first template asks for a new
// name (and ID) of a clashing block or item; the second, for an item whose
// name and ID exist already, whether to skip it, replace the existing one or
// paste it under a new name and ID. "... All" decides the remaining clashes of
// the same template alike.
class TResolveConflictDlg : public TDialog {
public:
  // A clash of name or ID ("DIALOG_CONFLICT1").
  TResolveConflictDlg(TWindow* parent, TConflictResolveObj& resolver, int index, TClipInfo& clip, bool& applyToAll);
  // An identical item ("DIALOG_CONFLICT2").
  TResolveConflictDlg(TWindow* parent, TConflictResolveObj& resolver, int index, TClipInfo& clip, bool& applyToAll,
                      bool& replaceAll);

  void SetupWindow() override;
  bool CanClose() override;

private:
  bool IsIdentical() const { return m_replaceAll != nullptr; }
  bool IsBlock() const;
  bool IsChecked(int id) const;
  void Enable(int id, bool on);
  void EnableNewEntries(bool on);
  void DisableNameAndId();
  void EnableNameAndId();
  void SetApplyAllCaption(unsigned textId, bool enabled);
  void ChooseSkipOrReplace(bool replace);
  bool Refuse(unsigned messageId, int focusId);
  void AppendClashesOf(const std::string& name, int32_t id);

  void CmDefaultName();
  void CmNewName();
  void CmSkip();
  void CmReplace();
  void CmChange();
  void CmApplyAll();
  void CmHelp();

  TConflictResolveObj& m_resolver;
  int m_index;
  TClipInfo& m_clip;
  bool& m_applyToAll;
  bool* m_replaceAll;
  unsigned long m_helpContext = 0;

  DECLARE_RESPONSE_TABLE(TResolveConflictDlg);
};

// The resolver's questions answered by the dialog, owned by the parent.
class DialogConflictQuestions : public ConflictQuestions {
public:
  DialogConflictQuestions(owl::TWindow* parent, TConflictResolveObj& resolver)
      : m_parent(parent), m_resolver(resolver) {}
  int AskIdenticalItem(int index, TClipInfo& clip, bool& applyToAll, bool& replaceAll) override;
  int AskClash(int index, TClipInfo& clip, bool& applyToAll) override;

private:
  owl::TWindow* m_parent;
  TConflictResolveObj& m_resolver;
};
