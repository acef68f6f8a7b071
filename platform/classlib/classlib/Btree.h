#pragma once

#include "Container.h"
#include "Sortable.h"

#include <vector>

// An ordered collection of Sortable objects, first element the one that
// precedes all others. Elements that order as equal keep the order in which
// they were added. Only Sortable objects are taken.
class Btree : public Collection {
public:
  explicit Btree(int order = 3);
  ~Btree() override;

  const char* ClassName() const override { return "Btree"; }
  int order() const { return m_order; }

  void add(Object& object) override;
  void detach(Object& object, DeleteType dt = NoDelete) override;
  void flush(DeleteType dt = DefDelete) override;
  int getItemsInContainer() const override { return static_cast<int>(m_items.size()); }
  std::unique_ptr<ContainerIterator> initIterator() const override;

  // Looks among the members that order as equal to the probe.
  Object& findMember(const Object& probe) const override;

  // The element of that rank (0 the first), or the null object.
  Object& operator[](long rank) const;
  // The rank of the member, or -1.
  long rank(const Object& object) const;

private:
  friend class BtreeIterator;
  using Items = std::vector<Object*>;
  Items::const_iterator Locate(const Object& object) const;

  int m_order;
  Items m_items;
};

class BtreeIterator : public SequenceIterator<std::vector<Object*>> {
public:
  explicit BtreeIterator(const Btree& tree) : SequenceIterator(tree.m_items) {}
};
