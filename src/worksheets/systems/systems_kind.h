#ifndef VORDANE_WORKSHEETS_SYSTEMS_SYSTEMS_KIND_H_
#define VORDANE_WORKSHEETS_SYSTEMS_SYSTEMS_KIND_H_

#include <memory>
#include <vector>

#include "worksheets/kind.h"
#include "worksheets/systems/systems_generator.h"

namespace vordane {

// Systems of two linear equations in x and y (main-menu choice 3).
class SystemsKind : public Kind {
 public:
  const KindSettings& settings() const override;
  // Decimal roots ask for the decimal places (1 or 2).
  void AskExtraOption(Machine& machine, JobOptions& options) const override;
  void ShowSample(Machine& machine, const JobOptions& options) const override;
  std::unique_ptr<ProblemSheet> Generate(RandomSource& random, const JobOptions& options, int count,
                                         const ProgressFn& progress) const override;
};

// The printed sheet of a table of systems problems 1 to `count` of a root
// type; `places`: the decimal places of decimal roots (0 for the others).
std::unique_ptr<ProblemSheet> MakeSystemsSheet(SystemsRootType root_type, int count,
                                               SystemsProblemTable table, int places = 0);

// The problems as mathematics: both equations and the solution pair.
std::vector<MathProblem> SystemsMathProblems(const SystemsProblemTable& table,
                                             SystemsRootType root_type, int count, int places);

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_SYSTEMS_SYSTEMS_KIND_H_
