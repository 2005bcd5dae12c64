#ifndef VORDANE_PLATFORM_FILES_WALL_CLOCK_H_
#define VORDANE_PLATFORM_FILES_WALL_CLOCK_H_

#include "services/clock.h"

namespace vordane {

// The system's local time.
class WallClock : public Clock {
 public:
  double SecondsSinceMidnight() override;
  LocalDateTime Now() override;
};

}  // namespace vordane

#endif  // VORDANE_PLATFORM_FILES_WALL_CLOCK_H_
