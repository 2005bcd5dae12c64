#include "worksheets/math/mathml.h"

#include <vector>

#include "worksheets/math/plain_text.h"

namespace vordane {
namespace {

constexpr const char* kMinus = "<mo>\u2212</mo>";

bool IsNegative(const Number& number) {
  return number.is_decimal() ? number.ScaledDecimal() < 0 : number.value.is_negative();
}

bool IsOne(const Number& number) {
  return number.value.Abs() == Rational::Of(1) && !number.approximate;
}

std::string Mn(int64_t value) { return "<mn>" + std::to_string(value) + "</mn>"; }

std::string Magnitude(const Number& number) {
  if (number.is_decimal()) return "<mn>" + DecimalDigits(number) + "</mn>";
  const Rational value = number.value.Abs();
  if (value.is_integer()) return Mn(value.numerator);
  return "<mfrac>" + Mn(value.numerator) + Mn(value.denominator) + "</mfrac>";
}

std::string Signed(const Number& number) {
  return (IsNegative(number) ? kMinus : "") + Magnitude(number);
}

std::string Mi(char variable) { return std::string("<mi>") + variable + "</mi>"; }

std::string RelationSign(const Number& number) {
  return number.approximate ? "<mo>\u2248</mo>" : "<mo>=</mo>";
}

std::string Side(const Expression& expression) {
  std::string text;
  bool first = true;
  for (const Term& term : expression.terms) {
    if (term.coefficient.value.is_zero()) continue;
    const bool negative = IsNegative(term.coefficient);
    if (negative) {
      text += kMinus;
    } else if (!first) {
      text += "<mo>+</mo>";
    }
    first = false;
    if (term.variable == Variable::kNone || !IsOne(term.coefficient)) {
      text += Magnitude(term.coefficient);
    }
    if (term.variable != Variable::kNone) {
      const std::string unknown = Mi(static_cast<char>(term.variable));
      text += term.power == 2 ? "<msup>" + unknown + "<mn>2</mn></msup>" : unknown;
    }
  }
  return first ? "<mn>0</mn>" : text;
}

std::string Math(const std::string& content) {
  return "<math xmlns=\"http://www.w3.org/1998/Math/MathML\"><mrow>" + content + "</mrow></math>";
}

std::string Root(const Number& value) { return Mi('x') + RelationSign(value) + Signed(value); }

}  // namespace

std::string MathMl(const Equation& equation) {
  return Math(Side(equation.left) + "<mo>=</mo>" + Side(equation.right));
}

std::string MathMl(const Answer& answer) {
  const std::vector<Number>& v = answer.values;
  switch (answer.form) {
    case AnswerForm::kRoot:
      return Math(Root(v[0]));
    case AnswerForm::kTwoRoots:
      return Math(Root(v[0]) + "<mtext>\u2002or\u2002</mtext>" + Root(v[1]));
    case AnswerForm::kComplexRoots:
      return Math(Mi('x') + "<mo>=</mo>" + Signed(v[0]) + "<mo>\u00b1</mo>" +
                  (IsOne(v[1]) ? "" : Magnitude(v[1])) + Mi('i'));
    case AnswerForm::kPair:
      return Math(Root(v[0]) + "<mo>,</mo>" + Mi('y') + RelationSign(v[1]) + Signed(v[1]));
  }
  return {};
}

}  // namespace vordane
