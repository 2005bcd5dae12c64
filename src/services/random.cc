#include "services/random.h"

#include <bit>
#include <cstring>

namespace vordane {
namespace {

// Advances x in place, so repeated calls yield different words.
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

uint64_t MixKey(uint64_t key, uint64_t value) {
  // The rotation makes argument order matter; a plain XOR would give (1, 2) and (2, 1) the same
  // key.
  uint64_t x = key ^ std::rotl(value, 17);
  return SplitMix(x);
}

Random::Random(std::optional<uint64_t> run_seed) : run_seed_(run_seed) {
  Seed(run_seed ? *run_seed : 0);
}

void Random::Seed(uint64_t seed) {
  uint64_t x = seed;
  // Four distinct words result, so the state is never all zero, where xoshiro would stick.
  for (auto& word : state_) word = SplitMix(x);
}

void Random::ReseedFromClock(double seconds_since_midnight) {
  if (run_seed_) {
    Seed(MixKey(*run_seed_, ++reseed_count_));
    return;
  }
  // Takes the double's bits, so fractions of a second count too.
  Seed(std::bit_cast<uint64_t>(seconds_since_midnight));
}

void Random::ReseedFromKey(uint64_t key) { Seed(MixKey(0x5645524441ull, key)); }

}  // namespace vordane
