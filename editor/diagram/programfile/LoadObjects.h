#pragma once

// The empty program objects that a load makes and fills. A test can make the
// objects of one class fail to be made, as they do when memory runs out.

#include <ClassIds.h>

#include <memory>
#include <new>
#include <utility>

// Objects of the class (a ClassId) cannot be made from now on; 0 for none.
// Answers the class set before.
classType SetLoadObjectFailure(classType classId);
bool LoadObjectFails(classType classId);

template <class T, class... Args> std::unique_ptr<T> MakeLoadObject(classType classId, Args&&... args) {
  if (LoadObjectFails(classId))
    return nullptr;
  return std::unique_ptr<T>(new (std::nothrow) T(std::forward<Args>(args)...));
}
