#pragma once

#include "Container.h"
#include "FixedSizePool.h"

#include <list>

// The nodes of every list come from one pool: a large program makes a node
// for each of its blocks and gotos (see FixedSizePool.h).
FixedSizePool& ListNodePool();

template <class T> struct ListNodeAllocator {
  using value_type = T;
  ListNodeAllocator() = default;
  template <class U> ListNodeAllocator(const ListNodeAllocator<U>&) noexcept {}
  T* allocate(std::size_t count) {
    void* block = count == 1 ? ListNodePool().Allocate(sizeof(T)) : ::operator new(count * sizeof(T), std::nothrow);
    if (block == nullptr)
      throw std::bad_alloc();
    return static_cast<T*>(block);
  }
  void deallocate(T* block, std::size_t count) noexcept {
    if (count == 1)
      ListNodePool().Free(block, sizeof(T));
    else
      ::operator delete(block);
  }
  template <class U> bool operator==(const ListNodeAllocator<U>&) const noexcept { return true; }
  template <class U> bool operator!=(const ListNodeAllocator<U>&) const noexcept { return false; }
};

using ObjectList = std::list<Object*, ListNodeAllocator<Object*>>;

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
  // List nodes alive now, so that a leak still shows.
  static long long PooledNodesInUse() noexcept { return ListNodePool().InUse(); }
  // The first element, newest first, for which the test holds; null when
  // none does. Walks without an iterator object.
  // Calls the action on every element, newest first; the action may detach
  // the element it was given.
  template <class F> void ForEachItem(F action) const {
    for (auto it = m_items.begin(); it != m_items.end();) {
      Object* item = *it++;
      action(*item);
    }
  }
  template <class P> Object* FirstWhere(P test) const {
    for (Object* item : m_items)
      if (test(static_cast<const Object&>(*item)))
        return item;
    return nullptr;
  }

private:
  friend class ListIterator;
  ObjectList m_items;
};

class ListIterator : public SequenceIterator<ObjectList> {
public:
  explicit ListIterator(const List& list) : SequenceIterator(list.m_items) {}
};
