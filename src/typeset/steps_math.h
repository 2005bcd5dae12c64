#ifndef VORDANE_TYPESET_STEPS_MATH_H_
#define VORDANE_TYPESET_STEPS_MATH_H_

#include "typeset/math_box.h"
#include "worksheets/math/expression_tree.h"
#include "worksheets/math/steps.h"

namespace vordane {

// The worked steps' expression trees as math nodes, written as the plain
// text writes them but stacked where the page can: fractions of
// expressions stacked (so no parentheses are added around a numerator or
// denominator), √ drawn over its radicand, powers raised, minus as U+2212,
// a negative term of a sum after a minus sign, a dot between two factors
// where the second begins with a digit, parentheses only where a group
// puts them. Words and numbers are written in the language given.
MathNode TreeMath(const Node& node, const Language& language = Language::English());
// "left = right" or "left ≈ right".
MathNode TreeEquationMath(const TreeEquation& equation,
                          const Language& language = Language::English());
// A step's equations on one line, joined by "or" (alternatives) or ","
// (a pair); the words are not included.
MathNode StepEquationsMath(const Step& step, const Language& language = Language::English());

}  // namespace vordane

#endif  // VORDANE_TYPESET_STEPS_MATH_H_
