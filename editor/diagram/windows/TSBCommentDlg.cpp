/*
 * Copies the comment from the caller's buffer into the edit control when the dialog opens and back
 * when it is accepted; with a null buffer neither copy happens.
 */
#include "TSBCommentDlg.h"

#include <notes_ids.h>

TSBCommentDlg::TSBCommentDlg(TWindow* parent, char* buffer)
    : TDialog(parent, IDD_COMMENT), m_buffer(buffer), m_edit(new TEdit(this, IDC_COMMENT_EDIT, kTextLimit)) {}

unsigned TSBCommentDlg::TransferData(TTransferDirection direction) {
  const unsigned result = TDialog::TransferData(direction);
  if (!m_buffer)
    return result;
  if (direction == tdSetData)
    m_edit->SetText(m_buffer);
  else if (direction == tdGetData)
    m_edit->GetText(m_buffer, kTransferCount);
  return result;
}
