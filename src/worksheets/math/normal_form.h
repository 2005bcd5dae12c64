#ifndef VORDANE_WORKSHEETS_MATH_NORMAL_FORM_H_
#define VORDANE_WORKSHEETS_MATH_NORMAL_FORM_H_

#include <vector>

#include "worksheets/math/math_model.h"

namespace vordane {

// When two problems of a sheet are the same problem. Each equation is read
// as it is written, side by side: the coefficients of x², x, y and the
// constant on the left, then on the right (terms of the same kind added),
// and divided by the first of them that is not 0. So an equation multiplied
// through by a number (its sign included) is the same equation:
// 2x + 4 = 6 is x + 2 = 3, and −x − 3 = 7 is x + 3 = −7; but x + 2 = 3 and
// x + 3 = 4 differ, though their root is the same. The two equations of a
// system are taken in either order, so swapping them (or scaling either)
// gives the same system. Quadratics: 2x² − 10x + 12 = 0 is x² − 5x + 6 = 0.
// A problem written as a statement: a linear relation is its sides'
// coefficients scaled by a positive number (so an inequality keeps its
// direction); anything else (an expression to factor, multiply or
// simplify) is read as it is written, but for the order of the terms of a
// sum and the factors of a product: (x + 3)(x − 5) is (x − 5)(x + 3), and
// 2√12 + √27 is √27 + 2√12; √72 and 3√8 differ.
using NormalForm = std::vector<Rational>;

NormalForm NormalFormOf(const MathProblem& problem);

// How many different problems `problems` holds, after the normal form.
int DistinctProblemCount(const std::vector<MathProblem>& problems);

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_MATH_NORMAL_FORM_H_
