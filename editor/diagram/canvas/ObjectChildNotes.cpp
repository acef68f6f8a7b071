/*
 * Places, edits and restyles the text notes of a canvas. The note being edited is not stored
 * anywhere: it is the first selected object while m_mode is kModeNoteEdit, so the selection must
 * stay until the editor is closed. Closing takes the editor's rectangle back into the note and
 * reports a change that asks for its view to be created again.
 */
#include "ObjectChild.h"

#include "ClassIds.h"
#include "DiagramServices.h"
#include "JXTextDObj.h"
#include "ListWalk.h"
#include "ObjectChange.h"
#include "Page.h"

#include <FontObject.h>
#include <JXTextUI.h>

#include <algorithm>
#include <new>

// Only arms the placement: the next left press in LButtonDown becomes the first corner.
void ObjectChild::BeginTextNotePlacement() {
  CaptureMouse();
  GetDiagramServices().SetCrossCursor();
  m_mode = kModeNoteCorner;
}

// Returns false unless exactly one object is selected, it is a text note and it has a view here.
bool ObjectChild::EditSelectedTextNote() {
  UIObject* note = SelectedCount() == 1 ? FirstSelected() : nullptr;
  if (!note || note->ClassId() != kClassTextNote)
    return false;
  DisplayObject* view = FindView(note, kViewTextNote);
  if (!view)
    return false;
  m_mode = kModeNoteEdit;
  GetDiagramServices().UpdateCommandUI();
  CaptureMouse();
  view->DoAction(0, 0, DisplayObject::kEdit);
  return true;
}

// Starts with an empty rectangle at the anchor; the band members are shared with band selection,
// as the two modes exclude each other.
void ObjectChild::BeginNoteRect(const TPoint& logicalPoint) {
  m_bandAnchor = logicalPoint;
  m_bandRect = RECT{logicalPoint.x, logicalPoint.y, logicalPoint.x, logicalPoint.y};
  m_bandUndrawn = true;
}

void ObjectChild::TrackNoteRect(const TPoint& logicalPoint) { UpdateBand(logicalPoint); }

int ObjectChild::CreateNoteView(JXTextUI* note, bool invalidate) {
  if (!note)
    return 0;
  int32_t left, right, top, bottom;
  // GetRect gives left, right, top, bottom, unlike a RECT. The conversion below takes x and y
  // pairs, hence left goes with top and right with bottom.
  note->GetRect(left, right, top, bottom);
  UnitsToPixels(left, top);
  UnitsToPixels(right, bottom);
  auto* view = new (std::nothrow) JXTextDObj(this, note, RECT{left, top, right, bottom});
  if (!view)
    return 0;
  // A view the canvas does not accept still belongs to this method and is deleted here.
  if (!AddDisplayObject(view)) {
    delete view;
    return 0;
  }
  if (invalidate)
    InvalidateObject(view);
  return 1;
}

JXTextUI* ObjectChild::GetEditedTextNote() const {
  if (m_mode != kModeNoteEdit)
    return nullptr;
  UIObject* first = FirstSelected();
  return first && first->ClassId() == kClassTextNote ? static_cast<JXTextUI*>(first) : nullptr;
}

std::vector<JXTextUI*> ObjectChild::SelectedTextNotes() const {
  std::vector<JXTextUI*> notes;
  // The postfix increment returns the current object and moves on, so the loop head has no step of
  // its own.
  for (auto it = m_selection.initIterator(); *it;) {
    auto& object = static_cast<UIObject&>((*it)++);
    if (object.ClassId() == kClassTextNote)
      notes.push_back(static_cast<JXTextUI*>(&object));
  }
  return notes;
}

// Each note gets its own copy of the font. When memory runs out the result is false, and the notes
// already handled keep the new font.
bool ObjectChild::SetNotesFont(const std::vector<JXTextUI*>& notes, const FontObject& font) {
  for (JXTextUI* note : notes) {
    auto* copy = new (std::nothrow) FontObject("", &font);
    if (!copy)
      return false;
    note->SetFont(copy);
    note->SetModified();
    ObjectChanged(note, kChangeRedraw, 0);
  }
  return true;
}

bool ObjectChild::NoteEditorContains(const TPoint& clientPoint) {
  JXTextUI* note = GetEditedTextNote();
  return note && note->TextPart().HitTest(clientPoint.x, clientPoint.y);
}

void ObjectChild::ForwardToNoteEditor(UINT message, unsigned modKeys, const TPoint& clientPoint) {
  JXTextUI* note = GetEditedTextNote();
  HWND editor = note ? note->TextPart().GetEditorWindow() : nullptr;
  if (!editor)
    return;
  POINT at = clientPoint;
  // The editor expects points relative to its own client area: with its corner at (100, 50) in the
  // canvas, (130, 60) becomes (30, 10).
  MapWindowPoints(HWindow, editor, &at, 1);
  ::SendMessageA(editor, message, modKeys, MAKELPARAM(static_cast<WORD>(at.x), static_cast<WORD>(at.y)));
}

// The editor's rectangle is in device pixels, so it goes through the canvas mapping to logical
// pixels and then to the units a note stores. If EndEdit fails, the note keeps its old rectangle.
bool ObjectChild::TakeNoteEditor(JXTextUI& note) {
  RECT device{};
  if (!note.TextPart().EndEdit(device))
    return false;
  TRect logical(device);
  ClientToLogical(logical);
  int32_t left = logical.left, top = logical.top, right = logical.right, bottom = logical.bottom;
  PixelsToUnits(left, top);
  PixelsToUnits(right, bottom);
  note.SetRect(left, right, top, bottom);
  return true;
}

void ObjectChild::CloseNoteEditors() {
  Page* page = GetPage();
  if (!page)
    return;
  bool closed = false;
  for (JXTextUI* note : ElementsOf<JXTextUI>(page->TextNotes())) {
    if (!note->TextPart().GetEditorWindow())
      continue;
    TakeNoteEditor(*note);
    ObjectChanged(note, kChangeCreateAgain, 0);
    closed = true;
  }
  // When no editor was open the selection stays, so an ordinary press does not lose it here.
  if (closed)
    ClearSelection();
}

void ObjectChild::EndTextEdit() {
  if (m_mode != kModeNoteEdit)
    return;
  // The note must be fetched before the mode changes, as GetEditedTextNote returns null in any
  // other mode. For the same reason the selection is cleared last.
  JXTextUI* note = GetEditedTextNote();
  m_mode = kModeIdle;
  ReleaseMouse();
  if (note) {
    TakeNoteEditor(*note);
    ObjectChanged(note, kChangeCreateAgain, 0);
  }
  ClearSelection();
}
