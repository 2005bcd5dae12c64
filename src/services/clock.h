#ifndef VORDANE_SERVICES_CLOCK_H_
#define VORDANE_SERVICES_CLOCK_H_

namespace vordane {

// A local date and time, for naming saved files.
struct LocalDateTime {
  int year = 2000;
  int month = 1;  // 1-12
  int day = 1;    // 1-31
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// The time of day. Waiting is the keyboard's business (see Keyboard), so
// that a key can end a wait.
class Clock {
 public:
  virtual ~Clock() = default;

  // Seconds since local midnight, with a fraction.
  virtual double SecondsSinceMidnight() = 0;

  // The local date and time now.
  virtual LocalDateTime Now() = 0;
};

}  // namespace vordane

#endif  // VORDANE_SERVICES_CLOCK_H_
