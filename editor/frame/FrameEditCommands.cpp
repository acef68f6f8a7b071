// The Edit menu's commands on the active page window: cut, copy, paste and
// delete, rename, block properties, outputs, goto lines and text notes.

#include "UIMDIFrame.h"

#include "FrameMessages.h"
#include "FrameStrings.h"
#include "SessionServices.h"
#include "TConflictResolveObj.h"
#include "TResolveConflictDlg.h"
#include "UIApp.h"

#include <BlockSettings.h>
#include <ClipboardProgram.h>
#include <EditChild.h>
#include <EditMDI.h>
#include <Goto.h>
#include <GotoBlock.h>
#include <JXArgList.h>
#include <JXFaultHandler.h>
#include <ListWalk.h>
#include <MessageBoxSeam.h>
#include <MessageBoxes.h>
#include <ObjectChange.h>
#include <Page.h>
#include <PowerBlock.h>
#include <Program.h>
#include <conflict_ids.h>
#include <diagram_ids.h>
#include <frame_ids.h>
#include <vok/VokApi.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* kEditSource = "src\\jxui\\src\\ui";
constexpr int kRenameMode = 1;
// One more than the longest block name, for the terminating zero.
constexpr int kNameSize = vok::kMaxBlockName + 1;

// Reports through the application's fault handler; without a handler the message is dropped. The
// line number is a parameter so that the report names the place of the refusal and not this
// helper.
void ReportEdit(UINT id, int line) {
  JXArgList message(static_cast<int>(id));
  if (JXFaultHandlerObj* faults = GetFaultHandler())
    faults->Report(JXFAULT_EDIT, JXSEV_EXCLAMATION, JXBTN_OK, JXANS_OK, &message, nullptr, false, kEditSource, line);
}

int ShowBox(HWND owner, UINT textId, UINT captionId, UINT style) {
  return JXShowMessageBox(owner, FrameString(textId).c_str(), FrameString(captionId).c_str(), style);
}

// The in-place editor of the text note being edited: the canvas's edit child.
HWND NoteEditorOf(EditChild& canvas) {
  // Only direct children of the canvas are searched, and the first "Edit" window found is taken.
  // Null when the canvas has no window or no note is being edited.
  return canvas.HWindow ? ::FindWindowExA(canvas.HWindow, nullptr, "Edit", nullptr) : nullptr;
}

// Lets cut, copy and paste act on the text while a note is being edited. True means that the
// command is used up, even if no editor window was found: otherwise the same key press would go on
// to cut or paste blocks behind the note.
bool ForwardToNoteEditor(EditChild& canvas, UINT message) {
  if (canvas.GetMode() != kModeNoteEdit)
    return false;
  if (HWND editor = NoteEditorOf(canvas))
    ::SendMessageA(editor, message, 0, 0);
  return true;
}

// The message of a block that the command may not touch, 0 for any other.
UINT RefusalOf(int32_t type, UINT begin, UINT end, UINT cont, UINT rotary) {
  // The caller supplies the four messages, so copy, cut, delete and rename share one list of
  // protected block types. Zero stands for "allowed", hence no message passed in may have the
  // number 0.
  switch (type) {
  case vok::kBlockBegin:
    return begin;
  case vok::kBlockEnd:
    return end;
  case vok::kBlockContinue:
    return cont;
  case vok::kBlockRotaryDial:
    return rotary;
  default:
    return 0;
  }
}

// The selected blocks and notes of a copy or cut; refused blocks are reported.
struct CopyLists {
  std::vector<PowerBlock*> blocks;
  std::vector<ProgramObject*> notes;
  bool reported = false;
};

// Sorts the selection into blocks and notes and leaves out the protected blocks. Selected gotos
// land in neither list, so a selection of lines alone counts as nothing to copy.
CopyLists CollectForCopy(EditChild& canvas, bool cut) {
  CopyLists lists;
  for (UIObject* object : ElementsOf<UIObject>(canvas.Selection())) {
    if (object->ClassId() == kClassPowerBlock) {
      auto* block = static_cast<PowerBlock*>(object);
      const UINT refusal = cut ? RefusalOf(block->GetBlockType(), IDS_CANNOT_CUT_START, IDS_CANNOT_CUT_END,
                                           IDS_CANNOT_CUT_CONTINUE, IDS_CANNOT_CUT_ROTARY)
                               : RefusalOf(block->GetBlockType(), IDS_CANNOT_COPY_START, IDS_CANNOT_COPY_END,
                                           IDS_CANNOT_COPY_CONTINUE, IDS_CANNOT_COPY_ROTARY);
      if (refusal != 0) {
        ReportEdit(refusal, __LINE__);
        // Remembered so that CopyToClipboard does not add a "select something" message when every
        // selected block was refused.
        lists.reported = true;
        // What is refused stays where it is when the cut deletes.
        if (cut)
          canvas.Deselect(block, true);
        continue;
      }
      lists.blocks.push_back(block);
    } else if (object->ClassId() == kClassTextNote) {
      lists.notes.push_back(static_cast<ProgramObject*>(object));
    }
  }
  return lists;
}

} // namespace

// Created at the first use and then kept by the frame, so all its windows copy to and paste from
// the same clipboard program.
ClipboardProgram* UIMDIFrame::GetClipboard() {
  if (!m_pClipboard)
    m_pClipboard = std::make_unique<ClipboardProgram>();
  return m_pClipboard.get();
}

DiagramClipboardServices* UIApp::GetProgramClipboard() {
  UIMDIFrame* frame = GetMainFrame();
  // Diagram code that asks the application gets the frame's clipboard; before a main frame exists
  // the base class answers.
  return frame ? frame->GetClipboard() : DiagramServices::GetProgramClipboard();
}

// Two different failures: with no active page window the check has already beeped, while a page
// window without a canvas is reported in a message box. Callers need only test for null.
EditChild* UIMDIFrame::RequireActiveCanvas() {
  if (!RequireActivePageWindow())
    return nullptr;
  EditChild* canvas = GetActiveCanvas();
  if (!canvas)
    ShowBox(HWindow, IDS_EDIT_CHILD_NOT_FOUND, IDS_CAPTION_ERROR_BANG, MB_OK | MB_ICONWARNING);
  return canvas;
}

// The kind of the first selected object is tested before the count. An empty selection, or one
// that starts with a note, asks for a block; a block followed by anything else gets the "one only"
// message.
PowerBlock* UIMDIFrame::RequireOneSelectedBlock(EditChild& canvas) {
  UIObject* first = canvas.FirstSelected();
  if (!first || first->ClassId() != kClassPowerBlock) {
    ShowBox(HWindow, IDS_SELECT_POWERBLOCK, IDS_CAPTION_ERROR_BANG, MB_OK | MB_ICONWARNING);
    return nullptr;
  }
  if (canvas.SelectedCount() != 1) {
    ShowBox(HWindow, IDS_ONE_POWERBLOCK_ONLY, IDS_CAPTION_ERROR_BANG, MB_OK | MB_ICONWARNING);
    return nullptr;
  }
  return static_cast<PowerBlock*>(first);
}

bool UIMDIFrame::OptionIsOn(uint32_t option) const {
  UIApp* app = GetUIApp();
  // Without an application every option counts as off, so the confirmation questions are not
  // asked.
  return app && app->IsOptionSet(option);
}

void UIMDIFrame::CmEditDelete() {
  EditChild* canvas = RequireActiveCanvas();
  if (!canvas)
    return;
  if (canvas->GetMode() == kModeNoteEdit) {
    // The Delete key is imitated, not WM_CLEAR: the key also removes the character after the caret
    // when no text is selected, which WM_CLEAR does not.
    if (HWND editor = NoteEditorOf(*canvas)) {
      ::SendMessageA(editor, WM_KEYDOWN, VK_DELETE, 0);
      ::SendMessageA(editor, WM_KEYUP, VK_DELETE, 0);
    }
    // Returns even when no editor was found, so that the selected blocks are never deleted during
    // a text edit.
    return;
  }
  DeleteSelection(*canvas);
}

// Removes the selection from the views, the canvas and the model. False means only that the person
// declined; an empty selection or a missing page counts as done.
bool UIMDIFrame::DeleteSelection(EditChild& canvas) {
  Page* page = canvas.GetPage();
  // A copy of the selection, because the Deselect calls below change the canvas's own list while
  // the loops run.
  const std::vector<UIObject*> selected = ElementsOf<UIObject>(canvas.Selection());
  if (selected.empty() || !page)
    return true;
  // A cut comes through here too, after its copy was made. Answering no then leaves the blocks on
  // the page and the copy on the clipboard.
  if (OptionIsOn(OPT_CONFIRM_DELETES) &&
      ShowBox(HWindow, IDS_CONFIRM_REMOVE, IDS_CAPTION_ERROR_BANG, MB_YESNO | MB_ICONWARNING) != IDYES)
    return false;
  // Every deleted block reads its settings to release what they refer to:
  // each definition is parsed once.
  BlockSettingsRun run;
  // Every deleted block and line changes the program: the frame hears of it
  // once, not once for each of them.
  const Program::QuietModified quiet(page->GetProgram());

  // Gotos go first: a block takes its own gotos with it, so a goto of the
  // list could be gone by the time its turn came.
  std::vector<std::pair<Goto*, PowerBlock*>> gotos;
  std::vector<UIObject*> others;
  for (UIObject* object : selected) {
    if (object->ClassId() == kClassGoto) {
      auto* line = static_cast<Goto*>(object);
      // The source is noted now, while the goto surely exists; later the goto may be gone and
      // could not be asked for it.
      gotos.emplace_back(line, line->GetSource());
    } else {
      others.push_back(object);
    }
  }
  for (auto& [line, source] : gotos) {
    // A group's goto takes its members' gotos along: only what is still there.
    const std::vector<Goto*> present = source ? ElementsOf<Goto>(source->Gotos()) : std::vector<Goto*>();
    // Only the pointer's value is compared, so a goto that has gone is never read. Its source
    // block is still there, since blocks are removed in the second loop only. A goto without a
    // source gets an empty list and is skipped.
    if (std::find(present.begin(), present.end(), line) == present.end())
      continue;
    // The order matters here and for blocks and notes below: the views go first, while the object
    // can still be read, then the selection lets go of it, and only then does the model remove it.
    BroadcastObjectChange(line, kChangeDeleteViews, 0);
    canvas.Deselect(line, false);
    if (line->IsNotNew()) {
      source->RemoveGoto(*line);
      SendMessage(WM_UI_BLOCKSREMOVED, 0, 1);
    }
  }
  for (UIObject* object : others) {
    if (object->ClassId() == kClassPowerBlock) {
      auto* block = static_cast<PowerBlock*>(object);
      if (!block->CanDelete()) {
        // A block can be undeletable without being one of the four protected types. RefusalOf then
        // gives 0 and the block stays without a message. Either way it remains selected.
        if (UINT refusal = RefusalOf(block->GetBlockType(), IDS_CANNOT_DELETE_START, IDS_CANNOT_DELETE_END,
                                     IDS_CANNOT_DELETE_CONTINUE, IDS_CANNOT_DELETE_ROTARY))
          ReportEdit(refusal, __LINE__);
        continue;
      }
      // The views of its lines in both directions go as well, because removing the block takes its
      // gotos with it.
      BroadcastObjectChange(block, kChangeDeleteViews, kChangeIncomingGotos | kChangeOutgoingGotos);
      canvas.Deselect(block, false);
      page->RemovePowerBlock(*block);
      SendMessage(WM_UI_BLOCKSREMOVED, 0, 1);
    } else if (object->ClassId() == kClassTextNote) {
      auto* note = static_cast<ProgramObject*>(object);
      BroadcastObjectChange(note, kChangeDeleteViews, kChangeIncomingGotos | kChangeOutgoingGotos);
      canvas.Deselect(note, false);
      page->RemoveTextNote(*note);
      SendMessage(WM_UI_BLOCKSREMOVED, 0, 1);
    }
  }
  return true;
}

// Fills the clipboard from the selection for both copy and cut. The answer tells a cut whether it
// may delete: true only when there was something to copy and copying the blocks gave 0.
bool UIMDIFrame::CopyToClipboard(EditChild& canvas, bool cut) {
  CopyLists lists = CollectForCopy(canvas, cut);
  if (lists.blocks.empty() && lists.notes.empty()) {
    if (!lists.reported)
      ShowBox(HWindow, cut ? IDS_SELECT_BLOCKS_TO_CUT : IDS_SELECT_BLOCKS_TO_COPY,
              cut ? IDS_CAPTION_WARNING_BANG : IDS_CAPTION_ERROR_BANG, MB_OK | MB_ICONWARNING);
    return false;
  }
  ClipboardProgram* clipboard = GetClipboard();
  // Emptied only now that there is something to copy, so a refused or empty selection leaves the
  // earlier contents in place.
  clipboard->Empty();
  if (UISessionServices* session = GetSessionServices())
    session->SetBlocksCopied();
  int result = 0;
  if (!lists.blocks.empty() && canvas.GetPage())
    result = clipboard->CopyBlocks(lists.blocks, *canvas.GetPage());
  // Notes follow the blocks and are told whether blocks were in the same copy. When the blocks
  // fail, a plain copy still takes the notes, but a cut does not, since it will not delete
  // anything.
  if (!lists.notes.empty() && canvas.GetPage() && (!cut || result == 0))
    clipboard->CopyTextNotes(lists.notes, *canvas.GetPage(), !lists.blocks.empty());
  if (Program* program = canvas.GetProgram())
    program->Activate();
  return result == 0;
}

void UIMDIFrame::CmEditCopy() {
  EditChild* canvas = RequireActiveCanvas();
  if (!canvas || ForwardToNoteEditor(*canvas, WM_COPY))
    return;
  CopyToClipboard(*canvas, false);
}

void UIMDIFrame::CmEditCut() {
  EditChild* canvas = RequireActiveCanvas();
  if (!canvas || ForwardToNoteEditor(*canvas, WM_CUT))
    return;
  // The originals are deleted only after a successful copy; a failure leaves the page as it was.
  if (CopyToClipboard(*canvas, true))
    DeleteSelection(*canvas);
}

void UIMDIFrame::CmEditPaste() {
  EditChild* canvas = RequireActiveCanvas();
  if (!canvas || ForwardToNoteEditor(*canvas, WM_PASTE))
    return;
  ClipboardProgram* clipboard = GetClipboard();
  // The cheap test on the editor's own clipboard comes first; the model is then asked whether what
  // it holds can be pasted.
  if (clipboard->IsEmpty()) {
    ShowBox(HWindow, IDS_CLIPBOARD_EMPTY, IDS_CAPTION_ERROR_BANG, MB_OK | MB_ICONWARNING);
    return;
  }
  if (vokCanIPaste(0) == 0) {
    ShowBox(HWindow, IDS_CLIPBOARD_NOT_BLOCKS, IDS_CAPTION_ERROR_BANG, MB_OK | MB_ICONWARNING);
    return;
  }
  Page* page = canvas->GetPage();
  // A page of either of these two types takes no further end block. Each has its own message, and
  // the whole paste is refused, not just that block.
  if (clipboard->HoldsEndBlock() && page && page->GetType() == Page::kMainPage) {
    ShowBox(HWindow, IDS_CLIPBOARD_END_BLOCK_MAIN, IDS_CAPTION_ERROR_BANG, MB_OK | MB_ICONWARNING);
    return;
  }
  if (clipboard->HoldsEndBlock() && page && page->GetType() == Page::kVerificationPage) {
    ShowBox(HWindow, IDS_CLIPBOARD_END_BLOCK_VERIFICATION, IDS_CAPTION_ERROR_BANG, MB_OK | MB_ICONWARNING);
    return;
  }
  if (OptionIsOn(OPT_CONFIRM_DELETES) &&
      ShowBox(HWindow, IDS_CONFIRM_PASTE, IDS_CAPTION_WARNING_BANG, MB_YESNO | MB_ICONWARNING) != IDYES)
    return;
  // Nothing is pasted yet: the canvas now waits for a place to be chosen. The old selection is
  // dropped before that starts.
  canvas->ClearSelection();
  canvas->BeginPastePlacement();
}

void UIMDIFrame::CmEscape() {
  // The window is fetched without the Require check, so pressing Escape with no page window open
  // causes no beep or message.
  EditMDI* window = GetActivePageWindow();
  EditChild* canvas = window ? window->GetCanvas() : nullptr;
  if (canvas && canvas->GetMode() == kModePastePoint)
    canvas->PasteAt(0, 0, ObjectChild::kPasteCancel);
}

void UIMDIFrame::CmEditRename() {
  EditChild* canvas = RequireActiveCanvas();
  PowerBlock* block = canvas ? RequireOneSelectedBlock(*canvas) : nullptr;
  if (!block)
    return;
  if (UINT refusal = RefusalOf(block->GetBlockType(), IDS_CANNOT_RENAME_START, IDS_CANNOT_RENAME_END,
                               IDS_CANNOT_RENAME_CONTINUE, IDS_CANNOT_RENAME_ROTARY)) {
    ReportEdit(refusal, __LINE__);
    return;
  }
  Page* page = canvas->GetPage();
  // This block type is protected on a verification page only, so the general refusal above does
  // not cover it.
  if (block->GetBlockType() == vok::kBlockVerificationEnd && page && page->GetType() == Page::kVerificationPage) {
    ShowBox(HWindow, IDS_CANNOT_RENAME_VERIFICATION_END, IDS_CAPTION_ERROR_BANG, MB_OK | MB_ICONSTOP);
    return;
  }
  char caption[128];
  wsprintfA(caption, FrameString(IDS_RENAME_BLOCK_CAPTION).c_str(), block->GetName());
  char name[kNameSize];
  // Copies at most kNameSize - 1 characters and always ends the text with a zero. The buffer lies
  // outside the loop, so after a refusal the dialog opens again with what the person typed.
  lstrcpynA(name, block->GetName(), kNameSize);
  for (;;) {
    const int answer = RunNameBlockDialog(this, name, kNameSize, caption, kRenameMode);
    if (answer == kDialogNotCreated) {
      ShowBox(HWindow, IDS_OOM_DIALOG, IDS_CAPTION_ERROR_BANG, MB_OK | MB_ICONWARNING);
      return;
    }
    if (answer != IDOK)
      return;
    int32_t error = 0;
    // Rename both tests and applies the name, so there is no separate check that could disagree
    // with the model.
    if (block->Rename(name, error)) {
      // The panes draw the block anew at its new width; repainting the page
      // window alone leaves its panes as they were.
      BroadcastObjectChange(block, kChangeRecreateViews, 0);
      if (EditMDI* window = GetActivePageWindow())
        window->Invalidate();
      return;
    }
    // The model refused the name: another try, once the person knows why.
    if (error != vok::kErrNameInUse && error != vok::kErrInvalidName)
      return;
    // Reached for a name in use or an invalid one, and then the dialog comes back. Other errors
    // have already ended the command above without a message.
    MessageBoxById(IDS_BLOCK_NAME_IN_USE, MB_OK | MB_ICONWARNING);
  }
}

void UIMDIFrame::CmBlockProperties() {
  EditChild* canvas = RequireActiveCanvas();
  PowerBlock* block = canvas ? RequireOneSelectedBlock(*canvas) : nullptr;
  EditMDI* window = GetActivePageWindow();
  if (!block || !window)
    return;
  bool changed = false;
  block->EditProperties(changed);
  if (changed) {
    // The views of the outgoing gotos are deleted before SyncGotos and created after it, because
    // the new properties may give the block other gotos. Synchronizing first would leave views of
    // gotos that are no longer there.
    window->ObjectChanged(block, kChangeDeleteViews, kChangeOutgoingGotos);
    block->SyncGotos(false, true, false);
    window->ObjectChanged(block, kChangeCreateViews, kChangeOutgoingGotos);
  } else {
    // Unchanged properties need only a redraw; the gotos and their views are left alone.
    window->ObjectChanged(block, kChangeRedraw, 0);
  }
}

void UIMDIFrame::CmOutput(unsigned id) {
  EditChild* canvas = RequireActiveCanvas();
  if (!canvas)
    return;
  // A note edit is ended before the selection is read, so the block test sees the canvas in its
  // normal state.
  canvas->EndTextEdit();
  PowerBlock* block = RequireOneSelectedBlock(*canvas);
  if (!block)
    return;
  const GotoBlockArray& boxes = block->GotoBlocks();
  if (id == CM_SHOW_ALL_OUTPUTS || id == CM_HIDE_ALL_OUTPUTS) {
    for (const auto& box : boxes)
      if (box)
        box->SetShown(id == CM_SHOW_ALL_OUTPUTS ? 1 : 0);
  } else {
    // The command's number names an output only within the block's count.
    const unsigned index = id - CM_OUTPUT_FIRST;
    // The subtraction is unsigned, so a number below CM_OUTPUT_FIRST would wrap to a huge index;
    // the first test catches it by itself. For a block with 2 outputs, CM_OUTPUT_FIRST + 1 gives
    // index 1 and passes, while CM_OUTPUT_FIRST + 2 gives 2 and returns. An empty slot is skipped
    // as well.
    if (id < CM_OUTPUT_FIRST || index >= boxes.size() || !boxes[index])
      return;
    boxes[index]->SetShown(boxes[index]->GetShown() ? 0 : 1);
  }
  // The line views are rebuilt for the new set of shown outputs, then the block's own views.
  // Rerouting comes after both, so that the lines are laid to the boxes as they now stand.
  BroadcastObjectChange(block, kChangeDeleteViews, kChangeOutgoingGotos);
  BroadcastObjectChange(block, kChangeCreateViews, kChangeOutgoingGotos);
  block->MoveTo(block->GetX(), block->GetY());
  BroadcastObjectChange(block, kChangeRecreateViews, 0);
  canvas->RerouteGotos();
  if (EditMDI* window = GetActivePageWindow()) {
    window->Invalidate();
    // Invalidate only marks the window for painting; UpdateWindow paints it at once.
    window->UpdateWindow();
  }
  canvas->Invalidate();
  canvas->UpdateWindow();
}

void UIMDIFrame::CmRerouteLine() {
  EditChild* canvas = RequireActiveCanvas();
  if (!canvas)
    return;
  bool marked = false;
  for (UIObject* object : ElementsOf<UIObject>(canvas->Selection()))
    if (object->ClassId() == kClassGoto) {
      auto* line = static_cast<Goto*>(object);
      // The hand-edited mark goes together with the reroute request, so the line gives up the
      // shape drawn by hand. The lines are only marked in this loop, and one RerouteGotos call
      // afterwards handles them all.
      line->ClearFlags(Goto::kFlagHandEdited);
      line->MarkForReroute();
      marked = true;
    }
  if (marked)
    canvas->RerouteGotos();
  else
    ShowBox(HWindow, IDS_SELECT_GOTO_LINE, IDS_CAPTION_ERROR_BANG, MB_OK | MB_ICONWARNING);
}

void UIMDIFrame::CmRerouteAllLines() {
  EditChild* canvas = RequireActiveCanvas();
  Page* page = canvas ? canvas->GetPage() : nullptr;
  if (!page)
    return;
  // Works on every goto of the page whatever is selected, reaching each through the block it
  // starts from. Hand-edited lines lose their shape here too.
  for (PowerBlock* block : ElementsOf<PowerBlock>(page->PowerBlocks()))
    for (Goto* line : ElementsOf<Goto>(block->Gotos())) {
      line->ClearFlags(Goto::kFlagHandEdited);
      line->MarkForReroute();
    }
  canvas->RerouteGotos();
}

void UIMDIFrame::CmStubRestoreLine() {
  EditChild* canvas = RequireActiveCanvas();
  if (!canvas)
    return;
  UIObject* first = canvas->FirstSelected();
  // Only the first selected object decides whether the command runs; other kinds further on in the
  // selection are skipped in the loop.
  if (!first || first->ClassId() != kClassGoto) {
    ShowBox(HWindow, IDS_SELECT_GOTO_LINE, IDS_CAPTION_ERROR_BANG, MB_OK | MB_ICONWARNING);
    return;
  }
  for (UIObject* object : ElementsOf<UIObject>(canvas->Selection())) {
    if (object->ClassId() != kClassGoto)
      continue;
    auto* line = static_cast<Goto*>(object);
    // Each line is switched on its own, so a mixed selection swaps stubs and full lines. Restoring
    // clears both stub flags, because the label option may have been different when the stub was
    // made; making a stub sets just the one the option asks for now.
    if (line->IsStub())
      line->ClearFlags(Goto::kFlagStub | Goto::kFlagLabelStub);
    else
      line->SetFlags(OptionIsOn(OPT_LABEL_STUB_GOTOS) ? Goto::kFlagLabelStub : Goto::kFlagStub);
    line->MarkForReroute();
    line->ClearFlags(Goto::kFlagHandEdited);
    BroadcastObjectChange(line, kChangeRecreateViews, 0);
  }
}

void UIMDIFrame::CmCreateTextNote() {
  EditChild* canvas = RequireActiveCanvas();
  if (!canvas)
    return;
  // A note still open is finished before the canvas starts waiting for the place of the new one.
  canvas->EndTextEdit();
  canvas->BeginTextNotePlacement();
}

void UIMDIFrame::CmEditTextNote() {
  if (EditChild* canvas = RequireActiveCanvas())
    canvas->EditSelectedTextNote();
}

// Settles name clashes before a paste. kGoOn means that the paste may proceed, either because
// nothing clashed or because each clash was decided; any other result is handed back for the
// caller to stop on.
int UIMDIFrame::ResolvePasteConflicts(Program* program) {
  // Dropped first, so that a paste without conflicts or a cancelled one cannot pick up the
  // decisions of an earlier paste.
  m_pPasteResolution.reset();
  if (program)
    program->Activate();
  std::vector<TClipInfo*> clips(16);
  // The call fills the slots it is given and answers the full number of conflicts. With 5 the 16
  // slots are enough; with 20 the list grows to 20 and the call is made again to get them all.
  int32_t count = vokGetAllNameConflicts(clips.data(), static_cast<int32_t>(clips.size()));
  if (count > static_cast<int32_t>(clips.size())) {
    clips.resize(static_cast<std::size_t>(count));
    count = vokGetAllNameConflicts(clips.data(), count);
  }
  if (count <= 0)
    return TConflictResolveObj::kGoOn;
  // Without a session, items clash only by their names in the model.
  static ConflictItemQueries none;
  UISessionServices* session = GetSessionServices();
  ConflictItemQueries* items = session ? session->GetConflictItemQueries() : nullptr;
  auto resolver = std::make_unique<TConflictResolveObj>(clips.data(), count, items ? *items : none);
  DialogConflictQuestions questions(this, *resolver);
  const int result = resolver->Resolve(&questions);
  // The resolver is destroyed on this return and m_pPasteResolution stays null, so no half-made
  // decisions survive.
  if (result != TConflictResolveObj::kGoOn)
    return result;
  // Has to come before the move below, which leaves the local pointer empty.
  GetClipboard()->SetItemRenumbering(resolver->ItemRenumbering());
  // The model keeps the clip infos the decisions are written into until its next list.
  m_pPasteResolution = std::move(resolver);
  return result;
}
