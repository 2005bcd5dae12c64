#ifndef VORDANE_WORKSHEETS_SYSTEMS_SYSTEMS_KIND_H_
#define VORDANE_WORKSHEETS_SYSTEMS_SYSTEMS_KIND_H_

#include <vector>

#include "worksheets/kind.h"
#include "worksheets/systems/systems_generator.h"

namespace vordane {

// Systems of two linear equations in x and y.
class SystemsKind : public Kind {
 public:
  const KindInfo& info() const override;
  std::vector<MathProblem> Generate(RandomSource& random, const JobOptions& options,
                                    int count) const override;
};

// The one SystemsKind of the registry.
const Kind& TheSystemsKind();

// The drawn values of a sheet's problems (distinct ones when the options
// ask), `progress` called after each: what both the model and the classic
// page are made from. Problem k is at index k.
SystemsProblemTable DrawSystemsSheet(RandomSource& random, const JobOptions& options, int count,
                                     const ProgressFn& progress = {});

// The problems as mathematics: both equations and the solution pair.
std::vector<MathProblem> SystemsMathProblems(const SystemsProblemTable& table,
                                             SystemsRootType root_type, int count, int places);

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_SYSTEMS_SYSTEMS_KIND_H_
