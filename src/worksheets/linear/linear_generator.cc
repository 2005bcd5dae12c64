#include "worksheets/linear/linear_generator.h"

#include <cstdlib>
#include <string>

#include "services/number_text.h"
#include "worksheets/draws.h"

namespace vordane {
namespace {

// The draw loops below repeat until a draw is accepted, without a limit:
// every attempt draws afresh, independently, and accepts with a fixed
// probability well above zero (a = 1 accepts any c − b; whole roots need
// c > b, which a pool of 100 entries drawn from 1..N meets with probability
// near one half), so they end with probability 1.

int Whole(float value) { return static_cast<int>(value); }

template <class Source>
LinearPools FillPools(Source& random, int coefficient_range) {
  LinearPools pools;
  for (int i = 1; i <= 100; ++i) {
    pools.CoefficientPool[i] = static_cast<float>(RandomInt(random, coefficient_range));
    const int magnitude = RandomInt(random, coefficient_range);
    const int sign = RandomInt(random, i) % 2 == 1 ? -1 : 1;
    pools.LeftConstantPool[i] = static_cast<float>(magnitude * sign);
    pools.RightSidePool[i] = static_cast<float>(RandomInt(random, coefficient_range));
  }
  return pools;
}

// The root type is a template argument, so that each root type's draw loop
// is compiled without the tests of the others.
template <LinearRootType root_type, class Source>
LinearProblemTable Worksheet(Source& random, int level, int count, const ProgressFn& progress,
                             const LinearFilter& accept) {
  const auto stands = [&](const LinearProblem& p) { return !accept || accept(p); };
  const LinearPools pools = FillPools(random, CoefficientRange(level));
  LinearProblemTable problems;
  problems.reserve(static_cast<size_t>(count));
  for (int k = 1; k <= count; ++k) {
    LinearProblem p;
    for (;;) {
      if (root_type == kLinearWholeRoots) {
        p.a = Pick(random, pools.CoefficientPool);
        p.b = Pick(random, pools.LeftConstantPool);
        p.c = Pick(random, pools.RightSidePool);
      } else if (root_type == kLinearDecimalRoots) {
        p.a = Pick(random, pools.CoefficientPool);
        p.b = SignedPick(random, pools.LeftConstantPool);
        p.c = SignedPick(random, pools.RightSidePool);
      } else {
        p.a = SignedPick(random, pools.CoefficientPool);
        p.b = SignedPick(random, pools.LeftConstantPool);
        p.c = SignedPick(random, pools.RightSidePool);
      }
      const int a = Whole(p.a);
      const int difference = Whole(p.c) - Whole(p.b);
      if (root_type == kLinearWholeRoots) {
        // Both tests made, then joined: the sign of c − b is a coin toss,
        // which a branch on it alone would mispredict half the time.
        const bool positive = difference > 0;
        const bool multiple = difference % a == 0;
        if ((positive & multiple) && stands(p)) break;
      } else if (root_type == kLinearIntegerRoots) {
        if (difference % a == 0 && stands(p)) break;
      } else if (stands(p)) {
        break;
      }
    }
    if (root_type == kLinearFractionalRoots) {
      p.root = p.c - p.b;
      p.denominator = p.a;
    } else {
      p.root = (p.c - p.b) / p.a;
    }
    problems.push_back(p);
    if (progress) progress(k);
  }
  return problems;
}

}  // namespace

int CoefficientRange(int level) { return 10 * level; }

LinearPools FillLinearPools(RandomSource& random, int coefficient_range) {
  return WithConcreteSource(random,
                            [&](auto& source) { return FillPools(source, coefficient_range); });
}

LinearProblemTable GenerateLinearWorksheet(RandomSource& random, LinearRootType root_type,
                                           int level, int count, const ProgressFn& progress,
                                           const LinearFilter& accept) {
  return WithConcreteSource(random, [&](auto& source) {
    switch (root_type) {
      case kLinearWholeRoots:
        return Worksheet<kLinearWholeRoots>(source, level, count, progress, accept);
      case kLinearIntegerRoots:
        return Worksheet<kLinearIntegerRoots>(source, level, count, progress, accept);
      case kLinearFractionalRoots:
        return Worksheet<kLinearFractionalRoots>(source, level, count, progress, accept);
      default:
        return Worksheet<kLinearDecimalRoots>(source, level, count, progress, accept);
    }
  });
}

LinearSample DrawLinearSample(RandomSource& random, LinearRootType root_type, int level) {
  const int n = CoefficientRange(level);
  LinearSample s;
  if (root_type == kLinearWholeRoots) {
    do {
      s.a = RandomInt(random, n);
      s.b = RandomInt(random, n);
      s.c = RandomInt(random, n);
    } while ((s.c - s.b) % s.a != 0 || s.c - s.b < 0);
  } else if (root_type == kLinearIntegerRoots) {
    do {
      s.a = SignedDraw(random, n);
      s.b = SignedDraw(random, n);
      s.c = SignedDraw(random, n);
    } while (s.c == s.b || (s.c - s.b) % s.a != 0);
  } else {
    s.a = SignedDraw(random, n);
    s.b = SignedDraw(random, n);
    s.c = SignedDraw(random, n);
  }
  return s;
}

}  // namespace vordane
