// Stand-in for RandomInt until number_text.cc defines it: a weak definition,
// so the real one replaces it without a clash. Delete this file once
// number_text.cc has RandomInt.
#include <cmath>

#include "services/number_text.h"

namespace vordane {

[[gnu::weak]] int RandomInt(RandomSource& random, int n) {
  const int value = static_cast<int>(std::floor(random.Next() * n)) + 1;
  return value > n ? n : value;
}

}  // namespace vordane
