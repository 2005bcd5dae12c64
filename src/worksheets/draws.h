#ifndef VORDANE_WORKSHEETS_DRAWS_H_
#define VORDANE_WORKSHEETS_DRAWS_H_

#include <array>
#include <cstddef>

#include "services/number_text.h"
#include "services/random_source.h"

namespace vordane {

// A value pool of a worksheet, indexed 1 to 100 (entry 0 unused).
template <typename T>
using ValuePool = std::array<T, 101>;

// To pick from a pool: an index drawn with RandomInt(100), and that entry.
template <typename T>
T Pick(RandomSource& random, const ValuePool<T>& pool) {
  return pool[static_cast<size_t>(RandomInt(random, 100))];
}

// A signed pick: the index first, then the sign.
template <typename T>
T SignedPick(RandomSource& random, const ValuePool<T>& pool) {
  const T value = Pick(random, pool);
  return value * static_cast<T>(RandomSign(random));
}

// A signed draw: the magnitude 1..n first, then the sign.
inline int SignedDraw(RandomSource& random, int n) {
  const int magnitude = RandomInt(random, n);
  return magnitude * RandomSign(random);
}

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_DRAWS_H_
