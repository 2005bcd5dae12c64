#ifndef VORDANE_WORKSHEETS_DRAWS_H_
#define VORDANE_WORKSHEETS_DRAWS_H_

#include <array>
#include <cstddef>

#include "services/number_text.h"
#include "services/random.h"
#include "services/random_source.h"

namespace vordane {

// The draws below are templates on the source: the generators' loops run on
// the program's Random, whose draws are inline, and on any other
// RandomSource (the tests' scripted ones) through its virtual Next. Both
// make the same draws in the same order.

// A value pool of a worksheet, indexed 1 to 100 (entry 0 unused).
template <typename T>
using ValuePool = std::array<T, 101>;

// To pick from a pool: an index drawn with RandomInt(100), and that entry.
template <class Source, typename T>
T Pick(Source& random, const ValuePool<T>& pool) {
  return pool[static_cast<size_t>(RandomInt(random, 100))];
}

// A signed pick: the index first, then the sign.
template <class Source, typename T>
T SignedPick(Source& random, const ValuePool<T>& pool) {
  const T value = Pick(random, pool);
  return value * static_cast<T>(RandomSign(random));
}

// A signed draw: the magnitude 1..n first, then the sign.
template <class Source>
int SignedDraw(Source& random, int n) {
  const int magnitude = RandomInt(random, n);
  return magnitude * RandomSign(random);
}

// Calls body(source) with `random` as the concrete Random when it is one, so
// that the draws of the generic `body` are inlined, and as the RandomSource
// otherwise. The check is made once, outside the draw loops.
template <class Body>
decltype(auto) WithConcreteSource(RandomSource& random, Body&& body) {
  if (auto* concrete = dynamic_cast<Random*>(&random)) return body(*concrete);
  return body(random);
}

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_DRAWS_H_
