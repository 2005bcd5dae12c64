/*
 * Writes numbers, expressions, equations, problems, answers and expression trees as LaTeX math.
 * The Latex functions are thin entry points: most build a LatexWriter for the language and call
 * its Of overload, which for a tree calls itself on the children and joins their strings. A sign
 * is generally decided by the caller and the digits come from Magnitude, so that a sum can write "
 * - " between terms. Numbers pass through TexNumber and words through TextLatex, which turn the
 * language's marks and TeX's special characters into something TeX reads correctly.
 */
#include "worksheets/math/latex.h"

#include <vector>

#include "worksheets/math/plain_text.h"

namespace vordane {
namespace {

// −1 counts as one too, because callers deal with the sign separately: −1x is written -x. An
// approximate 1 does not count, so its digits stay visible.
bool IsOne(const Number& number) {
  return number.value.Abs() == Rational::Of(1) && !number.approximate;
}

// A mark of a number as TeX writes it: a comma braced so that TeX does not
// space it as punctuation, a space between digit groups as a thin space.
std::string TexMark(std::string_view mark) {
  if (mark == ",") return "{,}";
  if (mark == ".") return ".";
  if (mark == "\u202f" || mark == "\u2009" || mark == "\u00a0" || mark == " ") return "\\,";
  // Braces make any other mark an ordinary symbol, without the spacing of punctuation or an
  // operator.
  return "{" + std::string(mark) + "}";
}

// The number text of `language` ("12 345,5") with its marks as TeX's.
std::string TexNumber(std::string_view text, const Language& language) {
  const NumberStyle& style = language.numbers();
  std::string tex;
  size_t i = 0;
  while (i < text.size()) {
    // A separator can be several bytes long, as U+202F is in UTF-8, so it is matched and skipped
    // whole. An empty one has to be ruled out first: it would match everywhere and never move i
    // forward. "12 345,5" becomes 12\,345{,}5.
    if (!style.group_separator.empty() && text.substr(i).starts_with(style.group_separator)) {
      tex += TexMark(style.group_separator);
      i += style.group_separator.size();
    } else if (text.substr(i).starts_with(style.decimal_mark)) {
      tex += TexMark(style.decimal_mark);
      i += style.decimal_mark.size();
    } else {
      tex += text[i++];
    }
  }
  return tex;
}

// The separator of a point's or an interval's numbers: its mark (a comma
// or a semicolon) and a space.
std::string TexListSeparator(const Language& language) { return ListSeparatorMark(language) + " "; }

// An interval's bracket as a TeX delimiter.
std::string TexBracket(std::string_view side, std::string_view bracket) {
  return std::string(side) + std::string(bracket);
}

// The magnitude of a number, without its sign.
std::string Magnitude(const Number& number, const Language& language) {
  if (number.is_decimal()) return TexNumber(DecimalDigits(number, language), language);
  const Rational value = number.value.Abs();
  // The cast to unsigned is sound because value is already an absolute value.
  const auto digits = [&](int64_t n) {
    return TexNumber(language.Digits(static_cast<uint64_t>(n)), language);
  };
  if (value.is_integer()) return digits(value.numerator);
  return "\\frac{" + digits(value.numerator) + "}{" + digits(value.denominator) + "}";
}

std::string RelationSign(const Number& number) { return number.approximate ? " \\approx " : " = "; }

std::string VariableText(const Term& term) {
  // The enumerator's value is itself the character code of the letter, which a new Variable must
  // keep to. Callers leave out kNone, which has no letter.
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
        // A backslash before a backslash would be TeX's line break, so the character needs a
        // command. The empty braces end the command's name, so that a letter after it does not
        // become part of it.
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
        // \^ is an accent and would land on the next letter; the empty braces give it nothing to
        // sit on. The tilde below works the same way.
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

// LaTeX in one language: its words in \text{}, its numbers' marks.
class LatexWriter {
 public:
  // Only a reference is kept, so the language must outlive the writer. The Latex functions use a
  // writer within a single call.
  explicit LatexWriter(const Language& language) : language_(language) {}

  std::string Of(const Number& number) const {
    return (number.is_written_negative() ? "-" : "") + Magnitude(number, language_);
  }

  std::string Of(const Expression& expression) const {
    std::string text;
    for (const Term& term : expression.terms) {
      if (term.coefficient.value.is_zero()) continue;
      const bool negative = term.coefficient.is_written_negative();
      // Tests the text and not the index, because leading zero terms may have been skipped: 0x² −
      // 5x + 2 starts with "-5x", not with " - 5x".
      if (text.empty()) {
        if (negative) text += "-";
      } else {
        text += negative ? " - " : " + ";
      }
      // A coefficient of 1 is dropped only before a letter. A constant term of 1 has to be
      // written, as in x + 1.
      if (term.variable == Variable::kNone || !IsOne(term.coefficient)) {
        text += Magnitude(term.coefficient, language_);
      }
      if (term.variable != Variable::kNone) text += VariableText(term);
    }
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
          // A negative child supplies the minus sign between the terms and is then written without
          // its own, so x and −3 give "x - 3" and not "x + -3".
          const bool negative = NegativeInSum(child);
          if (text.empty()) {
            text = negative ? "-" + MagnitudeInSum(child) : Of(child);
          } else {
            text += negative ? " - " + MagnitudeInSum(child) : " + " + Of(child);
          }
        }
        return text;
      }
      case NodeKind::kProduct:
        return Product(node.children, false);
      case NodeKind::kFraction:
        return "\\frac{" + Of(node.children[0]) + "}{" + Of(node.children[1]) + "}";
      case NodeKind::kPower:
        // No parentheses are added here or for the factors of a product: the tree must hold a
        // kGroup where they are needed. Without one, the square of x − 3 would read x - 3^{2}.
        return Of(node.children[0]) + "^{" + std::to_string(node.exponent) + "}";
      case NodeKind::kSquareRoot:
        return "\\sqrt{" + Of(node.children[0]) + "}";
      case NodeKind::kPlusMinus:
        return Of(node.children[0]) + " \\pm " + Of(node.children[1]);
      case NodeKind::kNegate:
        return "-" + Of(node.children[0]);
      case NodeKind::kGroup:
        return "\\left(" + Of(node.children[0]) + "\\right)";
      case NodeKind::kAbsolute:
        return "\\left|" + Of(node.children[0]) + "\\right|";
      case NodeKind::kInfinity:
        return "\\infty";
      case NodeKind::kInterval: {
        // Closed ends are square brackets, while open ones follow the language. \left and \right
        // must come in pairs but may carry different brackets, so half-open intervals work.
        const NumberStyle& style = language_.numbers();
        return TexBracket("\\left", node.closed_left ? "[" : style.open_lower) +
               Of(node.children[0]) + TexListSeparator(language_) + Of(node.children[1]) +
               TexBracket("\\right", node.closed_right ? "]" : style.open_upper);
      }
      case NodeKind::kUnion:
        return Joined(node.children, " \\cup ");
      case NodeKind::kTuple:
        return "\\left(" + Joined(node.children, TexListSeparator(language_)) + "\\right)";
      case NodeKind::kWords:
        return Words(node);
      case NodeKind::kRelation: {
        std::string text = Of(node.children[0]);
        // relations[i - 1] stands between children i - 1 and i, so a chain needs one relation
        // fewer than it has children: 1, x, 4 with < and ≤ give 1 < x \le 4.
        for (size_t i = 1; i < node.children.size(); ++i) {
          text += " " + LatexRelation(node.relations[i - 1]) + " " + Of(node.children[i]);
        }
        return text;
      }
      case NodeKind::kList:
        switch (node.join) {
          case Join::kOr:
            return Joined(node.children, Or());
          case Join::kAnd:
            return Joined(node.children, And());
          case Join::kSystem:
            return "\\begin{cases} " + Joined(node.children, " \\\\ ") + " \\end{cases}";
          case Join::kPhrase:
            // TeX ignores plain spaces in math, so the phrases are set apart by a control space.
            return Joined(node.children, "\\ ");
        }
    }
    // Reached only when the kind or the join matches none of the cases.
    return {};
  }

  // " \text{ or } ", in the language.
  std::string Or() const { return " " + TextLatex(" " + OrWord(language_) + " ") + " "; }
  // Between the statements of a pair: ",\ ", or ";\ " beside decimal commas.
  std::string And() const {
    const std::string separator = TexListSeparator(language_);
    // Takes off the plain space that TexListSeparator put last, which TeX would ignore, and puts a
    // control space in its place.
    return separator.substr(0, separator.size() - 1) + "\\ ";
  }

 private:
  // The words' text in \text{}, the numbers and formulas they name as
  // mathematics between.
  std::string Words(const Node& words) const {
    std::string tex;
    // The language's text decides where the arguments stand, so a translation can reorder them. A
    // piece whose argument has no matching child is written as words.
    for (const MessagePiece& piece : SplitDirectives(language_.Text(words.text))) {
      const bool argument =
          piece.argument >= 0 && static_cast<size_t>(piece.argument) < words.children.size();
      tex += argument ? Of(words.children[static_cast<size_t>(piece.argument)])
                      : TextLatex(piece.text);
    }
    return tex;
  }

  std::string Joined(const std::vector<Node>& children, std::string_view separator) const {
    std::string text;
    for (size_t i = 0; i < children.size(); ++i) {
      if (i > 0) text += separator;
      text += Of(children[i]);
    }
    return text;
  }

  std::string Product(const std::vector<Node>& factors, bool first_magnitude) const {
    std::string text;
    for (size_t i = 0; i < factors.size(); ++i) {
      // With first_magnitude, only a number in first place loses its sign, since the caller has
      // already written the minus.
      const std::string factor = i == 0 && first_magnitude && factors[0].kind == NodeKind::kNumber
                                     ? Magnitude(factors[0].number, language_)
                                     : Of(factors[i]);
      // Factors normally stand side by side, as in 2x. One that starts with a digit needs a dot,
      // or 2 times 3 would read 23; a fraction needs one too, or 2 times 1/2 would look like a
      // mixed number.
      const bool digit = !factor.empty() &&
                         ((factor[0] >= '0' && factor[0] <= '9') || factor.starts_with("\\frac"));
      if (!text.empty() && digit) text += " \\cdot ";
      text += factor;
    }
    return text;
  }

  // The child of a sum after its minus sign.
  std::string MagnitudeInSum(const Node& node) const {
    switch (node.kind) {
      case NodeKind::kNumber:
        return Magnitude(node.number, language_);
      case NodeKind::kNegate:
        return Of(node.children[0]);
      default:
        // Any other kind is read as a product: −5x in a sum gives 5x after the minus sign.
        return Product(node.children, true);
    }
  }

  const Language& language_;
};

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

std::string Latex(const Node& node, const Language& language) {
  return LatexWriter(language).Of(node);
}

std::string Latex(const Number& number, const Language& language) {
  return LatexWriter(language).Of(number);
}

std::string Latex(const Expression& expression, const Language& language) {
  return LatexWriter(language).Of(expression);
}

std::string Latex(const Equation& equation, const Language& language) {
  const LatexWriter writer(language);
  return writer.Of(equation.left) + " = " + writer.Of(equation.right);
}

std::string Latex(const MathProblem& problem, const Language& language) {
  // Without equations the problem is its statement tree. A single equation is written without the
  // cases braces, which are for systems.
  if (problem.equations.empty()) return Latex(problem.statement, language);
  if (problem.equations.size() == 1) return Latex(problem.equations[0], language);
  std::string text = "\\begin{cases} ";
  for (size_t i = 0; i < problem.equations.size(); ++i) {
    if (i > 0) text += " \\\\ ";
    text += Latex(problem.equations[i], language);
  }
  return text + " \\end{cases}";
}

std::string Latex(const Answer& answer, const Language& language) {
  const LatexWriter writer(language);
  const std::vector<Number>& v = answer.values;
  // The form fixes how many values are read: one for kRoot, two for each of the other forms
  // written out here. The remaining forms go through the tree that AnswerNode builds.
  switch (answer.form) {
    case AnswerForm::kRoot:
      return "x" + RelationSign(v[0]) + writer.Of(v[0]);
    case AnswerForm::kTwoRoots:
      // Each root chooses its own sign, so an exact root and an approximate one can stand in the
      // same answer.
      return "x" + RelationSign(v[0]) + writer.Of(v[0]) + writer.Or() + "x" + RelationSign(v[1]) +
             writer.Of(v[1]);
    case AnswerForm::kComplexRoots:
      // ± already covers both signs, so only the size of the second value is written, and a 1 is
      // left out: 2 and −1 give x = 2 \pm i.
      return "x = " + writer.Of(v[0]) + " \\pm " + (IsOne(v[1]) ? "" : Magnitude(v[1], language)) +
             "i";
    case AnswerForm::kPair:
      return "x" + RelationSign(v[0]) + writer.Of(v[0]) + writer.And() + "y" + RelationSign(v[1]) +
             writer.Of(v[1]);
    default:
      return Latex(AnswerNode(answer), language);
  }
}

}  // namespace vordane
