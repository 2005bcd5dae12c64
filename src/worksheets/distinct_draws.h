#ifndef VORDANE_WORKSHEETS_DISTINCT_DRAWS_H_
#define VORDANE_WORKSHEETS_DISTINCT_DRAWS_H_

#include <set>
#include <utility>
#include <vector>

#include "worksheets/math/math_model.h"
#include "worksheets/math/normal_form.h"

namespace vordane {

// The problems a sheet has accepted so far, when every problem of the sheet
// must differ from the others (after NormalFormOf). A generator draws a
// problem as it always does, then asks Accept; a refused problem is drawn
// again. The redraws are bounded: once one problem has been refused
// kMaxRefusals times in a row, the sheet cannot give enough different
// problems, every later draw is accepted as it comes (so the sheet still
// ends), and the finished sheet holds a repeat, which the caller reports.
class DistinctDraws {
 public:
  static constexpr int kMaxRefusals = 1000;

  // Whether `problem` differs from every accepted one; it is then accepted.
  bool Accept(const MathProblem& problem) {
    if (given_up_) return true;
    if (forms_.insert(NormalFormOf(problem)).second) {
      refusals_ = 0;
      return true;
    }
    if (++refusals_ >= kMaxRefusals) given_up_ = true;
    return given_up_;
  }

 private:
  std::set<NormalForm> forms_;
  int refusals_ = 0;
  bool given_up_ = false;
};

// A sheet's `count` problems, each made by `draw()` (from the sheet's
// random source) and numbered from 1; with `distinct`, a problem the same
// as one before it is drawn again, as DistinctDraws says.
template <typename Draw>
std::vector<MathProblem> DrawSheetProblems(int count, bool distinct, Draw draw) {
  std::vector<MathProblem> problems;
  problems.reserve(static_cast<size_t>(count));
  DistinctDraws accepted;
  while (static_cast<int>(problems.size()) < count) {
    MathProblem problem = draw();
    if (distinct && !accepted.Accept(problem)) continue;
    problem.number = static_cast<int>(problems.size()) + 1;
    problems.push_back(std::move(problem));
  }
  return problems;
}

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_DISTINCT_DRAWS_H_
