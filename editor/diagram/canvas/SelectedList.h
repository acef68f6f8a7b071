#pragma once

#include <classlib/List.h>

#include <unordered_set>

class ObjectChild;
class UIObject;

// A canvas's selection. It does not own its members; every member that comes
// or goes is redrawn on the owning canvas. Members are known by identity.
class SelectedList : public List {
public:
  explicit SelectedList(ObjectChild* owner);
  ~SelectedList() override;

  void add(Object& object) override;
  void detach(Object& object, DeleteType dt = NoDelete) override;
  // Detaches every member with its redraw, then empties the list.
  void flush(DeleteType dt = DefDelete) override;
  // Takes the member out without the redraw.
  void DetachQuietly(Object& object) { Remove(object); }

  // 1 after the only selected object was clicked again.
  int GetSecondClickState() const { return m_secondClick; }
  void SetSecondClickState(int state) { m_secondClick = state; }

  // The class library's null object when empty.
  Object& First() const { return peekHead(); }
  bool Holds(const UIObject* object) const;

private:
  void Redraw(Object& object);
  void Remove(Object& object);

  ObjectChild* m_owner;
  // Every paint asks of each view it draws whether its object is selected:
  // a walk of the list would grow with the selection.
  std::unordered_multiset<const Object*> m_members;
  int m_secondClick = 0;
};
