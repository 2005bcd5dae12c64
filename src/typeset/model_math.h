#ifndef VORDANE_TYPESET_MODEL_MATH_H_
#define VORDANE_TYPESET_MODEL_MATH_H_

#include "typeset/math_box.h"
#include "worksheets/math/math_model.h"

namespace vordane {

// The problem model as math nodes, written as the plain text writes it: a
// coefficient of 1 left out ("x", "−x"), a term whose coefficient is 0 left
// out, minus as U+2212, fractions stacked, decimals with their places and a
// leading zero, x² with a raised 2, a system's two equations under a left
// brace with their = signs aligned. Words and numbers are written in the
// language given.

// A number with its sign ("−" before a stacked fraction).
MathNode NumberMath(const Number& number, const Language& language = Language::English());
// The number without its sign: digits, a decimal, or a stacked fraction.
MathNode MagnitudeMath(const Number& number, const Language& language = Language::English());
// One side of an equation; "0" when no term is left.
MathNode ExpressionMath(const Expression& expression,
                        const Language& language = Language::English());
MathNode EquationMath(const Equation& equation, const Language& language = Language::English());
MathNode ProblemMath(const MathProblem& problem, const Language& language = Language::English());
// "x = −3/4", "x ≈ 2.3333", "x = 2 or x = −1/3", "x = 2 ± 3i",
// "x = 1/2, y = −3".
MathNode AnswerMath(const Answer& answer, const Language& language = Language::English());

}  // namespace vordane

#endif  // VORDANE_TYPESET_MODEL_MATH_H_
