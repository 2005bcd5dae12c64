#ifndef VORDANE_SERVICES_RANDOM_SOURCE_H_
#define VORDANE_SERVICES_RANDOM_SOURCE_H_

#include <cstdint>

namespace vordane {

// Uniform random reals, the one source of chance in the program.
class RandomSource {
 public:
  virtual ~RandomSource() = default;

  // The next uniform real in [0, 1).
  virtual double Next() = 0;

  // Starts a new stretch of the sequence from the clock's seconds since
  // midnight.
  virtual void ReseedFromClock(double seconds_since_midnight) = 0;

  // Starts the stretch that `key` names. The same key gives the same values
  // on every machine and in every run, whatever came before.
  virtual void ReseedFromKey(uint64_t key) = 0;
};

}  // namespace vordane

#endif  // VORDANE_SERVICES_RANDOM_SOURCE_H_
