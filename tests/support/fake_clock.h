#ifndef VORDANE_TESTS_SUPPORT_FAKE_CLOCK_H_
#define VORDANE_TESTS_SUPPORT_FAKE_CLOCK_H_

#include <cmath>

#include "services/clock.h"

namespace vordane::testing {

// A virtual clock: time passes only when a test (or a fake wait) moves it.
class FakeClock : public Clock {
 public:
  explicit FakeClock(double seconds_since_midnight = 10 * 3600.0)
      : seconds_(seconds_since_midnight) {}

  double SecondsSinceMidnight() override { return std::fmod(seconds_, 86400.0); }
  LocalDateTime Now() override {
    const int whole = static_cast<int>(std::fmod(seconds_, 86400.0));
    return LocalDateTime{2026, 12, 21, whole / 3600, whole / 60 % 60, whole % 60};
  }

  void Advance(double seconds) { seconds_ += seconds; }
  // Seconds since the clock's start of day, not wrapped at midnight.
  double elapsed() const { return seconds_; }

 private:
  double seconds_;
};

}  // namespace vordane::testing

#endif  // VORDANE_TESTS_SUPPORT_FAKE_CLOCK_H_
