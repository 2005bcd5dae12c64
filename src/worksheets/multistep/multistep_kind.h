#ifndef VORDANE_WORKSHEETS_MULTISTEP_MULTISTEP_KIND_H_
#define VORDANE_WORKSHEETS_MULTISTEP_MULTISTEP_KIND_H_

#include <vector>

#include "worksheets/kind.h"

namespace vordane {

// Linear equations that take more than two steps: the unknown on both
// sides, parentheses to distribute, like terms to combine, fractional
// coefficients; at the top level now and then an equation with no
// solution or one that every number solves.
class MultistepKind : public Kind {
 public:
  const KindInfo& info() const override;
  std::vector<MathProblem> Generate(RandomSource& random, const JobOptions& options,
                                    int count) const override;
  // Distribute, combine like terms, clear fractions, gather the unknown on
  // the left and the numbers on the right, divide.
  std::vector<Step> Steps(const MathProblem& problem) const override;
  std::vector<AnswerSort> OtherAnswers(const JobOptions& options) const override;
};

const Kind& TheMultistepKind();

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_MULTISTEP_MULTISTEP_KIND_H_
