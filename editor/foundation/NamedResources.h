#pragma once

#include <classlib/Array.h>
#include <windows.h>

#include <cstring>

// What the tables of named fonts, brushes, pens and bitmaps share.

// The first object of the table whose name equals the given one
// (lstrcmpA, case-sensitive), or null. A table's names differ under lstrcmpA,
// so an entry of exactly the name is that one, found without lstrcmpA, which
// converts both names of every entry it compares: views look up their font
// and pens at every build and draw.
template <class T> T* FindByName(const Array* table, const char* name) {
  if (!table || !name)
    return nullptr;
  // By index: an iterator of the table is a heap block, and a page's build
  // looks a font up for every block and line.
  const int first = table->lowerBound();
  const int end = first + table->getItemsInContainer();
  for (int i = first; i < end; ++i) {
    T& object = static_cast<T&>((*table)[i]);
    if (object.GetName() && std::strcmp(object.GetName(), name) == 0)
      return &object;
  }
  for (int i = first; i < end; ++i) {
    T& object = static_cast<T&>((*table)[i]);
    if (object.GetName() && lstrcmpA(object.GetName(), name) == 0)
      return &object;
  }
  return nullptr;
}

// Shows the failure text with that string id, filled with the resource's name.
void ReportNamedResourceFailure(UINT stringId, const char* name, UINT style);

// A table entry made from a descriptor: one that could not be made, or got no
// GDI object, is reported as a warning; what was made joins the table anyway.
void AddMadeEntry(Array& table, Object* made, bool hasHandle, UINT failureId, const char* name);
