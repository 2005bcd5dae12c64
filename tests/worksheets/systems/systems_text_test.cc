/*
 * Follows a problem from its numbers to its printed rows. Equation texts, reduced fractions and
 * answer values are checked alone first, since the row printers put these texts at fixed columns.
 * The row tests fill a small table, print a pair of neighbouring problems or answers into memory,
 * and compare whole lines, so blanks between and after the texts count as well.
 */
#include "worksheets/systems/systems_text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "services/line_printer.h"
#include "tests/support/memory_printer.h"
#include "tests/support/printed_stream.h"

namespace vordane {
namespace {

using testing::Placed;

using testing::MemoryPrinter;
using testing::PrintedLines;

// A positive x coefficient has a blank where a negative one has its minus, and a coefficient of 1
// or -1 shows no digit. The last part depends on the root type: integer and fractional roots write
// the plain number after a wide gap, decimal roots a two-place template.
TEST(SystemsEquationTextTest, WritesSignTextsCoefficientsAndTheConstant) {
  struct Case {
    float a, b, c;
    int root_type;
    const char* text;
  };
  const Case cases[] = {
      {3, -2, 4, kSystemsIntegerRoots, " 3x - 2y    = 4"},
      {-1, 1, -1, kSystemsIntegerRoots, "-x + y    = -1"},
      {-1, 1, 0, kSystemsIntegerRoots, "-x + y    =  0"},
      {12, -5, -21, kSystemsIntegerRoots, " 12x - 5y    = -21"},
      {1, -1, 299, kSystemsIntegerRoots, " x - y    = 299"},
      {-450, 450, -299, kSystemsFractionalRoots, "-450x + 450y    = -299"},
      {10, -15, 0, kSystemsFractionalRoots, " 10x - 15y    =  0"},
      {3, -2, 6.04f, kSystemsDecimalRoots, " 3x - 2y =   6.04"},
      {3, -2, 0, kSystemsDecimalRoots, " 3x - 2y =   0.00"},
      {-1, -1, 0.4f, kSystemsDecimalRoots, "-x - y =   0.40"},
      {-1, -1, -0.35f, kSystemsDecimalRoots, "-x - y =  -0.35"},
      {30, 30, 299.99f, kSystemsDecimalRoots, " 30x + 30y = 299.99"},
      {30, 30, -99.99f, kSystemsDecimalRoots, " 30x + 30y = -99.99"},
      {30, 30, -100, kSystemsDecimalRoots, " 30x + 30y = %-100.00"},
      {30, 30, -150.5f, kSystemsDecimalRoots, " 30x + 30y = %-150.50"},
      {30, 30, -299.99f, kSystemsDecimalRoots, " 30x + 30y = %-299.99"},
      {2, 7, 12.3f, kSystemsDecimalRoots, " 2x + 7y =  12.30"},
  };
  // Zero keeps a sign blank, giving "=  0" beside "= 4". With decimal roots the constant has six
  // places: -99.99 just fills them, whereas -100.00 needs seven and is written in full behind a %
  // mark.
  for (const Case& c : cases) {
    EXPECT_EQ(SystemsEquationText(c.a, c.b, c.c, SystemsRootTypeOf(c.root_type)), c.text)
        << c.a << "x + " << c.b << "y = " << c.c << ", root type " << c.root_type;
  }
}

// Both parts are divided by their common factor, the sign comes out in front, and a denominator of
// 1 is dropped. So 6/-4 becomes -3/2, -6/-4 becomes 3/2, and 7/-1 becomes -7.
TEST(FractionAnswerTextTest, ReducesAndTakesTheSignFromBothParts) {
  struct Case {
    float numerator, denominator;
    const char* text;
  };
  const Case cases[] = {
      {-3, 4, "-3/4"}, {4, 2, "2"},   {-3, -5, "3/5"},     {3, -3, "-1"},   {-3, 3, "-1"},
      {5, 5, "1"},     {-5, -5, "1"}, {6, -4, "-3/2"},     {-6, -4, "3/2"}, {15, 10, "3/2"},
      {-7, 1, "-7"},   {7, -1, "-7"}, {-14, -15, "14/15"}, {12, 8, "3/2"},  {1, 15, "1/15"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FractionAnswerText(c.numerator, c.denominator), c.text)
        << c.numerator << "/" << c.denominator;
  }
}

TEST(SystemsAnswerValueTest, IntegerAndDecimalAnswersArePrintedNumbers) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {
      {2, " 2 "},      {-3, "-3 "},         {0, " 0 "},    {0.4f, " .4 "},   {-0.35f, "-.35 "},
      {-0.4f, "-.4 "}, {29.99f, " 29.99 "}, {-30, "-30 "}, {0.05f, " .05 "}, {6.1f, " 6.1 "},
  };
  // Fractional roots are left out because their answers need a denominator, which these cases do
  // not have.
  for (int root_type : {kSystemsIntegerRoots, kSystemsDecimalRoots}) {
    for (const Case& c : cases) {
      SystemsProblem p;
      p.X = c.value;
      // The other answer gets the opposite sign, so picking the wrong one would fail for every
      // case but zero. The final argument makes the choice: false takes X, true takes Y.
      p.Y = -c.value;
      EXPECT_EQ(SystemsAnswerValue(p, SystemsRootTypeOf(root_type), false), c.text) << c.value;
      SystemsProblem q;
      q.Y = c.value;
      EXPECT_EQ(SystemsAnswerValue(q, SystemsRootTypeOf(root_type), true), c.text) << c.value;
    }
  }
}

// A line with each text starting at its column.
class SystemsRowTest : public ::testing::Test {
 protected:
  // A table with problems k and k + 1.
  void Set(int k, const SystemsProblem& left, const SystemsProblem& right) {
    // The table reaches from the unused entry 0 to two blank entries past the pair, and assign
    // wipes what an earlier call left.
    table_.assign(static_cast<size_t>(k) + 4, SystemsProblem{});
    table_[static_cast<size_t>(k)] = left;
    table_[static_cast<size_t>(k) + 1] = right;
  }
  // The number k is the left problem; the row takes k + 1 for the right side by itself. A new port
  // for each call means the lines returned belong to this row alone.
  std::vector<std::string> ProblemLines(int root_type, int k) {
    MemoryPrinter port;
    LinePrinter printer(port);
    PrintSystemsProblemRow(printer, table_, SystemsRootTypeOf(root_type), k);
    return PrintedLines(port.all_bytes);
  }
  std::vector<std::string> AnswerLines(int root_type, int k) {
    MemoryPrinter port;
    LinePrinter printer(port);
    PrintSystemsAnswerRow(printer, table_, SystemsRootTypeOf(root_type), k);
    // Checked here, on the bytes, because the lines handed back no longer show how they ended.
    EXPECT_TRUE(testing::EveryLineEndsWithCrLf(port.all_bytes));
    return PrintedLines(port.all_bytes);
  }

  SystemsProblemTable table_;
};

TEST_F(SystemsRowTest, IntegerProblemsAndAnswersStandAtTheirColumns) {
  // 3x − 2y = 4, −x + y = −1 (x = 2, y = 1); −x + y = 0, 12x − 5y = −21
  // (x = −3, y = −3).
  Set(1, {3, -2, 4, -1, 1, -1, 2, 1, 0, 0}, {-1, 1, 0, 12, -5, -21, -3, -3, 0, 0});
  // The first problem's equations start at column 9 and the second's at column 48, sign place
  // included. That is why 12x stands one column further right than the minus of -x above it.
  EXPECT_EQ(ProblemLines(kSystemsIntegerRoots, 1),
            (std::vector<std::string>{
                " 1.      3x - 2y    = 4                  2.    -x + y    =  0",
                "        -x + y    = -1                          12x - 5y    = -21"}));
  // An integer answer carries a sign place and a closing blank, so lines end in "-3 " and not in
  // "-3".
  EXPECT_EQ(AnswerLines(kSystemsIntegerRoots, 1),
            (std::vector<std::string>{" 1.       x =  2                         2.    x = -3 ",
                                      "          y =  1                               y = -3 "}));
}

// With 99 on the left the row ends a sheet of 100, the largest count. The three-digit number grows
// into the gap before column 48 and may not push the equation along.
TEST_F(SystemsRowTest, LongProblemNumbersLeaveTheEquationsInPlace) {
  // The right-hand answers do not solve the equations beside them, and need not: the rows write
  // what the table holds and work nothing out.
  Set(99, {1, 1, 2, 1, -1, 0, 1, 1, 0, 0}, {-30, -30, -299, 30, 1, 1, 5, 5, 0, 0});
  EXPECT_EQ(
      ProblemLines(kSystemsIntegerRoots, 99),
      (std::vector<std::string>{
          Placed({{2, "99."}, {9, " x + y    = 2"}, {42, "100."}, {48, "-30x - 30y    = -299"}}),
          Placed({{9, " x - y    =  0"}, {48, " 30x + y    = 1"}})}));
  EXPECT_EQ(AnswerLines(kSystemsIntegerRoots, 99),
            (std::vector<std::string>{
                Placed({{2, "99."}, {11, "x =  1 "}, {42, "100."}, {48, "x =  5 "}}),
                Placed({{11, "y =  1 "}, {48, "y =  5 "}})}));
}

TEST_F(SystemsRowTest, FractionalAnswersAreReducedWithTheirSignTexts) {
  // Left: x = −3/4, y = −3/−5; right: x = 4/2, y = 3/−3.
  Set(1, {4, 5, -2, 8, -5, -12, -3, -3, 4, -5}, {2, 3, 1, 2, 6, -2, 4, 3, 2, -3});
  // Reduced fractions have neither a sign blank nor a closing one, so 4/2 is printed as "x = 2"
  // where an integer answer of 2 would be "x =  2 ".
  EXPECT_EQ(AnswerLines(kSystemsFractionalRoots, 1),
            (std::vector<std::string>{" 1.       x = -3/4                       2.    x = 2",
                                      "          y = 3/5                              y = -1"}));
  EXPECT_EQ(ProblemLines(kSystemsFractionalRoots, 1)[0],
            " 1.      4x + 5y    = -2                 2.     2x + 3y    = 1");
}

TEST_F(SystemsRowTest, DecimalProblemsUseTheTemplateAndAnswersTheirPlainText) {
  // The constant -150.5 is one character too wide for the template, so this row also shows that
  // the % mark and the extra character leave the right-hand equation at its column.
  Set(1, {3, -2, 6.04f, 1, 1, -150.5f, 0.4f, -0.35f, 0, 0}, {-1, 1, 0, 2, 7, 0.4f, 0, 1.5f, 0, 0});
  EXPECT_EQ(ProblemLines(kSystemsDecimalRoots, 1),
            (std::vector<std::string>{
                " 1.      3x - 2y =   6.04                2.    -x + y =   0.00",
                "         x + y = %-150.50                       2x + 7y =   0.40"}));
  // Answers do not use the template: 0.4 is printed as .4 although the same value as a constant
  // reads 0.40.
  EXPECT_EQ(AnswerLines(kSystemsDecimalRoots, 1),
            (std::vector<std::string>{" 1.       x =  .4                        2.    x =  0 ",
                                      "          y = -.35                             y =  1.5 "}));
}

}  // namespace
}  // namespace vordane
