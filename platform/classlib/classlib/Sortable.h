#pragma once

#include "Object.h"

// An object with an order; B-trees keep their elements in it.
class Sortable : public Object {
public:
  // True when this object comes before the other (the library's isLessThan).
  virtual int Precedes(const Object& other) const = 0;

  int isLessThan(const Object& other) const { return Precedes(other); }
  int isSortable() const override { return 1; }
};
