/*
 * Counts files being made and waiting requests under one mutex, and hands out tickets whose
 * deleter calls Leave. Enter sleeps on freed_ until the counts allow it, and Leave lowers them and
 * wakes the sleepers. A ticket holds a plain pointer to the gate, so the gate must outlive every
 * ticket.
 */
#include "web/work_gate.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace vordane {

WorkGate::Limits WorkGate::ForThisMachine() {
  // hardware_concurrency() may return 0 when the count is unknown; with 0 slots every Enter would
  // wait.
  const size_t processors = std::max(1u, std::thread::hardware_concurrency());
  Limits limits;
  limits.slots = processors;
  limits.heavy_slots = std::clamp<size_t>(processors / 2, 1, 4);
  limits.heavy_waiting = 8;
  return limits;
}

WorkGate::Entry WorkGate::Enter(bool heavy, const std::function<bool()>& gone, bool resumes) {
  std::unique_lock<std::mutex> lock(mutex_);
  const auto free = [&] {
    return busy_ < limits_.slots && (!heavy || heavy_busy_ < limits_.heavy_slots);
  };
  if (!free()) {
    if (heavy && !resumes && heavy_waiting_ >= limits_.heavy_waiting) {
      return Entry{Outcome::kFull, nullptr};
    }
    if (heavy) ++heavy_waiting_;
    ++waiting_;
    while (!freed_.wait_for(lock, std::chrono::milliseconds(100), free)) {
      // `gone` runs unlocked, so a slow check does not block other calls; the waiting counts stay
      // raised meanwhile.
      lock.unlock();
      const bool left = gone && gone();
      lock.lock();
      if (left) {
        if (heavy) --heavy_waiting_;
        --waiting_;
        return Entry{Outcome::kGone, nullptr};
      }
    }
    if (heavy) --heavy_waiting_;
    --waiting_;
  }
  ++busy_;
  if (heavy) ++heavy_busy_;
  // The ticket's deleter gives the slot back.
  return Entry{Outcome::kAdmitted, Ticket(static_cast<void*>(this), [heavy](void* gate) {
                 static_cast<WorkGate*>(gate)->Leave(heavy);
               })};
}

void WorkGate::Leave(bool heavy) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    --busy_;
    if (heavy) --heavy_busy_;
    ++returned_;
  }
  // Wakes all: a single woken heavy waiter might still be over heavy_slots and leave the slot
  // unused.
  freed_.notify_all();
}

size_t WorkGate::Returned() {
  const std::lock_guard<std::mutex> lock(mutex_);
  return returned_;
}

bool WorkGate::Idle() {
  const std::lock_guard<std::mutex> lock(mutex_);
  return busy_ == 0 && waiting_ == 0;
}

}  // namespace vordane
