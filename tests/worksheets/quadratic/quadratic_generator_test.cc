/*
 * Checks quadratic problems that are built backwards, from drawn roots to the coefficients a, b
 * and c. Seeded runs confirm the bounds, signs and algebra over many problems, while scripted runs
 * fix the exact order in which random numbers are used. A worksheet first fills pools of 100
 * entries and then draws an index into them for each root part, whereas a single sample draws its
 * values straight from the level's range. The order of draws matters because the same random
 * sequence read in another order gives other problems.
 */
#include "worksheets/quadratic/quadratic_generator.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>

#include "services/random.h"
#include "tests/support/scripted_random.h"

namespace vordane {
namespace {

using testing::DrawFor;
using testing::ScriptedRandom;

bool IsWhole(float v) { return std::floor(v) == v; }

// A sign draw that RandomSign turns into −1 or +1.
double SignDraw(int sign) { return DrawFor(sign < 0 ? 1 : 2, 10); }

TEST(QuadraticGeneratorTest, RangesFollowTheLevel) {
  struct Case {
    int level, values, denominators;
  };
  for (const Case& c :
       {Case{1, 10, 2}, Case{2, 20, 4}, Case{3, 30, 6}, Case{4, 40, 8}, Case{5, 50, 10}}) {
    EXPECT_EQ(ValueRange(c.level), c.values) << "level " << c.level;
    EXPECT_EQ(DenominatorRange(c.level), c.denominators) << "level " << c.level;
  }
}

// (x - 3)(x - 4) gives x² - 7x + 12, and opposite roots cancel b to 0. The complex pair is real
// part, then imaginary part: -4 and -7 give b = -2 * -4 = 8 and c = 16 + 49 = 65.
TEST(QuadraticGeneratorTest, CoefficientsAreMultipliedOutFromTheRoots) {
  const CoefficientTriple whole = QuadraticFromRoots(3, 4);
  EXPECT_EQ(whole.a, 1);
  EXPECT_EQ(whole.b, -7);
  EXPECT_EQ(whole.c, 12);
  const CoefficientTriple opposite = QuadraticFromRoots(5, -5);
  EXPECT_EQ(opposite.b, 0);
  EXPECT_EQ(opposite.c, -25);
  const CoefficientTriple complex = QuadraticFromComplexRoots(-4, -7);
  EXPECT_EQ(complex.a, 1);
  EXPECT_EQ(complex.b, 8);
  EXPECT_EQ(complex.c, 65);
}

// Every problem of many seeded worksheets, for every root type and level.
TEST(QuadraticGeneratorTest, ProblemsKeepTheirRootTypesRulesAndBounds) {
  for (int root_type = 1; root_type <= 4; ++root_type) {
    for (int level = 1; level <= 5; ++level) {
      const float values = static_cast<float>(ValueRange(level));
      const float denominators = static_cast<float>(DenominatorRange(level));
      // The magnitudes r(k, i) took, for each i.
      std::array<std::set<float>, 5> seen;
      // Both arrays live outside the seed loop, so they gather values from all 20 sheets before
      // the coverage checks at the end.
      std::array<std::set<bool>, 5> signs;  // signs[i]: the signs r(k, i) took
      for (uint64_t seed = 1; seed <= 20; ++seed) {
        Random random(seed);
        random.ReseedFromKey(seed * 31 + static_cast<uint64_t>(root_type * 10 + level));
        int progress_calls = 0;
        // The callback must be called once per problem, with k running from 1 to 100 in order; the
        // pre-increment checks the order and leaves the total for the check below.
        const QuadraticProblemTable problems =
            GenerateQuadraticWorksheet(random, QuadraticRootTypeOf(root_type), level, 100,
                                       [&](int k) { EXPECT_EQ(k, ++progress_calls); });
        ASSERT_EQ(problems.size(), 100u);
        EXPECT_EQ(progress_calls, 100);
        for (const QuadraticProblem& p : problems) {
          const RootRecord& r = p.r;
          SCOPED_TRACE(::testing::Message()
                       << "type " << root_type << " level " << level << " seed " << seed
                       << ": a=" << p.a << " b=" << p.b << " c=" << p.c << " r=" << r[1] << ","
                       << r[2] << "," << r[3] << "," << r[4]);
          // The table stores floats. The products here stay in the thousands, far inside the range
          // where a float holds whole numbers exactly, so the checks below can compare with exact
          // equality.
          for (float v : {p.a, p.b, p.c, r[1], r[2], r[3], r[4]}) ASSERT_TRUE(IsWhole(v));
          // Zero marks a field the root type does not use, such as r[3] and r[4] outside
          // fractions, so it is left out and the set for that field stays empty.
          for (size_t i = 1; i <= 4; ++i) {
            if (r[i] != 0) signs[i].insert(r[i] > 0);
            if (r[i] != 0) seen[i].insert(std::abs(r[i]));
          }
          if (root_type != kQuadraticFractionalRoots) {
            ASSERT_EQ(p.a, 1);
            EXPECT_EQ(r[3], 0);
            EXPECT_EQ(r[4], 0);
          }
          switch (root_type) {
            // Two positive roots force b below zero and c above it.
            case kQuadraticWholeRoots:
              for (float root : {r[1], r[2]}) {
                ASSERT_GE(root, 1);
                ASSERT_LE(root, values);
              }
              EXPECT_LT(p.b, 0);
              EXPECT_GT(p.c, 0);
              EXPECT_EQ(p.b, -(r[1] + r[2]));
              EXPECT_EQ(p.c, r[1] * r[2]);
              break;
            // Zero roots are excluded, so c cannot vanish, but b may be 0 when the roots are
            // opposites; that is why b gets no sign or nonzero check.
            case kQuadraticIntegerRoots:
              for (float root : {r[1], r[2]}) {
                ASSERT_NE(root, 0);
                ASSERT_LE(std::abs(root), values);
              }
              EXPECT_NE(p.c, 0);
              EXPECT_EQ(p.b, -(r[1] + r[2]));
              EXPECT_EQ(p.c, r[1] * r[2]);
              break;
            // r holds num1, den1, num2, den2 in that order. Only the second fraction may carry
            // signs, on either part, so r[1] and r[2] are checked without abs.
            case kQuadraticFractionalRoots:
              ASSERT_GE(r[1], 1);
              ASSERT_GE(r[2], 1);
              ASSERT_NE(r[3], 0);
              ASSERT_NE(r[4], 0);
              ASSERT_LE(r[1], values);
              ASSERT_LE(std::abs(r[3]), values);
              ASSERT_LE(r[2], denominators);
              ASSERT_LE(std::abs(r[4]), denominators);
              // (den1·x − num1)(den2·x − num2), unreduced.
              EXPECT_EQ(p.a, r[2] * r[4]);
              EXPECT_EQ(p.b, -(r[1] * r[4] + r[2] * r[3]));
              EXPECT_EQ(p.c, r[1] * r[3]);
              // den1 is positive, so a takes its sign from den2.
              EXPECT_EQ(p.a < 0, r[4] < 0);
              break;
            // r[1] is the real part and r[2] the imaginary part of a conjugate pair. A nonzero
            // real part keeps b from vanishing, and a nonzero imaginary part makes the
            // discriminant negative: -4 and -7 give 64 - 260 = -196, which is -4 * 49.
            case kQuadraticComplexRoots:
              ASSERT_NE(r[1], 0);
              ASSERT_NE(r[2], 0);
              ASSERT_LE(std::abs(r[1]), values);
              ASSERT_LE(std::abs(r[2]), values);
              EXPECT_NE(p.b, 0);
              EXPECT_EQ(std::fmod(p.b, 2.0f), 0);
              EXPECT_EQ(p.b, -2 * r[1]);
              EXPECT_EQ(p.c, r[1] * r[1] + r[2] * r[2]);
              EXPECT_GT(p.c, 0);
              EXPECT_EQ(p.b * p.b - 4 * p.a * p.c, -4 * r[2] * r[2]);
              break;
          }
        }
      }
      // Over 20 sheets every value of the ranges occurs in every field, and
      // no other.
      SCOPED_TRACE(::testing::Message() << "type " << root_type << " level " << level);
      const size_t v = static_cast<size_t>(values);
      const size_t d = static_cast<size_t>(denominators);
      // The row is picked by root type, with row 0 unused, so the rows must stay in the order
      // whole, integer, fractional, complex. The seeds are fixed, so full coverage does not vary
      // from run to run.
      const std::array<size_t, 5> kSeen[] = {
          {}, {0, v, v, 0, 0}, {0, v, v, 0, 0}, {0, v, d, v, d}, {0, v, v, 0, 0}};
      for (size_t i = 1; i <= 4; ++i) {
        EXPECT_EQ(seen[i].size(), kSeen[root_type][i]) << "r(k, " << i << ")";
      }
      // Signs: none for whole roots; the second fraction's numerator and
      // denominator each take both; integer roots and complex parts both.
      const std::array<size_t, 5> kSigns[] = {
          {}, {0, 1, 1, 0, 0}, {0, 2, 2, 0, 0}, {0, 1, 1, 2, 2}, {0, 2, 2, 0, 0}};
      for (size_t i = 1; i <= 4; ++i) {
        EXPECT_EQ(signs[i].size(), kSigns[root_type][i]) << "r(k, " << i << ")";
      }
    }
  }
}

// Entry values for the scripted pools. The first of each pair rises with the index and the second
// falls; they add up to 51 for values and 11 for denominators, both odd, so the two never agree at
// one index and swapped pools are noticed.
int Value1(int i) { return (i - 1) % 50 + 1; }
int Value2(int i) { return 50 - (i - 1) % 50; }
int Den1(int i) { return (i - 1) % 10 + 1; }
int Den2(int i) { return 10 - (i - 1) % 10; }

// Scripts the pool fill of level 5 (values 1..50, denominators 1..10) so
// that every entry's value follows from its index.
void ScriptPools(ScriptedRandom& random, bool denominators) {
  for (int i = 1; i <= 100; ++i) {
    // The order within an entry is first root, second root, then the two denominators. An
    // implementation that filled one whole pool before the next would read these draws into the
    // wrong places.
    random.Script({DrawFor(Value1(i), 50), DrawFor(Value2(i), 50)});
    if (denominators) random.Script({DrawFor(Den1(i), 10), DrawFor(Den2(i), 10)});
  }
}

TEST(QuadraticDrawOrderTest, PoolsAreFilledEntryByEntryDenominatorsOnlyForFractions) {
  ScriptedRandom random;
  ScriptPools(random, /*denominators=*/true);
  const QuadraticPools fractional = FillQuadraticPools(random, kQuadraticFractionalRoots, 5);
  // 100 entries of four draws each; index 0 of the pools is not filled from the script.
  EXPECT_EQ(random.draws, 400);
  for (size_t i = 1; i <= 100; ++i) {
    const int n = static_cast<int>(i);
    ASSERT_EQ(fractional.RootPool1[i], Value1(n)) << i;
    ASSERT_EQ(fractional.RootPool2[i], Value2(n)) << i;
    ASSERT_EQ(fractional.DenominatorPool1[i], Den1(n)) << i;
    ASSERT_EQ(fractional.DenominatorPool2[i], Den2(n)) << i;
  }
  ScriptPools(random, /*denominators=*/false);
  const QuadraticPools whole = FillQuadraticPools(random, kQuadraticWholeRoots, 5);
  // The count runs on from the first fill: 400 + 100 * 2. The denominator pools take no draws here
  // and stay 0.
  EXPECT_EQ(random.draws, 600);
  EXPECT_EQ(whole.RootPool2[100], Value2(100));
  EXPECT_EQ(whole.DenominatorPool1[1], 0);
}

// The drawn numbers are pool indices, not values. Index 7 of the second pool holds 50 - 6 = 44,
// and index 53 of the first holds 3 because the values repeat after 50.
TEST(QuadraticDrawOrderTest, EachProblemPicksItsIndexBeforeItsSign) {
  struct Case {
    const char* name;
    int root_type;
    std::vector<double> draws;  // after the pools
    RootRecord r;
    CoefficientTriple coefficients;
  };
  // In the fractional case both numerators are drawn before the denominators, though r interleaves
  // them. Indices 3, 7, 12 and 25 give 3, -44, 2 and 6, so a = 2 * 6 = 12, b = -(3 * 6 + 2 * -44)
  // = 70 and c = 3 * -44 = -132.
  const Case cases[] = {
      {"whole: p, q",
       kQuadraticWholeRoots,
       {DrawFor(3, 100), DrawFor(7, 100)},
       {0, 3, 44, 0, 0},
       {1, -47, 132}},
      {"integer: p and its sign, q and its sign",
       kQuadraticIntegerRoots,
       {DrawFor(3, 100), SignDraw(-1), DrawFor(7, 100), SignDraw(+1)},
       {0, -3, 44, 0, 0},
       {1, -41, -132}},
      {"fractional: num1, num2 and its sign, den1, den2 and its sign",
       kQuadraticFractionalRoots,
       {DrawFor(3, 100), DrawFor(7, 100), SignDraw(-1), DrawFor(12, 100), DrawFor(25, 100),
        SignDraw(+1)},
       {0, 3, 2, -44, 6},
       {12, 70, -132}},
      {"complex: re and its sign, im and its sign",
       kQuadraticComplexRoots,
       {DrawFor(53, 100), SignDraw(+1), DrawFor(7, 100), SignDraw(-1)},
       {0, 3, -44, 0, 0},
       {1, -6, 9 + 44 * 44}},
  };
  for (const Case& c : cases) {
    ScriptedRandom random;
    ScriptPools(random, c.root_type == kQuadraticFractionalRoots);
    random.Script(c.draws);
    const QuadraticProblemTable problems =
        GenerateQuadraticWorksheet(random, QuadraticRootTypeOf(c.root_type), 5, 1, {});
    ASSERT_EQ(problems.size(), 1u);
    const QuadraticProblem& p = problems[0];
    EXPECT_EQ(p.r, c.r) << c.name;
    EXPECT_EQ(p.a, c.coefficients.a) << c.name;
    EXPECT_EQ(p.b, c.coefficients.b) << c.name;
    EXPECT_EQ(p.c, c.coefficients.c) << c.name;
    // The total catches a draw too many or too few, which matching coefficients alone would not
    // show: a fractional problem must use 400 + 6, a whole one 200 + 2.
    const int pool_draws = c.root_type == kQuadraticFractionalRoots ? 400 : 200;
    EXPECT_EQ(random.draws, pool_draws + static_cast<int>(c.draws.size())) << c.name;
  }
}

// No pools here, so the script holds nothing but the sample's own draws. The fractional case draws
// u = 7, v = -12, s = 3, t = -4, giving a = t * s = -12, b = -(t * u + v * s) = 64 and c = v * u =
// -84; -12 over -4 stays unreduced.
TEST(QuadraticSampleDrawTest, DrawsInOrderMagnitudeBeforeSign) {
  struct Case {
    const char* name;
    int root_type;
    int level;
    std::vector<double> draws;
    QuadraticSample sample;
  };
  const Case cases[] = {
      {"whole: p, q",
       kQuadraticWholeRoots,
       1,
       {DrawFor(3, 10), DrawFor(4, 10)},
       {1, -7, 12, 3, 1, 4, 1}},
      {"integer: p, its sign, q, its sign",
       kQuadraticIntegerRoots,
       1,
       {DrawFor(3, 10), SignDraw(+1), DrawFor(5, 10), SignDraw(-1)},
       {1, 2, -15, 3, 1, -5, 1}},
      {"fractional: u, v, its sign, s, t, its sign",
       kQuadraticFractionalRoots,
       5,
       {DrawFor(7, 50), DrawFor(12, 50), SignDraw(-1), DrawFor(3, 10), DrawFor(4, 10),
        SignDraw(-1)},
       {-12, 64, -84, 7, 3, -12, -4}},
      {"complex: re, its sign, im, its sign",
       kQuadraticComplexRoots,
       1,
       {DrawFor(4, 10), SignDraw(-1), DrawFor(7, 10), SignDraw(-1)},
       {1, 8, 65, -4, 1, -7, 1}},
  };
  for (const Case& c : cases) {
    ScriptedRandom random(c.draws);
    const QuadraticSample s =
        DrawQuadraticSample(random, QuadraticRootTypeOf(c.root_type), c.level);
    EXPECT_EQ(random.draws, static_cast<int>(c.draws.size())) << c.name;
    EXPECT_EQ(s.a, c.sample.a) << c.name;
    EXPECT_EQ(s.b, c.sample.b) << c.name;
    EXPECT_EQ(s.c, c.sample.c) << c.name;
    EXPECT_EQ(s.root1, c.sample.root1) << c.name;
    EXPECT_EQ(s.root1_denominator, c.sample.root1_denominator) << c.name;
    EXPECT_EQ(s.root2, c.sample.root2) << c.name;
    EXPECT_EQ(s.root2_denominator, c.sample.root2_denominator) << c.name;
  }
}

TEST(QuadraticSampleDrawTest, SamplesStayWithinTheLevelsRanges) {
  for (int level = 1; level <= 5; ++level) {
    const int values = ValueRange(level);
    const int denominators = DenominatorRange(level);
    for (uint64_t seed = 1; seed <= 200; ++seed) {
      Random random(seed);
      random.ReseedFromKey(seed);
      // The fractional sample comes first and the other three types continue on the same random
      // sequence, so reordering these calls changes which samples a seed tests.
      const QuadraticSample f = DrawQuadraticSample(random, kQuadraticFractionalRoots, level);
      SCOPED_TRACE(::testing::Message() << "level " << level << " seed " << seed);
      EXPECT_GE(f.root1, 1);
      EXPECT_LE(f.root1, values);
      EXPECT_NE(f.root2, 0);
      EXPECT_LE(std::abs(f.root2), values);
      EXPECT_GE(f.root1_denominator, 1);
      EXPECT_LE(f.root1_denominator, denominators);
      EXPECT_NE(f.root2_denominator, 0);
      EXPECT_LE(std::abs(f.root2_denominator), denominators);
      // (t·x − v)(s·x − u).
      EXPECT_EQ(f.a, f.root2_denominator * f.root1_denominator);
      EXPECT_EQ(f.b, -(f.root2_denominator * f.root1 + f.root2 * f.root1_denominator));
      EXPECT_EQ(f.c, f.root2 * f.root1);
      for (int root_type : {kQuadraticWholeRoots, kQuadraticIntegerRoots, kQuadraticComplexRoots}) {
        const QuadraticSample s =
            DrawQuadraticSample(random, QuadraticRootTypeOf(root_type), level);
        // These types have no denominators to multiply in, so a stays 1. For complex roots, root1
        // and root2 are the real and imaginary parts, and neither may be zero.
        EXPECT_EQ(s.a, 1);
        EXPECT_NE(s.root1, 0);
        EXPECT_NE(s.root2, 0);
        EXPECT_LE(std::abs(s.root1), values);
        EXPECT_LE(std::abs(s.root2), values);
        if (root_type == kQuadraticWholeRoots) {
          EXPECT_GT(s.root1, 0);
          EXPECT_GT(s.root2, 0);
        }
      }
    }
  }
}

}  // namespace
}  // namespace vordane
