/*
 * Does set arithmetic on lists of intervals by building a rough list and then normalizing it.
 * UnionOf puts the two lists together and IntersectionOf cuts each pair, and both leave sorting,
 * joining and the removal of empty results to NormalIntervals. SameSet normalizes its two
 * arguments itself, so callers may pass lists in any order or with overlaps.
 */
#include "worksheets/math/interval_sets.h"

#include <algorithm>

namespace vordane {
namespace {

// Whether the interval holds no number.
bool Empty(const Interval& i) {
  // An interval with an infinite end always holds numbers. A single point such as [3, 3] counts
  // only when both ends are closed.
  if (!i.lower || !i.upper) return false;
  const Rational& lo = i.lower->value;
  const Rational& hi = i.upper->value;
  return hi < lo || (lo == hi && !(i.lower_closed && i.upper_closed));
}

// Lower ends in increasing order: −∞ first, a closed end before an open one
// at the same number.
bool LowerBefore(const Interval& a, const Interval& b) {
  if (!a.lower || !b.lower) return !a.lower && b.lower;
  if (a.lower->value == b.lower->value) return a.lower_closed && !b.lower_closed;
  return a.lower->value < b.lower->value;
}

}  // namespace

std::vector<Interval> NormalIntervals(std::vector<Interval> intervals) {
  std::erase_if(intervals, Empty);
  for (Interval& i : intervals) {
    if (!i.lower) i.lower_closed = false;
    if (!i.upper) i.upper_closed = false;
  }
  // The joining below never changes a lower end, so the closed one must come first: (2, 5) and [2,
  // 3] are taken as [2, 3], (2, 5) and give [2, 5). The other way round, 2 would be lost.
  std::stable_sort(intervals.begin(), intervals.end(), LowerBefore);
  std::vector<Interval> joined;
  for (const Interval& next : intervals) {
    if (!joined.empty()) {
      Interval& last = joined.back();
      // Touching intervals join only if one of them holds the shared number: (1, 2] and (2, 3)
      // give (1, 3), but (1, 2) and (2, 3) stay apart because 2 is in neither.
      const bool meets =
          !last.upper || !next.lower || next.lower->value < last.upper->value ||
          (next.lower->value == last.upper->value && (last.upper_closed || next.lower_closed));
      if (meets) {
        if (!last.upper) continue;
        if (!next.upper || last.upper->value < next.upper->value) {
          last.upper = next.upper;
          last.upper_closed = next.upper_closed;
        } else if (next.upper->value == last.upper->value) {
          last.upper_closed = last.upper_closed || next.upper_closed;
        }
        continue;
      }
    }
    joined.push_back(next);
  }
  return joined;
}

std::vector<Interval> UnionOf(const std::vector<Interval>& a, const std::vector<Interval>& b) {
  std::vector<Interval> all = a;
  all.insert(all.end(), b.begin(), b.end());
  return NormalIntervals(std::move(all));
}

std::vector<Interval> IntersectionOf(const std::vector<Interval>& a,
                                     const std::vector<Interval>& b) {
  std::vector<Interval> out;
  for (const Interval& p : a) {
    for (const Interval& q : b) {
      Interval both = p;
      // The larger lower end, the smaller upper end; at the same number
      // an end is closed only when it is closed in both.
      if (!both.lower || (q.lower && both.lower->value < q.lower->value)) {
        both.lower = q.lower;
        both.lower_closed = q.lower_closed;
      } else if (q.lower && q.lower->value == both.lower->value) {
        both.lower_closed = both.lower_closed && q.lower_closed;
      }
      if (!both.upper || (q.upper && q.upper->value < both.upper->value)) {
        both.upper = q.upper;
        both.upper_closed = q.upper_closed;
      } else if (q.upper && q.upper->value == both.upper->value) {
        both.upper_closed = both.upper_closed && q.upper_closed;
      }
      // Intervals that do not overlap give reversed ends here, as [1, 2] and [3, 4] give [3, 2];
      // NormalIntervals drops them.
      out.push_back(both);
    }
  }
  return NormalIntervals(std::move(out));
}

bool SameSet(const std::vector<Interval>& a, const std::vector<Interval>& b) {
  const std::vector<Interval> x = NormalIntervals(a);
  const std::vector<Interval> y = NormalIntervals(b);
  if (x.size() != y.size()) return false;
  const auto same_end = [](const std::optional<Number>& p, bool p_closed,
                           const std::optional<Number>& q, bool q_closed) {
    // Infinite ends match whatever their closed flags say.
    if (!p || !q) return !p && !q;
    return p->value == q->value && p_closed == q_closed;
  };
  for (size_t i = 0; i < x.size(); ++i) {
    if (!same_end(x[i].lower, x[i].lower_closed, y[i].lower, y[i].lower_closed) ||
        !same_end(x[i].upper, x[i].upper_closed, y[i].upper, y[i].upper_closed)) {
      return false;
    }
  }
  return true;
}

}  // namespace vordane
