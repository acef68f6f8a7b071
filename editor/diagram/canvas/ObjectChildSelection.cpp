/*
 * Turns clicks into changes of a canvas's selection and keeps the command UI in step with it.
 * Select first settles whether the clicked object may join what is selected, then toggles, keeps
 * or adds it. Clearing goes through SelectionChanged, which a live SelectionBatch holds back until
 * the outermost batch ends and sends one update.
 */
#include "ClassIds.h"
#include "DiagramServices.h"
#include "ObjectChange.h"
#include "ObjectChild.h"
#include "UIObject.h"

namespace {

constexpr int kSelectingButton = 1;

// Blocks and text notes are the one pair of classes that share a selection.
bool MixesWithSelection(const UIObject& object, const UIObject& first) {
  return (object.ClassId() == kClassPowerBlock && first.ClassId() == kClassTextNote) ||
         (object.ClassId() == kClassTextNote && first.ClassId() == kClassPowerBlock);
}

} // namespace

UIObject* ObjectChild::FirstSelected() const {
  Object& first = m_selection.First();
  return IsZero(first) ? nullptr : static_cast<UIObject*>(&first);
}

void ObjectChild::ClearSelection() {
  m_selection.flush();
  m_selection.SetSecondClickState(0);
  SelectionChanged();
}

void ObjectChild::SelectionChanged() {
  if (m_selectionBatches > 0) {
    m_selectionChangedInBatch = true;
    return;
  }
  GetDiagramServices().UpdateCommandUI();
}

ObjectChild::SelectionBatch::~SelectionBatch() {
  if (--m_canvas.m_selectionBatches == 0 && m_canvas.m_selectionChangedInBatch) {
    m_canvas.m_selectionChangedInBatch = false;
    GetDiagramServices().UpdateCommandUI();
  }
}

// Returns true when the object is selected afterwards. Off the program canvas no class counts as
// the same, so a click on a second object replaces the first unless the two classes mix. The
// clearing precedes the IsSelectable test: clicking an unselectable object of a foreign class
// still empties the selection.
bool ObjectChild::Select(UIObject* object, bool exclusive, int button) {
  if (button != kSelectingButton || !object)
    return false;
  UIObject* first = FirstSelected();
  const bool sameClass = IsProgramCanvas() && first && first->ClassId() == object->ClassId();
  if (!sameClass && !(first && MixesWithSelection(*object, *first)))
    ClearSelection();
  if (!object->IsSelectable())
    return false;
  if (IsSelected(object)) {
    if (!exclusive) {
      Deselect(object, true);
      return false;
    }
    if (SelectedCount() == 1) {
      m_selection.SetSecondClickState(1);
      ObjectChanged(object, kChangeRedraw, 0);
    }
    return true;
  }
  if (exclusive)
    ClearSelection();
  // The lone member drops its second-click state and is redrawn before it gets company.
  if (SelectedCount() == 1) {
    m_selection.SetSecondClickState(0);
    ObjectChanged(FirstSelected(), kChangeRedraw, 0);
  }
  m_selection.add(*object);
  return true;
}

void ObjectChild::Deselect(UIObject* object, bool notify) {
  if (!object || !IsSelected(object))
    return;
  if (notify)
    m_selection.detach(*object);
  else
    m_selection.DetachQuietly(*object);
}

void ObjectChild::ForgetObject(UIObject* object) { Deselect(object, false); }
