#pragma once

// The small modal dialog in which the user edits the comment of a page or of
// a program; the caller sets its caption.

#include <owl/owl.h>

class TSBCommentDlg : public TDialog {
public:
  // The edit control holds this many characters.
  static constexpr unsigned kTextLimit = 32767;
  // Done copies at most this many characters, the zero included.
  static constexpr int kTransferCount = 32766;

  // buffer holds at least kTransferCount characters; filled on entry, and on Done.
  TSBCommentDlg(TWindow* parent, char* buffer);

  unsigned TransferData(TTransferDirection direction) override;

private:
  char* m_buffer;
  TEdit* m_edit;
};
