#pragma once

// Base of the objects that own a GDI resource and give it back when destroyed.
class JXGDIRez {
public:
  JXGDIRez() = default;
  JXGDIRez(const JXGDIRez&) = delete;
  JXGDIRez& operator=(const JXGDIRez&) = delete;
  virtual ~JXGDIRez() = default;
};
