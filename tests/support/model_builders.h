#ifndef VORDANE_TESTS_SUPPORT_MODEL_BUILDERS_H_
#define VORDANE_TESTS_SUPPORT_MODEL_BUILDERS_H_

#include <cstdint>

#include "worksheets/math/math_model.h"
#include "worksheets/math/model_builders.h"

// Short names for writing problems of the model in tables of test cases:
// X(I(3), 2) is 3x², Y(F(1, 2)) is ½y, K(D(3, 2, 2)) the constant 1.50.
namespace vordane::testing::model_builders {

inline Number I(int64_t n) { return Number::Integer(n); }
inline Number F(int64_t n, int64_t d) { return Number::Exact(Rational::Of(n, d)); }
inline Number D(int64_t n, int64_t d, int places) {
  return Number::Decimal(Rational::Of(n, d), places);
}
inline Term X(Number c, int power = 1) { return XTerm(c, power); }
inline Term Y(Number c) { return YTerm(c); }
inline Term K(Number c) { return Term::Constant(c); }

}  // namespace vordane::testing::model_builders

#endif  // VORDANE_TESTS_SUPPORT_MODEL_BUILDERS_H_
