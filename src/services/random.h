#ifndef VORDANE_SERVICES_RANDOM_H_
#define VORDANE_SERVICES_RANDOM_H_

#include <array>
#include <bit>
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
//
// The class is final and its draws are inline, so code that holds a Random
// (the generators' draw loops) draws without a virtual call.
class Random final : public RandomSource {
 public:
  explicit Random(std::optional<uint64_t> run_seed = std::nullopt);

  // The next whole number in 0 … 2^53 − 1: the 53 high bits of the next
  // xoshiro256** output. Next() is this number × 2^-53.
  uint64_t NextUnits() {
    const uint64_t result = std::rotl(state_[1] * 5, 7) * 9;
    const uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = std::rotl(state_[3], 45);
    return result >> 11;
  }

  double Next() override { return static_cast<double>(NextUnits()) * 0x1p-53; }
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
