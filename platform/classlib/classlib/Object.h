#pragma once

#include <iosfwd>

// Root of the class library's objects. Everything a container holds is an
// Object on the heap; containers hold references, never copies.

class Object;

using classType = unsigned int;
using hashValueType = unsigned int;
using iterFuncType = void (*)(Object&, void*);
using condFuncType = int (*)(const Object&, void*);

class Object {
public:
  Object() = default;
  virtual ~Object() = default;

  // The kind number of the object (the library's isA); 0 unless a class says otherwise.
  virtual classType ClassId() const { return 0; }
  // The class's name (the library's nameOf).
  virtual const char* ClassName() const { return "Object"; }
  virtual hashValueType hashValue() const { return 0; }
  // Identity unless a class compares by value.
  virtual int isEqual(const Object& test) const { return this == &test; }
  virtual int isSortable() const { return 0; }
  virtual int isAssociation() const { return 0; }
  // A single object iterates over itself; containers iterate over their elements.
  virtual void forEach(iterFuncType action, void* args);
  virtual Object& firstThat(condFuncType test, void* args) const;
  virtual Object& lastThat(condFuncType test, void* args) const;
  virtual void printOn(std::ostream& stream) const {}

  classType isA() const { return ClassId(); }
  const char* nameOf() const { return ClassName(); }

  // The null object: what a search answers when it finds nothing. Never added,
  // never deleted.
  static Object& ZERO;

protected:
  Object(const Object&) = default;
  Object& operator=(const Object&) = default;
};

inline bool IsZero(const Object& object) { return &object == &Object::ZERO; }

// Containers find members this way: the same object, or one of the same kind
// that compares equal.
inline bool IsSameMember(const Object& element, const Object& probe) {
  return &element == &probe || (element.ClassId() == probe.ClassId() && element.isEqual(probe));
}

std::ostream& operator<<(std::ostream& stream, const Object& object);
