#include "typeset/model_math.h"

#include <string>
#include <utility>
#include <vector>

#include "typeset/steps_math.h"
#include "worksheets/math/plain_text.h"

namespace vordane {
namespace {

constexpr const char* kMinus = "\u2212";

bool IsOne(const Number& number) {
  return number.value.Abs() == Rational::Of(1) && !number.approximate;
}

MathNode MagnitudeNode(const Number& number) { return MagnitudeMath(number); }

}  // namespace

MathNode MagnitudeMath(const Number& number) {
  if (number.is_decimal()) return MathNode::NumberText(DecimalDigits(number));
  const Rational value = number.value.Abs();
  if (value.is_integer()) return MathNode::NumberText(std::to_string(value.numerator));
  return MathNode::Fraction(MathNode::NumberText(std::to_string(value.numerator)),
                            MathNode::NumberText(std::to_string(value.denominator)));
}

namespace {

MathNode VariableNode(const Term& term) {
  MathNode name = MathNode::Identifier(std::string(1, static_cast<char>(term.variable)));
  if (term.power == 2) return MathNode::Superscript(std::move(name), MathNode::NumberText("2"));
  return name;
}

const char* RelationSign(const Number& number) { return number.approximate ? "\u2248" : "="; }

// "x = v" or "x ≈ v".
MathNode Assignment(const char* name, const Number& value) {
  return MathNode::Row(
      {MathNode::Identifier(name), MathNode::Operator(RelationSign(value)), NumberMath(value)});
}

MathNode Words(const char* text) {
  return MathNode::Row(
      {MathNode::Space(0.4), MathNode::Text(TextRole::kText, text), MathNode::Space(0.4)});
}

}  // namespace

MathNode NumberMath(const Number& number) {
  if (!number.is_written_negative()) return MagnitudeNode(number);
  return MathNode::Row({MathNode::Sign(kMinus), MagnitudeNode(number)});
}

MathNode ExpressionMath(const Expression& expression) {
  std::vector<MathNode> parts;
  for (const Term& term : expression.terms) {
    if (term.coefficient.value.is_zero()) continue;
    const bool negative = term.coefficient.is_written_negative();
    if (parts.empty()) {
      if (negative) parts.push_back(MathNode::Sign(kMinus));
    } else {
      parts.push_back(MathNode::Operator(negative ? kMinus : "+"));
    }
    if (term.variable == Variable::kNone || !IsOne(term.coefficient)) {
      parts.push_back(MagnitudeNode(term.coefficient));
    }
    if (term.variable != Variable::kNone) parts.push_back(VariableNode(term));
  }
  if (parts.empty()) return MathNode::NumberText("0");
  return MathNode::Row(std::move(parts));
}

MathNode EquationMath(const Equation& equation) {
  return MathNode::Row(
      {ExpressionMath(equation.left), MathNode::Operator("="), ExpressionMath(equation.right)});
}

MathNode ProblemMath(const MathProblem& problem) {
  if (problem.equations.empty()) return TreeMath(problem.statement);
  if (problem.equations.size() == 1) return EquationMath(problem.equations[0]);
  std::vector<std::pair<MathNode, MathNode>> lines;
  for (const Equation& equation : problem.equations) {
    lines.emplace_back(ExpressionMath(equation.left),
                       MathNode::Row({MathNode::Operator("="), ExpressionMath(equation.right)}));
  }
  return MathNode::Brace(MathNode::Aligned(std::move(lines)));
}

MathNode AnswerMath(const Answer& answer) {
  const std::vector<Number>& v = answer.values;
  switch (answer.form) {
    case AnswerForm::kRoot:
      return Assignment("x", v[0]);
    case AnswerForm::kTwoRoots:
      return MathNode::Row({Assignment("x", v[0]), Words("or"), Assignment("x", v[1])});
    case AnswerForm::kComplexRoots: {
      std::vector<MathNode> parts = {MathNode::Identifier("x"), MathNode::Operator("="),
                                     NumberMath(v[0]), MathNode::Operator("\u00b1")};
      if (!IsOne(v[1])) parts.push_back(MagnitudeNode(v[1]));
      parts.push_back(MathNode::Identifier("i"));
      return MathNode::Row(std::move(parts));
    }
    case AnswerForm::kPair:
      return MathNode::Row({Assignment("x", v[0]), MathNode::Text(TextRole::kText, ","),
                            MathNode::Space(0.5), Assignment("y", v[1])});
    default:
      return TreeMath(AnswerNode(answer));
  }
  return MathNode::Row({});
}

}  // namespace vordane
