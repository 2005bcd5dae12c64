/*
 * Draws linear samples on a test machine's console and reads back parts of single screen rows,
 * given as a row and a range of columns. The expected strings pin the spacing as well as the
 * numbers.
 */
#include "worksheets/linear/linear_sample.h"

#include <gtest/gtest.h>

#include "tests/support/test_machine.h"

namespace vordane {
namespace {

class LinearSampleScreenTest : public ::testing::Test {
 protected:
  testing::TestMachine m_;
};

TEST_F(LinearSampleScreenTest, WholeAndIntegerSamplesWriteTheEquationAndRoot) {
  ShowLinearSample(m_.console, kLinearIntegerRoots, LinearSample{3, -5, 7});
  EXPECT_EQ(m_.Text(8, 23, 34), " 3x - 5 =  7");
  EXPECT_EQ(m_.Text(10, 28, 32), "x = 4");
  EXPECT_EQ(m_.at(8, 23), (Cell{' ', 0, 7, false}));
  // Drawn over the first sample with no clearing in between: column 34 of row 8 held its 7 and
  // must now be blank.
  ShowLinearSample(m_.console, kLinearIntegerRoots, LinearSample{-1, 4, -9});
  EXPECT_EQ(m_.Text(8, 23, 34), "-x + 4 = -9 ");
  EXPECT_EQ(m_.Text(10, 28, 34), "x = 13 ");
}

TEST_F(LinearSampleScreenTest, FractionalSampleIsABuiltUpFraction) {
  // The leading minus is not shown: -4 appears as 4, and (-9 - 3) / 4 = -3 is set as a minus, a
  // bar, and 3 over 1.
  ShowLinearSample(m_.console, kLinearFractionalRoots, LinearSample{-4, 3, -9});
  EXPECT_EQ(m_.Text(7, 18, 32), "  4x +  3 =  -9");
  EXPECT_EQ(m_.Text(9, 29, 32), "   3");
  EXPECT_EQ(m_.Text(10, 23, 37), "x = -\xC4\xC4\xC4\xC4\xC4\xC4    ");
  EXPECT_EQ(m_.Text(11, 30, 32), "  1");
}

TEST_F(LinearSampleScreenTest, DecimalSampleUsesTheTemplateAndItsOverflow) {
  ShowLinearSample(m_.console, kLinearDecimalRoots, LinearSample{3, -5, 7});
  EXPECT_EQ(m_.Text(9, 26, 36), "x =  4.0000");
  // (-3 - 12) / 1 = -15.0000 needs eight characters where the field has seven, so a % is put in
  // front and the text runs on to column 38.
  ShowLinearSample(m_.console, kLinearDecimalRoots, LinearSample{1, 12, -3});
  EXPECT_EQ(m_.Text(9, 26, 38), "x = %-15.0000");
  ShowLinearSample(m_.console, kLinearDecimalRoots, LinearSample{-3, 1, 2});
  EXPECT_EQ(m_.Text(9, 26, 36), "x =  0.3333");
  EXPECT_EQ(m_.Text(7, 18, 32), "  3x +  1 =   2");
}

}  // namespace
}  // namespace vordane
