/*
 * Lets the user edit a comment in a modal dialog and stores it back only when the dialog ends with
 * IDOK. Both entry points return 0 when cancelled or when there is nothing to edit.
 */
#include "EditChild.h"

#include "DisplayTexts.h"
#include "Page.h"
#include "Program.h"
#include "TSBCommentDlg.h"

#include <notes_ids.h>

#include <memory>
#include <new>
#include <string>

namespace {

// Runs the comment dialog over the text: true with the new text on Done.
bool EditComment(TWindow* parent, UINT captionId, std::string& text) {
  std::string buffer(text);
  // The dialog edits in place, so the buffer is padded or cut to kTextLimit; c_str() below drops
  // the padding.
  buffer.resize(TSBCommentDlg::kTextLimit, '\0');
  std::unique_ptr<TSBCommentDlg> dialog(new (std::nothrow) TSBCommentDlg(parent, &buffer[0]));
  if (!dialog)
    return false;
  dialog->SetCaption(LoadDiagramText(captionId).c_str());
  const bool done = dialog->Execute() == IDOK;
  dialog.reset();
  if (done)
    text = buffer.c_str();
  return done;
}

} // namespace

int EditChild::EditSuperBlockComment() {
  if (!m_page)
    return 0;
  std::string text = m_page->GetComment();
  if (!EditComment(this, IDS_SUPERBLOCK_COMMENT, text))
    return 0;
  m_page->SetComment(text.c_str());
  return 1;
}

int EditChild::EditProgramComment() {
  // The page's own program goes first; m_program serves only a canvas without a page.
  Program* program = m_page ? m_page->GetProgram() : m_program;
  if (!program)
    return 0;
  std::string text = program->GetComment();
  if (!EditComment(this, IDS_PROGRAM_COMMENT, text))
    return 0;
  program->SetComment(text.c_str());
  return 1;
}
