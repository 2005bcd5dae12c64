#ifndef VORDANE_WORKSHEETS_ABSOLUTE_ABSOLUTE_KIND_H_
#define VORDANE_WORKSHEETS_ABSOLUTE_ABSOLUTE_KIND_H_

#include <vector>

#include "worksheets/kind.h"

namespace vordane {

// Absolute-value equations |ax + b| = c and a|x + b| + c = d: two
// solutions, one (when the value inside must be 0) or none (when the
// absolute value would have to be negative).
class AbsoluteKind : public Kind {
 public:
  const KindInfo& info() const override;
  std::vector<MathProblem> Generate(RandomSource& random, const JobOptions& options,
                                    int count) const override;
  // The absolute value alone on one side, then its two cases (or why there
  // is one, or none), each solved.
  std::vector<Step> Steps(const MathProblem& problem) const override;
  std::vector<AnswerSort> OtherAnswers(const JobOptions& options) const override;
};

const Kind& TheAbsoluteKind();

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_ABSOLUTE_ABSOLUTE_KIND_H_
