#include "worksheets/math/plain_text.h"

#include <gtest/gtest.h>

#include "worksheets/linear/linear_kind.h"
#include "worksheets/quadratic/quadratic_kind.h"
#include "worksheets/systems/systems_kind.h"

namespace vordane {
namespace {

TEST(RationalTest, ReducesAndKeepsTheSignOnTheNumerator) {
  EXPECT_EQ(Rational::Of(6, -4), (Rational{-3, 2}));
  EXPECT_EQ(Rational::Of(0, -7), (Rational{0, 1}));
  EXPECT_EQ(Rational::Of(1, 2) + Rational::Of(1, 3), Rational::Of(5, 6));
  EXPECT_EQ(Rational::Of(3, 4) / Rational::Of(-3, 2), Rational::Of(-1, 2));
}

TEST(NumberTest, DecimalsRoundHalfAwayFromZeroAndMarkInexactValues) {
  struct Case {
    Rational value;
    int places;
    const char* text;
    bool approximate;
  };
  const Case cases[] = {
      {Rational::Of(1, 4), 2, "0.25", false},   {Rational::Of(-1, 4), 2, "\u22120.25", false},
      {Rational::Of(7, 3), 4, "2.3333", true},  {Rational::Of(-2, 3), 4, "\u22120.6667", true},
      {Rational::Of(1, 32), 4, "0.0313", true}, {Rational::Of(12), 4, "12.0000", false},
      {Rational::Of(-1, 30), 1, "0.0", true},
  };
  for (const Case& c : cases) {
    const Number n = Number::Decimal(c.value, c.places);
    EXPECT_EQ(PlainText(n), c.text) << c.value.numerator << "/" << c.value.denominator;
    EXPECT_EQ(n.approximate, c.approximate) << c.text;
  }
}

TEST(PlainTextTest, KindsModelsReadAsATeacherWouldWriteThem) {
  LinearProblem linear{.a = -1, .b = -3, .c = 7, .root = -10, .denominator = -1};
  EXPECT_EQ(PlainText(LinearMathProblems({linear}, kLinearWholeRoots)[0]), "\u2212x \u2212 3 = 7");
  EXPECT_EQ(PlainText(LinearMathProblems({linear}, kLinearWholeRoots)[0].answer), "x = \u221210");
  linear.a = 3;
  EXPECT_EQ(PlainText(LinearMathProblems({linear}, kLinearFractionalRoots)[0].answer), "x = 10/3");
  EXPECT_EQ(PlainText(LinearMathProblems({linear}, kLinearDecimalRoots)[0].answer),
            "x \u2248 3.3333");

  QuadraticProblem quadratic{.a = 1, .b = 0, .c = -9, .r = {0, 3, -3, 0, 0}};
  EXPECT_EQ(PlainText(QuadraticMathProblems({quadratic}, kQuadraticIntegerRoots)[0]),
            "x\u00b2 \u2212 9 = 0");
  EXPECT_EQ(PlainText(QuadraticMathProblems({quadratic}, kQuadraticIntegerRoots)[0].answer),
            "x = 3 or x = \u22123");
  QuadraticProblem complex{.a = 1, .b = -4, .c = 13, .r = {0, 2, -3, 0, 0}};
  EXPECT_EQ(PlainText(QuadraticMathProblems({complex}, kQuadraticComplexRoots)[0].answer),
            "x = 2 \u00b1 3i");

  SystemsProblemTable table(5);
  table[1] = SystemsProblem{
      .A1 = 2, .B1 = -1, .C1 = 1.5f, .A2 = 1, .B2 = 1, .C2 = -0.3f, .X = 0.4f, .Y = -0.7f};
  const std::vector<MathProblem> systems =
      MakeSystemsSheet(kSystemsDecimalRoots, 2, table, 1)->Problems();
  EXPECT_EQ(PlainText(systems[0]), "2x \u2212 y = 1.5; x + y = \u22120.3");
  EXPECT_EQ(PlainText(systems[0].answer), "x = 0.4, y = \u22120.7");
}

}  // namespace
}  // namespace vordane
