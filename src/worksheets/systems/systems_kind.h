#ifndef VORDANE_WORKSHEETS_SYSTEMS_SYSTEMS_KIND_H_
#define VORDANE_WORKSHEETS_SYSTEMS_SYSTEMS_KIND_H_

#include "worksheets/kind.h"

namespace vordane {

// Systems of two linear equations in x and y (main-menu choice 3).
class SystemsKind : public Kind {
 public:
  const KindSettings& settings() const override;
  void AskExtraOption(Machine& machine, JobOptions& options) const override;
  void ShowSample(Machine& machine, const JobOptions& options) const override;
  std::unique_ptr<ProblemSheet> Generate(RandomSource& random, const JobOptions& options,
                                         int count, const ProgressFn& progress) const override;
};

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_SYSTEMS_SYSTEMS_KIND_H_
