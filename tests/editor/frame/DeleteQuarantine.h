#pragma once

#include <cstddef>

// A heap check for the test program: while a quarantine lives, what is
// deleted is kept instead of freed, so that a second delete of the same
// block is seen (and counted) instead of corrupting the heap. The blocks are
// freed when the quarantine ends.
class DeleteQuarantine {
public:
  DeleteQuarantine();
  ~DeleteQuarantine();
  DeleteQuarantine(const DeleteQuarantine&) = delete;
  DeleteQuarantine& operator=(const DeleteQuarantine&) = delete;

  // Deletes of a block that was deleted already while the quarantine lived.
  std::size_t DoubleDeletes() const;
  // Blocks kept so far.
  std::size_t Kept() const;
};
