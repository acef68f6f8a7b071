/*
 * Chooses the class for a dialog item from word 1 of its definition statement. JXSoftDlg::GetCtrl
 * calls this when an item is first needed, keeps the object in its map and deletes it with the
 * soft dialog. A new kind of control needs a case here.
 */
#include "JXSoftCtrlFactory.h"

#include "JXSoftGroupApplFileCombo.h"
#include "JXSoftGroupCtrl.h"
#include "JXSoftGroupVoiceFaxEditor.h"
#include "JXSoftGroupVoiceFaxPicker.h"
#include "JXSoftPlainCtrl.h"

#include <JXAssert.h>
#include <JXRecordsNew.h>
#include <JXStatement.h>
#include <definition_tokens.h>

JXSoftCtrl* JXCreateSoftCtrl(unsigned short itemId, JXSoftDlg* pSoftDlg, JXStatement* pStatement) {
  if (!pStatement)
    return JX_NEW(0, JXSoftPlainCtrl, itemId, pSoftDlg, nullptr);
  switch (pStatement->GetWord(1)) {
  case SD_CTRL_BITMAPBUTTON:
    return JX_NEW(0, JXSoftBitmapButton, itemId, pSoftDlg, pStatement);
  case SD_CTRL_LISTVIEW:
    return JX_NEW(0, JXSoftListView, itemId, pSoftDlg, pStatement);
  case SD_CTRL_EDIT:
    return JX_NEW(0, JXSoftEdit, itemId, pSoftDlg, pStatement);
  case SD_CTRL_COMBOBOX:
    return JX_NEW(0, JXSoftComboBox, itemId, pSoftDlg, pStatement);
  case SD_CTRL_GROUP:
    return JX_NEW(0, JXSoftGroupCtrl, itemId, pSoftDlg, pStatement);
  case SD_CTRL_RADIOGROUP:
    return JX_NEW(0, JXSoftGroupRadio, itemId, pSoftDlg, pStatement);
  case SD_CTRL_UPDOWNEDIT:
    return JX_NEW(0, JXSoftGroupEditUpDown, itemId, pSoftDlg, pStatement);
  case SD_CTRL_ITEMPICKER:
    return JX_NEW(0, JXSoftGroupVoiceFaxPicker, itemId, pSoftDlg, pStatement);
  case SD_CTRL_ITEMEDITOR:
    return JX_NEW(0, JXSoftGroupVoiceFaxEditor, itemId, pSoftDlg, pStatement);
  case SD_CTRL_APPFILECOMBO:
    return JX_NEW(0, JXSoftGroupApplFileCombo, itemId, pSoftDlg, pStatement);
  }
  // GetCtrl stores nothing for a null, so a statement of an unknown kind asserts again at each
  // lookup.
  JX_ASSERT(0);
  return nullptr;
}
