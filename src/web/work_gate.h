#ifndef VORDANE_WEB_WORK_GATE_H_
#define VORDANE_WEB_WORK_GATE_H_

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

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

  // `on_idle`, when given, runs (on the thread that gave the last ticket
  // back) each time no file is being made any more.
  explicit WorkGate(Limits limits, std::function<void()> on_idle = {})
      : limits_(limits), on_idle_(std::move(on_idle)) {}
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

 private:
  void Leave(bool heavy);

  const Limits limits_;
  const std::function<void()> on_idle_;
  std::mutex mutex_;
  std::condition_variable freed_;
  size_t busy_ = 0;
  size_t heavy_busy_ = 0;
  size_t heavy_waiting_ = 0;
};

}  // namespace vordane

#endif  // VORDANE_WEB_WORK_GATE_H_
