/*
 * Checks the printed wording of linear problems and answers at two levels. The text functions are
 * first called directly with small problem values, then the row functions print pairs of problems
 * through a LinePrinter into a memory port. The captured bytes are split into lines and compared
 * with texts placed at fixed columns, so a change of spacing in a text function also shows in the
 * row test.
 */
#include "worksheets/linear/linear_text.h"

#include <gtest/gtest.h>

#include "services/line_printer.h"
#include "tests/support/memory_printer.h"
#include "tests/support/printed_stream.h"

namespace vordane {
namespace {

using testing::Placed;

TEST(LinearProblemTextTest, WritesSignsAndLeavesOutACoefficientOfOne) {
  struct Case {
    LinearProblem problem;
    const char* text;
  };
  const Case cases[] = {
      {{3, -5, 7}, "3x - 5 = 7"},
      {{-1, 4, -9}, "-x + 4 = -9"},
      {{1, 50, 50}, "x + 50 = 50"},
      {{-12, -1, -1}, "-12x - 1 = -1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LinearProblemText(c.problem), c.text) << c.text;
  }
}

TEST(LinearAnswerTextTest, WholeIntegerAndDecimalRootsAreNumberItems) {
  struct Case {
    float root;
    const char* text;
  };
  // A root is written as a single-precision number with a place for its sign in front and a blank
  // behind: 4 gives " 4 ", -7 gives "-7 ". It has at most seven digits, and a fraction below one
  // has no leading zero, as in .3333333.
  const Case cases[] = {
      {4, "x =  4 "},
      {0, "x =  0 "},
      {-7, "x = -7 "},
      {-7.0f / 3.0f, "x = -2.333333 "},
      {1.0f / 3.0f, "x =  .3333333 "},
      {2.5f, "x =  2.5 "},
  };
  for (int root_type : {kLinearWholeRoots, kLinearIntegerRoots, kLinearDecimalRoots}) {
    for (const Case& c : cases) {
      // The ones do not solve to c.root, which shows that the text comes from the stored root. The
      // denominator of 0 must not matter for these root types.
      LinearProblem p{1, 1, 1, c.root, 0};
      EXPECT_EQ(LinearAnswerText(p, LinearRootTypeOf(root_type), RowColumn::kLeft), c.text)
          << c.root;
      EXPECT_EQ(LinearAnswerText(p, LinearRootTypeOf(root_type), RowColumn::kRight), c.text)
          << c.root;
    }
  }
}

TEST(LinearAnswerTextTest, FractionalRootsAreReducedWithTheirSignMark) {
  struct Case {
    float numerator, denominator;
    const char* left;
    const char* right;
  };
  // The columns differ in the sign place: the left one keeps a blank before a positive value or
  // zero, the right one drops it. Two minus signs cancel (-6/-4 is 3/2), and a denominator of 1 is
  // left out (8/2 is 4).
  const Case cases[] = {
      {7, 3, "x =  7/3", "x = 7/3"},   {-1, 2, "x = -1/2", "x = -1/2"},
      {1, -2, "x = -1/2", "x = -1/2"}, {8, 2, "x =  4", "x = 4"},
      {-6, -4, "x =  3/2", "x = 3/2"}, {-9, 3, "x = -3", "x = -3"},
      {0, -7, "x =  0", "x = 0"},      {0, 5, "x =  0", "x = 0"},
      {100, 50, "x =  2", "x = 2"},
  };
  for (const Case& c : cases) {
    // For fractional roots the root field holds the numerator, still unreduced.
    LinearProblem p{c.denominator, 1, 1, c.numerator, c.denominator};
    EXPECT_EQ(LinearAnswerText(p, kLinearFractionalRoots, RowColumn::kLeft), c.left)
        << c.numerator << "/" << c.denominator;
    EXPECT_EQ(LinearAnswerText(p, kLinearFractionalRoots, RowColumn::kRight), c.right)
        << c.numerator << "/" << c.denominator;
  }
}

// A line with each text starting at its column.
TEST(LinearRowsTest, ItemsStandAtTheirColumns) {
  // The table counts from 0, so problem k is at index k - 1, and a row prints problem k on the
  // left and k + 1 on the right. Row 99 therefore reads index 99, the last of the 100.
  LinearProblemTable problems(100, LinearProblem{3, -5, 7, 4, 0});
  problems[1] = LinearProblem{-1, 4, -9, 13, 0};
  LinearProblemTable fractions(2, LinearProblem{-3, 4, 11, 7, -3});
  testing::MemoryPrinter port;
  LinePrinter printer(port);
  PrintLinearProblemRow(printer, problems, 1);
  PrintLinearProblemRow(printer, problems, 99);
  PrintLinearAnswerRow(printer, problems, kLinearWholeRoots, 1);
  PrintLinearAnswerRow(printer, problems, kLinearWholeRoots, 99);
  PrintLinearAnswerRow(printer, fractions, kLinearFractionalRoots, 1);
  const auto lines = testing::PrintedLines(port.all_bytes);
  // Stops the test here on a wrong count, since the lines are indexed below.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], Placed({{2, "1."}, {9, "3x - 5 = 7"}, {42, "2."}, {48, "-x + 4 = -9"}}));
  EXPECT_EQ(lines[1], Placed({{2, "99."}, {9, "3x - 5 = 7"}, {42, "100."}, {48, "3x - 5 = 7"}}));
  EXPECT_EQ(lines[2], Placed({{2, "1."}, {11, "x =  4 "}, {42, "2."}, {48, "x =  13 "}}));
  EXPECT_EQ(lines[3], Placed({{2, "99."}, {11, "x =  4 "}, {42, "100."}, {48, "x =  4 "}}));
  EXPECT_EQ(lines[4], Placed({{2, "1."}, {10, "x = -7/3"}, {42, "2."}, {48, "x = -7/3"}}));
}

}  // namespace
}  // namespace vordane
