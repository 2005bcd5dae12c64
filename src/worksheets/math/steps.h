#ifndef VORDANE_WORKSHEETS_MATH_STEPS_H_
#define VORDANE_WORKSHEETS_MATH_STEPS_H_

#include <string>
#include <vector>

#include "worksheets/math/expression_tree.h"
#include "worksheets/math/math_model.h"

namespace vordane {

// The worked solution of a problem, as a teacher writes it on the board:
// one line per step, each an equation (or alternatives) of the model.
// Made from the problem model alone, so it works forward from the very
// problem the sheet shows to the very answer its key gives.

// What a step's equations claim, so that each claim can be proved.
enum class StepRole {
  // The equations (alternatives joined by "or", or a pair joined by "and")
  // have exactly the problem's solutions.
  kEquivalent,
  // As kEquivalent, and the left side is the problem's left side
  // multiplied out exactly into factors (right side 0).
  kFactorisation,
  // A system's step: the equation holds at the system's solution (a new
  // equation the elimination works with).
  kImplied,
  // A computation without unknowns (the discriminant, a slope from two
  // points): every side is the same number.
  kArithmetic,
  // The slope of the answer's line: m = value.
  kSlope,
  // The answer as a rounded decimal: x ≈ d, d being the exact solution of
  // the step before rounded to d's places.
  kRounded,
  // A step of an expression problem: its one equation (a chain of them for
  // a check) says that its sides are the same expression for every value
  // of the unknowns (taken as non-negative under a square root), its first
  // side being the expression the step before ended with (the problem's,
  // for the first step).
  kIdentity,
};

// How a step's equations stand together: alternatives (kOr) or a pair
// that holds at once (kAnd).
using StepJoin = Join;

struct Step {
  // What the step does, in words, lower case without a full stop: its
  // message and the numbers it names (WordsNode(N_("subtract %s from both
  // sides"), {3})), written in the sheet's language by each renderer; no
  // words (NoWords()) when the line only works out the line before.
  Node words = NoWords();
  std::vector<TreeEquation> equations;
  StepJoin join = StepJoin::kOr;
  StepRole role = StepRole::kEquivalent;
  // When `equations` is empty: the step as one tree, for what equations
  // cannot say ("no solution", a solution set, an expression).
  Node statement = {};

  bool has_words() const { return !words.text.empty(); }
  friend bool operator==(const Step&, const Step&) = default;
};

// The steps of a problem, the problem itself not included, the last step
// being its answer as the key writes it:
// - ax + b = c: subtract b (or add −b) on both sides, the difference worked
//   out, divide both sides by a, the fraction reduced, and for a decimal
//   answer the decimal to its places (≈ where inexact);
// - ax² + bx + c = 0 with rational roots: the factors
//   k(px − q)(rx − s) = 0, each factor set to zero, the roots;
// - with complex roots: the discriminant b² − 4ac, the quadratic formula
//   with the numbers put in, √ of the discriminant as a multiple of i, the
//   answer re ± im·i;
// - a system: elimination of y (of x when y is missing from an equation):
//   each equation multiplied by what makes the y terms cancel, their sum or
//   difference, x, then y by putting x into an equation, and the pair.
//   Decimal systems keep their places on every number.
std::vector<Step> WorkedSteps(const MathProblem& problem);

// The answer as the key writes it, as the last step of a worked solution
// (a rounded decimal root as a kRounded step).
Step AnswerStep(const Answer& answer);

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_MATH_STEPS_H_
