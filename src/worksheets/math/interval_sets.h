#ifndef VORDANE_WORKSHEETS_MATH_INTERVAL_SETS_H_
#define VORDANE_WORKSHEETS_MATH_INTERVAL_SETS_H_

#include <vector>

#include "worksheets/math/math_model.h"

namespace vordane {

// Sets of real numbers as lists of intervals (Interval: each end a number
// or infinite, open or closed), exactly: what the solutions of
// inequalities are, and what a mistake with them gives.

// The same set in its normal form: in increasing order, empty intervals
// left out, overlapping and touching intervals joined ((−∞, 2) ∪ [2, 5] is
// (−∞, 5]). Two sets are equal exactly when their normal forms are.
std::vector<Interval> NormalIntervals(std::vector<Interval> intervals);

// The union and the intersection of two sets, in normal form.
std::vector<Interval> UnionOf(const std::vector<Interval>& a, const std::vector<Interval>& b);
std::vector<Interval> IntersectionOf(const std::vector<Interval>& a,
                                     const std::vector<Interval>& b);

// Whether two sets are the same set.
bool SameSet(const std::vector<Interval>& a, const std::vector<Interval>& b);

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_MATH_INTERVAL_SETS_H_
