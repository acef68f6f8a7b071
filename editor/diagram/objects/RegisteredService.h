#pragma once

// The one registered implementation of a service interface; registering
// answers the one it replaces.
template <class Interface> class RegisteredService {
public:
  static Interface* Set(Interface* service) {
    Interface* previous = Slot();
    Slot() = service;
    return previous;
  }
  static Interface* Get() { return Slot(); }

private:
  static Interface*& Slot() {
    static Interface* registered = nullptr;
    return registered;
  }
};
