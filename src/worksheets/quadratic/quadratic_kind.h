#ifndef VORDANE_WORKSHEETS_QUADRATIC_QUADRATIC_KIND_H_
#define VORDANE_WORKSHEETS_QUADRATIC_QUADRATIC_KIND_H_

#include <vector>

#include "worksheets/kind.h"
#include "worksheets/quadratic/quadratic_generator.h"

namespace vordane {

// Quadratic equations ax² + bx + c = 0.
class QuadraticKind : public Kind {
 public:
  const KindInfo& info() const override;
  std::vector<MathProblem> Generate(RandomSource& random, const JobOptions& options,
                                    int count) const override;
};

// The one QuadraticKind of the registry.
const Kind& TheQuadraticKind();

// The drawn values of a sheet's problems (distinct ones when the options
// ask), `progress` called after each: what both the model and the classic
// page are made from.
QuadraticProblemTable DrawQuadraticSheet(RandomSource& random, const JobOptions& options, int count,
                                         const ProgressFn& progress = {});

// The problems as mathematics: ax² + bx + c = 0 and its two roots (or
// re ± im·i), as the key writes them.
std::vector<MathProblem> QuadraticMathProblems(const QuadraticProblemTable& problems,
                                               QuadraticRootType root_type);

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_QUADRATIC_QUADRATIC_KIND_H_
