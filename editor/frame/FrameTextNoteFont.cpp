// The frame's command that gives the selected text notes a font of the
// user's choice.
#include "UIMDIFrame.h"

#include <ChooseFontObject.h>
#include <EditChild.h>
#include <FontObject.h>
#include <Fonts.h>
#include <JXTextUI.h>
#include <Program.h>

#include <memory>
#include <vector>

void UIMDIFrame::CmChangeTextNoteFont() {
  EditChild* canvas = RequireActiveCanvas();
  if (!canvas)
    return;
  // Any open edit is ended before the selection is read.
  canvas->EndTextEdit();
  const std::vector<JXTextUI*> notes = canvas->SelectedTextNotes();
  if (notes.empty())
    return;
  // The first note's font seeds the dialog for the whole selection.
  FontObject* seed = notes.front()->GetFont();
  if (!seed)
    seed = FindFont(GetProgramFonts(), "default_textnotes");
  // The pointer frees the chosen font on return; a null choice leaves the notes and the modified
  // mark as they were.
  std::unique_ptr<FontObject> chosen(ChooseFontObject(seed, this));
  if (!chosen)
    return;
  canvas->SetNotesFont(notes, *chosen);
  RefreshAllPageWindows();
  if (Program* program = canvas->GetProgram())
    program->SetModified();
}
