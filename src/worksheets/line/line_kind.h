#ifndef VORDANE_WORKSHEETS_LINE_LINE_KIND_H_
#define VORDANE_WORKSHEETS_LINE_LINE_KIND_H_

#include <vector>

#include "worksheets/kind.h"

namespace vordane {

// The equation of a line: the slope from two points; the line through two
// points, or through a point with a given slope, or parallel or
// perpendicular to a given line, in slope-intercept, point-slope or
// standard form. Vertical and horizontal lines appear where they make
// sense.
class LineKind : public Kind {
 public:
  const KindInfo& info() const override;
  std::vector<MathProblem> Generate(RandomSource& random, const JobOptions& options,
                                    int count) const override;
  std::vector<Step> Steps(const MathProblem& problem) const override;
  std::vector<AnswerSort> OtherAnswers(const JobOptions& options) const override;
  // What each level asks for: the slope, or the line in which form.
  Message Directions(const JobOptions& options) const override;
  // The slope's mistakes (run over rise, the coordinates subtracted in
  // different orders or added, 0 and undefined confused) and the line's
  // (the slope's sign, the intercept's sign, the point's signs or its
  // coordinates swapped, parallel and perpendicular confused, the
  // reciprocal without its minus, x moved across without its sign,
  // vertical and horizontal confused).
  std::span<const Mistake> Mistakes() const override;
  std::optional<Answer> ApplyMistake(const MathProblem& problem, size_t index) const override;
};

const Kind& TheLineKind();

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_LINE_LINE_KIND_H_
