/*
 * Tests how linear problems a·x + b = c are drawn, from the pools of random values up to the
 * printed page. Large runs over many seeds check the bounds, the signs and the root of each
 * problem, and a scripted generator pins down the order of the draws that fill the pools. The
 * single worked sample is held to rules of its own, which differ a little from those of the sheet.
 * The last test prints worksheet and key to memory and has an independent checker read them back.
 */
#include "worksheets/linear/linear_generator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "services/line_printer.h"
#include "services/random.h"
#include "tests/support/answer_checker.h"
#include "tests/support/memory_printer.h"
#include "tests/support/scripted_random.h"
#include "tests/support/test_machine.h"
#include "worksheets/linear/linear_classic.h"
#include "worksheets/linear/linear_kind.h"
#include "worksheets/page_frame.h"

namespace vordane {
namespace {

using testing::DrawFor;
using testing::ScriptedRandom;

// Works for negative values too: floor(-3) is -3, but floor(-2.5) is -3 and so differs from its
// argument.
bool IsWhole(float v) { return std::floor(v) == v; }

TEST(LinearGeneratorTest, ProblemsKeepTheirBoundsAndSignsAtEveryLevel) {
  for (int root_type = 1; root_type <= 4; ++root_type) {
    for (int level = 1; level <= 5; ++level) {
      // The bound on the size of a, b and c grows by ten a level: 30 at level 3, 50 at level 5.
      const float n = static_cast<float>(10 * level);
      for (uint64_t seed = 1; seed <= 20; ++seed) {
        Random random(seed);
        random.ReseedFromKey(seed);
        // The callback compares its argument with a counter it raises itself, so the first call
        // must pass 1, the next 2, with no number skipped or repeated.
        int progress_calls = 0;
        const auto problems =
            GenerateLinearWorksheet(random, LinearRootTypeOf(root_type), level, 100,
                                    [&](int k) { EXPECT_EQ(k, ++progress_calls); });
        ASSERT_EQ(problems.size(), 100u);
        for (const LinearProblem& p : problems) {
          SCOPED_TRACE(::testing::Message() << "type " << root_type << " level " << level
                                            << " a=" << p.a << " b=" << p.b << " c=" << p.c);
          for (float v : {p.a, p.b, p.c}) {
            ASSERT_TRUE(IsWhole(v));
            // None of the three may be zero. A zero a would leave no equation to solve and would
            // divide by zero in the root below.
            ASSERT_NE(v, 0);
            ASSERT_LE(std::abs(v), n);
          }
          // Whole roots need a and c positive and a root of at least 1, but b may still be
          // negative, as in 2x - 3 = 5.
          if (root_type == kLinearWholeRoots) {
            EXPECT_GT(p.a, 0);
            EXPECT_GT(p.c, 0);
            EXPECT_GE(p.root, 1);
            EXPECT_TRUE(IsWhole(p.root));
          }
          if (root_type == kLinearIntegerRoots) {
            EXPECT_TRUE(IsWhole(p.root));
          }
          if (root_type == kLinearDecimalRoots) {
            EXPECT_GT(p.a, 0);
          }
          // For fractional roots the root field holds only the numerator, unreduced, and the
          // denominator stands beside it: a = -4, b = 2, c = 8 gives 6 and -4.
          if (root_type == kLinearFractionalRoots) {
            EXPECT_EQ(p.root, p.c - p.b);
            EXPECT_EQ(p.denominator, p.a);
          } else {
            // Exact equality of floats holds because a, b and c are small whole numbers and the
            // quotient is the same single float division. A decimal root is therefore stored
            // unrounded; the places come in when it is written out.
            EXPECT_EQ(p.root, (p.c - p.b) / p.a);
          }
        }
      }
    }
  }
}

TEST(LinearGeneratorTest, IntegerRootsTakeEverySignAndZero) {
  std::set<int> signs_of_a, signs_of_b, signs_of_c;
  bool zero_root = false;
  // Stops after the first seed whose hundred problems include a zero root, that is, c equal to b.
  // By then both signs of a, b and c must have turned up as well.
  for (uint64_t seed = 1; seed <= 50 && !zero_root; ++seed) {
    Random random(seed);
    for (const LinearProblem& p :
         GenerateLinearWorksheet(random, kLinearIntegerRoots, 1, 100, {})) {
      // The sets hold the outcome of the comparison, 0 or 1, so a size of 2 means that both signs
      // were seen.
      signs_of_a.insert(p.a > 0);
      signs_of_b.insert(p.b > 0);
      signs_of_c.insert(p.c > 0);
      zero_root = zero_root || p.root == 0;
    }
  }
  EXPECT_EQ(signs_of_a.size(), 2u);
  EXPECT_EQ(signs_of_b.size(), 2u);
  EXPECT_EQ(signs_of_c.size(), 2u);
  EXPECT_TRUE(zero_root);
}

TEST(LinearGeneratorTest, LeftConstantPoolEntryOneIsAlwaysNegative) {
  for (uint64_t seed = 1; seed <= 200; ++seed) {
    Random random(seed);
    // The sign is -1 raised to a draw from 1 to the entry's index. Entry 1 can only draw 1,
    // whatever the seed.
    const LinearPools pools = FillLinearPools(random, 30);
    EXPECT_LT(pools.LeftConstantPool[1], 0) << "seed " << seed;
  }
}

TEST(LinearGeneratorTest, PoolsDrawMagnitudeThenSignExponentFromTheIndex) {
  // Entry 1: coefficient 3, left magnitude 4 (its exponent draw can only be
  // 1), right side 5. Entry 2: coefficient 6, left magnitude 7 with exponent
  // 2 (positive), right side 8.
  ScriptedRandom random({DrawFor(3, 10), DrawFor(4, 10), DrawFor(1, 1), DrawFor(5, 10),
                         DrawFor(6, 10), DrawFor(7, 10), DrawFor(2, 2), DrawFor(8, 10)});
  const LinearPools pools = FillLinearPools(random, 10);
  EXPECT_EQ(pools.CoefficientPool[1], 3);
  EXPECT_EQ(pools.LeftConstantPool[1], -4);
  EXPECT_EQ(pools.RightSidePool[1], 5);
  EXPECT_EQ(pools.CoefficientPool[2], 6);
  EXPECT_EQ(pools.LeftConstantPool[2], 7);
  EXPECT_EQ(pools.RightSidePool[2], 8);
  // The script covers two entries of four draws. The other 98 take four each, which makes 400
  // draws for the 100 entries.
  EXPECT_EQ(random.draws, 8 + 98 * 4);
}

TEST(LinearGeneratorTest, TheSampleFollowsItsRootTypesRules) {
  for (uint64_t seed = 1; seed <= 300; ++seed) {
    for (int level : {1, 5}) {
      Random random(seed);
      const LinearSample whole = DrawLinearSample(random, kLinearWholeRoots, level);
      EXPECT_GT(whole.a, 0);
      // The sample may have root 0 with whole roots, unlike the problems of a sheet, whose root is
      // at least 1.
      EXPECT_GE(whole.c - whole.b, 0);
      EXPECT_EQ((whole.c - whole.b) % whole.a, 0);
      const LinearSample integer = DrawLinearSample(random, kLinearIntegerRoots, level);
      // An integer sample never has root 0, though the integer sheets above must be able to
      // produce one.
      EXPECT_NE(integer.c, integer.b);
      EXPECT_EQ((integer.c - integer.b) % integer.a, 0);
      for (int v : {integer.a, integer.b, integer.c}) {
        EXPECT_NE(v, 0);
        EXPECT_LE(std::abs(v), 10 * level);
      }
    }
  }
}

TEST(LinearPrintedJobTest, EveryPrintedAnswerSolvesItsPrintedEquation) {
  LinearClassic kind;
  for (int root_type = 1; root_type <= 4; ++root_type) {
    for (int level = 1; level <= 5; ++level) {
      for (uint64_t seed = 1; seed <= 10; ++seed) {
        // Root type and level add at most 45, far less than 7919, so no two combinations share a
        // seed: type 2, level 3 and seed 1 give 7942.
        Random random(seed * 7919 + static_cast<uint64_t>(root_type * 10 + level));
        JobOptions options{root_type, level, 0};
        const auto sheet = kind.Generate(random, options, 100, {});
        testing::MemoryPrinter port;
        LinePrinter printer(port);
        SheetHeading heading;
        heading.sheet_title = std::string(kind.settings().title) +
                              std::string(kind.settings().root_types[root_type - 1].suffix);
        heading.key_title = "ANSWER KEY";
        heading.sheet_number = " 1  ";
        // Worksheet and key go through one printer into one buffer, because the checker has to
        // match each answer with the equation printed before it.
        PrintWorksheet(printer, heading, kind.settings().layout, *sheet);
        PrintAnswerKey(printer, heading, kind.settings().layout, *sheet);
        const testing::PrintedJobCheck check = testing::CheckPrintedJob(port.all_bytes);
        EXPECT_TRUE(check.ok()) << check.Report();
        // Without the count, a job from which fewer problems were read could still pass as
        // correct.
        EXPECT_EQ(check.problems, 100);
      }
    }
  }
}

}  // namespace
}  // namespace vordane
