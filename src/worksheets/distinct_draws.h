#ifndef VORDANE_WORKSHEETS_DISTINCT_DRAWS_H_
#define VORDANE_WORKSHEETS_DISTINCT_DRAWS_H_

#include <set>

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

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_DISTINCT_DRAWS_H_
