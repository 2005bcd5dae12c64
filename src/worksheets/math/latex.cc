/*
 * Writes numbers, sums, equations, problems and answers as LaTeX strings. The overloads build on
 * each other: a problem goes through its equations, an equation through its two sides, and a side
 * through the helpers for magnitudes and variables. The sign is worked out apart from the
 * magnitude, so that a sum can turn it into the operator between two terms. Decimals come from
 * DecimalDigits, which keeps their digits the same as in the plain text.
 */
#include "worksheets/math/latex.h"

#include <vector>

#include "worksheets/math/plain_text.h"

namespace vordane {
namespace {

bool IsOne(const Number& number) {
  return number.value.Abs() == Rational::Of(1) && !number.approximate;
}

// The magnitude of a number, without its sign.
std::string Magnitude(const Number& number) {
  if (number.is_decimal()) return DecimalDigits(number);
  const Rational value = number.value.Abs();
  if (value.is_integer()) return std::to_string(value.numerator);
  return "\\frac{" + std::to_string(value.numerator) + "}{" + std::to_string(value.denominator) +
         "}";
}

std::string RelationSign(const Number& number) { return number.approximate ? " \\approx " : " = "; }

std::string VariableText(const Term& term) {
  std::string text(1, static_cast<char>(term.variable));
  if (term.power == 2) text += "^{2}";
  return text;
}

}  // namespace

std::string Latex(const Number& number) {
  return (number.is_written_negative() ? "-" : "") + Magnitude(number);
}

std::string Latex(const Expression& expression) {
  std::string text;
  for (const Term& term : expression.terms) {
    // Skipped before any operator is written, so 0x − 3 begins with its minus and leaves no stray
    // plus.
    if (term.coefficient.value.is_zero()) continue;
    const bool negative = term.coefficient.is_written_negative();
    if (text.empty()) {
      if (negative) text += "-";
    } else {
      text += negative ? " - " : " + ";
    }
    // A constant keeps its 1, since without it the term would vanish after its operator.
    if (term.variable == Variable::kNone || !IsOne(term.coefficient)) {
      text += Magnitude(term.coefficient);
    }
    if (term.variable != Variable::kNone) text += VariableText(term);
  }
  return text.empty() ? "0" : text;
}

std::string Latex(const Equation& equation) {
  return Latex(equation.left) + " = " + Latex(equation.right);
}

std::string Latex(const MathProblem& problem) {
  if (problem.equations.size() == 1) return Latex(problem.equations[0]);
  std::string text = "\\begin{cases} ";
  for (size_t i = 0; i < problem.equations.size(); ++i) {
    if (i > 0) text += " \\\\ ";
    text += Latex(problem.equations[i]);
  }
  return text + " \\end{cases}";
}

std::string Latex(const Answer& answer) {
  // The values are read by position without a check: kRoot needs one, the other forms two.
  const std::vector<Number>& v = answer.values;
  switch (answer.form) {
    case AnswerForm::kRoot:
      return "x" + RelationSign(v[0]) + Latex(v[0]);
    case AnswerForm::kTwoRoots:
      return "x" + RelationSign(v[0]) + Latex(v[0]) + " \\text{ or } x" + RelationSign(v[1]) +
             Latex(v[1]);
    // The imaginary part is above 0 by the model's rule, so its magnitude is enough after \pm; a
    // part of 1 leaves just "i".
    case AnswerForm::kComplexRoots:
      return "x = " + Latex(v[0]) + " \\pm " + (IsOne(v[1]) ? "" : Magnitude(v[1])) + "i";
    case AnswerForm::kPair:
      return "x" + RelationSign(v[0]) + Latex(v[0]) + ",\\ y" + RelationSign(v[1]) + Latex(v[1]);
  }
  return {};
}

}  // namespace vordane
