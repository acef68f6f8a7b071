#pragma once

#include <classlib/Container.h>
#include <classlib/List.h>

#include <vector>

// Typed walks over the class library's containers of program objects and
// icons; each container holds only objects of the walked class.

// Lists, the containers of a program's objects, are walked in place without
// an iterator object on the heap.
template <class T, class F> void ForEachOf(const Container& items, F f) {
  if (const auto* list = dynamic_cast<const List*>(&items)) {
    list->ForEachItem([&](Object& item) { f(static_cast<T&>(item)); });
    return;
  }
  for (auto it = items.initIterator(); *it;)
    f(static_cast<T&>((*it)++));
}

// The first element for which the test holds, or null.
template <class T, class P> T* FirstOf(const Container& items, P test) {
  if (const auto* list = dynamic_cast<const List*>(&items))
    return static_cast<T*>(
        list->FirstWhere([&](const Object& item) { return test(static_cast<T&>(const_cast<Object&>(item))); }));
  for (auto it = items.initIterator(); *it;) {
    T& item = static_cast<T&>((*it)++);
    if (test(item))
      return &item;
  }
  return nullptr;
}

// The elements as they stand, for walks that change the container or may be
// re-entered through the model library's notifications.
template <class T> std::vector<T*> ElementsOf(const Container& items) {
  std::vector<T*> elements;
  ForEachOf<T>(items, [&](T& item) { elements.push_back(&item); });
  return elements;
}
