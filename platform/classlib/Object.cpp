/*
 * Lets a single object answer the container walks as a collection of one, and defines the null
 * object returned when a search finds nothing.
 */
#include "classlib/Object.h"

#include <ostream>

namespace {

// Overrides the walks so that the null object counts as empty: no action or test is called on it.
class NullObject : public Object {
public:
  const char* ClassName() const override { return "Error"; }
  void forEach(iterFuncType, void*) override {}
  Object& firstThat(condFuncType, void*) const override { return Object::ZERO; }
  Object& lastThat(condFuncType, void*) const override { return Object::ZERO; }
};

NullObject g_nullObject;

} // namespace

Object& Object::ZERO = g_nullObject;

void Object::forEach(iterFuncType action, void* args) { action(*this, args); }

Object& Object::firstThat(condFuncType test, void* args) const {
  return test(*this, args) ? const_cast<Object&>(*this) : ZERO;
}

Object& Object::lastThat(condFuncType test, void* args) const { return firstThat(test, args); }

std::ostream& operator<<(std::ostream& stream, const Object& object) {
  object.printOn(stream);
  return stream;
}
