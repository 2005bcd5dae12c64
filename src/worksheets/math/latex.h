#ifndef VORDANE_WORKSHEETS_MATH_LATEX_H_
#define VORDANE_WORKSHEETS_MATH_LATEX_H_

#include <string>

#include "worksheets/math/expression_tree.h"
#include "worksheets/math/math_model.h"

namespace vordane {

// The problem model as LaTeX math (without the surrounding \( \) or $ $),
// as MathJax and a TeX document read it: "3x^{2} - 5x + 2 = 0",
// "x = -\frac{3}{4}", "x = 2 \pm 3i". The writing rules are those of the
// plain text: a coefficient of 1 is left out, a term whose coefficient is 0
// is left out (a side with nothing left is 0), decimals keep their places
// with a leading zero, and an approximate decimal answer is written with
// \approx. Words are those of the language given (English by default), in
// \text{}; numbers have its decimal mark ({,} for a comma) and digit groups
// (\, between); apart from its words, only ASCII is written.

// A number with its sign: "3", "-\frac{3}{4}", "0.25".
std::string Latex(const Number& number, const Language& language = Language::English());
std::string Latex(const Expression& expression, const Language& language = Language::English());
std::string Latex(const Equation& equation, const Language& language = Language::English());
// The equations of a problem; a system's two as
// "\begin{cases} 2x + 3y = 5 \\ x - y = 1 \end{cases}".
std::string Latex(const MathProblem& problem, const Language& language = Language::English());
// "x = 5", "x = 2 \text{ or } x = -3", "x = 1 \pm 2i",
// "x = \frac{1}{2},\ y = -3".
std::string Latex(const Answer& answer, const Language& language = Language::English());
// An expression tree: fractions as \frac, roots as \sqrt, parentheses and
// bars as \left( \right), words in \text{}, a system's statements as
// \begin{cases}, alternatives joined by \text{ or }.
std::string Latex(const Node& node, const Language& language = Language::English());
// "=", "\approx", "<", "\le", ">", "\ge".
std::string LatexRelation(Relation relation);

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_MATH_LATEX_H_
