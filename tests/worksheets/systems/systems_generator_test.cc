#include "worksheets/systems/systems_generator.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "services/number_text.h"
#include "services/random.h"
#include "tests/support/scripted_random.h"

namespace vordane {
namespace {

using testing::DrawFor;
using testing::ScriptedRandom;

bool IsWhole(float v) { return std::floor(v) == v; }

int64_t Whole(float v) { return static_cast<int64_t>(v); }

int PowerOfTen(int places) { return places == 0 ? 1 : places == 1 ? 10 : 100; }

// The value scaled by 10^places as a whole number, when the stored real is
// exactly the nearest single-precision value of such a decimal.
bool ScaledWhole(float value, int places, int64_t& scaled) {
  const int scale = PowerOfTen(places);
  scaled = std::llround(static_cast<double>(value) * scale);
  return static_cast<float>(scaled) / static_cast<float>(scale) == value;
}

// Every (root type, level, places) a job can ask for.
struct Setting {
  int root_type;
  int level;
  int places;
};

std::vector<Setting> AllSettings() {
  std::vector<Setting> settings;
  for (int level = 1; level <= 3; ++level) {
    settings.push_back({kSystemsIntegerRoots, level, 0});
    settings.push_back({kSystemsFractionalRoots, level, 0});
    settings.push_back({kSystemsDecimalRoots, level, 1});
    settings.push_back({kSystemsDecimalRoots, level, 2});
  }
  return settings;
}

std::ostream& operator<<(std::ostream& out, const Setting& s) {
  return out << "root type " << s.root_type << " level " << s.level << " places " << s.places;
}

std::string Describe(const SystemsProblem& p) {
  std::ostringstream out;
  out << p.A1 << "x + " << p.B1 << "y = " << p.C1 << ", " << p.A2 << "x + " << p.B2
      << "y = " << p.C2 << "; x=" << p.X << " y=" << p.Y << " q=" << p.XDen << " t=" << p.YDen;
  return out.str();
}

// The properties every problem of a setting keeps; `sample` for the sample
// problem's ranges.
void ExpectProperties(const SystemsProblem& p, const Setting& s, bool sample) {
  const SystemsRanges ranges = SystemsRangesFor(s.level, s.places);
  const int64_t r = ranges.ValueRange, h = ranges.HalfRange, bound = ranges.ConstantBound;
  for (float v : {p.A1, p.B1, p.A2, p.B2}) {
    ASSERT_TRUE(IsWhole(v));
    ASSERT_NE(v, 0);
  }
  const int64_t a1 = Whole(p.A1), b1 = Whole(p.B1), a2 = Whole(p.A2), b2 = Whole(p.B2);
  ASSERT_NE(a1 * b2 - b1 * a2, 0) << "zero determinant";

  if (s.root_type == kSystemsFractionalRoots) {
    for (float v : {p.X, p.Y, p.XDen, p.YDen}) {
      ASSERT_TRUE(IsWhole(v));
      ASSERT_GE(std::abs(v), 1);
      ASSERT_LE(std::abs(v), h);
    }
    const int64_t x = Whole(p.X), q = Whole(p.XDen), y = Whole(p.Y), t = Whole(p.YDen);
    // Coefficients of x are multiples of q, of y multiples of t, by
    // multipliers 1..R (the sample's 1..H).
    const int64_t multiplier_bound = sample ? h : r;
    for (int64_t a : {a1, a2}) {
      ASSERT_EQ(a % q, 0);
      ASSERT_LE(std::abs(a / q), multiplier_bound);
    }
    for (int64_t b : {b1, b2}) {
      ASSERT_EQ(b % t, 0);
      ASSERT_LE(std::abs(b / t), multiplier_bound);
    }
    ASSERT_TRUE(IsWhole(p.C1));
    ASSERT_TRUE(IsWhole(p.C2));
    // c = p·a/q + r·b/t exactly.
    ASSERT_EQ(Whole(p.C1) * q * t, x * a1 * t + y * b1 * q);
    ASSERT_EQ(Whole(p.C2) * q * t, x * a2 * t + y * b2 * q);
  } else {
    for (int64_t a : {a1, b1, a2, b2}) ASSERT_LE(std::abs(a), r);
    int64_t x = 0, y = 0, c1 = 0, c2 = 0;
    ASSERT_TRUE(ScaledWhole(p.X, s.places, x));
    ASSERT_TRUE(ScaledWhole(p.Y, s.places, y));
    ASSERT_TRUE(ScaledWhole(p.C1, s.places, c1));
    ASSERT_TRUE(ScaledWhole(p.C2, s.places, c2));
    const int64_t scale = PowerOfTen(s.places);
    if (s.root_type == kSystemsIntegerRoots) {
      const int64_t solution_bound = sample ? h : r;
      for (int64_t v : {x, y}) {
        ASSERT_GE(std::abs(v), 1);
        ASSERT_LE(std::abs(v), solution_bound);
      }
    } else {
      ASSERT_LE(std::abs(x), r * scale);
      ASSERT_LE(std::abs(y), r * scale);
    }
    ASSERT_EQ(c1, a1 * x + b1 * y);
    ASSERT_EQ(c2, a2 * x + b2 * y);
  }
  ASSERT_LT(std::abs(p.C1), bound);
  ASSERT_LT(std::abs(p.C2), bound);
  ASSERT_EQ(p.XDen != 0, s.root_type == kSystemsFractionalRoots);
}

TEST(SystemsRangesTest, FollowTheLevel) {
  struct Case {
    int level, value, half, bound;
  };
  for (const Case& c : {Case{1, 10, 5, 100}, Case{2, 20, 10, 200}, Case{3, 30, 15, 300}}) {
    const SystemsRanges ranges = SystemsRangesFor(c.level, 2);
    EXPECT_EQ(ranges.ValueRange, c.value) << c.level;
    EXPECT_EQ(ranges.HalfRange, c.half) << c.level;
    EXPECT_EQ(ranges.ConstantBound, c.bound) << c.level;
    EXPECT_EQ(ranges.DecimalPlaces, 2) << c.level;
  }
}

TEST(ScaledDecimalValueTest, CutsTowardsMinusInfinityExactly) {
  struct Case {
    int numerator, denominator, places, scaled;
  };
  const Case cases[] = {
      {-1, 3, 1, -4},  {-1, 3, 2, -34},   {1, 3, 1, 3},       {1, 3, 2, 33},
      {7, 10, 1, 7},   {7, 10, 2, 70},    {1, 30, 1, 0},      {-1, 30, 1, -1},
      {6, 3, 1, 20},   {-6, 3, 2, -200},  {-30, 1, 2, -3000}, {30, 1, 1, 300},
      {29, 30, 2, 96}, {-29, 30, 2, -97}, {3, 10, 1, 3},      {-7, 10, 1, -7},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScaledDecimalValue(c.numerator, c.denominator, c.places), c.scaled)
        << c.numerator << "/" << c.denominator << " with " << c.places << " places";
  }
}

TEST(ScaledDecimalValueTest, IsTheFloorForEveryDrawAtLevelThree) {
  for (int places : {1, 2}) {
    const int64_t scale = PowerOfTen(places);
    for (int numerator = -30; numerator <= 30; ++numerator) {
      if (numerator == 0) continue;
      for (int denominator = 1; denominator <= 30; ++denominator) {
        const int64_t v = ScaledDecimalValue(numerator, denominator, places);
        // v is the largest whole number with v × d ≤ n × 10^P.
        EXPECT_LE(v * denominator, numerator * scale) << numerator << "/" << denominator;
        EXPECT_GT((v + 1) * denominator, numerator * scale) << numerator << "/" << denominator;
      }
    }
  }
}

TEST(SystemsGeneratorTest, WorksheetProblemsKeepEveryRuleAtEverySetting) {
  for (const Setting& s : AllSettings()) {
    const SystemsRanges ranges = SystemsRangesFor(s.level, s.places);
    for (uint64_t seed = 1; seed <= 25; ++seed) {
      Random random(seed);
      random.ReseedFromKey(seed * 131 + static_cast<uint64_t>(s.root_type * 10 + s.level));
      int progress_calls = 0;
      const SystemsProblemTable table =
          GenerateSystemsWorksheet(random, SystemsRootTypeOf(s.root_type), ranges, 100,
                                   [&](int k) { EXPECT_EQ(k, ++progress_calls); });
      ASSERT_EQ(progress_calls, 100);
      ASSERT_EQ(table.size(), 103u);
      for (size_t k : {size_t{0}, size_t{101}, size_t{102}}) {
        EXPECT_EQ(table[k].A1, 0) << "entry " << k << " is not filled";
      }
      for (int k = 1; k <= 100; ++k) {
        const SystemsProblem& p = table[static_cast<size_t>(k)];
        SCOPED_TRACE(::testing::Message()
                     << s << " seed " << seed << " problem " << k << ": " << Describe(p));
        ExpectProperties(p, s, /*sample=*/false);
        if (::testing::Test::HasFatalFailure()) return;
      }
    }
  }
}

TEST(SystemsGeneratorTest, SamplesKeepTheirOwnRanges) {
  for (const Setting& s : AllSettings()) {
    const SystemsRanges ranges = SystemsRangesFor(s.level, s.places);
    for (uint64_t seed = 1; seed <= 400; ++seed) {
      Random random(seed);
      random.ReseedFromKey(seed);
      const SystemsProblem p = DrawSystemsSample(random, SystemsRootTypeOf(s.root_type), ranges);
      SCOPED_TRACE(::testing::Message() << s << " seed " << seed << ": " << Describe(p));
      ExpectProperties(p, s, /*sample=*/true);
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
}

TEST(SystemsGeneratorTest, ValuesReachTheirEdgesAndTakeBothSigns) {
  // Over many worksheets the draws cover what the rules allow: both signs,
  // solutions at the range's bound, decimal solutions of 0, and constants of
  // 0 and near the bound.
  for (const Setting& s : AllSettings()) {
    const SystemsRanges ranges = SystemsRangesFor(s.level, s.places);
    std::set<bool> x_signs, b_signs;
    bool zero_constant = false, near_bound = false, zero_decimal = false, x_at_bound = false;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
      Random random(seed);
      const SystemsProblemTable table =
          GenerateSystemsWorksheet(random, SystemsRootTypeOf(s.root_type), ranges, 100, {});
      for (int k = 1; k <= 100; ++k) {
        const SystemsProblem& p = table[static_cast<size_t>(k)];
        const float x = s.root_type == kSystemsFractionalRoots ? p.X / p.XDen : p.X;
        x_signs.insert(x > 0);
        b_signs.insert(p.B1 > 0);
        zero_constant = zero_constant || p.C1 == 0 || p.C2 == 0;
        near_bound = near_bound || std::abs(p.C1) >= 0.9f * ranges.ConstantBound;
        zero_decimal = zero_decimal || p.X == 0 || p.Y == 0;
        const float bound = s.root_type == kSystemsFractionalRoots
                                ? static_cast<float>(ranges.HalfRange)
                                : static_cast<float>(ranges.ValueRange);
        x_at_bound = x_at_bound || std::abs(p.X) == bound;
      }
    }
    SCOPED_TRACE(::testing::Message() << s);
    EXPECT_EQ(x_signs.size(), 2u);
    EXPECT_EQ(b_signs.size(), 2u);
    EXPECT_TRUE(zero_constant);
    EXPECT_TRUE(near_bound);
    EXPECT_TRUE(x_at_bound);
    // A decimal value of 0 needs 1/R below one unit of the last place: one
    // place at levels 2 and 3 only.
    EXPECT_EQ(zero_decimal, s.root_type == kSystemsDecimalRoots && s.places == 1 && s.level > 1);
  }
}

// The program's random source, counting its draws.
class CountingRandom : public RandomSource {
 public:
  explicit CountingRandom(uint64_t seed) : random_(seed) {}
  double Next() override {
    ++draws;
    return random_.Next();
  }
  void ReseedFromClock(double seconds) override { random_.ReseedFromClock(seconds); }
  void ReseedFromKey(uint64_t key) override { random_.ReseedFromKey(key); }

  long draws = 0;

 private:
  Random random_;
};

// The fewest draws one attempt at a system takes: a worksheet attempt
// takes exactly these (integer: six signed values of two draws; decimal:
// four signed picks and two decimal values of three; fractional: four
// signed fraction parts and four signed picks), a sample attempt at least.
long DrawsPerAttempt(int root_type) {
  switch (root_type) {
    case kSystemsFractionalRoots:
      return 16;
    case kSystemsDecimalRoots:
      return 14;
    default:
      return 12;
  }
}

TEST(SystemsGeneratorTest, RedrawLoopsAcceptOftenEnough) {
  // The share of attempts that gave a system (a zero determinant and a
  // constant past its bound both reject one), per setting, for the
  // worksheet and for the sample; counted from the draws, reported, and
  // held above a safe floor.
  std::cout << "attempts accepted at least (worksheet / sample)\n";
  for (const Setting& s : AllSettings()) {
    const SystemsRanges ranges = SystemsRangesFor(s.level, s.places);
    long worksheet_draws = 0, sample_draws = 0;
    for (uint64_t seed = 1; seed <= 100; ++seed) {
      CountingRandom random(seed);
      const SystemsPools pools = FillSystemsPools(random, ranges.ValueRange);
      const long after_pools = random.draws;
      for (int i = 0; i < 100; ++i)
        GenerateSystemsProblem(random, SystemsRootTypeOf(s.root_type), ranges, pools);
      worksheet_draws += random.draws - after_pools;
      const long before_samples = random.draws;
      for (int i = 0; i < 100; ++i)
        DrawSystemsSample(random, SystemsRootTypeOf(s.root_type), ranges);
      sample_draws += random.draws - before_samples;
    }
    const auto acceptance = [&](long draws) {
      return 10000.0 * static_cast<double>(DrawsPerAttempt(s.root_type)) /
             static_cast<double>(draws);
    };
    std::cout << "  " << s << ": " << std::fixed << std::setprecision(3)
              << acceptance(worksheet_draws) << " / " << acceptance(sample_draws) << "\n";
    EXPECT_GT(acceptance(worksheet_draws), 0.2) << s;
    EXPECT_GT(acceptance(sample_draws), 0.2) << s;
  }
}

TEST(SystemsGeneratorTest, ZeroDeterminantsAreRareForThePoolsCoefficients) {
  // The coefficient sets a worksheet draws (signed picks from its pools;
  // for fractional roots times the denominators q and t), drawn here the
  // same way: a zero determinant, which redraws a system, stays rare.
  for (const Setting& s : AllSettings()) {
    const SystemsRanges ranges = SystemsRangesFor(s.level, s.places);
    long sets = 0, zero = 0;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
      Random random(seed);
      const SystemsPools pools = FillSystemsPools(random, ranges.ValueRange);
      const auto pick = [&](const std::array<float, 101>& pool) {
        return static_cast<int>(pool[static_cast<size_t>(RandomInt(random, 100))]) *
               RandomSign(random);
      };
      for (int i = 0; i < 500; ++i) {
        const bool fractional = s.root_type == kSystemsFractionalRoots;
        const int q = fractional ? RandomInt(random, ranges.HalfRange) : 1;
        const int t = fractional ? RandomInt(random, ranges.HalfRange) : 1;
        const int a1 = q * pick(pools.XCoefficientPool), b1 = t * pick(pools.YCoefficientPool);
        const int a2 = q * pick(pools.XCoefficientPool), b2 = t * pick(pools.YCoefficientPool);
        ++sets;
        if (a1 * b2 - b1 * a2 == 0) ++zero;
      }
    }
    EXPECT_LT(static_cast<double>(zero) / static_cast<double>(sets), 0.1) << s;
  }
}

// ---- Draw order -----------------------------------------------------------

// Draws for a signed value: its magnitude 1..n, then the sign (an odd
// RandomInt(10) is negative).
std::vector<double> Signed(int value, int n) {
  return {DrawFor(std::abs(value), n), DrawFor(value < 0 ? 1 : 2, 10)};
}

// Draws for a signed pick of pool entry `index`.
std::vector<double> SignedPickOf(int index, bool negative) {
  return {DrawFor(index, 100), DrawFor(negative ? 1 : 2, 10)};
}

// Draws for a decimal value: numerator magnitude, sign, denominator.
std::vector<double> Decimal(int numerator, int denominator, int n) {
  std::vector<double> draws = Signed(numerator, n);
  draws.push_back(DrawFor(denominator, n));
  return draws;
}

class Script {
 public:
  Script& Add(const std::vector<double>& draws) {
    values_.insert(values_.end(), draws.begin(), draws.end());
    return *this;
  }
  std::vector<double> values() const { return values_; }
  size_t size() const { return values_.size(); }

 private:
  std::vector<double> values_;
};

// Pools whose entry i holds i for i = 1 to 10 (and 1 beyond).
SystemsPools CountingPools() {
  SystemsPools pools;
  for (size_t i = 1; i <= 100; ++i) {
    pools.XCoefficientPool[i] = static_cast<float>(i <= 10 ? i : 1);
    pools.YCoefficientPool[i] = static_cast<float>(i <= 10 ? i : 1);
  }
  return pools;
}

void ExpectSystem(const SystemsProblem& p, std::vector<float> expected) {
  const std::vector<float> got{p.A1, p.B1, p.C1, p.A2, p.B2, p.C2, p.X, p.Y, p.XDen, p.YDen};
  EXPECT_EQ(got, expected) << Describe(p);
}

TEST(SystemsDrawOrderTest, PoolsTakeXThenYForEachIndex) {
  Script script;
  script.Add({DrawFor(3, 10), DrawFor(7, 10), DrawFor(10, 10), DrawFor(1, 10)});
  ScriptedRandom random(script.values());
  const SystemsPools pools = FillSystemsPools(random, 10);
  EXPECT_EQ(pools.XCoefficientPool[1], 3);
  EXPECT_EQ(pools.YCoefficientPool[1], 7);
  EXPECT_EQ(pools.XCoefficientPool[2], 10);
  EXPECT_EQ(pools.YCoefficientPool[2], 1);
  EXPECT_EQ(random.draws, 200);
}

TEST(SystemsDrawOrderTest, IntegerProblemsDrawEachEquationWithItsSolutionValue) {
  // 3x − 2y = 5, −x + y = −1 with x = 3, y = 2.
  Script script;
  script.Add(SignedPickOf(3, false)).Add(SignedPickOf(2, true)).Add(Signed(3, 10));
  script.Add(SignedPickOf(1, true)).Add(SignedPickOf(1, false)).Add(Signed(2, 10));
  ScriptedRandom random(script.values());
  const SystemsProblem p =
      GenerateSystemsProblem(random, kSystemsIntegerRoots, SystemsRangesFor(1, 0), CountingPools());
  ExpectSystem(p, {3, -2, 5, -1, 1, -1, 3, 2, 0, 0});
  EXPECT_EQ(random.draws, 12);
}

TEST(SystemsDrawOrderTest, AWorksheetRedrawsEverythingAfterAZeroDeterminantOrALargeConstant) {
  Script script;
  // 2x + 2y, 4x + 4y: parallel; its solution values are dropped too.
  script.Add(SignedPickOf(2, false)).Add(SignedPickOf(2, false)).Add(Signed(9, 10));
  script.Add(SignedPickOf(4, false)).Add(SignedPickOf(4, false)).Add(Signed(9, 10));
  // 10x + 10y with x = y = 10: c1 = 200 is past the bound of 100.
  script.Add(SignedPickOf(10, false)).Add(SignedPickOf(10, false)).Add(Signed(10, 10));
  script.Add(SignedPickOf(1, false)).Add(SignedPickOf(2, false)).Add(Signed(10, 10));
  // 2x − 3y = 0 with x = 3, y = 2 (a constant of 0 is kept), x − y = 1.
  script.Add(SignedPickOf(2, false)).Add(SignedPickOf(3, true)).Add(Signed(3, 10));
  script.Add(SignedPickOf(1, false)).Add(SignedPickOf(1, true)).Add(Signed(2, 10));
  ScriptedRandom random(script.values());
  const SystemsProblem p =
      GenerateSystemsProblem(random, kSystemsIntegerRoots, SystemsRangesFor(1, 0), CountingPools());
  ExpectSystem(p, {2, -3, 0, 1, -1, 1, 3, 2, 0, 0});
  EXPECT_EQ(random.draws, static_cast<int>(script.size()));
}

TEST(SystemsDrawOrderTest, AConstantOfTheBoundItselfIsRejected) {
  // Level 1: 5x + 5y with x = y = 10 gives exactly 100.
  Script script;
  script.Add(SignedPickOf(5, false)).Add(SignedPickOf(5, false)).Add(Signed(10, 10));
  script.Add(SignedPickOf(1, false)).Add(SignedPickOf(2, true)).Add(Signed(10, 10));
  script.Add(SignedPickOf(5, true)).Add(SignedPickOf(5, true)).Add(Signed(9, 10));
  script.Add(SignedPickOf(1, false)).Add(SignedPickOf(2, true)).Add(Signed(10, 10));
  ScriptedRandom random(script.values());
  const SystemsProblem p =
      GenerateSystemsProblem(random, kSystemsIntegerRoots, SystemsRangesFor(1, 0), CountingPools());
  // −5x − 5y with x = 9, y = 10: −95 is inside.
  ExpectSystem(p, {-5, -5, -95, 1, -2, -11, 9, 10, 0, 0});
}

TEST(SystemsDrawOrderTest, FractionalProblemsStartAgainFromTheFractionsAfterAZeroDeterminant) {
  const int h = 5;
  Script script;
  // p, q, r, t = 1, 2, 1, 2, then 2·1 x + 2·1 y and 2·2 x + 2·2 y: parallel.
  script.Add(Signed(1, h)).Add(Signed(2, h)).Add(Signed(1, h)).Add(Signed(2, h));
  script.Add(SignedPickOf(1, false)).Add(SignedPickOf(1, false));
  script.Add(SignedPickOf(2, false)).Add(SignedPickOf(2, false));
  // p, q, r, t = −3, −5, 1, 3: x = 3/5, y = 1/3.
  script.Add(Signed(-3, h)).Add(Signed(-5, h)).Add(Signed(1, h)).Add(Signed(3, h));
  // a1 = −5·2, b1 = 3·1, a2 = −5·(−1), b2 = 3·4.
  script.Add(SignedPickOf(2, false)).Add(SignedPickOf(1, false));
  script.Add(SignedPickOf(1, true)).Add(SignedPickOf(4, false));
  ScriptedRandom random(script.values());
  const SystemsProblem p = GenerateSystemsProblem(random, kSystemsFractionalRoots,
                                                  SystemsRangesFor(1, 0), CountingPools());
  // c1 = (−3)(−10)/(−5) + 1·3/3 = −6 + 1; c2 = (−3)(5)/(−5) + 1·12/3 = 3 + 4.
  ExpectSystem(p, {-10, 3, -5, 5, 12, 7, -3, 1, -5, 3});
  EXPECT_EQ(random.draws, static_cast<int>(script.size()));
}

TEST(SystemsDrawOrderTest, DecimalProblemsDrawCoefficientsThenTheValue) {
  Script script;
  // 3x − 2y with x = −1/3 → −0.4; −x + y with y = 7/10 → 0.7.
  script.Add(SignedPickOf(3, false)).Add(SignedPickOf(2, true)).Add(Decimal(-1, 3, 10));
  script.Add(SignedPickOf(1, true)).Add(SignedPickOf(1, false)).Add(Decimal(7, 10, 10));
  ScriptedRandom random(script.values());
  const SystemsProblem p =
      GenerateSystemsProblem(random, kSystemsDecimalRoots, SystemsRangesFor(1, 1), CountingPools());
  // c1 = −1.2 − 1.4, c2 = 0.4 + 0.7.
  ExpectSystem(p, {3, -2, -2.6f, -1, 1, 1.1f, -0.4f, 0.7f, 0, 0});
  EXPECT_EQ(random.draws, static_cast<int>(script.size()));
}

TEST(SystemsDrawOrderTest, TheIntegerSampleRedrawsOnlyItsCoefficientsAfterAZeroDeterminant) {
  const int r = 10, h = 5;
  Script script;
  script.Add(Signed(2, r)).Add(Signed(2, r)).Add(Signed(4, r)).Add(Signed(4, r));
  script.Add(Signed(3, r)).Add(Signed(-2, r)).Add(Signed(-1, r)).Add(Signed(1, r));
  script.Add(Signed(2, h)).Add(Signed(1, h));
  ScriptedRandom random(script.values());
  const SystemsProblem p = DrawSystemsSample(random, kSystemsIntegerRoots, SystemsRangesFor(1, 0));
  // 3x − 2y = 4, −x + y = −1 with x = 2, y = 1.
  ExpectSystem(p, {3, -2, 4, -1, 1, -1, 2, 1, 0, 0});
  EXPECT_EQ(random.draws, static_cast<int>(script.size()));
}

TEST(SystemsDrawOrderTest, TheIntegerSampleStartsAgainAfterALargeConstant) {
  const int r = 10, h = 5;
  Script script;
  // 10x + 10y with x = y = 5: 100.
  script.Add(Signed(10, r)).Add(Signed(10, r)).Add(Signed(1, r)).Add(Signed(2, r));
  script.Add(Signed(5, h)).Add(Signed(5, h));
  script.Add(Signed(3, r)).Add(Signed(-2, r)).Add(Signed(-1, r)).Add(Signed(1, r));
  script.Add(Signed(-2, h)).Add(Signed(-1, h));
  ScriptedRandom random(script.values());
  const SystemsProblem p = DrawSystemsSample(random, kSystemsIntegerRoots, SystemsRangesFor(1, 0));
  ExpectSystem(p, {3, -2, -4, -1, 1, 1, -2, -1, 0, 0});
  EXPECT_EQ(random.draws, static_cast<int>(script.size()));
}

TEST(SystemsDrawOrderTest, TheFractionalSampleKeepsItsFractionsAfterAZeroDeterminant) {
  const int h = 5;
  Script script;
  // p, q, r, t = 3, 4, −1, 2.
  script.Add(Signed(3, h)).Add(Signed(4, h)).Add(Signed(-1, h)).Add(Signed(2, h));
  // a1 = 1·4, b1 = 1·2, a2 = 2·4, b2 = 2·2: parallel.
  script.Add(Signed(1, h)).Add(Signed(1, h)).Add(Signed(2, h)).Add(Signed(2, h));
  // a1 = −1·4, b1 = 3·2, a2 = 1·4, b2 = 1·2.
  script.Add(Signed(-1, h)).Add(Signed(3, h)).Add(Signed(1, h)).Add(Signed(1, h));
  ScriptedRandom random(script.values());
  const SystemsProblem p =
      DrawSystemsSample(random, kSystemsFractionalRoots, SystemsRangesFor(1, 0));
  // c1 = 3·(−4)/4 + (−1)·6/2 = −6; c2 = 3·4/4 + (−1)·2/2 = 2.
  ExpectSystem(p, {-4, 6, -6, 4, 2, 2, 3, -1, 4, 2});
  EXPECT_EQ(random.draws, static_cast<int>(script.size()));
}

TEST(SystemsDrawOrderTest, TheDecimalSampleRedrawsItsValuesAfterAZeroDeterminant) {
  const int r = 10;
  Script script;
  // 2x + 2y, 4x + 4y: parallel; x = 9/1 and y = 9/1 are dropped with them.
  script.Add(Signed(2, r)).Add(Signed(2, r)).Add(Decimal(9, 1, r));
  script.Add(Signed(4, r)).Add(Signed(4, r)).Add(Decimal(9, 1, r));
  // 3x − 2y with x = −1/3 → −0.34; −x + y with y = 7/10 → 0.7.
  script.Add(Signed(3, r)).Add(Signed(-2, r)).Add(Decimal(-1, 3, r));
  script.Add(Signed(-1, r)).Add(Signed(1, r)).Add(Decimal(7, 10, r));
  ScriptedRandom random(script.values());
  const SystemsProblem p = DrawSystemsSample(random, kSystemsDecimalRoots, SystemsRangesFor(1, 2));
  // c1 = −1.02 − 1.4, c2 = 0.34 + 0.7.
  ExpectSystem(p, {3, -2, -2.42f, -1, 1, 1.04f, -0.34f, 0.7f, 0, 0});
  EXPECT_EQ(random.draws, static_cast<int>(script.size()));
}

}  // namespace
}  // namespace vordane
