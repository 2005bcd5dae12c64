/*
 * Builds MathNode trees from the problem model, working upwards: magnitudes gain signs, terms join
 * into expressions, and expressions become equations, systems or answers. Signs are kept apart
 * from magnitudes throughout, so a caller can set a minus either as a leading sign or as an
 * operator between terms. Nothing is measured here and no state is shared; the returned tree is
 * sized later by LayOut.
 */
#include "typeset/model_math.h"

#include <string>
#include <utility>
#include <vector>

#include "typeset/steps_math.h"
#include "worksheets/math/plain_text.h"

namespace vordane {
namespace {

constexpr const char* kMinus = "\u2212";

// The sign is ignored because callers write it separately, so −1 counts too. An approximate value
// never counts, so its digits are still written.
bool IsOne(const Number& number) {
  return number.value.Abs() == Rational::Of(1) && !number.approximate;
}

// The variable's enum value is its character code. Only a power of 2 adds a script.
MathNode VariableNode(const Term& term) {
  MathNode name = MathNode::Identifier(std::string(1, static_cast<char>(term.variable)));
  if (term.power == 2) return MathNode::Superscript(std::move(name), MathNode::NumberText("2"));
  return name;
}

const char* RelationSign(const Number& number) { return number.approximate ? "\u2248" : "="; }

// "x = v" or "x ≈ v".
MathNode Assignment(const char* name, const Number& value, const Language& language) {
  return MathNode::Row({MathNode::Identifier(name), MathNode::Operator(RelationSign(value)),
                        NumberMath(value, language)});
}

}  // namespace

MathNode MagnitudeMath(const Number& number, const Language& language) {
  // Tested before the fraction case, so a number marked as decimal is never stacked.
  if (number.is_decimal()) return MathNode::NumberText(DecimalDigits(number, language));
  const Rational value = number.value.Abs();
  const auto digits = [&](int64_t n) {
    return MathNode::NumberText(language.Digits(static_cast<uint64_t>(n)));
  };
  // The absolute value keeps the numerator non-negative for the unsigned cast in `digits`.
  if (value.is_integer()) return digits(value.numerator);
  return MathNode::Fraction(digits(value.numerator), digits(value.denominator));
}

MathNode NumberMath(const Number& number, const Language& language) {
  // For −3/4 the minus stands before the whole fraction, not in its numerator.
  if (!number.is_written_negative()) return MagnitudeMath(number, language);
  return MathNode::Row({MathNode::Sign(kMinus), MagnitudeMath(number, language)});
}

MathNode ExpressionMath(const Expression& expression, const Language& language) {
  std::vector<MathNode> parts;
  for (const Term& term : expression.terms) {
    // Skipped before `parts` is tested, so the first term written counts as the leading one: 0x² −
    // 3x + 1 gives "−3x + 1".
    if (term.coefficient.value.is_zero()) continue;
    const bool negative = term.coefficient.is_written_negative();
    if (parts.empty()) {
      if (negative) parts.push_back(MathNode::Sign(kMinus));
    } else {
      parts.push_back(MathNode::Operator(negative ? kMinus : "+"));
    }
    // A coefficient of ±1 is dropped only beside a variable; a constant term of 1 keeps its digit.
    if (term.variable == Variable::kNone || !IsOne(term.coefficient)) {
      parts.push_back(MagnitudeMath(term.coefficient, language));
    }
    if (term.variable != Variable::kNone) parts.push_back(VariableNode(term));
  }
  if (parts.empty()) return MathNode::NumberText("0");
  return MathNode::Row(std::move(parts));
}

MathNode EquationMath(const Equation& equation, const Language& language) {
  return MathNode::Row({ExpressionMath(equation.left, language), MathNode::Operator("="),
                        ExpressionMath(equation.right, language)});
}

MathNode ProblemMath(const MathProblem& problem, const Language& language) {
  if (problem.equations.empty()) return TreeMath(problem.statement, language);
  if (problem.equations.size() == 1) return EquationMath(problem.equations[0], language);
  std::vector<std::pair<MathNode, MathNode>> lines;
  for (const Equation& equation : problem.equations) {
    // Each line is split just before its "=", the point where Aligned lines the parts up.
    lines.emplace_back(
        ExpressionMath(equation.left, language),
        MathNode::Row({MathNode::Operator("="), ExpressionMath(equation.right, language)}));
  }
  return MathNode::Brace(MathNode::Aligned(std::move(lines)));
}

MathNode AnswerMath(const Answer& answer, const Language& language) {
  // The form decides which entries are read without a size check: kRoot needs one value, the
  // two-root, complex and pair forms need two.
  const std::vector<Number>& v = answer.values;
  switch (answer.form) {
    case AnswerForm::kRoot:
      return Assignment("x", v[0], language);
    case AnswerForm::kTwoRoots:
      return MathNode::Row(
          {Assignment("x", v[0], language),
           MathNode::Row({MathNode::Space(0.4), MathNode::Text(TextRole::kText, OrWord(language)),
                          MathNode::Space(0.4)}),
           Assignment("x", v[1], language)});
    case AnswerForm::kComplexRoots: {
      std::vector<MathNode> parts = {MathNode::Identifier("x"), MathNode::Operator("="),
                                     NumberMath(v[0], language), MathNode::Operator("\u00b1")};
      // An imaginary part of 1 gives "2 ± i". Its own sign is not written, since ± covers both.
      if (!IsOne(v[1])) parts.push_back(MagnitudeMath(v[1], language));
      parts.push_back(MathNode::Identifier("i"));
      return MathNode::Row(std::move(parts));
    }
    case AnswerForm::kPair: {
      // Trailing spaces are dropped because the Space node below sets the gap: ", " becomes ",".
      std::string mark = language.numbers().list_separator;
      while (!mark.empty() && mark.back() == ' ') mark.pop_back();
      return MathNode::Row({Assignment("x", v[0], language), MathNode::Text(TextRole::kText, mark),
                            MathNode::Space(0.5), Assignment("y", v[1], language)});
    }
    default:
      return TreeMath(AnswerNode(answer), language);
  }
  return MathNode::Row({});
}

}  // namespace vordane
