/*
 * Implements the walks and searches once for all containers, on the iterator each class supplies,
 * so they follow that class's order.
 */
#include "classlib/Container.h"

void Container::forEach(iterFuncType action, void* args) {
  // The iterator moves on before the action runs, which lets the action detach its element from a
  // list.
  for (auto it = initIterator(); *it;)
    action((*it)++, args);
}

Object& Container::firstThat(condFuncType test, void* args) const {
  for (auto it = initIterator(); *it;) {
    Object& element = (*it)++;
    if (test(element, args))
      return element;
  }
  return ZERO;
}

Object& Container::lastThat(condFuncType test, void* args) const {
  Object* found = &ZERO;
  for (auto it = initIterator(); *it;) {
    Object& element = (*it)++;
    if (test(element, args))
      found = &element;
  }
  return *found;
}

Object& Collection::findMember(const Object& probe) const {
  for (auto it = initIterator(); *it;) {
    Object& element = (*it)++;
    if (IsSameMember(element, probe))
      return element;
  }
  return ZERO;
}
