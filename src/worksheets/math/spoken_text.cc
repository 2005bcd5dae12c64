#include "worksheets/math/spoken_text.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "worksheets/math/plain_text.h"

namespace vordane {
namespace {

class Speaker {
 public:
  explicit Speaker(const SpokenVocabulary& words) : words_(words) {}

  std::string Word(SpokenWord word) const { return std::string(words_[static_cast<size_t>(word)]); }

  // The problems and answers are said by appending to one text: a sheet
  // says two hundred of them for its tagged PDF.
  void Say(std::string& out, SpokenWord word) const { out += words_[static_cast<size_t>(word)]; }

  static void SayDigits(std::string& out, int64_t value) {
    char text[24];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    out.append(text, end);
  }

  // The magnitude of a number: "5", "3 over 4", "0.25".
  void SayMagnitude(std::string& out, const Number& number) const {
    if (number.is_decimal()) {
      out += DecimalDigits(number);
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

  std::string Magnitude(const Number& number) const {
    std::string text;
    SayMagnitude(text, number);
    return text;
  }

  std::string Signed(const Number& number) const {
    std::string text;
    SaySigned(text, number);
    return text;
  }

  std::string Power(int exponent) const {
    if (exponent == 2) return Word(SpokenWord::kSquared);
    if (exponent == 3) return Word(SpokenWord::kCubed);
    const std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    return Word(SpokenWord::kToThePower) + " " +
           (exponent < 0 ? Word(SpokenWord::kNegative) + " " + digits : digits);
  }

  // A coefficient before a letter or i: a fraction is followed by "times".
  void SayCoefficient(std::string& out, const Number& c) const {
    SayMagnitude(out, c);
    out += ' ';
    if (!c.is_decimal() && !c.value.is_integer()) {
      Say(out, SpokenWord::kTimes);
      out += ' ';
    }
  }

  // coefficient · variable^power after its sign.
  void SayTermMagnitude(std::string& out, const Term& term) const {
    if (term.variable == Variable::kNone) {
      SayMagnitude(out, term.coefficient);
      return;
    }
    const Number& c = term.coefficient;
    if (!(c.value.Abs() == Rational::Of(1)) || c.approximate) SayCoefficient(out, c);
    out += static_cast<char>(term.variable);
    if (term.power != 1) {
      out += ' ';
      out += Power(term.power);
    }
  }

  void SayExpression(std::string& out, const vordane::Expression& expression) const {
    bool first = true;
    for (const Term& term : expression.terms) {
      if (term.coefficient.value.is_zero()) continue;
      const bool negative = term.coefficient.is_written_negative();
      if (first) {
        if (negative) {
          Say(out, SpokenWord::kNegative);
          out += ' ';
        }
      } else {
        out += ' ';
        Say(out, negative ? SpokenWord::kMinus : SpokenWord::kPlus);
        out += ' ';
      }
      SayTermMagnitude(out, term);
      first = false;
    }
    if (first) out += '0';
  }

  void SayEquation(std::string& out, const vordane::Equation& equation) const {
    SayExpression(out, equation.left);
    out += ' ';
    Say(out, SpokenWord::kEquals);
    out += ' ';
    SayExpression(out, equation.right);
  }

  std::string Expression(const vordane::Expression& expression) const {
    std::string text;
    SayExpression(text, expression);
    return text;
  }

  std::string Equation(const vordane::Equation& equation) const {
    std::string text;
    text.reserve(64);
    SayEquation(text, equation);
    return text;
  }

  // Parts joined as a list: "a and b", "a, b, and c".
  std::string Joined(const std::vector<std::string>& parts, SpokenWord join) const {
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i) {
      if (i > 0) {
        text += parts.size() > 2 ? ", " : (join == SpokenWord::kAnd ? ", " : " ");
        if (i + 1 == parts.size()) text += Word(join) + " ";
      }
      text += parts[i];
    }
    return text;
  }

  std::string Problem(const MathProblem& problem) const {
    if (problem.equations.size() == 1) return Equation(problem.equations[0]);
    std::vector<std::string> equations;
    for (const vordane::Equation& equation : problem.equations) {
      equations.push_back(Equation(equation));
    }
    return Word(SpokenWord::kTheSystem) + " " + Joined(equations, SpokenWord::kAnd);
  }

  std::string Assignment(char variable, const Number& value) const {
    std::string text(1, variable);
    text += ' ';
    Say(text, value.approximate ? SpokenWord::kApproximatelyEquals : SpokenWord::kEquals);
    text += ' ';
    SaySigned(text, value);
    return text;
  }

  std::string Answer(const vordane::Answer& answer) const {
    const std::vector<Number>& v = answer.values;
    switch (answer.form) {
      case AnswerForm::kRoot:
        return Assignment('x', v[0]);
      case AnswerForm::kTwoRoots:
        return Joined({Assignment('x', v[0]), Assignment('x', v[1])}, SpokenWord::kOr);
      case AnswerForm::kComplexRoots: {
        std::string text = "x ";
        Say(text, SpokenWord::kEquals);
        text += ' ';
        SaySigned(text, v[0]);
        text += ' ';
        Say(text, SpokenWord::kPlusOrMinus);
        text += ' ';
        if (!(v[1].value.Abs() == Rational::Of(1)) || v[1].approximate) SayCoefficient(text, v[1]);
        Say(text, SpokenWord::kImaginaryUnit);
        return text;
      }
      case AnswerForm::kPair:
        return Joined({Assignment('x', v[0]), Assignment('y', v[1])}, SpokenWord::kAnd);
    }
    return {};
  }

  // ---- expression trees ----------------------------------------------

  // A whole number, a decimal, a letter or i: said in a word or two (with
  // its sign), never needing to be closed.
  static bool IsWord(const Node& node) {
    if (node.kind == NodeKind::kNumber) {
      return node.number.is_decimal() || node.number.value.is_integer();
    }
    return node.kind == NodeKind::kVariable || node.kind == NodeKind::kImaginary;
  }

  // A word, or parentheses around one (which are not said).
  static bool IsSimple(const Node& node) {
    return IsWord(node) || (node.kind == NodeKind::kGroup && IsWord(node.children[0]));
  }

  // Whether a product says `next` right after `previous` with no word: a
  // whole number or a decimal before a letter, i, or a letter's power.
  static bool Juxtaposed(const Node& previous, const Node& next) {
    const bool coefficient = previous.kind == NodeKind::kNumber &&
                             (previous.number.is_decimal() || previous.number.value.is_integer());
    const bool letter =
        next.kind == NodeKind::kVariable || next.kind == NodeKind::kImaginary ||
        (next.kind == NodeKind::kPower && next.children[0].kind == NodeKind::kVariable);
    return coefficient && letter;
  }

  // `node` said where `followed` tells whether more of the expression
  // comes after it, so that what it opens must be closed.
  std::string Tree(const Node& node, bool followed) const {
    switch (node.kind) {
      case NodeKind::kNumber:
        return Signed(node.number);
      case NodeKind::kVariable:
        return std::string(1, static_cast<char>(node.variable));
      case NodeKind::kImaginary:
        return Word(SpokenWord::kImaginaryUnit);
      case NodeKind::kSum: {
        std::string text;
        for (size_t i = 0; i < node.children.size(); ++i) {
          const Node& child = node.children[i];
          const bool more = followed || i + 1 < node.children.size();
          const bool negative = NegativeInSum(child);
          if (i == 0) {
            text = negative ? Word(SpokenWord::kNegative) + " " + MagnitudeInSum(child, more)
                            : Tree(child, more);
          } else {
            text += " " + Word(negative ? SpokenWord::kMinus : SpokenWord::kPlus) + " " +
                    (negative ? MagnitudeInSum(child, more) : Tree(child, more));
          }
        }
        return text;
      }
      case NodeKind::kProduct:
        return Product(node.children, false, followed);
      case NodeKind::kFraction: {
        const Node& top = node.children[0];
        const Node& bottom = node.children[1];
        if (IsSimple(top) && IsSimple(bottom)) {
          return Tree(top, true) + " " + Word(SpokenWord::kOver) + " " + Tree(bottom, followed);
        }
        std::string text = Word(SpokenWord::kTheFraction) + " " + Tree(top, false) + ", " +
                           Word(SpokenWord::kOver) + " " + Tree(bottom, followed);
        if (followed) text += ", " + Word(SpokenWord::kEndFraction) + ",";
        return text;
      }
      case NodeKind::kPower: {
        const Node& base = node.children[0];
        std::string text;
        if (base.kind == NodeKind::kGroup) {
          text = Word(SpokenWord::kTheQuantity) + " " + Tree(base.children[0], false) + ",";
        } else {
          text = Tree(base, true);
        }
        return text + " " + Power(node.exponent);
      }
      case NodeKind::kSquareRoot: {
        const Node& radicand = node.children[0];
        std::string text = Word(SpokenWord::kTheSquareRoot) + " " + Tree(radicand, false);
        if (followed && !IsSimple(radicand)) text += ", " + Word(SpokenWord::kEndRoot) + ",";
        return text;
      }
      case NodeKind::kPlusMinus:
        return Tree(node.children[0], true) + " " + Word(SpokenWord::kPlusOrMinus) + " " +
               Tree(node.children[1], followed);
      case NodeKind::kNegate:
        return Word(SpokenWord::kNegative) + " " + Tree(node.children[0], followed);
      case NodeKind::kGroup: {
        const Node& inner = node.children[0];
        if (IsWord(inner)) return Tree(inner, followed);
        std::string text = Word(SpokenWord::kTheQuantity) + " " + Tree(inner, false);
        if (followed) text += ",";
        return text;
      }
    }
    return {};
  }

  // The child of a sum after its minus sign.
  std::string MagnitudeInSum(const Node& node, bool followed) const {
    switch (node.kind) {
      case NodeKind::kNumber:
        return Magnitude(node.number);
      case NodeKind::kNegate:
        return Tree(node.children[0], followed);
      default:
        return Product(node.children, true, followed);
    }
  }

  std::string Product(const std::vector<Node>& factors, bool first_magnitude, bool followed) const {
    std::string text;
    for (size_t i = 0; i < factors.size(); ++i) {
      const bool more = followed || i + 1 < factors.size();
      const Node& factor = factors[i];
      std::string said = i == 0 && first_magnitude && factor.kind == NodeKind::kNumber
                             ? Magnitude(factor.number)
                             : Tree(factor, more);
      if (i > 0) {
        text += Juxtaposed(factors[i - 1], factor) ? " " : " " + Word(SpokenWord::kTimes) + " ";
      }
      text += said;
    }
    return text;
  }

  std::string TreeEquation(const vordane::TreeEquation& equation) const {
    return Tree(equation.left, true) + " " +
           Word(equation.relation == Relation::kApproximately ? SpokenWord::kApproximatelyEquals
                                                              : SpokenWord::kEquals) +
           " " + Tree(equation.right, false);
  }

  std::string StepEquations(const Step& step) const {
    std::vector<std::string> equations;
    for (const vordane::TreeEquation& equation : step.equations) {
      equations.push_back(TreeEquation(equation));
    }
    return Joined(equations, step.join == StepJoin::kOr ? SpokenWord::kOr : SpokenWord::kAnd);
  }

 private:
  const SpokenVocabulary& words_;
};

}  // namespace

const SpokenVocabulary& EnglishSpokenWords() {
  static constexpr SpokenVocabulary kWords = [] {
    SpokenVocabulary w{};
    const auto set = [&w](SpokenWord word, std::string_view text) {
      w[static_cast<size_t>(word)] = text;
    };
    set(SpokenWord::kEquals, "equals");
    set(SpokenWord::kApproximatelyEquals, "is approximately equal to");
    set(SpokenWord::kPlus, "plus");
    set(SpokenWord::kMinus, "minus");
    set(SpokenWord::kNegative, "negative");
    set(SpokenWord::kPlusOrMinus, "plus or minus");
    set(SpokenWord::kTimes, "times");
    set(SpokenWord::kOver, "over");
    set(SpokenWord::kTheFraction, "the fraction");
    set(SpokenWord::kEndFraction, "end fraction");
    set(SpokenWord::kTheSquareRoot, "the square root of");
    set(SpokenWord::kEndRoot, "end root");
    set(SpokenWord::kTheQuantity, "the quantity");
    set(SpokenWord::kSquared, "squared");
    set(SpokenWord::kCubed, "cubed");
    set(SpokenWord::kToThePower, "to the power");
    set(SpokenWord::kImaginaryUnit, "i");
    set(SpokenWord::kOr, "or");
    set(SpokenWord::kAnd, "and");
    set(SpokenWord::kTheSystem, "the system");
    return w;
  }();
  return kWords;
}

std::string SpokenText(const Number& number, const SpokenVocabulary& words) {
  return Speaker(words).Signed(number);
}

std::string SpokenText(const Expression& expression, const SpokenVocabulary& words) {
  return Speaker(words).Expression(expression);
}

std::string SpokenText(const Equation& equation, const SpokenVocabulary& words) {
  return Speaker(words).Equation(equation);
}

std::string SpokenText(const MathProblem& problem, const SpokenVocabulary& words) {
  return Speaker(words).Problem(problem);
}

std::string SpokenText(const Answer& answer, const SpokenVocabulary& words) {
  return Speaker(words).Answer(answer);
}

std::string SpokenText(const Node& node, const SpokenVocabulary& words) {
  return Speaker(words).Tree(node, false);
}

std::string SpokenText(const TreeEquation& equation, const SpokenVocabulary& words) {
  return Speaker(words).TreeEquation(equation);
}

std::string SpokenText(const Step& step, const SpokenVocabulary& words) {
  return Speaker(words).StepEquations(step);
}

}  // namespace vordane
