/*
 * Checks the wording of quadratic equations and roots, for paper and for the options screen, and
 * then the columns of printed rows. On paper the equation is written from a problem's coefficients
 * and the answers from its root record. The screen's texts come from a QuadraticSample and follow
 * rules of their own for a coefficient of 1 and for the order of a complex pair, so a change to
 * one set of texts must not be carried over to the other. The row test sends the paper texts
 * through a LinePrinter into memory and reads the lines back.
 */
#include "worksheets/quadratic/quadratic_text.h"

#include <gtest/gtest.h>

#include "services/line_printer.h"
#include "tests/support/memory_printer.h"
#include "tests/support/printed_stream.h"

namespace vordane {
namespace {

using testing::Placed;

// "x²" as the printer gets it.
const std::string kX2 = "x\xFD";

// The record may be left out where only the equation is tested.
QuadraticProblem Problem(float a, float b, float c, RootRecord r = {}) {
  return QuadraticProblem{a, b, c, r};
}

TEST(QuadraticProblemTextTest, LeavesOutCoefficientsOfOneButNotTheConstant) {
  struct Case {
    QuadraticProblem problem;
    std::string text;
  };
  // A first coefficient of 1 vanishes and -1 leaves only its minus; a middle one of 1 or -1 leaves
  // its sign and x. A middle 0 stays as "+ 0x", and a constant of 1 is written out.
  const Case cases[] = {
      {Problem(1, -7, 12), kX2 + " - 7x + 12 = 0"},       // roots 3 and 4
      {Problem(1, -1, -6), kX2 + " - x - 6 = 0"},         // roots 3 and -2
      {Problem(1, 0, -25), kX2 + " + 0x - 25 = 0"},       // roots 5 and -5
      {Problem(-6, 5, 6), "-6" + kX2 + " + 5x + 6 = 0"},  // 3/2 and 2/-3
      {Problem(4, -8, 4), "4" + kX2 + " - 8x + 4 = 0"},   // 2/2 and 2/2
      {Problem(-1, 1, 1), "-" + kX2 + " + x + 1 = 0"},
      {Problem(1, 2, 1), kX2 + " + 2x + 1 = 0"},
      {Problem(-100, -1000, -2500), "-100" + kX2 + " - 1000x - 2500 = 0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(QuadraticProblemText(c.problem), c.text)
        << c.problem.a << ", " << c.problem.b << ", " << c.problem.c;
  }
  // From column 7, 25 characters end at column 31, clear of the right problem's number at column
  // 40.
  EXPECT_EQ(QuadraticProblemText(Problem(-100, -1000, -2500)).size(), 25u);
}

// One root record with its four expected texts: two lines for each column. The column matters only
// for fractions, where a positive root has a sign blank on the left and none on the right.
struct AnswerCase {
  int root_type;
  RootRecord r;
  std::string left1, left2;    // in the left column
  std::string right1, right2;  // in the right column
};

void ExpectAnswers(const AnswerCase& c) {
  // The coefficients don't belong to the roots; the answers must come from the record alone.
  const QuadraticProblem p = Problem(1, 0, 0, c.r);
  // Names the case in a failure, since all tables share these four checks.
  const auto where = ::testing::Message() << "type " << c.root_type << " r = " << c.r[1] << ", "
                                          << c.r[2] << ", " << c.r[3] << ", " << c.r[4];
  EXPECT_EQ(QuadraticAnswerText(p, QuadraticRootTypeOf(c.root_type), 1, RowColumn::kLeft), c.left1)
      << where;
  EXPECT_EQ(QuadraticAnswerText(p, QuadraticRootTypeOf(c.root_type), 2, RowColumn::kLeft), c.left2)
      << where;
  EXPECT_EQ(QuadraticAnswerText(p, QuadraticRootTypeOf(c.root_type), 1, RowColumn::kRight),
            c.right1)
      << where;
  EXPECT_EQ(QuadraticAnswerText(p, QuadraticRootTypeOf(c.root_type), 2, RowColumn::kRight),
            c.right2)
      << where;
}

TEST(QuadraticAnswerTextTest, WholeAndIntegerRootsAreNumberItemsAfterXEquals) {
  // A positive root has a blank in the sign's place and a negative one puts its minus there, so "x
  // = 5 " and "x =-5 " are equally long. A blank follows the number in both.
  const AnswerCase cases[] = {
      {kQuadraticWholeRoots, {0, 3, 4}, "x = 3 ", "x = 4 ", "x = 3 ", "x = 4 "},
      {kQuadraticWholeRoots, {0, 50, 1}, "x = 50 ", "x = 1 ", "x = 50 ", "x = 1 "},
      {kQuadraticIntegerRoots, {0, 5, -5}, "x = 5 ", "x =-5 ", "x = 5 ", "x =-5 "},
      {kQuadraticIntegerRoots, {0, -3, -50}, "x =-3 ", "x =-50 ", "x =-3 ", "x =-50 "},
  };
  for (const AnswerCase& c : cases) ExpectAnswers(c);
}

// Reduction divides both parts by their common factor: 12/8 gives 3/2 and -30/4 gives -15/2. Two
// minus signs cancel, so -48/-10 becomes 24/5, and a single one moves to the front, so 2/-3
// becomes -2/3. When the denominator comes down to 1 it is dropped and a blank follows the number,
// as in "x =  2 ".
TEST(QuadraticAnswerTextTest, FractionalRootsAreReducedAndSignedFromBothParts) {
  // r = num1, den1, num2, den2.
  const AnswerCase cases[] = {
      {kQuadraticFractionalRoots, {0, 3, 4, -2, 5}, "x =  3/4", "x = -2/5", "x = 3/4", "x = -2/5"},
      {kQuadraticFractionalRoots, {0, 4, 2, 3, 6}, "x =  2 ", "x =  1/2", "x = 2 ", "x = 1/2"},
      {kQuadraticFractionalRoots, {0, 7, 1, -3, -4}, "x =  7 ", "x =  3/4", "x = 7 ", "x = 3/4"},
      {kQuadraticFractionalRoots, {0, 3, 2, 2, -3}, "x =  3/2", "x = -2/3", "x = 3/2", "x = -2/3"},
      {kQuadraticFractionalRoots, {0, 2, 2, 2, 2}, "x =  1 ", "x =  1 ", "x = 1 ", "x = 1 "},
      {kQuadraticFractionalRoots,
       {0, 50, 10, -48, -10},
       "x =  5 ",
       "x =  24/5",
       "x = 5 ",
       "x = 24/5"},
      {kQuadraticFractionalRoots,
       {0, 12, 8, -30, 4},
       "x =  3/2",
       "x = -15/2",
       "x = 3/2",
       "x = -15/2"},
  };
  for (const AnswerCase& c : cases) ExpectAnswers(c);
}

// The imaginary part is written without its sign, so 2 and -2 give the same two lines, and a part
// of 1 or -1 leaves just "i". Unlike fractions, a positive real part keeps its sign blank in both
// columns.
TEST(QuadraticAnswerTextTest, ComplexRootsAreAConjugatePairWithABareI) {
  // r = re, im; the pair is written + first whatever the sign of im.
  const AnswerCase cases[] = {
      {kQuadraticComplexRoots,
       {0, 3, 2},
       "x =  3 + 2i",
       "x =  3 - 2i",
       "x =  3 + 2i",
       "x =  3 - 2i"},
      {kQuadraticComplexRoots,
       {0, 3, -2},
       "x =  3 + 2i",
       "x =  3 - 2i",
       "x =  3 + 2i",
       "x =  3 - 2i"},
      {kQuadraticComplexRoots, {0, -4, 1}, "x = -4 + i", "x = -4 - i", "x = -4 + i", "x = -4 - i"},
      {kQuadraticComplexRoots, {0, -4, -1}, "x = -4 + i", "x = -4 - i", "x = -4 + i", "x = -4 - i"},
      {kQuadraticComplexRoots,
       {0, -50, -50},
       "x = -50 + 50i",
       "x = -50 - 50i",
       "x = -50 + 50i",
       "x = -50 - 50i"},
      {kQuadraticComplexRoots,
       {0, 10, 11},
       "x =  10 + 11i",
       "x =  10 - 11i",
       "x =  10 + 11i",
       "x =  10 - 11i"},
  };
  for (const AnswerCase& c : cases) ExpectAnswers(c);
}

// The same equation differs between screen and paper: with b = -1 the screen has "- 1x" where
// paper has "- x".
TEST(QuadraticSampleTextTest, TheScreensEquationWritesOneAsANumberExceptBeforeXSquared) {
  struct Case {
    int root_type;
    // The values run a, b, c, then each root followed by its denominator, as in 7, 3, -12, -4 for
    // 7/3 and -12/-4.
    QuadraticSample sample;
    std::string text;
  };
  // A first coefficient of 1 becomes a blank before x², but with fractional roots it is written as
  // " 1". Only there does a middle 0 get a second blank after the plus.
  const Case cases[] = {
      {kQuadraticWholeRoots, {1, -7, 12, 3, 1, 4, 1}, " " + kX2 + " - 7x + 12 = 0"},
      {kQuadraticIntegerRoots, {1, -1, -6, 3, 1, -2, 1}, " " + kX2 + " - 1x - 6 = 0"},
      {kQuadraticIntegerRoots, {1, 0, -25, 5, 1, -5, 1}, " " + kX2 + " + 0x - 25 = 0"},
      {kQuadraticComplexRoots, {1, 8, 65, -4, 1, -7, 1}, " " + kX2 + " + 8x + 65 = 0"},
      {kQuadraticFractionalRoots, {-12, 64, -84, 7, 3, -12, -4}, "-12" + kX2 + " + 64x - 84 = 0"},
      {kQuadraticFractionalRoots, {1, 0, -4, 2, 1, -2, 1}, " 1" + kX2 + " +  0x - 4 = 0"},
      {kQuadraticFractionalRoots, {-1, 1, 1, 1, 1, 1, -1}, "-1" + kX2 + " + 1x + 1 = 0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(QuadraticSampleEquationText(QuadraticRootTypeOf(c.root_type), c.sample), c.text)
        << c.text;
  }
}

TEST(QuadraticSampleTextTest, TheScreensRootsShowAOneBeforeI) {
  struct Case {
    int root_type;
    // For complex roots these two hold the real and the imaginary part, not two separate roots.
    int root1, root2;
    std::string text;
  };
  // A positive second root keeps a sign blank, hence two blanks after "or" before 4 but one before
  // -5. In a complex pair the sign of the imaginary part decides which form leads: -7 puts "-4 -
  // 7i" first, where paper would start with the plus form.
  const Case cases[] = {
      {kQuadraticWholeRoots, 3, 4, "x = 3  or  4 "},
      {kQuadraticIntegerRoots, 3, -5, "x = 3  or -5 "},
      {kQuadraticIntegerRoots, -50, -1, "x =-50  or -1 "},
      {kQuadraticComplexRoots, -4, -7, "x = (-4 - 7i)  or (-4 + 7i)"},
      {kQuadraticComplexRoots, 2, 1, "x = (2 + 1i)  or (2 - 1i)"},
      {kQuadraticComplexRoots, -50, 50, "x = (-50 + 50i)  or (-50 - 50i)"},
  };
  for (const Case& c : cases) {
    QuadraticSample s;
    s.root1 = c.root1;
    s.root2 = c.root2;
    EXPECT_EQ(QuadraticSampleRootsText(QuadraticRootTypeOf(c.root_type), s), c.text) << c.text;
  }
}

// A line with each text starting at its column.
TEST(QuadraticRowsTest, ItemsStandAtTheirColumns) {
  // Problems count from 1 on paper and from 0 in the table, so index 1 is problem 2 and index 99
  // is problem 100, the one with the widest number and equation.
  QuadraticProblemTable problems(100, Problem(1, -7, 12, {0, 3, 4}));
  problems[1] = Problem(1, 0, -25, {0, 5, -5});
  problems[99] = Problem(-100, -1000, -2500, {0, 50, 10, -50, -1});
  QuadraticProblemTable fractions = {Problem(-6, 5, 6, {0, 3, 2, 2, -3}),
                                     Problem(4, -8, 4, {0, 2, 2, 2, 2})};
  testing::MemoryPrinter port;
  LinePrinter printer(port);
  // A row is named by its left problem: 1 prints problems 1 and 2, 99 prints 99 and 100.
  PrintQuadraticProblemRow(printer, problems, 1);
  PrintQuadraticProblemRow(printer, problems, 99);
  PrintQuadraticAnswerRow(printer, problems, kQuadraticIntegerRoots, 1);
  PrintQuadraticAnswerRow(printer, fractions, kQuadraticFractionalRoots, 1);
  const auto lines = testing::PrintedLines(port.all_bytes);
  // Each problem row gives one line and each answer row two, so six in all. The blank lines
  // between the rows of a page are not printed by these functions.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_TRUE(testing::EveryLineEndsWithCrLf(port.all_bytes));
  EXPECT_EQ(
      lines[0],
      Placed({{1, "1."}, {7, kX2 + " - 7x + 12 = 0"}, {40, "2."}, {46, kX2 + " + 0x - 25 = 0"}}));
  // "100." fills columns 40 to 43 and the equation still starts at column 46; its 25 characters
  // end at column 70.
  EXPECT_EQ(lines[1], Placed({{1, "99."},
                              {7, kX2 + " - 7x + 12 = 0"},
                              {40, "100."},
                              {46, "-100" + kX2 + " - 1000x - 2500 = 0"}}));
  // Answers start at columns 10 and 48, further right than the equations at 7 and 46. The number
  // stands on the first root's line only.
  EXPECT_EQ(lines[2], Placed({{1, "1."}, {10, "x = 3 "}, {40, "2."}, {48, "x = 5 "}}));
  EXPECT_EQ(lines[3], Placed({{10, "x = 4 "}, {48, "x =-5 "}}));
  // Both columns hold positive roots, but only the left one shows the extra sign blank.
  EXPECT_EQ(lines[4], Placed({{1, "1."}, {10, "x =  3/2"}, {40, "2."}, {48, "x = 1 "}}));
  EXPECT_EQ(lines[5], Placed({{10, "x = -2/3"}, {48, "x = 1 "}}));
}

}  // namespace
}  // namespace vordane
