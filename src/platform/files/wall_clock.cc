/*
 * Reads the system clock on each call and converts it to local time.
 */
#include "platform/files/wall_clock.h"

#include <sys/time.h>

#include <ctime>

namespace vordane {

double WallClock::SecondsSinceMidnight() {
  timeval now{};
  gettimeofday(&now, nullptr);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  // 01:02:03.5 gives 3600 + 120 + 3 + 0.5 = 3723.5.
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + now.tv_usec / 1e6;
}

LocalDateTime WallClock::Now() {
  const time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  // tm counts years from 1900 and months from 0.
  return LocalDateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                       local.tm_hour,        local.tm_min,     local.tm_sec};
}

}  // namespace vordane
