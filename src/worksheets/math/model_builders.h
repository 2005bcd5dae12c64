#ifndef VORDANE_WORKSHEETS_MATH_MODEL_BUILDERS_H_
#define VORDANE_WORKSHEETS_MATH_MODEL_BUILDERS_H_

#include <cmath>
#include <cstdint>

#include "worksheets/math/math_model.h"

namespace vordane {

// Small helpers for the kinds that turn their drawn values into the problem
// model. The drawn values are single-precision reals holding whole numbers
// or short decimals, so they convert exactly.

// A drawn whole number.
inline int64_t Whole(float value) { return static_cast<int64_t>(std::lround(value)); }

// A drawn decimal of at most `places` places, exactly.
inline Rational DecimalValue(float value, int places) {
  int64_t scale = 1;
  for (int i = 0; i < places; ++i) scale *= 10;
  return Rational::Of(static_cast<int64_t>(std::llround(static_cast<double>(value) * scale)),
                      scale);
}

inline Term XTerm(Number coefficient, int power = 1) {
  return Term{coefficient, Variable::kX, power};
}
inline Term YTerm(Number coefficient) { return Term{coefficient, Variable::kY, 1}; }

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_MATH_MODEL_BUILDERS_H_
