#ifndef VORDANE_WORKSHEETS_RADICAL_RADICAL_KIND_H_
#define VORDANE_WORKSHEETS_RADICAL_RADICAL_KIND_H_

#include <vector>

#include "worksheets/kind.h"

namespace vordane {

// Simplifying square roots: √72 = 6√2, a multiple 3√50, square roots of
// monomials (x and y taken as non-negative: √(18x³) = 3x√(2x)), sums and
// differences of like radicals, and at the top level a denominator made
// rational (5/√3 = 5√3/3). Each problem is made from its answer's parts
// (the square taken out and the square-free number left); the answer is
// the simplified form (worksheets/math/polynomial.h).
class RadicalKind : public Kind {
 public:
  const KindInfo& info() const override;
  std::vector<MathProblem> Generate(RandomSource& random, const JobOptions& options,
                                    int count) const override;
  // The largest square factor of each radicand written out and its root
  // taken out, the numbers in front multiplied, like radicals combined; for
  // a denominator, the numerator and denominator multiplied by its root and
  // the fraction reduced; each step an identity with the expression the
  // step before ended with.
  std::vector<Step> Steps(const MathProblem& problem) const override;
  // The levels with unknowns and with denominators say so.
  Message Directions(const JobOptions& options) const override;
  // The square factor's root not taken, the root and the rest swapped, the
  // unknowns' powers not halved, the number in front left out, the
  // radicands added, a denominator's root multiplied into the numerator
  // only.
  std::span<const Mistake> Mistakes() const override;
  std::optional<Answer> ApplyMistake(const MathProblem& problem, size_t index) const override;
};

// The one RadicalKind of the registry.
const Kind& TheRadicalKind();

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_RADICAL_RADICAL_KIND_H_
