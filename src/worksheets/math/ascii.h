#ifndef VORDANE_WORKSHEETS_MATH_ASCII_H_
#define VORDANE_WORKSHEETS_MATH_ASCII_H_

#include <string>
#include <vector>

#include "worksheets/math/expression_tree.h"
#include "worksheets/math/math_model.h"

namespace vordane {

// The machine form of the problem model: ASCII only, for scripts and
// computer algebra to read back. Numbers are written exactly: whole
// numbers and fractions as "-3/4", decimals that are exact as their digits
// ("0.25"), and a rounded decimal as the exact fraction it stands for
// ("x = 7/3", not "x ≈ 2.3333"). Operators are `+ - * / ^` with
// parentheses where the order would otherwise change, `sqrt()` and `abs()`,
// `i` for the imaginary unit, the relations `= < <= > >=`, the words `or`
// and `and` between statements, and `no solution` and `all real numbers`.
// Multiplication is always written: "2*x^2 - 3*x + 1 = 0",
// "y = 2/3*x - 4", "x = (8 + sqrt(-324))/(2*1)" (a ± written "+-").

std::string Ascii(const Number& number);
std::string Ascii(const Node& node);
std::string Ascii(const Equation& equation);
// One machine form per equation of the problem: one for an equation or an
// inequality, one for each equation of a system.
std::vector<std::string> AsciiEquations(const MathProblem& problem);
// The answer: "x = 5", "x = 2 or x = -1/3", "x = 1 + 2*i or x = 1 - 2*i",
// "x = 1/2 and y = -3", "x <= 3", "x < 2 or x > 8", "no solution",
// "2*x*(x - 3)*(x + 3)".
std::string Ascii(const Answer& answer);

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_MATH_ASCII_H_
