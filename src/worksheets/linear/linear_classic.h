/*
 * Adapts linear equations to the classic program: settings() supplies the menu texts and page
 * layout, and Generate() wraps freshly drawn problems as a printable sheet.
 */
#ifndef VORDANE_WORKSHEETS_LINEAR_LINEAR_CLASSIC_H_
#define VORDANE_WORKSHEETS_LINEAR_LINEAR_CLASSIC_H_

#include "worksheets/classic_kind.h"

namespace vordane {

// Linear equations in the classic program (main-menu choice 1).
class LinearClassic : public ClassicKind {
 public:
  const Kind& kind() const override;
  const KindSettings& settings() const override;
  void ShowSample(Machine& machine, const JobOptions& options) const override;
  // options.root_type must be 1 to 4, in the order settings() lists them.
  std::unique_ptr<ProblemSheet> Generate(RandomSource& random, const JobOptions& options, int count,
                                         const ProgressFn& progress) const override;
};

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_LINEAR_LINEAR_CLASSIC_H_
