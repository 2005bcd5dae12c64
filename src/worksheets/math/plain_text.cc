#include "worksheets/math/plain_text.h"

#include <cstdlib>
#include <string_view>

namespace vordane {
namespace {

constexpr std::string_view kMinus = "\u2212";

std::string Digits(int64_t magnitude) { return std::to_string(magnitude); }

// The magnitude of a number, without its sign.
std::string MagnitudeText(const Number& number) {
  if (number.is_decimal()) return DecimalDigits(number);
  const Rational value = number.value.Abs();
  std::string text = Digits(value.numerator);
  if (!value.is_integer()) text += "/" + Digits(value.denominator);
  return text;
}

bool IsNegative(const Number& number) {
  return number.is_decimal() ? number.ScaledDecimal() < 0 : number.value.is_negative();
}

bool IsOne(const Number& number) {
  return number.value.Abs() == Rational::Of(1) && !number.approximate;
}

std::string VariableText(const Term& term) {
  std::string text(1, static_cast<char>(term.variable));
  if (term.power == 2) text += "\u00b2";
  return text;
}

std::string Relation(const Number& number) { return number.approximate ? " \u2248 " : " = "; }

}  // namespace

std::string DecimalDigits(const Number& number) {
  const int places = number.places < 0 ? 0 : number.places;
  std::string digits = Digits(std::llabs(number.ScaledDecimal()));
  if (places == 0) return digits;
  if (digits.size() <= static_cast<size_t>(places)) {
    digits.insert(0, static_cast<size_t>(places) + 1 - digits.size(), '0');
  }
  digits.insert(digits.size() - static_cast<size_t>(places), ".");
  return digits;
}

std::string PlainText(const Number& number) {
  return (IsNegative(number) ? std::string(kMinus) : std::string()) + MagnitudeText(number);
}

std::string PlainText(const Expression& expression) {
  std::string text;
  for (const Term& term : expression.terms) {
    if (term.coefficient.value.is_zero()) continue;
    const bool negative = IsNegative(term.coefficient);
    if (text.empty()) {
      if (negative) text += kMinus;
    } else {
      text += negative ? " \u2212 " : " + ";
    }
    if (term.variable == Variable::kNone || !IsOne(term.coefficient)) {
      text += MagnitudeText(term.coefficient);
    }
    if (term.variable != Variable::kNone) text += VariableText(term);
  }
  return text.empty() ? "0" : text;
}

std::string PlainText(const Equation& equation) {
  return PlainText(equation.left) + " = " + PlainText(equation.right);
}

std::string PlainText(const MathProblem& problem) {
  std::string text;
  for (const Equation& equation : problem.equations) {
    if (!text.empty()) text += "; ";
    text += PlainText(equation);
  }
  return text;
}

std::string PlainText(const Answer& answer) {
  const std::vector<Number>& v = answer.values;
  switch (answer.form) {
    case AnswerForm::kRoot:
      return "x" + Relation(v[0]) + PlainText(v[0]);
    case AnswerForm::kTwoRoots:
      return "x" + Relation(v[0]) + PlainText(v[0]) + " or x" + Relation(v[1]) + PlainText(v[1]);
    case AnswerForm::kComplexRoots:
      return "x = " + PlainText(v[0]) + " \u00b1 " + (IsOne(v[1]) ? "" : MagnitudeText(v[1])) + "i";
    case AnswerForm::kPair:
      return "x" + Relation(v[0]) + PlainText(v[0]) + ", y" + Relation(v[1]) + PlainText(v[1]);
  }
  return {};
}

}  // namespace vordane
