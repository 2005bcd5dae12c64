/*
 * Checks the plain text of problems and answers, starting with the exact arithmetic beneath it.
 * Rationals come first, then their rounding to decimals, then values as the generators store them,
 * turned into the model by each kind's own conversion and from there into text. The tables feed
 * the conversions hand-made values instead of random ones, so each row shows which stored fields
 * the text depends on.
 */
#include "worksheets/math/plain_text.h"

#include <gtest/gtest.h>

#include "worksheets/linear/linear_classic.h"
#include "worksheets/linear/linear_kind.h"
#include "worksheets/quadratic/quadratic_classic.h"
#include "worksheets/quadratic/quadratic_kind.h"
#include "worksheets/systems/systems_classic.h"
#include "worksheets/systems/systems_kind.h"

namespace vordane {
namespace {

TEST(RationalTest, ReducesAndKeepsTheSignOnTheNumerator) {
  // The extra brackets are needed: braces do not protect a comma from the preprocessor, which
  // would split the macro's argument at it.
  EXPECT_EQ(Rational::Of(6, -4), (Rational{-3, 2}));
  // Zero has a single form, 0/1, whatever the denominator was, so comparing the fields is enough
  // to compare two values.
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
  // 1/32 is 0.03125, exactly halfway at four places: rounding away from zero gives 0.0313, where
  // rounding to even would give 0.0312. A value is approximate when rounding changed it, so
  // 12.0000 is exact in spite of its zeros. -1/30 rounds to 0.0 and loses its minus, yet stays
  // approximate.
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
  // Only a changes here; root and denominator keep their old values, -10 and -1. The expected 10/3
  // = (7 + 3)/3 shows that the answer is worked out from a, b and c and not read from the stored
  // root.
  linear.a = 3;
  EXPECT_EQ(PlainText(LinearMathProblems({linear}, kLinearFractionalRoots)[0].answer), "x = 10/3");
  EXPECT_EQ(PlainText(LinearMathProblems({linear}, kLinearDecimalRoots)[0].answer),
            "x \u2248 3.3333");

  // Roots are stored from r[1] on; r[0] is not one of them. With b = 0 the x term disappears from
  // the text.
  QuadraticProblem quadratic{.a = 1, .b = 0, .c = -9, .r = {0, 3, -3, 0, 0}};
  EXPECT_EQ(PlainText(QuadraticMathProblems({quadratic}, kQuadraticIntegerRoots)[0]),
            "x\u00b2 \u2212 9 = 0");
  EXPECT_EQ(PlainText(QuadraticMathProblems({quadratic}, kQuadraticIntegerRoots)[0].answer),
            "x = 3 or x = \u22123");
  // For complex roots r[1] is the real part and r[2] the imaginary one. Its sign is dropped,
  // because ± already stands for both: -3 is written as ± 3i.
  QuadraticProblem complex{.a = 1, .b = -4, .c = 13, .r = {0, 2, -3, 0, 0}};
  EXPECT_EQ(PlainText(QuadraticMathProblems({complex}, kQuadraticComplexRoots)[0].answer),
            "x = 2 \u00b1 3i");

  SystemsProblemTable table(5);
  // The table counts its problems from 1, so the first goes into entry 1 and comes back as
  // systems[0]. Floats such as 0.4f and -0.3f are not exact tenths, yet the text must show exact
  // values with an equals sign at one place.
  table[1] = SystemsProblem{
      .A1 = 2, .B1 = -1, .C1 = 1.5f, .A2 = 1, .B2 = 1, .C2 = -0.3f, .X = 0.4f, .Y = -0.7f};
  const std::vector<MathProblem> systems =
      MakeSystemsSheet(kSystemsDecimalRoots, 2, table, 1)->Problems();
  EXPECT_EQ(PlainText(systems[0]), "2x \u2212 y = 1.5; x + y = \u22120.3");
  EXPECT_EQ(PlainText(systems[0].answer), "x = 0.4, y = \u22120.7");
}

// Generated values → model → plain text, a table per kind.
TEST(PlainTextTest, LinearValuesReadAsTheirModel) {
  struct Case {
    float a, b, c;
    LinearRootType root_type;
    const char* problem;
    const char* answer;
  };
  // The same equation form is answered according to its root type. The fraction (8 - 2)/(-4) is
  // reduced to -3/2 with the sign in front, and (7 + 3)/5 becomes plain 2 without a denominator.
  // Decimals always show four places: 20/7 with b = -3 is 23/7, written as approximately 3.2857,
  // while 2/8 is exact and reads 0.2500.
  const Case cases[] = {
      {2, 3, 7, kLinearWholeRoots, "2x + 3 = 7", "x = 2"},
      {-1, -3, 7, kLinearIntegerRoots, "\u2212x \u2212 3 = 7", "x = \u221210"},
      {1, -5, -5, kLinearIntegerRoots, "x \u2212 5 = \u22125", "x = 0"},
      {-4, 2, 8, kLinearFractionalRoots, "\u22124x + 2 = 8", "x = \u22123/2"},
      {6, 4, -4, kLinearFractionalRoots, "6x + 4 = \u22124", "x = \u22124/3"},
      {5, -3, 7, kLinearFractionalRoots, "5x \u2212 3 = 7", "x = 2"},
      {7, -3, 20, kLinearDecimalRoots, "7x \u2212 3 = 20", "x \u2248 3.2857"},
      {8, 1, 3, kLinearDecimalRoots, "8x + 1 = 3", "x = 0.2500"},
      {3, -1, -2, kLinearDecimalRoots, "3x \u2212 1 = \u22122", "x \u2248 \u22120.3333"},
  };
  for (const Case& c : cases) {
    // Root and denominator are left at their defaults, so a conversion that relied on them would
    // give wrong answers here.
    const LinearProblem p{.a = c.a, .b = c.b, .c = c.c};
    const MathProblem model = LinearMathProblems({p}, c.root_type)[0];
    EXPECT_EQ(model.number, 1);
    EXPECT_EQ(PlainText(model), c.problem) << c.problem;
    EXPECT_EQ(PlainText(model.answer), c.answer) << c.problem;
  }
}

TEST(PlainTextTest, QuadraticValuesReadAsTheirModel) {
  struct Case {
    QuadraticProblem values;
    QuadraticRootType root_type;
    const char* problem;
    const char* answer;
  };
  // Whole, integer and complex rows use r[1] and r[2] directly. Fractional rows use two pairs,
  // r[1]/r[2] and r[3]/r[4], so {0, 3, 2, -4, 1} means 3/2 and -4/1, and the second is written
  // without its denominator. The roots keep their stored order, larger first or not, and a double
  // root is written twice.
  const Case cases[] = {
      {{1, -5, 6, {0, 3, 2, 0, 0}},
       kQuadraticWholeRoots,
       "x\u00b2 \u2212 5x + 6 = 0",
       "x = 3 or x = 2"},
      {{1, -3, -4, {0, -1, 4, 0, 0}},
       kQuadraticIntegerRoots,
       "x\u00b2 \u2212 3x \u2212 4 = 0",
       "x = \u22121 or x = 4"},
      {{1, 0, -1, {0, 1, -1, 0, 0}},
       kQuadraticIntegerRoots,
       "x\u00b2 \u2212 1 = 0",
       "x = 1 or x = \u22121"},
      {{1, -2, 1, {0, 1, 1, 0, 0}},
       kQuadraticWholeRoots,
       "x\u00b2 \u2212 2x + 1 = 0",
       "x = 1 or x = 1"},
      // (2x − 3)(−4x + 1), roots 3/2 and (−1)/(−4).
      {{-8, 14, -3, {0, 3, 2, -1, -4}},
       kQuadraticFractionalRoots,
       "\u22128x\u00b2 + 14x \u2212 3 = 0",
       "x = 3/2 or x = 1/4"},
      // (2x − 4)(3x − 5): the root 4/2 reduced.
      {{6, -22, 20, {0, 4, 2, 5, 3}},
       kQuadraticFractionalRoots,
       "6x\u00b2 \u2212 22x + 20 = 0",
       "x = 2 or x = 5/3"},
      {{-2, -5, 12, {0, 3, 2, -4, 1}},
       kQuadraticFractionalRoots,
       "\u22122x\u00b2 \u2212 5x + 12 = 0",
       "x = 3/2 or x = \u22124"},
      {{1, 2, 2, {0, -1, -1, 0, 0}},
       kQuadraticComplexRoots,
       "x\u00b2 + 2x + 2 = 0",
       "x = \u22121 \u00b1 i"},
      {{1, -4, 13, {0, 2, -3, 0, 0}},
       kQuadraticComplexRoots,
       "x\u00b2 \u2212 4x + 13 = 0",
       "x = 2 \u00b1 3i"},
  };
  for (const Case& c : cases) {
    const MathProblem model = QuadraticMathProblems({c.values}, c.root_type)[0];
    EXPECT_EQ(PlainText(model), c.problem) << c.problem;
    EXPECT_EQ(PlainText(model.answer), c.answer) << c.problem;
  }
}

TEST(PlainTextTest, SystemsValuesReadAsTheirModel) {
  struct Case {
    SystemsProblem values;
    SystemsRootType root_type;
    int places;
    const char* problem;
    const char* answer;
  };
  // Only fractional rows set XDen and YDen; the others store X and Y as the values themselves.
  // With decimal roots the places apply to the right sides and to the answers, so 6 reads 6.00 at
  // two places, while the coefficients of x and y stay whole numbers.
  const Case cases[] = {
      {{.A1 = 3, .B1 = -2, .C1 = 4, .A2 = 1, .B2 = 1, .C2 = 3, .X = 2, .Y = 1},
       kSystemsIntegerRoots,
       0,
       "3x \u2212 2y = 4; x + y = 3",
       "x = 2, y = 1"},
      {{.A1 = -1, .B1 = 5, .C1 = -23, .A2 = 4, .B2 = -1, .C2 = 16, .X = 3, .Y = -4},
       kSystemsIntegerRoots,
       0,
       "\u2212x + 5y = \u221223; 4x \u2212 y = 16",
       "x = 3, y = \u22124"},
      // x = (−2)/(−4), y = −3/1, both stored unreduced.
      {{.A1 = 2,
        .B1 = 1,
        .C1 = -2,
        .A2 = 4,
        .B2 = -1,
        .C2 = 5,
        .X = -2,
        .Y = -3,
        .XDen = -4,
        .YDen = 1},
       kSystemsFractionalRoots,
       0,
       "2x + y = \u22122; 4x \u2212 y = 5",
       "x = 1/2, y = \u22123"},
      {{.A1 = 4, .B1 = -20, .C1 = 6, .A2 = -1, .B2 = 5, .C2 = -1.5f, .X = 1.25f, .Y = -0.05f},
       kSystemsDecimalRoots,
       2,
       "4x \u2212 20y = 6.00; \u2212x + 5y = \u22121.50",
       "x = 1.25, y = \u22120.05"},
      {{.A1 = 2, .B1 = -1, .C1 = 1.5f, .A2 = 1, .B2 = 1, .C2 = -0.3f, .X = 0.4f, .Y = -0.7f},
       kSystemsDecimalRoots,
       1,
       "2x \u2212 y = 1.5; x + y = \u22120.3",
       "x = 0.4, y = \u22120.7"},
  };
  for (const Case& c : cases) {
    SystemsProblemTable table(4);
    table[1] = c.values;
    // The last argument is the number of decimal places, which the integer and fractional rows
    // give as 0.
    const MathProblem model = MakeSystemsSheet(c.root_type, 1, table, c.places)->Problems()[0];
    EXPECT_EQ(PlainText(model), c.problem) << c.problem;
    EXPECT_EQ(PlainText(model.answer), c.answer) << c.problem;
  }
}

}  // namespace
}  // namespace vordane
