/*
 * Writes the problem model as one line of Unicode text in a given language. PlainWriter does the
 * work by recursing through expression trees, or by walking the terms of a linear or quadratic
 * expression; the free functions build a short-lived writer and add what joins the parts. Signs
 * are kept apart from magnitudes throughout, so that a negative term can turn the separator before
 * it into a minus. Digits, decimal marks and list separators come from the Language, while the
 * mathematical signs are fixed here.
 */
#include "worksheets/math/plain_text.h"

#include <cstdlib>
#include <string_view>

namespace vordane {
namespace {

constexpr std::string_view kMinus = "\u2212";

// TRANSLATORS: the word between two alternatives, "x = 2 or x = −3".
constexpr Message kOr = NC_("between alternatives", "or");

// True for −1 as well, since callers write the sign themselves. A rounded value that is not
// exactly 1 must keep its digits, and an approximate number never counts as one.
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

// Maps decimal digits one by one, so 12 becomes ¹². A negative exponent has no entry in the table
// and falls back to a caret, as in ^-2.
std::string Superscript(int exponent) {
  static const char* const kDigits[] = {"\u2070", "\u00b9", "\u00b2", "\u00b3", "\u2074",
                                        "\u2075", "\u2076", "\u2077", "\u2078", "\u2079"};
  if (exponent < 0) return "^" + std::to_string(exponent);
  std::string text;
  for (char c : std::to_string(exponent)) text += kDigits[c - '0'];
  return text;
}

// Plain text in one language: its words, its decimal mark and digit
// groups, its separators.
class PlainWriter {
 public:
  explicit PlainWriter(const Language& language) : language_(language) {}

  // The magnitude of a number, without its sign.
  std::string Magnitude(const Number& number) const {
    // DecimalDigits drops the sign too, so both branches return an unsigned text.
    if (number.is_decimal()) return DecimalDigits(number, language_);
    const Rational value = number.value.Abs();
    std::string text = language_.Digits(static_cast<uint64_t>(value.numerator));
    if (!value.is_integer())
      text += "/" + language_.Digits(static_cast<uint64_t>(value.denominator));
    return text;
  }

  std::string Of(const Number& number) const {
    return (number.is_written_negative() ? std::string(kMinus) : std::string()) + Magnitude(number);
  }

  std::string Of(const Expression& expression) const {
    std::string text;
    for (const Term& term : expression.terms) {
      // Skipped terms leave the text untouched, so the emptiness test below finds the first term
      // actually written: 0x² − 3x starts with "−3x", not with a spaced minus.
      if (term.coefficient.value.is_zero()) continue;
      const bool negative = term.coefficient.is_written_negative();
      if (text.empty()) {
        if (negative) text += kMinus;
      } else {
        text += negative ? " \u2212 " : " + ";
      }
      // A coefficient of 1 is left out before a variable, but a constant 1 must still be written:
      // x + 1, not "x + ".
      if (term.variable == Variable::kNone || !IsOne(term.coefficient)) {
        text += Magnitude(term.coefficient);
      }
      if (term.variable != Variable::kNone) text += VariableText(term);
    }
    // An expression without terms, or with zeros alone, still needs a side to show, as in x = 0.
    return text.empty() ? "0" : text;
  }

  std::string Of(const Node& node) const {
    switch (node.kind) {
      case NodeKind::kNumber:
        return Of(node.number);
      case NodeKind::kVariable:
        return std::string(1, static_cast<char>(node.variable));
      case NodeKind::kImaginary:
        return "i";
      case NodeKind::kSum: {
        std::string text;
        for (const Node& child : node.children) {
          // A negative child is written as a subtraction of its magnitude, so 2 and −3 give "2 −
          // 3" instead of "2 + −3". The first child takes the minus without spaces.
          const bool negative = NegativeInSum(child);
          if (text.empty()) {
            text = negative ? std::string(kMinus) + MagnitudeInSum(child) : Of(child);
          } else {
            text += negative ? " \u2212 " + MagnitudeInSum(child) : " + " + Of(child);
          }
        }
        return text;
      }
      case NodeKind::kProduct:
        return Product(node.children, false);
      case NodeKind::kFraction:
        // The numerator may keep a bare minus because it opens the fraction; a negative
        // denominator is put in parentheses, as in 3/(−4).
        return Atom(node.children[0], true) + "/" + Atom(node.children[1]);
      case NodeKind::kPower:
        // The base gets no parentheses here, so a sum as base has to come wrapped in a kGroup node
        // to read as (x + 1)².
        return Of(node.children[0]) + Superscript(node.exponent);
      case NodeKind::kSquareRoot:
        return "\u221a" + Atom(node.children[0]);
      case NodeKind::kPlusMinus:
        return Of(node.children[0]) + " \u00b1 " + Of(node.children[1]);
      case NodeKind::kNegate:
        return std::string(kMinus) + Of(node.children[0]);
      case NodeKind::kGroup:
        return "(" + Of(node.children[0]) + ")";
      case NodeKind::kAbsolute:
        return "|" + Of(node.children[0]) + "|";
      case NodeKind::kInfinity:
        return "\u221e";
      case NodeKind::kInterval: {
        // A closed end is a square bracket in all languages, whereas the sign for an open end and
        // the separator follow the language's number style.
        const NumberStyle& style = language_.numbers();
        return (node.closed_left ? "[" : style.open_lower) + Of(node.children[0]) +
               style.list_separator + Of(node.children[1]) +
               (node.closed_right ? "]" : style.open_upper);
      }
      case NodeKind::kUnion:
        return Joined(node.children, " \u222a ");
      case NodeKind::kTuple:
        return "(" + Joined(node.children, language_.numbers().list_separator) + ")";
      case NodeKind::kWords:
        return Words(node);
      case NodeKind::kRelation: {
        std::string text = Of(node.children[0]);
        // relations[i - 1] stands between children i − 1 and i, so a chain such as 1 < x < 5 has
        // three children and needs two relations.
        for (size_t i = 1; i < node.children.size(); ++i) {
          text +=
              " " + std::string(RelationSign(node.relations[i - 1])) + " " + Of(node.children[i]);
        }
        return text;
      }
      case NodeKind::kList:
        return Joined(node.children, ListSeparator(node.join));
    }
    return {};
  }

  // The arguments are the node's children, written in the same language and in their stored order,
  // then filled into the translated text.
  std::string Words(const Node& words) const {
    std::vector<std::string> arguments;
    arguments.reserve(words.children.size());
    for (const Node& argument : words.children) arguments.push_back(Of(argument));
    return FillDirectives(language_.Text(words.text), arguments);
  }

  // Between the statements of a list on one line.
  std::string ListSeparator(Join join) const {
    switch (join) {
      case Join::kOr:
        return " " + language_.Text(kOr) + " ";
      case Join::kAnd:
        return language_.numbers().list_separator;
      case Join::kSystem:
        return "; ";
      case Join::kPhrase:
        return " ";
    }
    return ", ";
  }

  const Language& language() const { return language_; }

 private:
  // The child of a sum after its minus sign.
  std::string MagnitudeInSum(const Node& node) const {
    switch (node.kind) {
      case NodeKind::kNumber:
        return Magnitude(node.number);
      case NodeKind::kNegate:
        return Of(node.children[0]);
      default:
        return Product(node.children, true);
    }
  }

  std::string Product(const std::vector<Node>& factors, bool first_magnitude) const {
    std::string text;
    for (size_t i = 0; i < factors.size(); ++i) {
      const std::string factor = i == 0 && first_magnitude && factors[0].kind == NodeKind::kNumber
                                     ? Magnitude(factors[0].number)
                                     : Of(factors[i]);
      // A factor that begins with a digit would run into the one before it, so 2 times 3 is
      // written 2·3. Factors such as x or √12 begin with no digit and follow directly, as in 2√12.
      if (!text.empty() && !factor.empty() && IsDigit(factor[0])) text += "\u00b7";
      text += factor;
    }
    return text;
  }

  // A numerator, denominator or radicand written on one line; a numerator
  // may be a negative number ("−8/6").
  std::string Atom(const Node& node, bool numerator = false) const {
    // These kinds hold together next to a slash or a root sign. Sums, products and fractions do
    // not: without parentheses √(x + 1) would read as √x + 1. An exact non-integer number is also
    // wrapped, since its own slash would make 1/2/3 ambiguous.
    const bool plain =
        node.kind == NodeKind::kVariable || node.kind == NodeKind::kImaginary ||
        node.kind == NodeKind::kGroup || node.kind == NodeKind::kPower ||
        node.kind == NodeKind::kSquareRoot || node.kind == NodeKind::kAbsolute ||
        node.kind == NodeKind::kTuple || node.kind == NodeKind::kInfinity ||
        (node.kind == NodeKind::kNumber && (numerator || !node.number.is_written_negative()) &&
         (node.number.is_decimal() || node.number.value.is_integer()));
    return plain ? Of(node) : "(" + Of(node) + ")";
  }

  // The children written one after another with `separator` between.
  std::string Joined(const std::vector<Node>& children, std::string_view separator) const {
    std::string text;
    for (size_t i = 0; i < children.size(); ++i) {
      if (i > 0) text += separator;
      text += Of(children[i]);
    }
    return text;
  }

  // Held by reference, so the language must outlive the writer; the functions below use their
  // writers within a single call.
  const Language& language_;
};

}  // namespace

std::string PlainText(const Node& node, const Language& language) {
  return PlainWriter(language).Of(node);
}

std::string WordsText(const Node& words, const Language& language) {
  return PlainWriter(language).Words(words);
}

std::string OrWord(const Language& language) { return language.Text(kOr); }

std::string ListSeparatorMark(const Language& language) {
  std::string mark;
  // Keeps the ASCII signs without the spaces, so "; " gives ";". Bytes of 0x80 and above belong to
  // multi-byte UTF-8 characters and are dropped whole, and a separator with nothing left falls
  // back to a comma.
  for (const char c : language.numbers().list_separator) {
    if (c != ' ' && (static_cast<unsigned char>(c) < 0x80)) mark += c;
  }
  return mark.empty() ? "," : mark;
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

std::string PlainText(const TreeEquation& equation, const Language& language) {
  return PlainText(StatementNode(equation), language);
}

std::string EquationsText(const Step& step, const Language& language) {
  const PlainWriter writer(language);
  // The statement is written when the step has no equations; otherwise the loop starts from an
  // empty text, and the first equation gets no separator.
  std::string text = step.equations.empty() ? writer.Of(step.statement) : "";
  for (const TreeEquation& equation : step.equations) {
    if (!text.empty())
      text += writer.ListSeparator(step.join == StepJoin::kOr ? Join::kOr : Join::kAnd);
    text += writer.Of(StatementNode(equation));
  }
  return text;
}

std::string PlainText(const Step& step, const Language& language) {
  std::string text = EquationsText(step, language);
  if (step.has_words()) text += "   (" + PlainWriter(language).Words(step.words) + ")";
  return text;
}

std::string DecimalDigits(const Number& number, const Language& language) {
  // An exact number has places of −1, which is taken as 0 and gives a rounded whole number.
  const int places = number.places < 0 ? 0 : number.places;
  std::string digits = std::to_string(std::llabs(number.ScaledDecimal()));
  if (places == 0) return language.Decimal(digits, "");
  // Pads with zeros so that at least one digit remains before the decimal mark: 0.05 to 2 places
  // is "5", becomes "005", and splits into "0" and "05".
  if (digits.size() <= static_cast<size_t>(places)) {
    digits.insert(0, static_cast<size_t>(places) + 1 - digits.size(), '0');
  }
  const size_t whole = digits.size() - static_cast<size_t>(places);
  return language.Decimal(std::string_view(digits).substr(0, whole),
                          std::string_view(digits).substr(whole));
}

std::string PlainText(const Number& number, const Language& language) {
  return PlainWriter(language).Of(number);
}

std::string PlainText(const Expression& expression, const Language& language) {
  return PlainWriter(language).Of(expression);
}

std::string PlainText(const Equation& equation, const Language& language) {
  const PlainWriter writer(language);
  return writer.Of(equation.left) + " = " + writer.Of(equation.right);
}

std::string PlainText(const MathProblem& problem, const Language& language) {
  // A problem without equations is stated by its tree; otherwise its equations are written in
  // their stored order.
  if (problem.equations.empty()) return PlainText(problem.statement, language);
  std::string text;
  for (const Equation& equation : problem.equations) {
    if (!text.empty()) text += "; ";
    text += PlainText(equation, language);
  }
  return text;
}

std::string PlainText(const Answer& answer, const Language& language) {
  const PlainWriter writer(language);
  const std::vector<Number>& v = answer.values;
  // The forms with two values read v[1], so the answer must hold both. Roots and pairs choose = or
  // ≈ for each value separately, so one root may be exact and the other rounded.
  switch (answer.form) {
    case AnswerForm::kRoot:
      return "x" + RelationText(v[0]) + writer.Of(v[0]);
    case AnswerForm::kTwoRoots:
      return "x" + RelationText(v[0]) + writer.Of(v[0]) + writer.ListSeparator(Join::kOr) + "x" +
             RelationText(v[1]) + writer.Of(v[1]);
    case AnswerForm::kComplexRoots:
      // The ± covers both signs, so the imaginary part is written as a magnitude, and a 1 is left
      // out: 2 and 3 give "x = 2 ± 3i", 2 and 1 give "x = 2 ± i".
      return "x = " + writer.Of(v[0]) + " \u00b1 " + (IsOne(v[1]) ? "" : writer.Magnitude(v[1])) +
             "i";
    case AnswerForm::kPair:
      return "x" + RelationText(v[0]) + writer.Of(v[0]) + writer.ListSeparator(Join::kAnd) + "y" +
             RelationText(v[1]) + writer.Of(v[1]);
    default:
      // The remaining forms are turned into a tree first, so they follow the same writing rules as
      // statements.
      return PlainText(AnswerNode(answer), language);
  }
}

}  // namespace vordane
