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
#include "worksheets/linear/linear_kind.h"
#include "worksheets/page_frame.h"

namespace vordane {
namespace {

using testing::DrawFor;
using testing::ScriptedRandom;

bool IsWhole(float v) { return std::floor(v) == v; }

TEST(LinearGeneratorTest, ProblemsKeepTheirBoundsAndSignsAtEveryLevel) {
  for (int root_type = 1; root_type <= 4; ++root_type) {
    for (int level = 1; level <= 5; ++level) {
      const float n = static_cast<float>(10 * level);
      for (uint64_t seed = 1; seed <= 20; ++seed) {
        Random random(seed);
        random.ReseedFromKey(seed);
        int progress_calls = 0;
        const auto problems = GenerateLinearWorksheet(
            random, root_type, level, 100, [&](int k) { EXPECT_EQ(k, ++progress_calls); });
        ASSERT_EQ(problems.size(), 100u);
        for (const LinearProblem& p : problems) {
          SCOPED_TRACE(::testing::Message() << "type " << root_type << " level " << level
                                            << " a=" << p.a << " b=" << p.b << " c=" << p.c);
          for (float v : {p.a, p.b, p.c}) {
            ASSERT_TRUE(IsWhole(v));
            ASSERT_NE(v, 0);
            ASSERT_LE(std::abs(v), n);
          }
          if (root_type == kWholeRoots) {
            EXPECT_GT(p.a, 0);
            EXPECT_GT(p.c, 0);
            EXPECT_GE(p.root, 1);
            EXPECT_TRUE(IsWhole(p.root));
          }
          if (root_type == kIntegerRoots) {
            EXPECT_TRUE(IsWhole(p.root));
          }
          if (root_type == kDecimalRoots) {
            EXPECT_GT(p.a, 0);
          }
          if (root_type == kFractionalRoots) {
            EXPECT_EQ(p.root, p.c - p.b);
            EXPECT_EQ(p.denominator, p.a);
          } else {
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
  for (uint64_t seed = 1; seed <= 50 && !zero_root; ++seed) {
    Random random(seed);
    for (const LinearProblem& p : GenerateLinearWorksheet(random, kIntegerRoots, 1, 100, {})) {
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
  EXPECT_EQ(random.draws, 8 + 98 * 4);
}

TEST(LinearGeneratorTest, TheSampleFollowsItsRootTypesRules) {
  for (uint64_t seed = 1; seed <= 300; ++seed) {
    for (int level : {1, 5}) {
      Random random(seed);
      const LinearSample whole = DrawLinearSample(random, kWholeRoots, level);
      EXPECT_GT(whole.a, 0);
      EXPECT_GE(whole.c - whole.b, 0);
      EXPECT_EQ((whole.c - whole.b) % whole.a, 0);
      const LinearSample integer = DrawLinearSample(random, kIntegerRoots, level);
      EXPECT_NE(integer.c, integer.b);
      EXPECT_EQ((integer.c - integer.b) % integer.a, 0);
      for (int v : {integer.a, integer.b, integer.c}) {
        EXPECT_NE(v, 0);
        EXPECT_LE(std::abs(v), 10 * level);
      }
    }
  }
}

class LinearSampleScreenTest : public ::testing::Test {
 protected:
  testing::TestMachine m_;
};

TEST_F(LinearSampleScreenTest, WholeAndIntegerSamplesWriteTheEquationAndRoot) {
  ShowLinearSample(m_.console, kIntegerRoots, LinearSample{3, -5, 7});
  EXPECT_EQ(m_.Text(8, 23, 34), " 3x - 5 =  7");
  EXPECT_EQ(m_.Text(10, 28, 32), "x = 4");
  EXPECT_EQ(m_.at(8, 23), (Cell{' ', 0, 7, false}));
  ShowLinearSample(m_.console, kIntegerRoots, LinearSample{-1, 4, -9});
  EXPECT_EQ(m_.Text(8, 23, 34), "-x + 4 = -9 ");
  EXPECT_EQ(m_.Text(10, 28, 34), "x = 13 ");
}

TEST_F(LinearSampleScreenTest, FractionalSampleIsABuiltUpFraction) {
  ShowLinearSample(m_.console, kFractionalRoots, LinearSample{-4, 3, -9});
  EXPECT_EQ(m_.Text(7, 18, 32), "  4x +  3 =  -9");
  EXPECT_EQ(m_.Text(9, 29, 32), "   3");
  EXPECT_EQ(m_.Text(10, 23, 37), "x = -\xC4\xC4\xC4\xC4\xC4\xC4    ");
  EXPECT_EQ(m_.Text(11, 30, 32), "  1");
}

TEST_F(LinearSampleScreenTest, DecimalSampleUsesTheTemplateAndItsOverflow) {
  ShowLinearSample(m_.console, kDecimalRoots, LinearSample{3, -5, 7});
  EXPECT_EQ(m_.Text(9, 26, 36), "x =  4.0000");
  ShowLinearSample(m_.console, kDecimalRoots, LinearSample{1, 12, -3});
  EXPECT_EQ(m_.Text(9, 26, 38), "x = -15.0000 ");
  ShowLinearSample(m_.console, kDecimalRoots, LinearSample{1, 100, -3});
  EXPECT_EQ(m_.Text(9, 26, 39), "x = -103.0000 ");
  ShowLinearSample(m_.console, kDecimalRoots, LinearSample{-3, 1, 2});
  EXPECT_EQ(m_.Text(9, 26, 36), "x =  0.3333");
  EXPECT_EQ(m_.Text(7, 18, 32), "  3x +  1 =   2");
}

TEST(LinearPrintedJobTest, EveryPrintedAnswerSolvesItsPrintedEquation) {
  LinearKind kind;
  for (int root_type = 1; root_type <= 4; ++root_type) {
    for (int level = 1; level <= 5; ++level) {
      for (uint64_t seed = 1; seed <= 10; ++seed) {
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
        PrintWorksheet(printer, heading, kind.settings().layout, *sheet);
        PrintAnswerKey(printer, heading, kind.settings().layout, *sheet);
        const testing::PrintedJobCheck check = testing::CheckPrintedJob(port.all_bytes);
        EXPECT_TRUE(check.ok()) << check.Report();
        EXPECT_EQ(check.problems, 100);
      }
    }
  }
}

}  // namespace
}  // namespace vordane
