#pragma once

#include <JXException.h>

#include <new>
#include <utility>

// Allocation of the records' objects: a failure raises JXXMem with the
// description that names what was being made.
template <typename T, typename... Args> T* JXNewObject(int nDescr, const char* file, int line, Args&&... args) {
  T* p = new (std::nothrow) T(std::forward<Args>(args)...);
  if (!p)
    throw JXXMem(nDescr, file, line);
  return p;
}

#define JX_NEW(descr, T, ...) JXNewObject<T>((descr), __FILE__, __LINE__, ##__VA_ARGS__)
