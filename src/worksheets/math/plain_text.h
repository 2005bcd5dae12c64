#ifndef VORDANE_WORKSHEETS_MATH_PLAIN_TEXT_H_
#define VORDANE_WORKSHEETS_MATH_PLAIN_TEXT_H_

#include <string>

#include "worksheets/math/expression_tree.h"
#include "worksheets/math/math_model.h"
#include "worksheets/math/steps.h"

namespace vordane {

// The problem model as plain Unicode text, as a teacher would type it:
// "3x² − 5x + 2 = 0", "x = −3/4", "x = 2 ± 3i", "x = 1/2, y = −3". A
// coefficient of 1 is left out ("x", "−x"), a term whose coefficient is 0 is
// left out, minus is U+2212, decimals keep their places with a leading zero
// (0.25), and an approximate decimal answer reads "x ≈ 2.3333".

// A number with its sign: "3", "−3/4", "0.25".
std::string PlainText(const Number& number);
// One side of an equation: "3x² − 5x + 2"; "0" when no term is left.
std::string PlainText(const Expression& expression);
std::string PlainText(const Equation& equation);
// The equations of a problem, a system's joined by "; ".
std::string PlainText(const MathProblem& problem);
std::string PlainText(const Answer& answer);

// An expression tree on one line: "(4 ± √(−36))/2", "2(x − 3)(x + 1)",
// "(−4)² − 4·1·13", "|2x − 3| = 7", "(−∞, 3] ∪ (5, ∞)", "(2, −3)"; the
// statements of a list joined by " or ", ", " (kAnd), "; " (a system) or a
// space (a phrase). A fraction is written numerator/denominator, each in
// parentheses unless it is a variable, a whole number or a decimal (of no
// sign, except in a numerator), a power, a root or a group already.
std::string PlainText(const Node& node);
// "x = 2 ± 3i", "x ≈ 3.2857", "−3 < 2x + 1 ≤ 7".
std::string PlainText(const TreeEquation& equation);
// "=", "≈", "<", "≤", ">", "≥".
std::string_view RelationSign(Relation relation);
// A step's equations, joined by " or " (alternatives) or ", " (a pair),
// then its words in parentheses: "2x = 7 − 3   (subtract 3 from both sides)".
std::string PlainText(const Step& step);
// A step's equations alone, joined as above: "2x = 7 − 3".
std::string EquationsText(const Step& step);

// The decimal digits of a decimal number without its sign: "0.25", "12.3456".
std::string DecimalDigits(const Number& number);

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_MATH_PLAIN_TEXT_H_
