#ifndef VORDANE_SERVICES_RANDOM_H_
#define VORDANE_SERVICES_RANDOM_H_

#include <array>
#include <cstdint>
#include <optional>

#include "services/random_source.h"

namespace vordane {

// The program's random source: xoshiro256** seeded through splitmix64, all in
// 64-bit integer arithmetic, so a seed gives the same sequence everywhere.
//
// Normally a reseed from the clock starts from the clock's reading. With a
// run seed (--seed), the clock's reading is ignored: the n-th reseed of the
// run starts the stretch that (run seed, n) names, so a whole run repeats.
class Random : public RandomSource {
 public:
  explicit Random(std::optional<uint64_t> run_seed = std::nullopt);

  double Next() override;
  void ReseedFromClock(double seconds_since_midnight) override;
  void ReseedFromKey(uint64_t key) override;

 private:
  void Seed(uint64_t seed);

  std::optional<uint64_t> run_seed_;
  uint64_t reseed_count_ = 0;
  std::array<uint64_t, 4> state_{};
};

// Mixes a value into a 64-bit key (splitmix64's finaliser): for building keys
// for ReseedFromKey from several numbers.
uint64_t MixKey(uint64_t key, uint64_t value);

}  // namespace vordane

#endif  // VORDANE_SERVICES_RANDOM_H_
