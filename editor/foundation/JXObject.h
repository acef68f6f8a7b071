#pragma once

// Root of the editor's own classes. Objects are held and compared by pointer:
// copying is refused at compile time, comparing by value is a programming error.

class JXObject {
public:
  JXObject() = default;
  JXObject(const JXObject&) = delete;
  JXObject& operator=(const JXObject&) = delete;
  virtual ~JXObject() = default;

  // The check that definitions run after reading; empty for everything else.
  virtual void Validate() {}

  bool operator==(const JXObject& other) const;
};
