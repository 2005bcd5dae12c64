#ifndef VORDANE_WORKSHEETS_SYSTEMS_SYSTEMS_CLASSIC_H_
#define VORDANE_WORKSHEETS_SYSTEMS_SYSTEMS_CLASSIC_H_

#include <memory>

#include "worksheets/classic_kind.h"
#include "worksheets/systems/systems_generator.h"

namespace vordane {

// Systems of two equations in the classic program (main-menu choice 3).
class SystemsClassic : public ClassicKind {
 public:
  const Kind& kind() const override;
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

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_SYSTEMS_SYSTEMS_CLASSIC_H_
