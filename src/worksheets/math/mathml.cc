#include "worksheets/math/mathml.h"

#include "worksheets/math/plain_text.h"

namespace vordane {
namespace {

constexpr std::string_view kMinus = "<mo>\u2212</mo>";
// Between a coefficient and its variable: invisible times, so that readers
// say "3 times x".
constexpr std::string_view kInvisibleTimes = "<mo>\u2062</mo>";

std::string Mn(std::string_view digits) { return "<mn>" + EscapeMarkup(digits) + "</mn>"; }

bool IsOne(const Number& number) {
  return number.value.Abs() == Rational::Of(1) && !number.approximate;
}

// The magnitude, without its sign: a decimal, a whole number, or a fraction.
std::string Magnitude(const Number& number) {
  if (number.is_decimal()) return Mn(DecimalDigits(number));
  const Rational value = number.value.Abs();
  if (value.is_integer()) return Mn(std::to_string(value.numerator));
  return "<mfrac>" + Mn(std::to_string(value.numerator)) + Mn(std::to_string(value.denominator)) +
         "</mfrac>";
}

std::string VariableMarkup(const Term& term) {
  const std::string name(1, static_cast<char>(term.variable));
  const std::string mi = "<mi>" + EscapeMarkup(name) + "</mi>";
  if (term.power == 2) return "<msup>" + mi + "<mn>2</mn></msup>";
  return mi;
}

std::string RelationSign(const Number& number) {
  return number.approximate ? "<mo>\u2248</mo>" : "<mo>=</mo>";
}

std::string Unknown(char name) { return "<mi>" + std::string(1, name) + "</mi>"; }

std::string MathElement(std::string_view inner, std::string_view label, bool block) {
  std::string element = "<math";
  if (block) element += " display=\"block\"";
  // alttext is MathML's own spoken text; browsers that name a formula only
  // by aria-label (Chromium) read the same words.
  if (!label.empty()) {
    const std::string escaped = EscapeMarkup(label);
    element += " alttext=\"" + escaped + "\" aria-label=\"" + escaped + "\"";
  }
  element += "><mrow>";
  element += inner;
  element += "</mrow></math>";
  return element;
}

std::string JoinedMarkup(const std::vector<Node>& children, std::string_view separator) {
  std::string markup;
  for (size_t i = 0; i < children.size(); ++i) {
    if (i > 0) markup += separator;
    markup += "<mrow>" + MathMLInner(children[i]) + "</mrow>";
  }
  return markup;
}

bool BeginsWithDigit(const Node& node) {
  const std::string text = PlainText(node);
  return !text.empty() && text[0] >= '0' && text[0] <= '9';
}

std::string ProductMarkup(const std::vector<Node>& factors, bool first_magnitude) {
  std::string markup;
  for (size_t i = 0; i < factors.size(); ++i) {
    if (i > 0) markup += BeginsWithDigit(factors[i]) ? "<mo>\u22c5</mo>" : kInvisibleTimes;
    if (i == 0 && first_magnitude && factors[0].kind == NodeKind::kNumber) {
      markup += Magnitude(factors[0].number);
    } else {
      markup += MathMLInner(factors[i]);
    }
  }
  return markup;
}

std::string MagnitudeInSum(const Node& node) {
  switch (node.kind) {
    case NodeKind::kNumber:
      return Magnitude(node.number);
    case NodeKind::kNegate:
      return MathMLInner(node.children[0]);
    default:
      return ProductMarkup(node.children, true);
  }
}

std::string Fence(std::string_view open, std::string_view inner, std::string_view close) {
  return "<mrow><mo>" + std::string(open) + "</mo>" + std::string(inner) + "<mo>" +
         std::string(close) + "</mo></mrow>";
}

}  // namespace

std::string MathMLRelation(Relation relation) {
  switch (relation) {
    case Relation::kEquals:
      return "<mo>=</mo>";
    case Relation::kApproximately:
      return "<mo>\u2248</mo>";
    case Relation::kLess:
      return "<mo>&lt;</mo>";
    case Relation::kLessOrEqual:
      return "<mo>\u2264</mo>";
    case Relation::kGreater:
      return "<mo>&gt;</mo>";
    case Relation::kGreaterOrEqual:
      return "<mo>\u2265</mo>";
  }
  return "<mo>=</mo>";
}

std::string MathMLInner(const Node& node) {
  switch (node.kind) {
    case NodeKind::kNumber:
      return MathMLInner(node.number);
    case NodeKind::kVariable:
      return Unknown(static_cast<char>(node.variable));
    case NodeKind::kImaginary:
      return "<mi>i</mi>";
    case NodeKind::kSum: {
      std::string markup;
      for (const Node& child : node.children) {
        const bool negative = NegativeInSum(child);
        if (negative) {
          markup += std::string(kMinus) + MagnitudeInSum(child);
        } else {
          if (!markup.empty()) markup += "<mo>+</mo>";
          markup += MathMLInner(child);
        }
      }
      return "<mrow>" + markup + "</mrow>";
    }
    case NodeKind::kProduct:
      return "<mrow>" + ProductMarkup(node.children, false) + "</mrow>";
    case NodeKind::kFraction:
      return "<mfrac><mrow>" + MathMLInner(node.children[0]) + "</mrow><mrow>" +
             MathMLInner(node.children[1]) + "</mrow></mfrac>";
    case NodeKind::kPower:
      return "<msup><mrow>" + MathMLInner(node.children[0]) + "</mrow>" +
             Mn(std::to_string(node.exponent)) + "</msup>";
    case NodeKind::kSquareRoot:
      return "<msqrt>" + MathMLInner(node.children[0]) + "</msqrt>";
    case NodeKind::kPlusMinus:
      return "<mrow>" + MathMLInner(node.children[0]) + "<mo>\u00b1</mo>" +
             MathMLInner(node.children[1]) + "</mrow>";
    case NodeKind::kNegate:
      return "<mrow>" + std::string(kMinus) + MathMLInner(node.children[0]) + "</mrow>";
    case NodeKind::kGroup:
      return Fence("(", MathMLInner(node.children[0]), ")");
    case NodeKind::kAbsolute:
      return Fence("|", MathMLInner(node.children[0]), "|");
    case NodeKind::kInfinity:
      return "<mi>\u221e</mi>";
    case NodeKind::kInterval:
      return Fence(node.closed_left ? "[" : "(",
                   JoinedMarkup(node.children, "<mo separator=\"true\">,</mo>"),
                   node.closed_right ? "]" : ")");
    case NodeKind::kUnion:
      return "<mrow>" + JoinedMarkup(node.children, "<mo>\u222a</mo>") + "</mrow>";
    case NodeKind::kTuple:
      return Fence("(", JoinedMarkup(node.children, "<mo separator=\"true\">,</mo>"), ")");
    case NodeKind::kWords:
      return "<mtext>" + EscapeMarkup(node.text) + "</mtext>";
    case NodeKind::kRelation: {
      std::string markup = "<mrow>" + MathMLInner(node.children[0]) + "</mrow>";
      for (size_t i = 1; i < node.children.size(); ++i) {
        markup += MathMLRelation(node.relations[i - 1]) + "<mrow>" + MathMLInner(node.children[i]) +
                  "</mrow>";
      }
      return "<mrow>" + markup + "</mrow>";
    }
    case NodeKind::kList:
      switch (node.join) {
        case Join::kOr:
          return "<mrow>" +
                 JoinedMarkup(node.children,
                              "<mspace width=\"0.5em\"></mspace><mtext>or</mtext><mspace "
                              "width=\"0.5em\"></mspace>") +
                 "</mrow>";
        case Join::kAnd:
          return "<mrow>" +
                 JoinedMarkup(node.children,
                              "<mo separator=\"true\">,</mo><mspace width=\"0.5em\"></mspace>") +
                 "</mrow>";
        case Join::kSystem: {
          std::string rows;
          for (const Node& child : node.children) {
            rows += "<mtr><mtd>" + MathMLInner(child) + "</mtd></mtr>";
          }
          return "<mrow><mo stretchy=\"true\">{</mo><mtable columnalign=\"left\">" + rows +
                 "</mtable></mrow>";
        }
        case Join::kPhrase:
          return "<mrow>" + JoinedMarkup(node.children, "<mspace width=\"0.3em\"></mspace>") +
                 "</mrow>";
      }
  }
  return {};
}

std::string EscapeMarkup(std::string_view text, std::string_view apostrophe) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\'':
        escaped += apostrophe;
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

std::string MathMLInner(const Number& number) {
  // A negative number is a row of its own, so that its minus is a sign
  // (prefix, set close) and not a subtraction after "=".
  if (number.is_written_negative())
    return "<mrow>" + std::string(kMinus) + Magnitude(number) + "</mrow>";
  return Magnitude(number);
}

std::string MathMLInner(const Expression& expression) {
  std::string markup;
  bool first = true;
  for (const Term& term : expression.terms) {
    if (term.coefficient.value.is_zero()) continue;
    const bool negative = term.coefficient.is_written_negative();
    if (negative) {
      markup += kMinus;
    } else if (!first) {
      markup += "<mo>+</mo>";
    }
    first = false;
    const bool written = term.variable == Variable::kNone || !IsOne(term.coefficient);
    if (written) markup += Magnitude(term.coefficient);
    if (term.variable != Variable::kNone) {
      if (written) markup += kInvisibleTimes;
      markup += VariableMarkup(term);
    }
  }
  return first ? "<mn>0</mn>" : markup;
}

std::string MathMLInner(const Equation& equation) {
  // Each side is a row of its own, so that a side's leading minus is a
  // sign and not a subtraction after "=".
  return "<mrow><mrow>" + MathMLInner(equation.left) + "</mrow><mo>=</mo><mrow>" +
         MathMLInner(equation.right) + "</mrow></mrow>";
}

std::string MathML(const MathProblem& problem, std::string_view label) {
  if (problem.equations.empty()) return MathElement(MathMLInner(problem.statement), label, false);
  if (problem.equations.size() == 1) {
    return MathElement(MathMLInner(problem.equations[0]), label, false);
  }
  std::string rows;
  for (const Equation& equation : problem.equations) {
    rows += "<mtr><mtd>" + MathMLInner(equation) + "</mtd></mtr>";
  }
  return MathElement(
      "<mo stretchy=\"true\">{</mo><mtable columnalign=\"left\">" + rows + "</mtable>", label,
      false);
}

std::string MathML(const Answer& answer, std::string_view label) {
  const std::vector<Number>& v = answer.values;
  std::string inner;
  switch (answer.form) {
    case AnswerForm::kRoot:
      inner = Unknown('x') + RelationSign(v[0]) + MathMLInner(v[0]);
      break;
    case AnswerForm::kTwoRoots:
      inner = Unknown('x') + RelationSign(v[0]) + MathMLInner(v[0]) +
              "<mspace width=\"0.5em\"></mspace><mtext>or</mtext><mspace "
              "width=\"0.5em\"></mspace>" +
              Unknown('x') + RelationSign(v[1]) + MathMLInner(v[1]);
      break;
    case AnswerForm::kComplexRoots:
      inner = Unknown('x') + "<mo>=</mo>" + MathMLInner(v[0]) + "<mo>\u00b1</mo>";
      if (!IsOne(v[1])) inner += Magnitude(v[1]) + std::string(kInvisibleTimes);
      inner += "<mi>i</mi>";
      break;
    case AnswerForm::kPair:
      inner = Unknown('x') + RelationSign(v[0]) + MathMLInner(v[0]) +
              "<mo separator=\"true\">,</mo><mspace width=\"0.5em\"></mspace>" + Unknown('y') +
              RelationSign(v[1]) + MathMLInner(v[1]);
      break;
    default:
      inner = MathMLInner(AnswerNode(answer));
      break;
  }
  return MathElement(inner, label, false);
}

namespace {

// A <math> element standing on its own in a data file names its namespace.
constexpr std::string_view kMathNamespace = " xmlns=\"http://www.w3.org/1998/Math/MathML\"";

std::string WithNamespace(std::string element) {
  if (element.starts_with("<math")) element.insert(5, kMathNamespace);
  return element;
}

}  // namespace

std::string MathMl(const Equation& equation) {
  return WithNamespace("<math>" + MathMLInner(equation) + "</math>");
}

std::string MathMl(const Answer& answer) { return WithNamespace(MathML(answer)); }

std::string MathMl(const Node& node) {
  return WithNamespace("<math>" + MathMLInner(node) + "</math>");
}

}  // namespace vordane
