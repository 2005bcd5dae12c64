#ifndef VORDANE_WORKSHEETS_INEQUALITY_INEQUALITY_KIND_H_
#define VORDANE_WORKSHEETS_INEQUALITY_INEQUALITY_KIND_H_

#include <vector>

#include "worksheets/kind.h"

namespace vordane {

// Linear inequalities in x: two steps, several steps (dividing by a
// negative number turns the sign), and compound ones joined by "and"
// (−3 < 2x + 1 ≤ 7) or "or" (2x < 4 or x − 3 > 5). The answer is the
// solution set, as an inequality and in interval notation.
class InequalityKind : public Kind {
 public:
  const KindInfo& info() const override;
  std::vector<MathProblem> Generate(RandomSource& random, const JobOptions& options,
                                    int count) const override;
  std::vector<Step> Steps(const MathProblem& problem) const override;
};

const Kind& TheInequalityKind();

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_INEQUALITY_INEQUALITY_KIND_H_
