#pragma once

#include "Object.h"

#include <memory>

// Walks the elements of a container. A list may lose the element just walked
// past during a walk; any other change of the container during a walk is not
// allowed.
class ContainerIterator {
public:
  virtual ~ContainerIterator() = default;

  // True while an element is left.
  virtual explicit operator bool() const = 0;
  // The element the iterator stands on; the null object past the end.
  virtual Object& current() const = 0;
  // Answers the current element, then moves on.
  virtual Object& operator++(int) = 0;
  // Moves on, then answers the new current element.
  virtual Object& operator++() = 0;
  virtual void restart() = 0;
};

// In a range of object pointers: the very object, else the first member equal
// to it; last when there is neither.
template <class It> It FindMember(It first, It last, const Object& object) {
  for (It it = first; it != last; ++it)
    if (*it == &object)
      return it;
  for (It it = first; it != last; ++it)
    if (IsSameMember(**it, object))
      return it;
  return last;
}

// A walk over a standard sequence of object pointers.
template <class Sequence> class SequenceIterator : public ContainerIterator {
public:
  explicit SequenceIterator(const Sequence& items) : m_items(items), m_position(items.begin()) {}

  explicit operator bool() const override { return m_position != m_items.end(); }
  Object& current() const override { return *this ? **m_position : Object::ZERO; }
  Object& operator++(int) override {
    Object& element = current();
    if (*this)
      ++m_position;
    return element;
  }
  Object& operator++() override {
    if (*this)
      ++m_position;
    return current();
  }
  void restart() override { m_position = m_items.begin(); }

private:
  const Sequence& m_items;
  typename Sequence::const_iterator m_position;
};

// A container of objects that may own them. A new container owns its
// elements: it deletes them when it is flushed or destroyed, unless told
// otherwise with ownsElements(0).
class Container : public Object {
public:
  enum DeleteType {
    NoDelete,  // never delete
    DefDelete, // delete when the container owns its elements
    Delete,    // always delete
  };

  Container() = default;
  Container(const Container&) = delete;
  Container& operator=(const Container&) = delete;

  int ownsElements() const { return m_ownsElements; }
  void ownsElements(int owns) { m_ownsElements = owns != 0; }

  virtual void flush(DeleteType dt = DefDelete) = 0;
  virtual int getItemsInContainer() const = 0;
  virtual int isEmpty() const { return getItemsInContainer() == 0; }
  virtual std::unique_ptr<ContainerIterator> initIterator() const = 0;

  void forEach(iterFuncType action, void* args) override;
  Object& firstThat(condFuncType test, void* args) const override;
  Object& lastThat(condFuncType test, void* args) const override;

protected:
  bool ShouldDelete(DeleteType dt) const { return dt == Delete || (dt == DefDelete && m_ownsElements); }
  // Deletes an element that has left the container when dt says so.
  void Dispose(Object* element, DeleteType dt) const {
    if (ShouldDelete(dt))
      delete element;
  }
  // Empties the sequence first, so that an element whose destructor detaches
  // itself finds nothing left to change, then disposes of the elements.
  template <class Sequence> void DisposeAll(Sequence& items, DeleteType dt) const {
    Sequence elements;
    elements.swap(items);
    for (Object* element : elements)
      Dispose(element, dt);
  }

private:
  bool m_ownsElements = true;
};

// A container that objects are added to and detached from.
class Collection : public Container {
public:
  // The null object is never added.
  virtual void add(Object& object) = 0;
  // Takes the object out (the very object if it is a member, else the first
  // member equal to it); deletes it as dt says. Not a member: nothing happens.
  virtual void detach(Object& object, DeleteType dt = NoDelete) = 0;
  void destroy(Object& object) { detach(object, Delete); }

  // The first member equal to the probe, or the null object.
  virtual Object& findMember(const Object& probe) const;
  int hasMember(const Object& probe) const { return !IsZero(findMember(probe)); }
};
