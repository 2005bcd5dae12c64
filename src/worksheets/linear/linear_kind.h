#ifndef VORDANE_WORKSHEETS_LINEAR_LINEAR_KIND_H_
#define VORDANE_WORKSHEETS_LINEAR_LINEAR_KIND_H_

#include <vector>

#include "worksheets/kind.h"
#include "worksheets/linear/linear_generator.h"

namespace vordane {

// Linear equations ax + b = c (main-menu choice 1).
class LinearKind : public Kind {
 public:
  const KindSettings& settings() const override;
  void ShowSample(Machine& machine, const JobOptions& options) const override;
  std::unique_ptr<ProblemSheet> Generate(RandomSource& random, const JobOptions& options, int count,
                                         const ProgressFn& progress) const override;
};

// The problems as mathematics: ax + b = c and its root (c − b) / a.
std::vector<MathProblem> LinearMathProblems(const LinearProblemTable& problems,
                                            LinearRootType root_type);

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_LINEAR_LINEAR_KIND_H_
