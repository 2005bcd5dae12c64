#ifndef VORDANE_WORKSHEETS_PRODUCT_PRODUCT_KIND_H_
#define VORDANE_WORKSHEETS_PRODUCT_PRODUCT_KIND_H_

#include <vector>

#include "worksheets/kind.h"

namespace vordane {

// Multiplying polynomials in x and simplifying: a monomial by a polynomial,
// two binomials, the square of a binomial and a sum by a difference, a
// binomial by a trinomial, and at the top level products of three factors.
// The factors are drawn; the answer is their product in standard form
// (descending powers, like terms combined: worksheets/math/polynomial.h).
class ProductKind : public Kind {
 public:
  const KindInfo& info() const override;
  std::vector<MathProblem> Generate(RandomSource& random, const JobOptions& options,
                                    int count) const override;
  // A power written as a product, then two factors at a time: each term of
  // the first multiplied by the second, the products written out, and the
  // like terms combined; each step an identity with the expression the step
  // before ended with.
  std::vector<Step> Steps(const MathProblem& problem) const override;
};

// The one ProductKind of the registry.
const Kind& TheProductKind();

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_PRODUCT_PRODUCT_KIND_H_
