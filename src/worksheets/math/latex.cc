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

// Words in \text{}, with TeX's special characters escaped.
std::string TextLatex(std::string_view words) {
  std::string text = "\\text{";
  for (const char c : words) {
    switch (c) {
      case '\\':
        text += "\\textbackslash{}";
        break;
      case '{':
      case '}':
      case '$':
      case '&':
      case '#':
      case '%':
      case '_':
        text += '\\';
        text += c;
        break;
      case '^':
        text += "\\^{}";
        break;
      case '~':
        text += "\\~{}";
        break;
      default:
        text += c;
    }
  }
  return text + "}";
}

std::string Joined(const std::vector<Node>& children, std::string_view separator) {
  std::string text;
  for (size_t i = 0; i < children.size(); ++i) {
    if (i > 0) text += separator;
    text += Latex(children[i]);
  }
  return text;
}

// The child of a sum after its minus sign.
std::string MagnitudeInSum(const Node& node);

std::string ProductLatex(const std::vector<Node>& factors, bool first_magnitude) {
  std::string text;
  for (size_t i = 0; i < factors.size(); ++i) {
    const std::string factor = i == 0 && first_magnitude && factors[0].kind == NodeKind::kNumber
                                   ? Magnitude(factors[0].number)
                                   : Latex(factors[i]);
    const bool digit =
        !factor.empty() && ((factor[0] >= '0' && factor[0] <= '9') || factor.starts_with("\\frac"));
    if (!text.empty() && digit) text += " \\cdot ";
    text += factor;
  }
  return text;
}

std::string MagnitudeInSum(const Node& node) {
  switch (node.kind) {
    case NodeKind::kNumber:
      return Magnitude(node.number);
    case NodeKind::kNegate:
      return Latex(node.children[0]);
    default:
      return ProductLatex(node.children, true);
  }
}

}  // namespace

std::string LatexRelation(Relation relation) {
  switch (relation) {
    case Relation::kEquals:
      return "=";
    case Relation::kApproximately:
      return "\\approx";
    case Relation::kLess:
      return "<";
    case Relation::kLessOrEqual:
      return "\\le";
    case Relation::kGreater:
      return ">";
    case Relation::kGreaterOrEqual:
      return "\\ge";
  }
  return "=";
}

std::string Latex(const Node& node) {
  switch (node.kind) {
    case NodeKind::kNumber:
      return Latex(node.number);
    case NodeKind::kVariable:
      return std::string(1, static_cast<char>(node.variable));
    case NodeKind::kImaginary:
      return "i";
    case NodeKind::kSum: {
      std::string text;
      for (const Node& child : node.children) {
        const bool negative = NegativeInSum(child);
        if (text.empty()) {
          text = negative ? "-" + MagnitudeInSum(child) : Latex(child);
        } else {
          text += negative ? " - " + MagnitudeInSum(child) : " + " + Latex(child);
        }
      }
      return text;
    }
    case NodeKind::kProduct:
      return ProductLatex(node.children, false);
    case NodeKind::kFraction:
      return "\\frac{" + Latex(node.children[0]) + "}{" + Latex(node.children[1]) + "}";
    case NodeKind::kPower:
      return Latex(node.children[0]) + "^{" + std::to_string(node.exponent) + "}";
    case NodeKind::kSquareRoot:
      return "\\sqrt{" + Latex(node.children[0]) + "}";
    case NodeKind::kPlusMinus:
      return Latex(node.children[0]) + " \\pm " + Latex(node.children[1]);
    case NodeKind::kNegate:
      return "-" + Latex(node.children[0]);
    case NodeKind::kGroup:
      return "\\left(" + Latex(node.children[0]) + "\\right)";
    case NodeKind::kAbsolute:
      return "\\left|" + Latex(node.children[0]) + "\\right|";
    case NodeKind::kInfinity:
      return "\\infty";
    case NodeKind::kInterval:
      return std::string(node.closed_left ? "\\left[" : "\\left(") + Latex(node.children[0]) +
             ", " + Latex(node.children[1]) + (node.closed_right ? "\\right]" : "\\right)");
    case NodeKind::kUnion:
      return Joined(node.children, " \\cup ");
    case NodeKind::kTuple:
      return "\\left(" + Joined(node.children, ", ") + "\\right)";
    case NodeKind::kWords:
      return TextLatex(node.text);
    case NodeKind::kRelation: {
      std::string text = Latex(node.children[0]);
      for (size_t i = 1; i < node.children.size(); ++i) {
        text += " " + LatexRelation(node.relations[i - 1]) + " " + Latex(node.children[i]);
      }
      return text;
    }
    case NodeKind::kList:
      switch (node.join) {
        case Join::kOr:
          return Joined(node.children, " \\text{ or } ");
        case Join::kAnd:
          return Joined(node.children, ",\\ ");
        case Join::kSystem:
          return "\\begin{cases} " + Joined(node.children, " \\\\ ") + " \\end{cases}";
        case Join::kPhrase:
          return Joined(node.children, "\\ ");
      }
  }
  return {};
}

std::string Latex(const Number& number) {
  return (number.is_written_negative() ? "-" : "") + Magnitude(number);
}

std::string Latex(const Expression& expression) {
  std::string text;
  for (const Term& term : expression.terms) {
    if (term.coefficient.value.is_zero()) continue;
    const bool negative = term.coefficient.is_written_negative();
    if (text.empty()) {
      if (negative) text += "-";
    } else {
      text += negative ? " - " : " + ";
    }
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
  if (problem.equations.empty()) return Latex(problem.statement);
  if (problem.equations.size() == 1) return Latex(problem.equations[0]);
  std::string text = "\\begin{cases} ";
  for (size_t i = 0; i < problem.equations.size(); ++i) {
    if (i > 0) text += " \\\\ ";
    text += Latex(problem.equations[i]);
  }
  return text + " \\end{cases}";
}

std::string Latex(const Answer& answer) {
  const std::vector<Number>& v = answer.values;
  switch (answer.form) {
    case AnswerForm::kRoot:
      return "x" + RelationSign(v[0]) + Latex(v[0]);
    case AnswerForm::kTwoRoots:
      return "x" + RelationSign(v[0]) + Latex(v[0]) + " \\text{ or } x" + RelationSign(v[1]) +
             Latex(v[1]);
    case AnswerForm::kComplexRoots:
      return "x = " + Latex(v[0]) + " \\pm " + (IsOne(v[1]) ? "" : Magnitude(v[1])) + "i";
    case AnswerForm::kPair:
      return "x" + RelationSign(v[0]) + Latex(v[0]) + ",\\ y" + RelationSign(v[1]) + Latex(v[1]);
    default:
      return Latex(AnswerNode(answer));
  }
}

}  // namespace vordane
