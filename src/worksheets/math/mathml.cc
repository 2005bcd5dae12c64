/*
 * Builds MathML strings from the problem model. The MathMLInner overloads write the content of a
 * number, a side or an equation, and the MathML functions join such pieces and wrap them in a math
 * element with an optional label. The MathMl pair at the end adds the XML namespace for elements
 * that stand alone. Signs are written apart from magnitudes, so that a sum can use them as
 * operators.
 */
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
  // The fraction's two children are numerator and denominator by position, so their order matters.
  return "<mfrac>" + Mn(std::to_string(value.numerator)) + Mn(std::to_string(value.denominator)) +
         "</mfrac>";
}

// Callers check for kNone first, since the cast turns the enum value straight into the letter
// shown.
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

// The label is escaped here because it lands inside a quoted attribute; `inner` is inserted as it
// is and must already be markup.
std::string MathElement(std::string_view inner, std::string_view label, bool block) {
  std::string element = "<math";
  if (block) element += " display=\"block\"";
  if (!label.empty()) element += " aria-label=\"" + EscapeMarkup(label) + "\"";
  element += "><mrow>";
  element += inner;
  element += "</mrow></math>";
  return element;
}

}  // namespace

std::string EscapeMarkup(std::string_view text, std::string_view apostrophe) {
  std::string escaped;
  escaped.reserve(text.size());
  // Each character is replaced once in a single pass, so the & of a reference just written is not
  // escaped again.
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
    // Skipped while `first` is still set, so 0x + 3 = 0 gets no leading plus and a side of zeros
    // falls through to the 0 at the end.
    if (term.coefficient.value.is_zero()) continue;
    const bool negative = term.coefficient.is_written_negative();
    // A minus is written even before the first term, a plus only between terms.
    if (negative) {
      markup += kMinus;
    } else if (!first) {
      markup += "<mo>+</mo>";
    }
    first = false;
    // The invisible times below depends on this too: with the 1 left out, x has nothing in front
    // of it to be multiplied by.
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
  // A lone equation needs neither brace nor table; a system gets one table row for each equation.
  if (problem.equations.size() == 1) {
    return MathElement(MathMLInner(problem.equations[0]), label, false);
  }
  std::string rows;
  for (const Equation& equation : problem.equations) {
    rows += "<mtr><mtd>" + MathMLInner(equation) + "</mtd></mtr>";
  }
  // The brace is an operator beside the table and is marked stretchy so that it grows to the
  // height of the rows.
  return MathElement(
      "<mo stretchy=\"true\">{</mo><mtable columnalign=\"left\">" + rows + "</mtable>", label,
      false);
}

std::string MathML(const Answer& answer, std::string_view label) {
  // Read by position without a check, so the form must match the number of values: one for kRoot,
  // two for the rest.
  const std::vector<Number>& v = answer.values;
  std::string inner;
  switch (answer.form) {
    case AnswerForm::kRoot:
      inner = Unknown('x') + RelationSign(v[0]) + MathMLInner(v[0]);
      break;
    // Each root has its own relation sign, as one may be exact and the other rounded.
    case AnswerForm::kTwoRoots:
      inner = Unknown('x') + RelationSign(v[0]) + MathMLInner(v[0]) +
              "<mspace width=\"0.5em\"></mspace><mtext>or</mtext><mspace "
              "width=\"0.5em\"></mspace>" +
              Unknown('x') + RelationSign(v[1]) + MathMLInner(v[1]);
      break;
    // The imaginary part is above 0 by the model's rule, so its magnitude alone follows the ±.
    // With 2 and 1 the result reads x = 2 ± i, with no digit and no invisible times.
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
  }
  return MathElement(inner, label, false);
}

namespace {

// A <math> element standing on its own in a data file names its namespace.
constexpr std::string_view kMathNamespace = " xmlns=\"http://www.w3.org/1998/Math/MathML\"";

std::string WithNamespace(std::string element) {
  // Position 5 is just past "<math", so the namespace, which brings its own leading space, goes
  // before any other attribute or the closing bracket.
  if (element.starts_with("<math")) element.insert(5, kMathNamespace);
  return element;
}

}  // namespace

std::string MathMl(const Equation& equation) {
  // The equation's markup is already a single row, so it goes into a bare element and not through
  // MathElement, which would add another.
  return WithNamespace("<math>" + MathMLInner(equation) + "</math>");
}

std::string MathMl(const Answer& answer) { return WithNamespace(MathML(answer)); }

}  // namespace vordane
