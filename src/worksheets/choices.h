#ifndef VORDANE_WORKSHEETS_CHOICES_H_
#define VORDANE_WORKSHEETS_CHOICES_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "worksheets/kind.h"
#include "worksheets/math/math_model.h"

namespace vordane {

// Multiple choice, the same for every kind. A problem's wrong choices are
// the answers its kind's mistakes give (Kind::Mistakes and ApplyMistake),
// in the order of the kind's table, each kept only when it has the
// answer's form and differs as a value from the right answer and from every
// choice kept before it (SameAnswerForm, SameAnswerValue). When the
// mistakes give too few, the near-miss rule gives the rest: the right
// answer with one of its numbers off by 1, then by 2, 3 and so on — its
// numbers in order, each first one more, then one less — kept by the same
// test (NearMisses says it for every form of answer). The right answer
// then takes its place among them, drawn for each problem from a stream of
// the sheet's own, so the problems are those of the same sheet without
// choices.

inline constexpr int kFewestChoices = 3;
inline constexpr int kMostChoices = 5;

// The words multiple-choice sheets print (typeset and as text), in one
// place, written out in the sheet's language (SheetModel::language). The
// mistakes' names and descriptions are in each kind's table.
// TRANSLATORS: the title of a multiple-choice worksheet's bubble grid,
// where the student marks the letter of each answer.
inline constexpr Message kAnswerGridTitle = N_("Answer Grid");
inline constexpr Message kAnswerGridDirections =
    N_("Fill in the bubble of the answer you choose for each problem.");
inline constexpr Message kNameWord = N_("Name");
// TRANSLATORS: the title of a multiple-choice key's table: for each
// problem, the mistake each wrong letter stands for.
inline constexpr Message kMistakeTableTitle = N_("What the wrong choices stand for");
// TRANSLATORS: the title of a multiple-choice key's list of the mistakes
// its wrong choices stand for, each with what the student did.
inline constexpr Message kMistakeLegendTitle = N_("The mistakes");
// TRANSLATORS: a mistake's name in the key's list, before what the
// student did: "added b: Added b to both sides instead of subtracting it".
inline constexpr Message kMistakeNamed = NC_("mistake", "%s:");
// TRANSLATORS: in a multiple-choice key made as text, a wrong choice's
// letter and the name of the mistake it stands for: "B: added b".
inline constexpr Message kWrongLetter = NC_("wrong choice", "%1$s: %2$s");
// TRANSLATORS: a quiz's feedback on the right choice of a
// multiple-choice question.
inline constexpr Message kRightChoiceFeedback = N_("Right.");

// The mistakes a sheet's wrong choices stand for, each once, in the order
// they first stand for one (problem by problem, choice by choice).
std::vector<Mistake> SheetMistakes(const SheetModel& sheet);

// The label of a problem's right choice ("C"), or empty when it has none.
std::string RightLabel(const MathProblem& problem);

// The label of choice `index` (0 for the first): "A", "B", "C", "D", "E".
std::string ChoiceLabel(size_t index);

// The mistake a near miss stands for.
const Mistake& NearMissMistake();

// The near misses of `answer` at distance `step` (1, 2, 3, …), in the
// order the rule offers them:
// - numbers (roots, a pair or triple, a slope, complex roots' real and
//   imaginary parts, the imaginary part kept positive): each number in
//   turn `step` more, then `step` less, written as the answer writes it;
// - a solution set: each finite end in turn `step` more, then less, where
//   the set keeps its shape (its intervals apart, none empty);
// - a line: its intercept `step` more, then less (the constant C of the
//   standard form, c of a vertical line x = c, the point's y of the
//   point-slope form);
// - an undefined slope: m = 0 at step 1, then m = step and m = −step;
// - no solution or every real number: first the other one and x = 0,
//   then x = step and x = −step;
// - a product of factors: each factor's coefficients from its constant
//   term up (each factor keeping its degree; x and its power in front left
//   as they are), then the number in front; a
//   polynomial in standard form: each term's coefficient from the last
//   term back, then the number under each root (1 under a root of
//   unknowns alone too) where it stays above 1 and free of squares.
// "prime" has none: a problem whose answer it is takes the near misses of
// its first wrong choice.
std::vector<Answer> NearMisses(const Answer& answer, int step);

// The `count` choices of `problem`, its right answer at index `right`
// (0-based), the others as the rule above gives them.
std::vector<Choice> ChoicesFor(const Kind& kind, const MathProblem& problem, int count,
                               size_t right);

// The key of the stream the right choices' places on a sheet are drawn
// from: the sheet's key (SheetKey) mixed with a constant of its own and the
// number of choices.
uint64_t ChoiceKey(uint64_t sheet_key, int choices);

// Gives each of a sheet's problems its `options.choices` choices, the
// right one's place drawn in problem order from the sheet's choice stream.
void AddChoices(const Kind& kind, const JobOptions& options, int count,
                std::string_view sheet_number, std::vector<MathProblem>& problems);

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_CHOICES_H_
