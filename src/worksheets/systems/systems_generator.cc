#include "worksheets/systems/systems_generator.h"

#include <cstdlib>

#include "services/number_text.h"
#include "worksheets/draws.h"

namespace vordane {
namespace {

// Every system is built backwards from its solution, in exact integer
// arithmetic: decimal solutions and constants are held scaled by
// 10^DecimalPlaces, so no rounding can move a value across a step or let a
// constant slip past its bound. The values are stored as single-precision
// reals only at the end (the nearest one to each exact value).
//
// The redraw loops below have no count limit. Each attempt draws all its
// values afresh and independently of the attempts before, and is accepted
// with a fixed probability far from zero: a zero determinant is rare, and
// the constants' bound holds for roughly a third or more of the draws at
// every level and root type (the tests measure it). The number of attempts
// is therefore geometric, and a loop ends with probability 1 after a few
// attempts on average.

// A system with whole-number coefficients; for integer and decimal roots x
// and y are the solution scaled by 10^places, for fractional roots x = p,
// y = r with the denominators q and t.
struct ExactSystem {
  int a1 = 0, b1 = 0, a2 = 0, b2 = 0;
  int x = 0, y = 0;
  int q = 1, t = 1;
  int c1 = 0, c2 = 0;  // scaled like x and y
};

int PowerOfTen(int places) {
  int power = 1;
  for (int i = 0; i < places; ++i) power *= 10;
  return power;
}

// A signed pick as a whole number (the pools hold whole numbers).
template <class Source>
int SignedPickWhole(Source& random, const ValuePool<float>& pool) {
  return static_cast<int>(SignedPick(random, pool));
}

// A decimal solution value: the numerator's magnitude, its sign, then the
// denominator, each 1..R.
template <class Source>
int DrawDecimalValue(Source& random, const SystemsRanges& ranges) {
  const int numerator = SignedDraw(random, ranges.ValueRange);
  const int denominator = RandomInt(random, ranges.ValueRange);
  return ScaledDecimalValue(numerator, denominator, ranges.DecimalPlaces);
}

// Whether the determinant a1·b2 − b1·a2 is non-zero.
bool HasOneSolution(const ExactSystem& s) { return s.a1 * s.b2 - s.b1 * s.a2 != 0; }

// c1 and c2 from the solution (integer and decimal roots); whether both are
// strictly inside the bound.
bool SetConstants(ExactSystem& s, const SystemsRanges& ranges) {
  s.c1 = s.a1 * s.x + s.b1 * s.y;
  s.c2 = s.a2 * s.x + s.b2 * s.y;
  const int bound = ranges.ConstantBound * PowerOfTen(ranges.DecimalPlaces);
  return std::abs(s.c1) < bound && std::abs(s.c2) < bound;
}

// c1 = p·a1/q + r·b1/t and c2 likewise (fractional roots), as exact
// fractions over q·t; whether both are whole and strictly inside the bound.
// Every coefficient of x is drawn as q times a whole number and every
// coefficient of y as t times one, so p·a1/q and r·b1/t are whole numbers
// themselves and the wholeness test never rejects; it is made exactly all
// the same, so that it would catch a draw that broke that rule.
bool SetFractionalConstants(ExactSystem& s, const SystemsRanges& ranges) {
  const int p = s.x, r = s.y;
  const int denominator = s.q * s.t;
  const int numerator1 = p * s.a1 * s.t + r * s.b1 * s.q;
  const int numerator2 = p * s.a2 * s.t + r * s.b2 * s.q;
  if (numerator1 % denominator != 0 || numerator2 % denominator != 0) return false;
  s.c1 = numerator1 / denominator;
  s.c2 = numerator2 / denominator;
  return std::abs(s.c1) < ranges.ConstantBound && std::abs(s.c2) < ranges.ConstantBound;
}

SystemsProblem Store(const ExactSystem& s, SystemsRootType root_type, const SystemsRanges& ranges) {
  SystemsProblem problem;
  problem.A1 = static_cast<float>(s.a1);
  problem.B1 = static_cast<float>(s.b1);
  problem.A2 = static_cast<float>(s.a2);
  problem.B2 = static_cast<float>(s.b2);
  if (root_type == kSystemsDecimalRoots) {
    // The quotient of two exactly held whole numbers is rounded once, to the
    // single-precision value nearest to the exact decimal.
    const float scale = static_cast<float>(PowerOfTen(ranges.DecimalPlaces));
    problem.C1 = static_cast<float>(s.c1) / scale;
    problem.C2 = static_cast<float>(s.c2) / scale;
    problem.X = static_cast<float>(s.x) / scale;
    problem.Y = static_cast<float>(s.y) / scale;
    return problem;
  }
  problem.C1 = static_cast<float>(s.c1);
  problem.C2 = static_cast<float>(s.c2);
  problem.X = static_cast<float>(s.x);
  problem.Y = static_cast<float>(s.y);
  if (root_type == kSystemsFractionalRoots) {
    problem.XDen = static_cast<float>(s.q);
    problem.YDen = static_cast<float>(s.t);
  }
  return problem;
}

template <class Source>
void DrawFractionParts(Source& random, int half_range, ExactSystem& s) {
  s.x = SignedDraw(random, half_range);  // p
  s.q = SignedDraw(random, half_range);
  s.y = SignedDraw(random, half_range);  // r
  s.t = SignedDraw(random, half_range);
}

// How a worksheet draws one solution value: an integer 1..R with its sign,
// or a decimal value.
template <class Source>
int DrawIntegerValue(Source& random, const SystemsRanges& ranges) {
  return SignedDraw(random, ranges.ValueRange);
}

// Integer and decimal roots: each equation's coefficients picked from the
// pools with its solution value, the whole system redrawn until its
// determinant is non-zero and its constants are inside the bound.
template <bool kDecimal, class Source>
ExactSystem WorksheetSystem(Source& random, const SystemsRanges& ranges,
                            const SystemsPools& pools) {
  const auto draw_value = [&] {
    return kDecimal ? DrawDecimalValue(random, ranges) : DrawIntegerValue(random, ranges);
  };
  ExactSystem s;
  do {
    do {
      s.a1 = SignedPickWhole(random, pools.XCoefficientPool);
      s.b1 = SignedPickWhole(random, pools.YCoefficientPool);
      s.x = draw_value();
      s.a2 = SignedPickWhole(random, pools.XCoefficientPool);
      s.b2 = SignedPickWhole(random, pools.YCoefficientPool);
      s.y = draw_value();
    } while (!HasOneSolution(s));
  } while (!SetConstants(s, ranges));
  return s;
}

template <class Source>
ExactSystem WorksheetFractional(Source& random, const SystemsRanges& ranges,
                                const SystemsPools& pools) {
  ExactSystem s;
  for (;;) {
    DrawFractionParts(random, ranges.HalfRange, s);
    s.a1 = s.q * SignedPickWhole(random, pools.XCoefficientPool);
    s.b1 = s.t * SignedPickWhole(random, pools.YCoefficientPool);
    s.a2 = s.q * SignedPickWhole(random, pools.XCoefficientPool);
    s.b2 = s.t * SignedPickWhole(random, pools.YCoefficientPool);
    // A zero determinant, like a rejected constant, starts again from the
    // fraction parts.
    if (!HasOneSolution(s)) continue;
    if (SetFractionalConstants(s, ranges)) return s;
  }
}

template <class Source>
SystemsPools FillPools(Source& random, int value_range) {
  SystemsPools pools;
  for (size_t i = 1; i <= 100; ++i) {
    pools.XCoefficientPool[i] = static_cast<float>(RandomInt(random, value_range));
    pools.YCoefficientPool[i] = static_cast<float>(RandomInt(random, value_range));
  }
  return pools;
}

template <class Source>
SystemsProblem ProblemOf(Source& random, SystemsRootType root_type, const SystemsRanges& ranges,
                         const SystemsPools& pools) {
  switch (root_type) {
    case kSystemsFractionalRoots:
      return Store(WorksheetFractional(random, ranges, pools), root_type, ranges);
    case kSystemsDecimalRoots:
      return Store(WorksheetSystem<true>(random, ranges, pools), root_type, ranges);
    default:
      return Store(WorksheetSystem<false>(random, ranges, pools), kSystemsIntegerRoots, ranges);
  }
}

template <class Source>
SystemsProblemTable Worksheet(Source& random, SystemsRootType root_type,
                              const SystemsRanges& ranges, int count, const ProgressFn& progress,
                              const SystemsFilter& accept) {
  SystemsProblemTable table(static_cast<size_t>(count) + 3);
  const SystemsPools pools = FillPools(random, ranges.ValueRange);
  for (int k = 1; k <= count; ++k) {
    SystemsProblem& problem = table[static_cast<size_t>(k)];
    do {
      problem = ProblemOf(random, root_type, ranges, pools);
    } while (accept && !accept(problem));
    if (progress) progress(k);
  }
  return table;
}

ExactSystem SampleInteger(RandomSource& random, const SystemsRanges& ranges) {
  ExactSystem s;
  do {
    // A zero determinant redraws the coefficients only.
    do {
      s.a1 = SignedDraw(random, ranges.ValueRange);
      s.b1 = SignedDraw(random, ranges.ValueRange);
      s.a2 = SignedDraw(random, ranges.ValueRange);
      s.b2 = SignedDraw(random, ranges.ValueRange);
    } while (!HasOneSolution(s));
    s.x = SignedDraw(random, ranges.HalfRange);
    s.y = SignedDraw(random, ranges.HalfRange);
  } while (!SetConstants(s, ranges));
  return s;
}

ExactSystem SampleFractional(RandomSource& random, const SystemsRanges& ranges) {
  ExactSystem s;
  do {
    DrawFractionParts(random, ranges.HalfRange, s);
    // A zero determinant redraws the coefficients, keeping p, q, r and t.
    do {
      s.a1 = SignedDraw(random, ranges.HalfRange) * s.q;
      s.b1 = SignedDraw(random, ranges.HalfRange) * s.t;
      s.a2 = SignedDraw(random, ranges.HalfRange) * s.q;
      s.b2 = SignedDraw(random, ranges.HalfRange) * s.t;
    } while (!HasOneSolution(s));
  } while (!SetFractionalConstants(s, ranges));
  return s;
}

ExactSystem SampleDecimal(RandomSource& random, const SystemsRanges& ranges) {
  ExactSystem s;
  do {
    // A zero determinant redraws the coefficients and the solution values.
    do {
      s.a1 = SignedDraw(random, ranges.ValueRange);
      s.b1 = SignedDraw(random, ranges.ValueRange);
      s.x = DrawDecimalValue(random, ranges);
      s.a2 = SignedDraw(random, ranges.ValueRange);
      s.b2 = SignedDraw(random, ranges.ValueRange);
      s.y = DrawDecimalValue(random, ranges);
    } while (!HasOneSolution(s));
  } while (!SetConstants(s, ranges));
  return s;
}

}  // namespace

SystemsRanges SystemsRangesFor(int level, int decimal_places) {
  SystemsRanges ranges;
  ranges.ValueRange = 10 * level;
  ranges.HalfRange = ranges.ValueRange / 2;
  ranges.ConstantBound = 10 * ranges.ValueRange;
  ranges.DecimalPlaces = decimal_places;
  return ranges;
}

int ScaledDecimalValue(int signed_numerator, int denominator, int places) {
  const int scaled = signed_numerator * PowerOfTen(places);
  int quotient = scaled / denominator;  // truncated towards zero
  if (scaled % denominator != 0 && scaled < 0) --quotient;
  return quotient;
}

SystemsPools FillSystemsPools(RandomSource& random, int value_range) {
  return WithConcreteSource(random, [&](auto& source) { return FillPools(source, value_range); });
}

SystemsProblem GenerateSystemsProblem(RandomSource& random, SystemsRootType root_type,
                                      const SystemsRanges& ranges, const SystemsPools& pools) {
  return WithConcreteSource(
      random, [&](auto& source) { return ProblemOf(source, root_type, ranges, pools); });
}

SystemsProblemTable GenerateSystemsWorksheet(RandomSource& random, SystemsRootType root_type,
                                             const SystemsRanges& ranges, int count,
                                             const ProgressFn& progress,
                                             const SystemsFilter& accept) {
  return WithConcreteSource(random, [&](auto& source) {
    return Worksheet(source, root_type, ranges, count, progress, accept);
  });
}

SystemsProblem DrawSystemsSample(RandomSource& random, SystemsRootType root_type,
                                 const SystemsRanges& ranges) {
  switch (root_type) {
    case kSystemsFractionalRoots:
      return Store(SampleFractional(random, ranges), root_type, ranges);
    case kSystemsDecimalRoots:
      return Store(SampleDecimal(random, ranges), root_type, ranges);
    default:
      return Store(SampleInteger(random, ranges), kSystemsIntegerRoots, ranges);
  }
}

}  // namespace vordane
