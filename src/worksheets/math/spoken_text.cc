/*
 * Puts mathematics into words by walking an expression tree. The SpokenText functions turn their
 * input into a tree where it is not one already and hand it to a Speaker, which appends to a
 * single string as Say calls itself on the children. The `followed` flag passed down tells a part
 * whether more comes after it: fractions, roots and groups then mark their end with a comma or a
 * closing phrase, which they leave out at the end of the text. The words come from one vocabulary
 * per language, made by SpokenWordsOf on first use and shared between threads.
 */
#include "worksheets/math/spoken_text.h"

#include <charconv>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "worksheets/math/plain_text.h"

namespace vordane {
namespace {

// Says the trees, appending to one text: a sheet says some two hundred
// formulas for its tagged PDF.
class Speaker {
 public:
  // Only references are kept, so the language must outlive the speaker; the vocabulary stays for
  // the run. The lock inside SpokenWordsOf is taken once here, and looking up words afterwards
  // needs none.
  Speaker(const Language& language) : words_(SpokenWordsOf(language)), language_(language) {}

  std::string Text(const Node& node) const {
    std::string out;
    out.reserve(64);
    Say(out, node, false);
    return out;
  }

 private:
  void Say(std::string& out, SpokenWord word) const { out += words_[static_cast<size_t>(word)]; }

  static void SayDigits(std::string& out, int64_t value) {
    // The longest 64-bit value has 19 digits and a sign, so it fits and to_chars cannot fail. It
    // writes no terminating zero, hence the append up to `end`.
    char text[24];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    out.append(text, end);
  }

  // The magnitude of a number: "5", "3 over 4", "0.25".
  void SayMagnitude(std::string& out, const Number& number) const {
    // Neither branch says a sign: DecimalDigits leaves it out and Abs takes it off. The caller has
    // said it before, as "negative" or, inside a sum, as "minus".
    if (number.is_decimal()) {
      out += DecimalDigits(number, language_);
      return;
    }
    const Rational value = number.value.Abs();
    SayDigits(out, value.numerator);
    if (!value.is_integer()) {
      out += ' ';
      Say(out, SpokenWord::kOver);
      out += ' ';
      SayDigits(out, value.denominator);
    }
  }

  void SaySigned(std::string& out, const Number& number) const {
    if (number.is_written_negative()) {
      Say(out, SpokenWord::kNegative);
      out += ' ';
    }
    SayMagnitude(out, number);
  }

  void SayPower(std::string& out, int exponent) const {
    // Only 2 and 3 have words of their own; x⁻⁴ is "x to the power negative 4".
    if (exponent == 2) return Say(out, SpokenWord::kSquared);
    if (exponent == 3) return Say(out, SpokenWord::kCubed);
    Say(out, SpokenWord::kToThePower);
    out += ' ';
    if (exponent < 0) {
      Say(out, SpokenWord::kNegative);
      out += ' ';
    }
    SayDigits(out, exponent < 0 ? -exponent : exponent);
  }

  static SpokenWord RelationWord(Relation relation) {
    switch (relation) {
      case Relation::kEquals:
        return SpokenWord::kEquals;
      case Relation::kApproximately:
        return SpokenWord::kApproximatelyEquals;
      case Relation::kLess:
        return SpokenWord::kIsLessThan;
      case Relation::kLessOrEqual:
        return SpokenWord::kIsLessThanOrEqualTo;
      case Relation::kGreater:
        return SpokenWord::kIsGreaterThan;
      case Relation::kGreaterOrEqual:
        return SpokenWord::kIsGreaterThanOrEqualTo;
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a relation is added and not handled.
    return SpokenWord::kEquals;
  }

  // A whole number, a decimal, a letter, i or infinity: said in a word or
  // two (with its sign), never needing to be closed.
  static bool IsWord(const Node& node) {
    if (node.kind == NodeKind::kNumber) {
      // 3/4 is not a word: set over 5 it would give "3 over 4 over 5", which can be taken two
      // ways. As it is, the result is "the fraction 3 over 4, over 5".
      return node.number.is_decimal() || node.number.value.is_integer();
    }
    return node.kind == NodeKind::kVariable || node.kind == NodeKind::kImaginary ||
           node.kind == NodeKind::kInfinity;
  }

  // A word, or parentheses around one (which are not said).
  static bool IsSimple(const Node& node) {
    return IsWord(node) || (node.kind == NodeKind::kGroup && IsWord(node.children[0]));
  }

  // Whether a product says `next` right after `previous` with no word: a
  // whole number or a decimal before a letter, i, or a letter's power.
  static bool Juxtaposed(const Node& previous, const Node& next) {
    // 3x² is "3 x squared", but 1/2 before x keeps its "times", since "1 over 2 x" could put the x
    // in the denominator. Two letters keep it too: xy is "x times y".
    const bool coefficient = previous.kind == NodeKind::kNumber &&
                             (previous.number.is_decimal() || previous.number.value.is_integer());
    const bool letter =
        next.kind == NodeKind::kVariable || next.kind == NodeKind::kImaginary ||
        (next.kind == NodeKind::kPower && next.children[0].kind == NodeKind::kVariable);
    return coefficient && letter;
  }

  // Items joined as a list: "a or b", "a, and b", "a, b, and c".
  void SayList(std::string& out, const std::vector<Node>& items, SpokenWord join,
               bool followed) const {
    for (size_t i = 0; i < items.size(); ++i) {
      if (i > 0) {
        // One pause, where the item before has closed with one already.
        const bool pause = items.size() > 2 || join == SpokenWord::kAnd;
        out += pause && out.back() != ',' ? ", " : " ";
        if (i + 1 == items.size()) {
          Say(out, join);
          out += ' ';
        }
      }
      Say(out, items[i], followed || i + 1 < items.size());
    }
  }

  // `node` said where `followed` tells whether more of the expression
  // comes after it, so that what it opens must be closed.
  void Say(std::string& out, const Node& node, bool followed) const {
    switch (node.kind) {
      case NodeKind::kNumber:
        return SaySigned(out, node.number);
      case NodeKind::kVariable:
        // The enumerator's value is used as the letter itself, so an unknown added later needs its
        // character as its value.
        out += static_cast<char>(node.variable);
        return;
      case NodeKind::kImaginary:
        return Say(out, SpokenWord::kImaginaryUnit);
      case NodeKind::kInfinity:
        return Say(out, SpokenWord::kInfinity);
      case NodeKind::kSum:
        for (size_t i = 0; i < node.children.size(); ++i) {
          const Node& child = node.children[i];
          // A term before the last has another after it, so it must close what it opens even when
          // the sum itself ends the text.
          const bool more = followed || i + 1 < node.children.size();
          // The sign of a negative term is said once, as the joining word or as "negative" at the
          // front, and the term then follows without it: 3x² − 5x + 2 is "3 x squared minus 5 x
          // plus 2", not "plus negative 5 x".
          const bool negative = NegativeInSum(child);
          if (i > 0) {
            out += ' ';
            Say(out, negative ? SpokenWord::kMinus : SpokenWord::kPlus);
            out += ' ';
          } else if (negative) {
            Say(out, SpokenWord::kNegative);
            out += ' ';
          }
          if (negative) {
            SayMagnitudeInSum(out, child, more);
          } else {
            Say(out, child, more);
          }
        }
        return;
      case NodeKind::kProduct:
        return SayProduct(out, node.children, false, followed);
      case NodeKind::kFraction: {
        const Node& top = node.children[0];
        const Node& bottom = node.children[1];
        if (IsSimple(top) && IsSimple(bottom)) {
          Say(out, top, true);
          out += ' ';
          Say(out, SpokenWord::kOver);
          out += ' ';
          return Say(out, bottom, followed);
        }
        Say(out, SpokenWord::kTheFraction);
        out += ' ';
        // Said as not followed, because the comma before "over" already ends it.
        Say(out, top, false);
        out += ", ";
        Say(out, SpokenWord::kOver);
        out += ' ';
        Say(out, bottom, followed);
        // (x + 1)/2 + 3 is "the fraction x plus 1, over 2, end fraction, plus 3". Without the
        // closing phrase the 3 could be heard as part of the denominator.
        if (followed) {
          out += ", ";
          Say(out, SpokenWord::kEndFraction);
          out += ',';
        }
        return;
      }
      case NodeKind::kPower: {
        const Node& base = node.children[0];
        // The group is opened here and not left to its own case, which says nothing for
        // parentheses around a single number. (−4)² must be "the quantity negative 4, squared",
        // because "negative 4 squared" is what −4² gives.
        if (base.kind == NodeKind::kGroup) {
          Say(out, SpokenWord::kTheQuantity);
          out += ' ';
          Say(out, base.children[0], false);
          out += ',';
        } else {
          // The exponent always comes after the base, so a base such as a root of a sum has to
          // close itself first, even at the end of the text.
          Say(out, base, true);
        }
        out += ' ';
        return SayPower(out, node.exponent);
      }
      case NodeKind::kSquareRoot:
      case NodeKind::kAbsolute: {
        const bool root = node.kind == NodeKind::kSquareRoot;
        const Node& inside = node.children[0];
        Say(out, root ? SpokenWord::kTheSquareRoot : SpokenWord::kTheAbsoluteValue);
        out += ' ';
        Say(out, inside, false);
        // |2x − 3| = 7 is "the absolute value of 2 x minus 3, end absolute value, equals 7". A
        // single word inside needs no closing: √5 + 1 is "the square root of 5 plus 1".
        if (followed && !IsSimple(inside)) {
          out += ", ";
          Say(out, root ? SpokenWord::kEndRoot : SpokenWord::kEndAbsoluteValue);
          out += ',';
        }
        return;
      }
      case NodeKind::kPlusMinus:
        // The left side has the sign after it in any case, so only the right side can be the end
        // of the text: 2 ± 3i is "2 plus or minus 3 i".
        Say(out, node.children[0], true);
        out += ' ';
        Say(out, SpokenWord::kPlusOrMinus);
        out += ' ';
        return Say(out, node.children[1], followed);
      case NodeKind::kNegate:
        Say(out, SpokenWord::kNegative);
        out += ' ';
        return Say(out, node.children[0], followed);
      case NodeKind::kGroup: {
        const Node& inner = node.children[0];
        // Parentheses that only hold a sign apart are dropped: 2 · (−3) is "2 times negative 3".
        if (IsWord(inner)) return Say(out, inner, followed);
        Say(out, SpokenWord::kTheQuantity);
        out += ' ';
        Say(out, inner, false);
        // In 2(x − 3)(x + 1) the comma shows where the first quantity ends: "2 times the quantity
        // x minus 3, times the quantity x plus 1".
        if (followed) out += ',';
        return;
      }
      case NodeKind::kInterval: {
        // "the interval from negative 2, included, to 5, excluded"; an
        // infinite end is never included, and goes unsaid.
        const auto end = [&](const Node& bound, bool closed, bool more) {
          Say(out, bound, true);
          // Minus infinity is a negation around the infinity node, so both shapes are looked for:
          // (−∞, 3] is "the interval from negative infinity to 3, included".
          if (bound.kind == NodeKind::kInfinity ||
              (bound.kind == NodeKind::kNegate && bound.children[0].kind == NodeKind::kInfinity)) {
            return;
          }
          out += ", ";
          Say(out, closed ? SpokenWord::kIncluded : SpokenWord::kExcluded);
          if (more) out += ',';
        };
        Say(out, SpokenWord::kTheIntervalFrom);
        out += ' ';
        // The right end always comes next, so a finite left end closes with a comma before "to".
        // The right end does so only when more follows, as the first interval of a union does.
        end(node.children[0], node.closed_left, true);
        out += ' ';
        Say(out, SpokenWord::kTo);
        out += ' ';
        end(node.children[1], node.closed_right, followed);
        return;
      }
      case NodeKind::kUnion:
        for (size_t i = 0; i < node.children.size(); ++i) {
          if (i > 0) {
            out += ' ';
            Say(out, SpokenWord::kUnion);
            out += ' ';
          }
          Say(out, node.children[i], followed || i + 1 < node.children.size());
        }
        return;
      case NodeKind::kTuple:
        Say(out, SpokenWord::kThePoint);
        out += ' ';
        for (size_t i = 0; i < node.children.size(); ++i) {
          if (i > 0) out += ", ";
          // The coordinates are said as followed, the last one too, so each closes what it opens:
          // (2, −3) is "the point 2, negative 3".
          Say(out, node.children[i], true);
        }
        if (followed) out += ',';
        return;
      case NodeKind::kWords: {
        // The words in the language, the numbers and formulas they name
        // said in their places.
        for (const MessagePiece& piece : SplitDirectives(language_.Text(node.text))) {
          // The argument number picks the child, so a translation may name the formulas in another
          // order than the English. A piece without an argument, or with a number that no child
          // has, goes out as its text.
          if (piece.argument >= 0 && static_cast<size_t>(piece.argument) < node.children.size()) {
            Say(out, node.children[static_cast<size_t>(piece.argument)], true);
          } else {
            out += piece.text;
          }
        }
        return;
      }
      case NodeKind::kRelation:
        for (size_t i = 0; i < node.children.size(); ++i) {
          if (i > 0) {
            out += ' ';
            // `relations` needs an entry for each child after the first. A chain reads straight
            // through: −3 < 2x + 1 ≤ 7 is "negative 3 is less than 2 x plus 1 is less than or
            // equal to 7".
            Say(out, RelationWord(node.relations[i - 1]));
            out += ' ';
          }
          Say(out, node.children[i], followed || i + 1 < node.children.size());
        }
        return;
      case NodeKind::kList:
        switch (node.join) {
          case Join::kOr:
            return SayList(out, node.children, SpokenWord::kOr, followed);
          case Join::kAnd:
            return SayList(out, node.children, SpokenWord::kAnd, followed);
          case Join::kSystem:
            // The opening words tell the listener that the equations belong together: "the system
            // x plus y equals 3, and x minus y equals 1".
            Say(out, SpokenWord::kTheSystem);
            out += ' ';
            return SayList(out, node.children, SpokenWord::kAnd, followed);
          case Join::kPhrase:
            for (size_t i = 0; i < node.children.size(); ++i) {
              // The parts of a phrase get no joining word, only a space between them.
              if (i > 0) out += ' ';
              Say(out, node.children[i], followed || i + 1 < node.children.size());
            }
            return;
        }
        return;
    }
  }

  // The child of a sum after its minus sign.
  void SayMagnitudeInSum(std::string& out, const Node& node, bool followed) const {
    // Has to agree with NegativeInSum: what that takes for negative must be a number, a negation
    // or a product, since the default reads the children as factors. For −5x it has SayProduct
    // leave the sign off the first factor, which gives "5 x".
    switch (node.kind) {
      case NodeKind::kNumber:
        return SayMagnitude(out, node.number);
      case NodeKind::kNegate:
        return Say(out, node.children[0], followed);
      default:
        return SayProduct(out, node.children, true, followed);
    }
  }

  void SayProduct(std::string& out, const std::vector<Node>& factors, bool first_magnitude,
                  bool followed) const {
    for (size_t i = 0; i < factors.size(); ++i) {
      const Node& factor = factors[i];
      if (i > 0) {
        out += ' ';
        if (!Juxtaposed(factors[i - 1], factor)) {
          Say(out, SpokenWord::kTimes);
          out += ' ';
        }
      }
      // Only a number at the very front carries the sign that the sum has already said; a negative
      // number further on still says its own.
      if (i == 0 && first_magnitude && factor.kind == NodeKind::kNumber) {
        SayMagnitude(out, factor.number);
      } else {
        Say(out, factor, followed || i + 1 < factors.size());
      }
    }
  }

  const SpokenVocabulary& words_;
  const Language& language_;
};

// The words of the spoken forms as messages, by SpokenWord: the English is
// the msgid.
constexpr Message kSpokenMessages[kSpokenWordCount] = {
    NC_("spoken", "equals"),
    NC_("spoken", "is approximately equal to"),
    NC_("spoken", "is less than"),
    NC_("spoken", "is less than or equal to"),
    NC_("spoken", "is greater than"),
    NC_("spoken", "is greater than or equal to"),
    NC_("spoken", "plus"),
    NC_("spoken", "minus"),
    NC_("spoken", "negative"),
    NC_("spoken", "plus or minus"),
    NC_("spoken", "times"),
    NC_("spoken", "over"),
    NC_("spoken", "the fraction"),
    NC_("spoken", "end fraction"),
    NC_("spoken", "the square root of"),
    NC_("spoken", "end root"),
    NC_("spoken", "the absolute value of"),
    NC_("spoken", "end absolute value"),
    NC_("spoken", "the quantity"),
    NC_("spoken", "squared"),
    NC_("spoken", "cubed"),
    NC_("spoken", "to the power"),
    // TRANSLATORS: the imaginary unit i, as a screen reader says it.
    NC_("spoken", "i"),
    NC_("spoken", "infinity"),
    NC_("spoken", "the interval from"),
    NC_("spoken", "to"),
    NC_("spoken", "included"),
    NC_("spoken", "excluded"),
    NC_("spoken", "union"),
    NC_("spoken", "the point"),
    NC_("spoken", "or"),
    NC_("spoken", "and"),
    NC_("spoken", "the system"),
};

}  // namespace

const SpokenVocabulary& SpokenWordsOf(const Language& language) {
  // Made once per language for the run: a sheet says some two hundred
  // formulas, and a server says them in several threads.
  static std::mutex mutex;
  static std::map<std::string, std::unique_ptr<const SpokenVocabulary>> made;
  // Held while the words are made, so that two threads asking for a new language at once do not
  // both write its entry. The reference returned stays good after the lock is released, because
  // entries are never removed or replaced and a growing map does not move them.
  std::lock_guard<std::mutex> lock(mutex);
  std::unique_ptr<const SpokenVocabulary>& words = made[language.code()];
  if (words == nullptr) {
    // A new language code starts with a null pointer, which is set only when all words are in
    // place. Should a lookup throw, the entry stays null and the next call begins again.
    auto vocabulary = std::make_unique<SpokenVocabulary>();
    // Message i becomes word i, so kSpokenMessages must keep the order of SpokenWord, which the
    // speaker uses as its index. An entry put in at a different place in one of them would shift
    // the words after it.
    for (size_t i = 0; i < kSpokenWordCount; ++i)
      (*vocabulary)[i] = language.Text(kSpokenMessages[i]);
    words = std::move(vocabulary);
  }
  return *words;
}

const SpokenVocabulary& EnglishSpokenWords() { return SpokenWordsOf(Language::English()); }

std::string SpokenText(const Number& number, const Language& language) {
  return Speaker(language).Text(NumberNode(number));
}

std::string SpokenText(const Expression& expression, const Language& language) {
  return Speaker(language).Text(ExpressionNode(expression));
}

std::string SpokenText(const Equation& equation, const Language& language) {
  return Speaker(language).Text(StatementNode(EquationNode(equation)));
}

std::string SpokenText(const MathProblem& problem, const Language& language) {
  return Speaker(language).Text(ProblemNode(problem));
}

std::string SpokenText(const Answer& answer, const Language& language) {
  return Speaker(language).Text(AnswerNode(answer));
}

std::string SpokenText(const Node& node, const Language& language) {
  return Speaker(language).Text(node);
}

std::string SpokenText(const TreeEquation& equation, const Language& language) {
  return Speaker(language).Text(StatementNode(equation));
}

std::string SpokenText(const Step& step, const Language& language) {
  // The statement is used only when there are no equations; with equations present it is not read
  // at all.
  if (step.equations.empty()) return Speaker(language).Text(step.statement);
  std::vector<Node> statements;
  for (const TreeEquation& equation : step.equations) statements.push_back(StatementNode(equation));
  // A single equation makes a list of one, which SayList says without a joining word. Alternatives
  // are joined by "or", and any other kind of join is said with "and", as in "x equals 1, and y
  // equals 2".
  return Speaker(language).Text(
      ListNode(std::move(statements), step.join == StepJoin::kOr ? Join::kOr : Join::kAnd));
}

}  // namespace vordane
