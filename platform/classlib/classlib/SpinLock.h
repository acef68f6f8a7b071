#pragma once

// A lock for a few instructions' work that another thread takes only now and
// then: taking and leaving it free is one atomic exchange each. The system's
// reader-writer lock wakes waiters on every release, which cost a page's
// build a fifth of its time in the pools.

#include <windows.h>

#include <atomic>

class SpinLock {
public:
  SpinLock() = default;
  SpinLock(const SpinLock&) = delete;
  SpinLock& operator=(const SpinLock&) = delete;

  void Lock() noexcept {
    for (int spins = 0; m_held.exchange(true, std::memory_order_acquire);) {
      // The holder may be a thread that is not running: give it the processor.
      if (spins < kSpins) {
        ++spins;
        YieldProcessor();
      } else {
        SwitchToThread();
      }
    }
  }
  void Unlock() noexcept { m_held.store(false, std::memory_order_release); }

private:
  static constexpr int kSpins = 64;
  std::atomic<bool> m_held{false};
};

// Holds the lock for its scope.
class SpinLocked {
public:
  explicit SpinLocked(SpinLock& lock) noexcept : m_lock(lock) { m_lock.Lock(); }
  ~SpinLocked() { m_lock.Unlock(); }
  SpinLocked(const SpinLocked&) = delete;
  SpinLocked& operator=(const SpinLocked&) = delete;

private:
  SpinLock& m_lock;
};
