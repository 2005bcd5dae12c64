#ifndef VORDANE_WORKSHEETS_FACTORING_FACTORING_KIND_H_
#define VORDANE_WORKSHEETS_FACTORING_FACTORING_KIND_H_

#include <vector>

#include "worksheets/kind.h"

namespace vordane {

// Factoring polynomials in x completely over the integers: a common factor,
// trinomials, differences of squares and perfect squares, and at the top
// level a common factor first and the polynomials that do not factor
// (prime). Each problem is made from its factors: the answer is drawn and
// multiplied out. The answer is the factored form (worksheets/math/
// factored.h) as the key writes it, or the word "prime".
class FactoringKind : public Kind {
 public:
  const KindInfo& info() const override;
  std::vector<MathProblem> Generate(RandomSource& random, const JobOptions& options,
                                    int count) const override;
  // The common factor taken out, the pair of numbers found (with their
  // product and sum) or the pattern used, the grouping for a leading
  // coefficient other than 1, why a quadratic factor does not factor, and a
  // check by multiplying back; each step an identity with the expression
  // the step before ended with.
  std::vector<Step> Steps(const MathProblem& problem) const override;
  // At the top level, the directions say to write "prime".
  Message Directions(const JobOptions& options) const override;
  // Sign slips in the factors (the middle term's sign turned, or the last
  // term's), the numbers on the wrong factors, the difference of squares
  // and the perfect square confused, the common factor left out or taken
  // from the first term only; for a prime polynomial, factors with the right
  // first and last terms but not the middle one.
  std::span<const Mistake> Mistakes() const override;
  std::optional<Answer> ApplyMistake(const MathProblem& problem, size_t index) const override;
};

// The one FactoringKind of the registry.
const Kind& TheFactoringKind();

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_FACTORING_FACTORING_KIND_H_
