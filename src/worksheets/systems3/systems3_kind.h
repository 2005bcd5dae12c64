#ifndef VORDANE_WORKSHEETS_SYSTEMS3_SYSTEMS3_KIND_H_
#define VORDANE_WORKSHEETS_SYSTEMS3_SYSTEMS3_KIND_H_

#include <vector>

#include "worksheets/kind.h"

namespace vordane {

// Systems of three linear equations in x, y and z with exactly one
// solution (never a singular system).
class Systems3Kind : public Kind {
 public:
  const KindInfo& info() const override;
  std::vector<MathProblem> Generate(RandomSource& random, const JobOptions& options,
                                    int count) const override;
  // Elimination down to two equations in two unknowns, then to one, then
  // back-substitution.
  std::vector<Step> Steps(const MathProblem& problem) const override;
};

const Kind& TheSystems3Kind();

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_SYSTEMS3_SYSTEMS3_KIND_H_
