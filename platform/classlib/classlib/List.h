#pragma once

#include "Container.h"

#include <list>

// A list that adds at its front: a walk visits the newest element first.
class List : public Collection {
public:
  List() = default;
  ~List() override;

  const char* ClassName() const override { return "List"; }

  void add(Object& object) override;
  void detach(Object& object, DeleteType dt = NoDelete) override;
  void flush(DeleteType dt = DefDelete) override;
  int getItemsInContainer() const override { return static_cast<int>(m_items.size()); }
  std::unique_ptr<ContainerIterator> initIterator() const override;

  // The newest element, or the null object when the list is empty.
  Object& peekHead() const;

private:
  friend class ListIterator;
  std::list<Object*> m_items;
};

class ListIterator : public SequenceIterator<std::list<Object*>> {
public:
  explicit ListIterator(const List& list) : SequenceIterator(list.m_items) {}
};
