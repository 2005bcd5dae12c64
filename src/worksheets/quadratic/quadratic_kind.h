#ifndef VORDANE_WORKSHEETS_QUADRATIC_QUADRATIC_KIND_H_
#define VORDANE_WORKSHEETS_QUADRATIC_QUADRATIC_KIND_H_

#include <vector>

#include "worksheets/kind.h"
#include "worksheets/quadratic/quadratic_generator.h"

namespace vordane {

// Quadratic equations ax² + bx + c = 0 (main-menu choice 2).
class QuadraticKind : public Kind {
 public:
  const KindSettings& settings() const override;
  void DrawLevelRule(Console& console, const JobOptions& options) const override;
  void ShowSample(Machine& machine, const JobOptions& options) const override;
  std::unique_ptr<ProblemSheet> Generate(RandomSource& random, const JobOptions& options, int count,
                                         const ProgressFn& progress) const override;
};

// The problems as mathematics: ax² + bx + c = 0 and its two roots (or
// re ± im·i), as the key writes them.
std::vector<MathProblem> QuadraticMathProblems(const QuadraticProblemTable& problems,
                                               QuadraticRootType root_type);

// The printed sheet of a quadratic worksheet's problems of a root type.
std::unique_ptr<ProblemSheet> MakeQuadraticSheet(QuadraticRootType root_type,
                                                 QuadraticProblemTable problems);

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_QUADRATIC_QUADRATIC_KIND_H_
