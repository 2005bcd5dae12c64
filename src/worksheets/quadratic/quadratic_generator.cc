/*
 * Makes quadratic problems backwards: it draws the roots first and multiplies them out, so each
 * problem has roots of the requested type. A worksheet fills pools of numbers and then picks its
 * problems from them, while a single sample draws its numbers directly. The public functions pass
 * a RandomSource through WithConcreteSource to the templates that do the pool work. The order of
 * the draws matters throughout, since moving one changes what a given random sequence produces.
 */
#include "worksheets/quadratic/quadratic_generator.h"

#include "services/number_text.h"
#include "worksheets/draws.h"

namespace vordane {
namespace {

// The cast cuts off any fraction, but the values passed here are built from whole numbers.
int Whole(float value) { return static_cast<int>(value); }

}  // namespace

int ValueRange(int level) { return 10 * level; }

// Level 1 gives 10 / 5 = 2 and level 5 gives 50 / 5 = 10.
int DenominatorRange(int level) { return ValueRange(level) / 5; }

// Expands (x − p)(x − q): roots 3 and −2 give 1, −1, −6.
CoefficientTriple QuadraticFromRoots(const float& p, const float& q) {
  return CoefficientTriple{1, -(p + q), p * q};
}

// Expands (x − re)² + im²: 2 and 3 give 1, −4, 13. The sign of im has no effect, as it is only
// squared.
CoefficientTriple QuadraticFromComplexRoots(const float& re, const float& im) {
  return CoefficientTriple{1, re * -2, re * re + im * im};
}

namespace {

// Denominators are drawn only for fractional roots, between the root draws of one round and the
// next, so the other types use up fewer random numbers.
template <class Source>
QuadraticPools FillPools(Source& random, QuadraticRootType root_type, int level) {
  const int value_range = ValueRange(level);
  const int denominator_range = DenominatorRange(level);
  QuadraticPools pools;
  for (size_t i = 1; i <= 100; ++i) {
    pools.RootPool1[i] = static_cast<float>(RandomInt(random, value_range));
    pools.RootPool2[i] = static_cast<float>(RandomInt(random, value_range));
    if (root_type == kQuadraticFractionalRoots) {
      pools.DenominatorPool1[i] = static_cast<int16_t>(RandomInt(random, denominator_range));
      pools.DenominatorPool2[i] = static_cast<int16_t>(RandomInt(random, denominator_range));
    }
  }
  return pools;
}

// The count must not be negative, because it is cast to size_t for the reservation. The pools are
// filled once, and a refused problem is picked again from the same pools. A filter must therefore
// accept something they can yield, or the loop does not end.
template <class Source>
QuadraticProblemTable Worksheet(Source& random, QuadraticRootType root_type, int level, int count,
                                const ProgressFn& progress, const QuadraticFilter& accept) {
  const QuadraticPools pools = FillPools(random, root_type, level);
  QuadraticProblemTable problems;
  problems.reserve(static_cast<size_t>(count));
  for (int k = 1; k <= count; ++k) {
    QuadraticProblem problem;
    RootRecord& r = problem.r;
    CoefficientTriple triple;
    switch (root_type) {
      case kQuadraticWholeRoots:
      case kQuadraticIntegerRoots: {
        // Whole roots are plain picks, integer roots signed ones.
        const bool whole = root_type == kQuadraticWholeRoots;
        // Separate statements fix the draw of p before that of q; as arguments of one call their
        // order would be unspecified.
        const float p = whole ? Pick(random, pools.RootPool1) : SignedPick(random, pools.RootPool1);
        const float q = whole ? Pick(random, pools.RootPool2) : SignedPick(random, pools.RootPool2);
        triple = QuadraticFromRoots(p, q);
        r[1] = p;
        r[2] = q;
        break;
      }
      case kQuadraticFractionalRoots: {
        // With 3/2 and −1/4 the result is 8, −10, −3, which is (2x − 3)(4x + 1). The numbers in r
        // stay as drawn, so a negative denominator is kept there.
        const float num1 = Pick(random, pools.RootPool1);
        const float num2 = SignedPick(random, pools.RootPool2);
        const float den1 = Pick(random, pools.DenominatorPool1);
        const float den2 = SignedPick(random, pools.DenominatorPool2);
        // (den1·x − num1)(den2·x − num2), multiplied out and kept unreduced.
        triple = CoefficientTriple{den1 * den2, -(num1 * den2 + den1 * num2), num1 * num2};
        r[1] = num1;
        r[2] = den1;
        r[3] = num2;
        r[4] = den2;
        break;
      }
      default: {
        const float re = SignedPick(random, pools.RootPool1);
        const float im = SignedPick(random, pools.RootPool2);
        triple = QuadraticFromComplexRoots(re, im);
        r[1] = re;
        r[2] = im;
        break;
      }
    }
    problem.a = triple.a;
    problem.b = triple.b;
    problem.c = triple.c;
    if (accept && !accept(problem)) {
      --k;  // refused: problem k is drawn again
      continue;
    }
    problems.push_back(problem);
    // Reached only for accepted problems, so progress counts from 1 to count without repeats.
    if (progress) progress(k);
  }
  return problems;
}

}  // namespace

// Does the same filling that a worksheet starts with, so from the same random state it returns the
// pools that worksheet would pick from.
QuadraticPools FillQuadraticPools(RandomSource& random, QuadraticRootType root_type, int level) {
  return WithConcreteSource(random,
                            [&](auto& source) { return FillPools(source, root_type, level); });
}

QuadraticProblemTable GenerateQuadraticWorksheet(RandomSource& random, QuadraticRootType root_type,
                                                 int level, int count, const ProgressFn& progress,
                                                 const QuadraticFilter& accept) {
  return WithConcreteSource(random, [&](auto& source) {
    return Worksheet(source, root_type, level, count, progress, accept);
  });
}

QuadraticSample DrawQuadraticSample(RandomSource& random, QuadraticRootType root_type, int level) {
  const int value_range = ValueRange(level);
  QuadraticSample sample;
  if (root_type == kQuadraticFractionalRoots) {
    // 16-bit arithmetic, as the fractions are shown: the largest magnitude
    // is c = v × u, at most 50 × 50, so nothing overflows.
    const int denominator_range = DenominatorRange(level);
    // The roots are u/s and v/t. Only v and t are drawn with a sign, as in the worksheet, where
    // the second pick of each pair is the signed one.
    const auto u = static_cast<int16_t>(RandomInt(random, value_range));
    const auto v = static_cast<int16_t>(SignedDraw(random, value_range));
    const auto s = static_cast<int16_t>(RandomInt(random, denominator_range));
    const auto t = static_cast<int16_t>(SignedDraw(random, denominator_range));
    sample.a = static_cast<int16_t>(t * s);
    sample.b = static_cast<int16_t>(-(t * u + v * s));
    sample.c = static_cast<int16_t>(v * u);
    sample.root1 = u;
    sample.root1_denominator = s;
    sample.root2 = v;
    sample.root2_denominator = t;
    return sample;
  }

  // These are the two roots, or for complex roots the real and the imaginary part. The
  // denominators in the sample are left at their defaults on this path.
  float first = 0;
  float second = 0;
  if (root_type == kQuadraticWholeRoots) {
    first = static_cast<float>(RandomInt(random, value_range));
    second = static_cast<float>(RandomInt(random, value_range));
  } else {
    first = static_cast<float>(SignedDraw(random, value_range));
    second = static_cast<float>(SignedDraw(random, value_range));
  }
  const CoefficientTriple triple = root_type == kQuadraticComplexRoots
                                       ? QuadraticFromComplexRoots(first, second)
                                       : QuadraticFromRoots(first, second);
  sample.a = Whole(triple.a);
  sample.b = Whole(triple.b);
  sample.c = Whole(triple.c);
  sample.root1 = Whole(first);
  sample.root2 = Whole(second);
  return sample;
}

}  // namespace vordane
