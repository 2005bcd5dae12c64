#ifndef VORDANE_WORKSHEETS_QUADRATIC_QUADRATIC_CLASSIC_H_
#define VORDANE_WORKSHEETS_QUADRATIC_QUADRATIC_CLASSIC_H_

#include <memory>

#include "worksheets/classic_kind.h"
#include "worksheets/quadratic/quadratic_generator.h"

namespace vordane {

// Quadratic equations in the classic program (main-menu choice 2).
class QuadraticClassic : public ClassicKind {
 public:
  const Kind& kind() const override;
  const KindSettings& settings() const override;
  void DrawLevelRule(Console& console, const JobOptions& options) const override;
  void ShowSample(Machine& machine, const JobOptions& options) const override;
  std::unique_ptr<ProblemSheet> Generate(RandomSource& random, const JobOptions& options, int count,
                                         const ProgressFn& progress) const override;
};

// The printed sheet of a quadratic worksheet's problems of a root type.
std::unique_ptr<ProblemSheet> MakeQuadraticSheet(QuadraticRootType root_type,
                                                 QuadraticProblemTable problems);

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_QUADRATIC_QUADRATIC_CLASSIC_H_
