/*
 * Writes numbers, flat expressions, equations and expression trees as MathML strings. The work is
 * done by the Of overloads of MathMlWriter, which carry the language and call each other down to
 * single tokens. The MathMLInner functions return that markup bare; MathML wraps a problem or an
 * answer in a math element with an optional spoken label; MathMl adds the namespace for use
 * outside a page. Throughout, a sign is written apart from its magnitude, so that a negative term
 * in a sum reads as a subtraction. Text is escaped where it enters a token, and finished markup is
 * joined without being escaped again.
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

// True for −1 as well, because the sign is written separately. An approximate value of 1 does not
// count and keeps its digits.
bool IsOne(const Number& number) {
  return number.value.Abs() == Rational::Of(1) && !number.approximate;
}

std::string VariableMarkup(const Term& term) {
  // The enumerators of Variable hold the letter itself as their value, so the cast yields the
  // name. kNone has no letter, and the caller tests for it first.
  const std::string name(1, static_cast<char>(term.variable));
  const std::string mi = "<mi>" + EscapeMarkup(name) + "</mi>";
  if (term.power == 2) return "<msup>" + mi + "<mn>2</mn></msup>";
  return mi;
}

std::string RelationSign(const Number& number) {
  return number.approximate ? "<mo>\u2248</mo>" : "<mo>=</mo>";
}

std::string Unknown(char name) { return "<mi>" + std::string(1, name) + "</mi>"; }

// The label is plain text and is escaped here, as it goes into quoted attributes. The inner string
// is copied unchanged and so must already be finished markup.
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

// The fences are escaped as text, while the inner string must be markup. The row around all three
// makes the fenced part one unit, for instance as the base of a power.
std::string Fence(std::string_view open, std::string_view inner, std::string_view close) {
  return "<mrow><mo>" + EscapeMarkup(open) + "</mo>" + std::string(inner) + "<mo>" +
         EscapeMarkup(close) + "</mo></mrow>";
}

// Words in an <mtext>, their spaces at either end kept (a token's own
// spaces at its ends are not).
std::string Mtext(std::string_view words) {
  // Only the outermost space at each end is replaced, by a no-break space. For a text of one
  // single space the first replacement leaves nothing for the second to match, so it yields one
  // space and not two.
  std::string text(words);
  if (text.starts_with(' ')) text.replace(0, 1, "\u00a0");
  if (text.ends_with(' ')) text.replace(text.size() - 1, 1, "\u00a0");
  return "<mtext>" + EscapeMarkup(text) + "</mtext>";
}

// MathML in one language: its words, its numbers' marks, its separators.
class MathMlWriter {
 public:
  // Keeps a reference and not a copy, so the language has to outlive the writer; the functions
  // below make a writer for one call and drop it on return.
  explicit MathMlWriter(const Language& language) : language_(language) {}

  // The magnitude, without its sign: a decimal, a whole number, or a fraction.
  std::string Magnitude(const Number& number) const {
    if (number.is_decimal()) return Mn(DecimalDigits(number, language_));
    // Abs takes the sign off first, so the cast to unsigned below keeps the value. −5/3 is written
    // here as the fraction 5 over 3, and the caller adds the minus.
    const Rational value = number.value.Abs();
    const auto digits = [&](int64_t n) { return Mn(language_.Digits(static_cast<uint64_t>(n))); };
    if (value.is_integer()) return digits(value.numerator);
    return "<mfrac>" + digits(value.numerator) + digits(value.denominator) + "</mfrac>";
  }

  std::string Of(const Number& number) const {
    // A negative number is a row of its own, so that its minus is a sign
    // (prefix, set close) and not a subtraction after "=".
    if (number.is_written_negative())
      return "<mrow>" + std::string(kMinus) + Magnitude(number) + "</mrow>";
    return Magnitude(number);
  }

  std::string Of(const Expression& expression) const {
    std::string markup;
    // Stays true until a term is really written, not just visited. In 0x + 5 the first term is
    // skipped, so 5 gets no plus in front; if it is still true at the end, the side is written as
    // 0.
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
      // A constant always shows its number, even 1; before an unknown a 1 is left out. So 3x² − x
      // + 1 writes 3 with x², a minus, x alone, a plus and 1.
      const bool written = term.variable == Variable::kNone || !IsOne(term.coefficient);
      if (written) markup += Magnitude(term.coefficient);
      if (term.variable != Variable::kNone) {
        if (written) markup += kInvisibleTimes;
        markup += VariableMarkup(term);
      }
    }
    return first ? "<mn>0</mn>" : markup;
  }

  std::string Of(const Equation& equation) const {
    // Each side is a row of its own, so that a side's leading minus is a
    // sign and not a subtraction after "=".
    return "<mrow><mrow>" + Of(equation.left) + "</mrow><mo>=</mo><mrow>" + Of(equation.right) +
           "</mrow></mrow>";
  }

  std::string Of(const Node& node) const {
    switch (node.kind) {
      case NodeKind::kNumber:
        return Of(node.number);
      case NodeKind::kVariable:
        return Unknown(static_cast<char>(node.variable));
      case NodeKind::kImaginary:
        return "<mi>i</mi>";
      case NodeKind::kSum: {
        std::string markup;
        for (const Node& child : node.children) {
          // A negative child supplies its own minus in place of the plus, and MagnitudeInSum then
          // writes it without the sign: x and −2 become x − 2, not x + −2.
          const bool negative = NegativeInSum(child);
          if (negative) {
            markup += std::string(kMinus) + MagnitudeInSum(child);
          } else {
            if (!markup.empty()) markup += "<mo>+</mo>";
            markup += Of(child);
          }
        }
        return "<mrow>" + markup + "</mrow>";
      }
      case NodeKind::kProduct:
        return "<mrow>" + Product(node.children, false) + "</mrow>";
      case NodeKind::kFraction:
        return "<mfrac><mrow>" + Of(node.children[0]) + "</mrow><mrow>" + Of(node.children[1]) +
               "</mrow></mfrac>";
      case NodeKind::kPower:
        // The exponent is a plain integer of the node and is written without the language's number
        // marks.
        return "<msup><mrow>" + Of(node.children[0]) + "</mrow>" +
               Mn(std::to_string(node.exponent)) + "</msup>";
      case NodeKind::kSquareRoot:
        return "<msqrt>" + Of(node.children[0]) + "</msqrt>";
      case NodeKind::kPlusMinus:
        return "<mrow>" + Of(node.children[0]) + "<mo>\u00b1</mo>" + Of(node.children[1]) +
               "</mrow>";
      case NodeKind::kNegate:
        // No parentheses are added here or in a product; a sum that needs them must stand in the
        // tree as a kGroup.
        return "<mrow>" + std::string(kMinus) + Of(node.children[0]) + "</mrow>";
      case NodeKind::kGroup:
        return Fence("(", Of(node.children[0]), ")");
      case NodeKind::kAbsolute:
        return Fence("|", Of(node.children[0]), "|");
      case NodeKind::kInfinity:
        return "<mi>\u221e</mi>";
      case NodeKind::kInterval: {
        const NumberStyle& style = language_.numbers();
        // Closed ends use square brackets in each language, while the marks for open ends come
        // from the language's number style.
        return Fence(node.closed_left ? "[" : style.open_lower, Joined(node.children, Separator()),
                     node.closed_right ? "]" : style.open_upper);
      }
      case NodeKind::kUnion:
        return "<mrow>" + Joined(node.children, "<mo>\u222a</mo>") + "</mrow>";
      case NodeKind::kTuple:
        return Fence("(", Joined(node.children, Separator()), ")");
      case NodeKind::kWords:
        return Words(node);
      case NodeKind::kRelation: {
        std::string markup = "<mrow>" + Of(node.children[0]) + "</mrow>";
        // A chain of n children has n − 1 relations, and relation i − 1 stands before child i: −2,
        // x, 5 with ≤ and < gives −2 ≤ x < 5.
        for (size_t i = 1; i < node.children.size(); ++i) {
          markup +=
              MathMLRelation(node.relations[i - 1]) + "<mrow>" + Of(node.children[i]) + "</mrow>";
        }
        return "<mrow>" + markup + "</mrow>";
      }
      case NodeKind::kList:
        switch (node.join) {
          case Join::kOr:
            return "<mrow>" + Joined(node.children, Or()) + "</mrow>";
          case Join::kAnd:
            return "<mrow>" + Joined(node.children, And()) + "</mrow>";
          case Join::kSystem: {
            std::string rows;
            for (const Node& child : node.children) {
              rows += "<mtr><mtd>" + Of(child) + "</mtd></mtr>";
            }
            // The brace stretches to the height of the table, which holds one row for each
            // equation of the system.
            return "<mrow><mo stretchy=\"true\">{</mo><mtable columnalign=\"left\">" + rows +
                   "</mtable></mrow>";
          }
          case Join::kPhrase:
            return "<mrow>" + Joined(node.children, "<mspace width=\"0.3em\"></mspace>") +
                   "</mrow>";
        }
    }
    return {};
  }

  // Between alternatives: "or" with room on either side.
  std::string Or() const {
    return "<mspace width=\"0.5em\"></mspace>" + Mtext(OrWord(language_)) +
           "<mspace width=\"0.5em\"></mspace>";
  }
  // Between the statements of a pair: a comma (a semicolon beside decimal
  // commas) and room.
  std::string And() const { return Separator() + "<mspace width=\"0.5em\"></mspace>"; }

 private:
  std::string Separator() const {
    return "<mo separator=\"true\">" + ListSeparatorMark(language_) + "</mo>";
  }

  // The words' text as <mtext>, the numbers and formulas they name as
  // mathematics between.
  std::string Words(const Node& words) const {
    std::string markup;
    size_t pieces = 0;
    // The translated text is split, not the original message, so a translation may place its
    // arguments in another order. A piece whose index has no matching child is written as text.
    for (const MessagePiece& piece : SplitDirectives(language_.Text(words.text))) {
      const bool argument =
          piece.argument >= 0 && static_cast<size_t>(piece.argument) < words.children.size();
      markup +=
          argument ? Of(words.children[static_cast<size_t>(piece.argument)]) : Mtext(piece.text);
      ++pieces;
    }
    // One piece is already a single element; several need a row to count as one when the words
    // stand inside another formula.
    return pieces == 1 ? markup : "<mrow>" + markup + "</mrow>";
  }

  std::string Joined(const std::vector<Node>& children, std::string_view separator) const {
    std::string markup;
    for (size_t i = 0; i < children.size(); ++i) {
      if (i > 0) markup += separator;
      markup += "<mrow>" + Of(children[i]) + "</mrow>";
    }
    return markup;
  }

  // Judges by the text the factor would show, so it also sees a digit at the start of a nested
  // node such as a power or a fraction.
  static bool BeginsWithDigit(const Node& node) {
    const std::string text = PlainText(node);
    return !text.empty() && text[0] >= '0' && text[0] <= '9';
  }

  // With first_magnitude set, a leading number loses its sign because the sum has already written
  // the minus: in x + (−3)y the product gives 3y and the whole reads x − 3y.
  std::string Product(const std::vector<Node>& factors, bool first_magnitude) const {
    std::string markup;
    for (size_t i = 0; i < factors.size(); ++i) {
      // A visible dot keeps two numbers apart, since 3 and 4 side by side would read as 34. Before
      // a letter or a parenthesis the invisible sign is enough.
      if (i > 0) markup += BeginsWithDigit(factors[i]) ? "<mo>\u22c5</mo>" : kInvisibleTimes;
      if (i == 0 && first_magnitude && factors[0].kind == NodeKind::kNumber) {
        markup += Magnitude(factors[0].number);
      } else {
        markup += Of(factors[i]);
      }
    }
    return markup;
  }

  // Called only for a child that NegativeInSum has accepted. A negation gives up its minus by
  // writing just what it negates, and any kind other than these two is taken to be a product, its
  // children the factors.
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

  const Language& language_;
};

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

std::string MathMLInner(const Node& node, const Language& language) {
  return MathMlWriter(language).Of(node);
}

// Goes through the text once, so the ampersands it inserts are not escaped again. Working byte by
// byte does not harm UTF-8, as no byte of a longer character equals one of these marks. The
// apostrophe's replacement goes in as given, so the caller has to pass it ready for its format.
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

std::string MathMLInner(const Number& number, const Language& language) {
  return MathMlWriter(language).Of(number);
}

std::string MathMLInner(const Expression& expression, const Language& language) {
  return MathMlWriter(language).Of(expression);
}

std::string MathMLInner(const Equation& equation, const Language& language) {
  return MathMlWriter(language).Of(equation);
}

// Makes the same choice as ProblemNode, but writes the flat equations directly without building a
// tree: no equations means the statement, one stands alone, and more become rows behind a brace.
std::string MathML(const MathProblem& problem, std::string_view label, const Language& language) {
  const MathMlWriter writer(language);
  if (problem.equations.empty()) return MathElement(writer.Of(problem.statement), label, false);
  if (problem.equations.size() == 1) {
    return MathElement(writer.Of(problem.equations[0]), label, false);
  }
  std::string rows;
  for (const Equation& equation : problem.equations) {
    rows += "<mtr><mtd>" + writer.Of(equation) + "</mtd></mtr>";
  }
  return MathElement(
      "<mo stretchy=\"true\">{</mo><mtable columnalign=\"left\">" + rows + "</mtable>", label,
      false);
}

std::string MathML(const Answer& answer, std::string_view label, const Language& language) {
  const MathMlWriter writer(language);
  const std::vector<Number>& v = answer.values;
  std::string inner;
  // The common forms are written straight from their values, which are read by position and must
  // be there. The others go through AnswerNode and the tree writer.
  switch (answer.form) {
    case AnswerForm::kRoot:
      inner = Unknown('x') + RelationSign(v[0]) + writer.Of(v[0]);
      break;
    case AnswerForm::kTwoRoots:
      // Each root gets the sign that fits its own number, so one may follow = and the other ≈.
      inner = Unknown('x') + RelationSign(v[0]) + writer.Of(v[0]) + writer.Or() + Unknown('x') +
              RelationSign(v[1]) + writer.Of(v[1]);
      break;
    case AnswerForm::kComplexRoots:
      inner = Unknown('x') + "<mo>=</mo>" + writer.Of(v[0]) + "<mo>\u00b1</mo>";
      // An imaginary part of 1 is left out, giving 2 ± i; otherwise its magnitude and an invisible
      // times come first, as in 2 ± 3i.
      if (!IsOne(v[1])) inner += writer.Magnitude(v[1]) + std::string(kInvisibleTimes);
      inner += "<mi>i</mi>";
      break;
    case AnswerForm::kPair:
      inner = Unknown('x') + RelationSign(v[0]) + writer.Of(v[0]) + writer.And() + Unknown('y') +
              RelationSign(v[1]) + writer.Of(v[1]);
      break;
    default:
      inner = writer.Of(AnswerNode(answer));
      break;
  }
  return MathElement(inner, label, false);
}

namespace {

// A <math> element standing on its own in a data file names its namespace.
constexpr std::string_view kMathNamespace = " xmlns=\"http://www.w3.org/1998/Math/MathML\"";

std::string WithNamespace(std::string element) {
  // 5 is the length of the tag's opening bracket plus the name, so the namespace lands right after
  // the name and before other attributes. It begins with a space of its own, and a string that is
  // not a math element passes through unchanged.
  if (element.starts_with("<math")) element.insert(5, kMathNamespace);
  return element;
}

}  // namespace

std::string MathMl(const Equation& equation, const Language& language) {
  return WithNamespace("<math>" + MathMLInner(equation, language) + "</math>");
}

std::string MathMl(const Answer& answer, const Language& language) {
  // The empty label makes MathElement leave out both spoken-text attributes.
  return WithNamespace(MathML(answer, {}, language));
}

std::string MathMl(const Node& node, const Language& language) {
  return WithNamespace("<math>" + MathMLInner(node, language) + "</math>");
}

}  // namespace vordane
