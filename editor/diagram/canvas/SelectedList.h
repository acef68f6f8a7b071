#pragma once

#include <classlib/List.h>

class ObjectChild;
class UIObject;

// A canvas's selection. It does not own its members; every member that comes
// or goes is redrawn on the owning canvas.
class SelectedList : public List {
public:
  explicit SelectedList(ObjectChild* owner);
  ~SelectedList() override;

  void add(Object& object) override;
  void detach(Object& object, DeleteType dt = NoDelete) override;
  // Detaches every member with its redraw, then empties the list.
  void flush(DeleteType dt = DefDelete) override;
  // Takes the member out without the redraw.
  void DetachQuietly(Object& object) { List::detach(object, NoDelete); }

  // 1 after the only selected object was clicked again.
  int GetSecondClickState() const { return m_secondClick; }
  void SetSecondClickState(int state) { m_secondClick = state; }

  // The class library's null object when empty.
  Object& First() const { return peekHead(); }
  bool Holds(const UIObject* object) const;

private:
  void Redraw(Object& object);

  ObjectChild* m_owner;
  int m_secondClick = 0;
};
