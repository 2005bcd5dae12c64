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

bool IsOne(const Number& number) {
  return number.value.Abs() == Rational::Of(1) && !number.approximate;
}

std::string VariableText(const Term& term) {
  std::string text(1, static_cast<char>(term.variable));
  if (term.power == 2) text += "\u00b2";
  return text;
}

std::string RelationText(const Number& number) { return number.approximate ? " \u2248 " : " = "; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string ProductText(const std::vector<Node>& factors, bool first_magnitude);

// The child of a sum after its minus sign.
std::string MagnitudeInSum(const Node& node) {
  switch (node.kind) {
    case NodeKind::kNumber:
      return MagnitudeText(node.number);
    case NodeKind::kNegate:
      return PlainText(node.children[0]);
    default:
      return ProductText(node.children, true);
  }
}

std::string ProductText(const std::vector<Node>& factors, bool first_magnitude) {
  std::string text;
  for (size_t i = 0; i < factors.size(); ++i) {
    const std::string factor = i == 0 && first_magnitude && factors[0].kind == NodeKind::kNumber
                                   ? MagnitudeText(factors[0].number)
                                   : PlainText(factors[i]);
    if (!text.empty() && !factor.empty() && IsDigit(factor[0])) text += "\u00b7";
    text += factor;
  }
  return text;
}

// A numerator, denominator or radicand written on one line; a numerator
// may be a negative number ("−8/6").
std::string Atom(const Node& node, bool numerator = false) {
  const bool plain =
      node.kind == NodeKind::kVariable || node.kind == NodeKind::kImaginary ||
      node.kind == NodeKind::kGroup || node.kind == NodeKind::kPower ||
      node.kind == NodeKind::kSquareRoot || node.kind == NodeKind::kAbsolute ||
      node.kind == NodeKind::kTuple || node.kind == NodeKind::kInfinity ||
      (node.kind == NodeKind::kNumber && (numerator || !node.number.is_written_negative()) &&
       (node.number.is_decimal() || node.number.value.is_integer()));
  return plain ? PlainText(node) : "(" + PlainText(node) + ")";
}

// The children written one after another with `separator` between.
std::string Joined(const std::vector<Node>& children, std::string_view separator) {
  std::string text;
  for (size_t i = 0; i < children.size(); ++i) {
    if (i > 0) text += separator;
    text += PlainText(children[i]);
  }
  return text;
}

// Between the statements of a list on one line.
std::string_view ListSeparator(Join join) {
  switch (join) {
    case Join::kOr:
      return " or ";
    case Join::kAnd:
      return ", ";
    case Join::kSystem:
      return "; ";
    case Join::kPhrase:
      return " ";
  }
  return ", ";
}

std::string Superscript(int exponent) {
  static const char* const kDigits[] = {"\u2070", "\u00b9", "\u00b2", "\u00b3", "\u2074",
                                        "\u2075", "\u2076", "\u2077", "\u2078", "\u2079"};
  if (exponent < 0) return "^" + std::to_string(exponent);
  std::string text;
  for (char c : std::to_string(exponent)) text += kDigits[c - '0'];
  return text;
}

}  // namespace

std::string PlainText(const Node& node) {
  switch (node.kind) {
    case NodeKind::kNumber:
      return PlainText(node.number);
    case NodeKind::kVariable:
      return std::string(1, static_cast<char>(node.variable));
    case NodeKind::kImaginary:
      return "i";
    case NodeKind::kSum: {
      std::string text;
      for (const Node& child : node.children) {
        const bool negative = NegativeInSum(child);
        if (text.empty()) {
          text = negative ? std::string(kMinus) + MagnitudeInSum(child) : PlainText(child);
        } else {
          text += negative ? " \u2212 " + MagnitudeInSum(child) : " + " + PlainText(child);
        }
      }
      return text;
    }
    case NodeKind::kProduct:
      return ProductText(node.children, false);
    case NodeKind::kFraction:
      return Atom(node.children[0], true) + "/" + Atom(node.children[1]);
    case NodeKind::kPower:
      return PlainText(node.children[0]) + Superscript(node.exponent);
    case NodeKind::kSquareRoot:
      return "\u221a" + Atom(node.children[0]);
    case NodeKind::kPlusMinus:
      return PlainText(node.children[0]) + " \u00b1 " + PlainText(node.children[1]);
    case NodeKind::kNegate:
      return std::string(kMinus) + PlainText(node.children[0]);
    case NodeKind::kGroup:
      return "(" + PlainText(node.children[0]) + ")";
    case NodeKind::kAbsolute:
      return "|" + PlainText(node.children[0]) + "|";
    case NodeKind::kInfinity:
      return "\u221e";
    case NodeKind::kInterval:
      return (node.closed_left ? "[" : "(") + PlainText(node.children[0]) + ", " +
             PlainText(node.children[1]) + (node.closed_right ? "]" : ")");
    case NodeKind::kUnion:
      return Joined(node.children, " \u222a ");
    case NodeKind::kTuple:
      return "(" + Joined(node.children, ", ") + ")";
    case NodeKind::kWords:
      return node.text;
    case NodeKind::kRelation: {
      std::string text = PlainText(node.children[0]);
      for (size_t i = 1; i < node.children.size(); ++i) {
        text += " " + std::string(RelationSign(node.relations[i - 1])) + " " +
                PlainText(node.children[i]);
      }
      return text;
    }
    case NodeKind::kList:
      return Joined(node.children, ListSeparator(node.join));
  }
  return {};
}

std::string_view RelationSign(Relation relation) {
  switch (relation) {
    case Relation::kEquals:
      return "=";
    case Relation::kApproximately:
      return "\u2248";
    case Relation::kLess:
      return "<";
    case Relation::kLessOrEqual:
      return "\u2264";
    case Relation::kGreater:
      return ">";
    case Relation::kGreaterOrEqual:
      return "\u2265";
  }
  return "=";
}

std::string PlainText(const TreeEquation& equation) { return PlainText(StatementNode(equation)); }

std::string EquationsText(const Step& step) {
  std::string text = step.equations.empty() ? PlainText(step.statement) : "";
  for (const TreeEquation& equation : step.equations) {
    if (!text.empty()) text += step.join == StepJoin::kOr ? " or " : ", ";
    text += PlainText(equation);
  }
  return text;
}

std::string PlainText(const Step& step) {
  std::string text = EquationsText(step);
  if (!step.words.empty()) text += "   (" + step.words + ")";
  return text;
}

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
  return (number.is_written_negative() ? std::string(kMinus) : std::string()) +
         MagnitudeText(number);
}

std::string PlainText(const Expression& expression) {
  std::string text;
  for (const Term& term : expression.terms) {
    if (term.coefficient.value.is_zero()) continue;
    const bool negative = term.coefficient.is_written_negative();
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
  if (problem.equations.empty()) return PlainText(problem.statement);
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
      return "x" + RelationText(v[0]) + PlainText(v[0]);
    case AnswerForm::kTwoRoots:
      return "x" + RelationText(v[0]) + PlainText(v[0]) + " or x" + RelationText(v[1]) +
             PlainText(v[1]);
    case AnswerForm::kComplexRoots:
      return "x = " + PlainText(v[0]) + " \u00b1 " + (IsOne(v[1]) ? "" : MagnitudeText(v[1])) + "i";
    case AnswerForm::kPair:
      return "x" + RelationText(v[0]) + PlainText(v[0]) + ", y" + RelationText(v[1]) +
             PlainText(v[1]);
    default:
      return PlainText(AnswerNode(answer));
  }
}

}  // namespace vordane
