#ifndef VORDANE_WEB_WORK_GATE_H_
#define VORDANE_WEB_WORK_GATE_H_

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>

namespace vordane {

// How many files the server makes at once. Each file is made holding a
// ticket: at most `slots` at once (one for each processor), of which at
// most `heavy_slots` are heavy ones (large files), with at most
// `heavy_waiting` more heavy ones waiting for their turn; a heavy request
// beyond those is refused at once (503 with Retry-After), so that a few
// large files never make everyone wait. Light requests wait for a slot;
// the connections the server takes bound how many do.
class WorkGate {
 public:
  struct Limits {
    size_t slots = 1;
    size_t heavy_slots = 1;
    size_t heavy_waiting = 0;
  };
  // The limits for this machine: a slot for each processor, heavy files on
  // half of them but at most 4 at once, 8 more waiting.
  static Limits ForThisMachine();

  explicit WorkGate(Limits limits) : limits_(limits) {}
  WorkGate(const WorkGate&) = delete;
  WorkGate& operator=(const WorkGate&) = delete;

  // Held while a file is made; the slot is free again when the last copy
  // goes.
  using Ticket = std::shared_ptr<void>;

  enum class Outcome { kAdmitted, kFull, kGone };
  struct Entry {
    Outcome outcome = Outcome::kFull;
    Ticket ticket;  // set when admitted
  };
  // A ticket for a file, heavy or not: at once when a slot is free, else
  // when one is (kFull at once for a heavy file when the heavy ones waiting
  // are already as many as allowed, unless it `resumes` a file already
  // begun). While it waits it asks `gone` every 100 ms whether the client
  // has left, and then gives up (kGone).
  Entry Enter(bool heavy, const std::function<bool()>& gone, bool resumes = false);

  // How many tickets have been given back so far, and whether none is held
  // or waited for now.
  size_t Returned();
  bool Idle();

 private:
  void Leave(bool heavy);

  const Limits limits_;
  std::mutex mutex_;
  std::condition_variable freed_;
  size_t busy_ = 0;
  size_t heavy_busy_ = 0;
  size_t heavy_waiting_ = 0;
  size_t waiting_ = 0;
  size_t returned_ = 0;
};

}  // namespace vordane

#endif  // VORDANE_WEB_WORK_GATE_H_
