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
// (0.25), and an approximate decimal answer reads "x ≈ 2.3333". Words are
// written in the language given (English by default), numbers with its
// decimal mark and digit groups ("x ≈ 2,333 3" in French), and the numbers
// of a point, an interval or a pair with its separator ("(2,5 ; 3)").

// A number with its sign: "3", "−3/4", "0.25".
std::string PlainText(const Number& number, const Language& language = Language::English());
// One side of an equation: "3x² − 5x + 2"; "0" when no term is left.
std::string PlainText(const Expression& expression, const Language& language = Language::English());
std::string PlainText(const Equation& equation, const Language& language = Language::English());
// The equations of a problem, a system's joined by "; ".
std::string PlainText(const MathProblem& problem, const Language& language = Language::English());
std::string PlainText(const Answer& answer, const Language& language = Language::English());

// An expression tree on one line: "(4 ± √(−36))/2", "2(x − 3)(x + 1)",
// "(−4)² − 4·1·13", "|2x − 3| = 7", "(−∞, 3] ∪ (5, ∞)", "(2, −3)"; the
// statements of a list joined by " or ", ", " (kAnd), "; " (a system) or a
// space (a phrase). A fraction is written numerator/denominator, each in
// parentheses unless it is a variable, a whole number or a decimal (of no
// sign, except in a numerator), a power, a root or a group already.
std::string PlainText(const Node& node, const Language& language = Language::English());
// "x = 2 ± 3i", "x ≈ 3.2857", "−3 < 2x + 1 ≤ 7".
std::string PlainText(const TreeEquation& equation, const Language& language = Language::English());
// "=", "≈", "<", "≤", ">", "≥".
std::string_view RelationSign(Relation relation);
// A step's equations, joined by " or " (alternatives) or ", " (a pair),
// then its words in parentheses: "2x = 7 − 3   (subtract 3 from both sides)".
std::string PlainText(const Step& step, const Language& language = Language::English());
// A step's equations alone, joined as above: "2x = 7 − 3".
std::string EquationsText(const Step& step, const Language& language = Language::English());

// The decimal digits of a decimal number without its sign: "0.25",
// "12.3456"; in French "0,25", "12,345 6".
std::string DecimalDigits(const Number& number, const Language& language = Language::English());

// Words of the sheet (a kWords node) in `language`, the numbers and
// formulas they name written as plain text: "subtract 3 from both sides".
std::string WordsText(const Node& words, const Language& language = Language::English());

// The word between alternatives: "or", "o", "ou".
std::string OrWord(const Language& language);
// The mark between the numbers of a point or an interval, without its
// spaces: "," or ";" (beside decimal commas).
std::string ListSeparatorMark(const Language& language);

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_MATH_PLAIN_TEXT_H_
