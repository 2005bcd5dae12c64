#ifndef VORDANE_WORKSHEETS_MATH_MATHML_H_
#define VORDANE_WORKSHEETS_MATH_MATHML_H_

#include <string>

#include "worksheets/math/math_model.h"

namespace vordane {

// The problem model as MathML Core, one <math> element each, as browsers
// draw it natively: <mn> numbers, <mi> unknowns, <msup> for x², <mfrac> for
// fractions, <mo>−</mo> (U+2212) for minus. The writing rules are those of
// the plain text (a coefficient of 1 and a term of 0 left out, decimals
// with their places, ≈ for an approximate decimal answer).
std::string MathMl(const Equation& equation);
std::string MathMl(const Answer& answer);

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_MATH_MATHML_H_
