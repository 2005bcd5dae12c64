/*
 * Writes numbers, expression trees, equations and answers as ASCII text that a program can parse.
 * The node overload of Ascii does most of the work and calls itself for children; equations, and
 * most answers, are first turned into trees and sent through it. Parentheses come from two places:
 * group nodes, which bring their own, and Wrapped, which adds them when a child binds more loosely
 * than its position allows. BindingOf must therefore agree with what Ascii writes for a node kind.
 */
#include "worksheets/math/ascii.h"

#include <string_view>

namespace vordane {
namespace {

std::string Exact(const Rational& value) {
  std::string text = std::to_string(value.numerator);
  if (!value.is_integer()) text += "/" + std::to_string(value.denominator);
  return text;
}

// How tightly a written tree holds together, to know where parentheses
// must go: a sum binds loosest, then a product, a quotient, a power.
enum class Binding { kSum, kProduct, kAtom };

Binding BindingOf(const Node& node) {
  switch (node.kind) {
    case NodeKind::kNumber:
      // A fraction or a negative number is a quotient or a negation: it
      // needs parentheses as a factor's base, a power's base or a divisor.
      return node.number.is_written_negative() ||
                     (!node.number.is_decimal() && !node.number.value.is_integer())
                 ? Binding::kProduct
                 : Binding::kAtom;
    case NodeKind::kSum:
    case NodeKind::kPlusMinus:
    case NodeKind::kRelation:
    case NodeKind::kList:
      return Binding::kSum;
    case NodeKind::kProduct:
    case NodeKind::kFraction:
    case NodeKind::kNegate:
      return Binding::kProduct;
    // Powers, roots, variables and groups land here. A group counts as an atom because its text
    // already has parentheses, so Wrapped does not double them.
    default:
      return Binding::kAtom;
  }
}

// `least` is the loosest binding the position accepts. The sum x + 1 becomes (x + 1) where a
// product is the least allowed, while 2*x passes there and is wrapped only where an atom is
// required.
std::string Wrapped(const Node& node, Binding least) {
  const std::string text = Ascii(node);
  return BindingOf(node) < least ? "(" + text + ")" : text;
}

std::string Joined(const std::vector<Node>& children, std::string_view separator) {
  std::string text;
  for (size_t i = 0; i < children.size(); ++i) {
    if (i > 0) text += separator;
    text += Ascii(children[i]);
  }
  return text;
}

// The statements of a list; one that is a list of another kind in
// parentheses, so that "or" and "and" read unambiguously:
// "(x < 2 or x > 8) and (-inf, 2) U (8, inf)".
std::string JoinedStatements(const Node& list, std::string_view separator) {
  std::string text;
  for (size_t i = 0; i < list.children.size(); ++i) {
    if (i > 0) text += separator;
    const Node& child = list.children[i];
    const bool nested = child.kind == NodeKind::kList && child.join != list.join;
    text += nested ? "(" + Ascii(child) + ")" : Ascii(child);
  }
  return text;
}

std::string_view RelationText(Relation relation) {
  switch (relation) {
    case Relation::kEquals:
    // The approximate sign can be written as equality because Ascii writes a rounded number as its
    // exact fraction.
    case Relation::kApproximately:
      return "=";
    case Relation::kLess:
      return "<";
    case Relation::kLessOrEqual:
      return "<=";
    case Relation::kGreater:
      return ">";
    case Relation::kGreaterOrEqual:
      return ">=";
  }
  return "=";
}

// The factors of a product, `*` between them; the first may be a negative
// number or a fraction ("-2*x", "2/3*x").
std::string ProductText(const std::vector<Node>& factors) {
  std::string text;
  for (size_t i = 0; i < factors.size(); ++i) {
    if (i > 0) text += "*";
    const Node& factor = factors[i];
    if (i == 0 && factor.kind == NodeKind::kNumber) {
      text += Ascii(factor);
    } else {
      // Reading from left to right, a leading quotient needs no parentheses, as in (x + 1)/2*x. A
      // later factor does: x times 1/2 is x*(1/2).
      text += Wrapped(factor, i == 0 ? Binding::kProduct : Binding::kAtom);
    }
  }
  return text;
}

// What a sum writes after its minus sign.
std::string MagnitudeInSum(const Node& node) {
  switch (node.kind) {
    case NodeKind::kNumber: {
      // Changing a copy keeps the decimal places, so -0.25 is written 0.25 after the minus.
      Number magnitude = node.number;
      magnitude.value = magnitude.value.Abs();
      return Ascii(magnitude);
    }
    case NodeKind::kNegate:
      // The operand keeps its parentheses when it is a sum: x minus the negated sum x + 1 reads x
      // - (x + 1).
      return Wrapped(node.children[0], Binding::kProduct);
    default: {
      std::vector<Node> factors = node.children;
      factors[0].number.value = factors[0].number.value.Abs();
      return ProductText(factors);
    }
  }
}

}  // namespace

std::string Ascii(const Number& number) {
  // A rounded decimal would lose its exact value in digits, so it takes the fraction path along
  // with whole numbers and fractions.
  if (!number.is_decimal() || number.approximate) return Exact(number.value);
  const int64_t scaled = number.ScaledDecimal();
  // The sign is set aside until the end so that the padding zeros go between it and the digits.
  std::string digits = std::to_string(scaled < 0 ? -scaled : scaled);
  if (number.places > 0) {
    const auto places = static_cast<size_t>(number.places);
    // Pads until one digit stands before the point. With two places, 5 becomes 005 and then 0.05.
    if (digits.size() <= places) digits.insert(0, places + 1 - digits.size(), '0');
    digits.insert(digits.size() - places, ".");
  }
  return (scaled < 0 ? "-" : "") + digits;
}

std::string Ascii(const Node& node) {
  switch (node.kind) {
    case NodeKind::kNumber:
      return Ascii(node.number);
    case NodeKind::kVariable:
      // Works because the values of Variable are the character codes of their letters; a new
      // variable must follow that.
      return std::string(1, static_cast<char>(node.variable));
    case NodeKind::kImaginary:
      return "i";
    case NodeKind::kSum: {
      std::string text;
      for (const Node& child : node.children) {
        const bool negative = NegativeInSum(child);
        // An empty text marks the first child, which takes a bare minus and no spaces: -3 + x, but
        // x - 3.
        if (text.empty()) {
          text = negative ? "-" + MagnitudeInSum(child) : Ascii(child);
        } else {
          text += negative ? " - " + MagnitudeInSum(child) : " + " + Ascii(child);
        }
      }
      return text;
    }
    case NodeKind::kProduct:
      return ProductText(node.children);
    case NodeKind::kFraction:
      // The divisor must be an atom, because a/b*c would be read as (a/b)*c. The numerator may be
      // a product.
      return Wrapped(node.children[0], Binding::kProduct) + "/" +
             Wrapped(node.children[1], Binding::kAtom);
    case NodeKind::kPower:
      // A negative or fractional base is wrapped, as in (-4)^2 and (2/3)^2; without the
      // parentheses the power would take in just the last number.
      return Wrapped(node.children[0], Binding::kAtom) + "^" + std::to_string(node.exponent);
    case NodeKind::kSquareRoot:
      return "sqrt(" + Ascii(node.children[0]) + ")";
    case NodeKind::kPlusMinus:
      return Ascii(node.children[0]) + " +- " + Wrapped(node.children[1], Binding::kProduct);
    case NodeKind::kNegate:
      return "-" + Wrapped(node.children[0], Binding::kProduct);
    case NodeKind::kGroup:
      return "(" + Ascii(node.children[0]) + ")";
    case NodeKind::kAbsolute:
      return "abs(" + Ascii(node.children[0]) + ")";
    case NodeKind::kInfinity:
      return "inf";
    case NodeKind::kInterval:
      return std::string(node.closed_left ? "[" : "(") + Ascii(node.children[0]) + ", " +
             Ascii(node.children[1]) + (node.closed_right ? "]" : ")");
    case NodeKind::kUnion:
      return Joined(node.children, " U ");
    case NodeKind::kTuple:
      return "(" + Joined(node.children, ", ") + ")";
    case NodeKind::kWords: {
      // English words whatever the sheet's language: the machine form is
      // read by scripts.
      if (node.children.empty()) {
        // The replacement compares the English text itself, so rewording that message would
        // silently change the machine form.
        const std::string english = Language::English().Text(node.text);
        return english == "every real number" ? "all real numbers" : english;
      }
      std::vector<std::string> arguments;
      for (const Node& argument : node.children) arguments.push_back(Ascii(argument));
      return FillDirectives(Language::English().Text(node.text), arguments);
    }
    case NodeKind::kRelation: {
      std::string text = Ascii(node.children[0]);
      // A chain is written in one line, with relation i - 1 standing before side i: -3 < 2*x + 1
      // <= 7.
      for (size_t i = 1; i < node.children.size(); ++i) {
        text +=
            " " + std::string(RelationText(node.relations[i - 1])) + " " + Ascii(node.children[i]);
      }
      return text;
    }
    case NodeKind::kList:
      switch (node.join) {
        case Join::kOr:
          return JoinedStatements(node, " or ");
        case Join::kAnd:
        case Join::kSystem:
          return JoinedStatements(node, " and ");
        // The parts of a phrase are joined as they are, without the parentheses that mixed lists
        // of statements get.
        case Join::kPhrase:
          return Joined(node.children, " ");
      }
  }
  return {};
}

std::string Ascii(const Equation& equation) { return Ascii(StatementNode(EquationNode(equation))); }

std::vector<std::string> AsciiEquations(const MathProblem& problem) {
  std::vector<std::string> equations;
  // Stored equations take precedence; the statement tree is read when there are none.
  if (!problem.equations.empty()) {
    for (const Equation& equation : problem.equations) equations.push_back(Ascii(equation));
    return equations;
  }
  const Node& statement = problem.statement;
  // Just a system is split into several entries. Another list, such as alternatives joined by or,
  // stays one string.
  if (statement.kind == NodeKind::kList && statement.join == Join::kSystem) {
    for (const Node& child : statement.children) equations.push_back(Ascii(child));
  } else {
    equations.push_back(Ascii(statement));
  }
  return equations;
}

std::string Ascii(const Answer& answer) {
  const std::vector<Number>& v = answer.values;
  switch (answer.form) {
    case AnswerForm::kComplexRoots: {
      // values[0] is the real part and values[1] the imaginary one, so both must be present. A
      // coefficient of 1 is left out, 2 gives 2*i, and 1/2 gives (1/2)*i.
      const std::string imaginary =
          v[1].value == Rational::Of(1) ? "i" : Wrapped(NumberNode(v[1]), Binding::kAtom) + "*i";
      const std::string re = Ascii(v[0]);
      return "x = " + re + " + " + imaginary + " or x = " + re + " - " + imaginary;
    }
    case AnswerForm::kSolutionSet:
      return Ascii(SolutionSetNode(answer.intervals));
    default:
      return Ascii(AnswerNode(answer));
  }
}

}  // namespace vordane
