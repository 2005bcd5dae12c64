#ifndef VORDANE_WORKSHEETS_MATH_SPOKEN_TEXT_H_
#define VORDANE_WORKSHEETS_MATH_SPOKEN_TEXT_H_

#include <array>
#include <string>
#include <string_view>

#include "worksheets/math/expression_tree.h"
#include "worksheets/math/math_model.h"
#include "worksheets/math/steps.h"

namespace vordane {

// The problem model as a screen reader should speak it, the alternative
// text of a formula in a tagged PDF, said from the model's trees
// (ProblemNode, AnswerNode, the steps' statements): "x squared minus 6 x plus 234 equals
// 0", "x equals the fraction 8 plus or minus the square root of negative
// 324, over 2 times 1". Numbers are said as they are written (digits, a
// decimal with its places); the words around them come from a vocabulary,
// the catalogue's words of the sheet's language.
//
// The rules:
// - a negative number, and a leading minus, is "negative 5"; a minus
//   between terms is "minus", a plus "plus", ± "plus or minus";
// - a fraction of two numbers (or of a number and a variable) is "3 over
//   4"; any other fraction is "the fraction N, over D", closed by ", end
//   fraction," when more follows it;
// - a coefficient that is a whole number or a decimal goes before its
//   variable, i or power without a word ("6 x", "3 x squared", "6 i"); any
//   other factors are joined by "times" ("2 times 1", "3 over 4 times x");
// - x² is "x squared", x³ "x cubed", other powers "to the power n";
// - √ is "the square root of R", closed by ", end root," when the radicand
//   is more than a number or a letter and more follows it;
// - parentheses are "the quantity …", closed by a comma when more follows;
//   parentheses that only hold a number are not said (4·(−2) is "4 times
//   negative 2"), except around the base of a power ("the quantity
//   negative 4, squared");
// - = is "equals", ≈ "is approximately equal to"; alternatives are joined
//   by "or", a pair by "and", and a system is "the system" and its
//   equations joined by "and".

// The words of the spoken forms, each one entry of a vocabulary.
enum class SpokenWord {
  kEquals,
  kApproximatelyEquals,
  kIsLessThan,
  kIsLessThanOrEqualTo,
  kIsGreaterThan,
  kIsGreaterThanOrEqualTo,
  kPlus,
  kMinus,
  kNegative,
  kPlusOrMinus,
  kTimes,
  kOver,
  kTheFraction,
  kEndFraction,
  kTheSquareRoot,
  kEndRoot,
  kTheAbsoluteValue,
  kEndAbsoluteValue,
  kTheQuantity,
  kSquared,
  kCubed,
  kToThePower,
  kImaginaryUnit,
  kInfinity,
  kTheIntervalFrom,
  kTo,
  kIncluded,
  kExcluded,
  kUnion,
  kThePoint,
  kOr,
  kAnd,
  kTheSystem,
};
inline constexpr size_t kSpokenWordCount = static_cast<size_t>(SpokenWord::kTheSystem) + 1;

// Every word of the spoken forms in one language, by SpokenWord.
using SpokenVocabulary = std::array<std::string, kSpokenWordCount>;

// The vocabulary of `language`: each word its catalogue's translation of
// the English (context "spoken"), read once per language and kept.
const SpokenVocabulary& SpokenWordsOf(const Language& language);
// The English vocabulary.
const SpokenVocabulary& EnglishSpokenWords();

// Each form is said in `language` (English by default): its words, and its
// numbers as it writes them ("0,25" in French).

// A number: "5", "negative 3 over 4", "0.25".
std::string SpokenText(const Number& number, const Language& language = Language::English());
// One side of an equation: "x squared minus 6 x plus 234"; "0" when no
// term is left.
std::string SpokenText(const Expression& expression,
                       const Language& language = Language::English());
std::string SpokenText(const Equation& equation, const Language& language = Language::English());
// A problem; a system: "the system 2 x plus y equals 5, and x minus y
// equals 1".
std::string SpokenText(const MathProblem& problem, const Language& language = Language::English());
// "x equals 2 or x equals negative 1 over 3", "x equals 2 plus or minus 3
// i", "x equals 1 over 2, and y equals negative 3".
std::string SpokenText(const Answer& answer, const Language& language = Language::English());
// An expression tree of the worked steps.
std::string SpokenText(const Node& node, const Language& language = Language::English());
std::string SpokenText(const TreeEquation& equation,
                       const Language& language = Language::English());
// A step's equations, joined by "or" (alternatives) or "and" (a pair);
// its words are not included.
std::string SpokenText(const Step& step, const Language& language = Language::English());

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_MATH_SPOKEN_TEXT_H_
