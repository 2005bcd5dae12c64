#ifndef VORDANE_WORKSHEETS_LINEAR_LINEAR_KIND_H_
#define VORDANE_WORKSHEETS_LINEAR_LINEAR_KIND_H_

#include <vector>

#include "worksheets/kind.h"
#include "worksheets/linear/linear_generator.h"

namespace vordane {

// Linear equations ax + b = c.
class LinearKind : public Kind {
 public:
  const KindInfo& info() const override;
  std::vector<MathProblem> Generate(RandomSource& random, const JobOptions& options,
                                    int count) const override;
};

// The one LinearKind of the registry.
const Kind& TheLinearKind();

// The drawn values of a sheet's problems (distinct ones when the options
// ask), `progress` called after each: what both the model and the classic
// page are made from.
LinearProblemTable DrawLinearSheet(RandomSource& random, const JobOptions& options, int count,
                                   const ProgressFn& progress = {});

// The problems as mathematics: ax + b = c and its root (c − b) / a.
std::vector<MathProblem> LinearMathProblems(const LinearProblemTable& problems,
                                            LinearRootType root_type);

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_LINEAR_LINEAR_KIND_H_
