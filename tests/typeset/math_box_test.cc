/*
 * Checks how mathematical node trees are laid out, and which trees the worksheet's model turns
 * into. The layout tests build a MathNode by hand, pass it to LayOut at size 10 and look their
 * texts up with Find; positions count from the formula's baseline at 0, with y growing downwards.
 * FakeMeasure makes a character half its size wide, with 0.7 and 0.2 of the size above and below
 * the baseline, so the expected numbers can be worked out by hand. The model test skips the layout
 * and compares Flat's one-line reading of the tree.
 */
#include "typeset/math_box.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/fake_measure.h"
#include "typeset/model_math.h"
#include "worksheets/math/model_builders.h"

namespace vordane {
namespace {

using testing::FakeMeasure;

// Compares whole texts, so "7" does not find "17", and returns the first match or null. The
// pointer leads into layout.texts, so the layout must outlive it and stay unchanged.
const PlacedText* Find(const MathLayout& layout, const std::string& text) {
  for (const PlacedText& t : layout.texts) {
    if (t.text == text) return &t;
  }
  return nullptr;
}

// The texts of a node in reading order, a fraction as (n)/(d), a
// superscript as ^s, a root as √(b), a brace as {lines; …}.
std::string Flat(const MathNode& node) {
  switch (node.type) {
    case MathNode::Type::kText:
      return node.text;
    case MathNode::Type::kSpace:
      // Spaces under 0.2 em read as nothing, wider ones as one blank whatever their width, so the
      // expected strings do not depend on exact spacing.
      return node.space_em >= 0.2 ? " " : "";
    case MathNode::Type::kRow:
    case MathNode::Type::kFence: {
      std::string text;
      for (const MathNode& child : node.children) text += Flat(child);
      return text;
    }
    case MathNode::Type::kSuperscript:
      return Flat(node.children[0]) + "^" + Flat(node.children[1]);
    case MathNode::Type::kFraction:
      return "(" + Flat(node.children[0]) + ")/(" + Flat(node.children[1]) + ")";
    case MathNode::Type::kRadical:
      return "\u221a(" + Flat(node.children[0]) + ")";
    case MathNode::Type::kBrace:
      return "{" + Flat(node.children[0]) + "}";
    case MathNode::Type::kAligned: {
      std::string text;
      for (const MathNode& line : node.children) {
        if (!text.empty()) text += "; ";
        text += Flat(line);
      }
      return text;
    }
  }
  // Reached only by a type that none of the cases handles; it reads as nothing.
  return {};
}

TEST(MathBoxTest, ParenthesesAreTextAroundALineAndGrowAroundAStackedFraction) {
  const FakeMeasure measure(0.7, 0.2);
  const MathLayout line =
      LayOut(MathNode::Fence("(", MathNode::NumberText("12"), ")"), 10, measure);
  EXPECT_TRUE(line.shapes.empty());
  ASSERT_NE(Find(line, "("), nullptr);
  ASSERT_NE(Find(line, ")"), nullptr);

  const MathNode fraction =
      MathNode::Fraction(MathNode::NumberText("1"), MathNode::NumberText("7"));
  // The bare fraction, laid out at the same size, gives the height that the parentheses must
  // exceed: its top is at -ascent and its bottom at +descent.
  const MathLayout body = LayOut(fraction, 10, measure);
  const MathLayout tall = LayOut(MathNode::Fence("(", fraction, ")"), 10, measure);
  EXPECT_EQ(Find(tall, "("), nullptr);
  ASSERT_EQ(tall.shapes.size(), 2u);
  for (const PlacedShape& shape : tall.shapes) {
    // Each reaches above the numerator and below the denominator.
    EXPECT_LT(shape.y, -body.ascent);
    EXPECT_GT(shape.y + shape.height, body.descent);
  }
  EXPECT_EQ(tall.shapes[0].type, PlacedShape::Type::kOpenParenthesis);
  EXPECT_EQ(tall.shapes[1].type, PlacedShape::Type::kCloseParenthesis);
  EXPECT_LT(tall.shapes[0].x + tall.shapes[0].width, tall.shapes[1].x);
  EXPECT_GT(tall.width, body.width);
}

TEST(MathBoxTest, AFractionStandsItsNumeratorOverTheBarOverItsDenominator) {
  const FakeMeasure measure(0.7, 0.2);  // ascent and descent in em
  const MathLayout layout = LayOut(
      MathNode::Fraction(MathNode::NumberText("17"), MathNode::NumberText("7")), 10, measure);
  const PlacedText* numerator = Find(layout, "17");
  const PlacedText* denominator = Find(layout, "7");
  ASSERT_NE(numerator, nullptr);
  ASSERT_NE(denominator, nullptr);
  ASSERT_EQ(layout.rules.size(), 1u);
  const PlacedRule& bar = layout.rules[0];
  // The numerator's box ends above the bar, the denominator's starts below.
  EXPECT_LE(numerator->baseline + 0.2 * numerator->size, bar.y);
  EXPECT_GE(denominator->baseline - 0.7 * denominator->size, bar.y + bar.height);
  // The bar spans both, each centred over it.
  const double numerator_width = 0.5 * numerator->size * 2;
  // Half a size for one digit; "17" above has two digits and so takes a whole size.
  const double denominator_width = 0.5 * denominator->size;
  EXPECT_LE(bar.x, numerator->x);
  EXPECT_GE(bar.x + bar.width, numerator->x + numerator_width);
  EXPECT_NEAR(numerator->x + numerator_width / 2, bar.x + bar.width / 2, 1e-9);
  EXPECT_NEAR(denominator->x + denominator_width / 2, bar.x + bar.width / 2, 1e-9);
  // The box holds everything.
  EXPECT_NEAR(layout.ascent, -(numerator->baseline - 0.7 * numerator->size), 1e-9);
  EXPECT_NEAR(layout.descent, denominator->baseline + 0.2 * denominator->size, 1e-9);
  EXPECT_GE(layout.width, bar.width);
}

TEST(MathBoxTest, ASuperscriptIsRaisedSmallerAndFollowsItsBase) {
  const FakeMeasure measure(0.7, 0.2);  // ascent and descent in em
  const MathLayout layout = LayOut(
      MathNode::Superscript(MathNode::Identifier("x"), MathNode::NumberText("2")), 10, measure);
  const PlacedText* base = Find(layout, "x");
  const PlacedText* script = Find(layout, "2");
  ASSERT_NE(base, nullptr);
  ASSERT_NE(script, nullptr);
  EXPECT_LT(script->baseline, base->baseline - 2);
  EXPECT_LT(script->size, base->size);
  // The base is one character of 0.5 * 10 = 5 points, so the script starts no earlier than its
  // end.
  EXPECT_GE(script->x, base->x + 5);
  // A plain line reaches 0.7 * 10 = 7, so more than 7 shows that the raised script counts in the
  // box.
  EXPECT_GT(layout.ascent, 7);
}

TEST(MathBoxTest, AlignedLinesShareTheColumnWhereTheirSecondPartsBegin) {
  const FakeMeasure measure(0.7, 0.2);  // ascent and descent in em
  const MathNode system = MathNode::Brace(MathNode::Aligned({
      {MathNode::Text(TextRole::kNumber, "2x+y"), MathNode::Text(TextRole::kNumber, "=5")},
      {MathNode::Text(TextRole::kNumber, "-10x+3y"), MathNode::Text(TextRole::kNumber, "=-1")},
  }));
  const MathLayout layout = LayOut(system, 10, measure);
  const PlacedText* first = Find(layout, "=5");
  const PlacedText* second = Find(layout, "=-1");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_DOUBLE_EQ(first->x, second->x);
  // A line is 7 + 2 = 9 points high, so baselines more than 9 apart keep the two from overlapping.
  EXPECT_GT(second->baseline, first->baseline + 9);  // one line under the other
  // The shorter left part ends at the column too.
  const PlacedText* short_left = Find(layout, "2x+y");
  ASSERT_NE(short_left, nullptr);
  // The 4 characters take 4 * 5 = 20 points, so the text starts 20 before the column; set flush
  // left with the longer "-10x+3y", of 35 points, it would end 15 short.
  EXPECT_NEAR(short_left->x + 0.5 * 10 * 4, first->x, 1e-9);
  // The brace stands left of everything and is as tall as both lines.
  ASSERT_EQ(layout.shapes.size(), 1u);
  const PlacedShape& brace = layout.shapes[0];
  EXPECT_EQ(brace.type, PlacedShape::Type::kLeftBrace);
  EXPECT_LE(brace.x + brace.width, Find(layout, "-10x+3y")->x);
  // The brace must span from the top of the first line, 7 above its baseline, to the bottom of the
  // second, 2 below its own.
  EXPECT_LE(brace.y, first->baseline - 7);
  EXPECT_GE(brace.y + brace.height, second->baseline + 2);
}

TEST(MathBoxTest, ARootCoversItsBodyWithItsBar) {
  const FakeMeasure measure(0.7, 0.2);  // ascent and descent in em
  const MathLayout layout = LayOut(MathNode::Radical(MathNode::NumberText("b2-4ac")), 10, measure);
  const PlacedText* body = Find(layout, "b2-4ac");
  ASSERT_NE(body, nullptr);
  ASSERT_EQ(layout.shapes.size(), 1u);
  ASSERT_EQ(layout.rules.size(), 1u);
  EXPECT_LE(layout.shapes[0].x + layout.shapes[0].width, body->x);
  EXPECT_LE(layout.rules[0].x, body->x);
  // Six characters of 5 points make the body 30 wide, and the bar must reach at least its end.
  EXPECT_GE(layout.rules[0].x + layout.rules[0].width, body->x + 30);
  EXPECT_LE(layout.rules[0].y + layout.rules[0].height, body->baseline - 7);
}

TEST(MathBoxTest, RowsAddTheirPartsSideBySide) {
  const FakeMeasure measure(0.7, 0.2);  // ascent and descent in em
  const MathLayout layout = LayOut(
      MathNode::Row({MathNode::NumberText("12"), MathNode::Space(1), MathNode::Identifier("x")}),
      10, measure);
  // "12" takes 2 * 5, the space of 1 em takes 10, and "x" takes 5, so the row is 25 wide and x
  // starts at 20. Widths add up, while ascent and descent stay those of a single line.
  EXPECT_DOUBLE_EQ(layout.width, 10 + 10 + 5);
  EXPECT_DOUBLE_EQ(Find(layout, "x")->x, 20);
  EXPECT_DOUBLE_EQ(layout.ascent, 7);
  EXPECT_DOUBLE_EQ(layout.descent, 2);
}

// An exact rational, which the builders set as a stacked fraction; Number::Decimal below is
// written out to a fixed count of places instead.
Number Fraction(int64_t n, int64_t d) { return Number::Exact(Rational::Of(n, d)); }

TEST(ModelMathTest, TheModelReadsAsATeacherWritesIt) {
  // flat is compared byte for byte, so the minus must be U+2212 and not the hyphen; name only
  // shows up in a failure message.
  struct Case {
    const char* name;
    MathNode node;
    const char* flat;
  };
  const Number one = Number::Integer(1);
  const Number minus_one = Number::Integer(-1);
  // A term after the first gives its sign to the operator, so -5x reads " − 5x", while a first
  // term carries it in front. Decimals keep their places: -3/2 to 2 places is 1.50 after the
  // minus, and 7/3 to 4 places is 2.3333 after ≈. Complex roots hold the real and then the
  // imaginary part, so 2 and 3 give 2 ± 3i.
  const Case cases[] = {
      {"coefficients 1 and −1 left out, zero term left out",
       EquationMath(Equation{
           Expression{{XTerm(minus_one, 2), XTerm(Number::Integer(0)), Term::Constant(one)}},
           Expression{{XTerm(one)}}}),
       "\u2212x^2 + 1 = x"},
      {"a side with nothing left is 0",
       EquationMath(Equation{Expression{{XTerm(Number::Integer(3), 2), XTerm(Number::Integer(-5)),
                                         Term::Constant(Number::Integer(2))}},
                             Expression{{Term::Constant(Number::Integer(0))}}}),
       "3x^2 \u2212 5x + 2 = 0"},
      {"fractional coefficients stacked",
       EquationMath(Equation{Expression{{XTerm(Fraction(-3, 4)), Term::Constant(Fraction(1, 2))}},
                             Expression{{XTerm(Fraction(5, 3))}}}),
       "\u2212(3)/(4)x + (1)/(2) = (5)/(3)x"},
      {"decimals with a leading zero",
       EquationMath(
           Equation{Expression{{XTerm(Number::Decimal(Rational::Of(1, 4), 2)),
                                YTerm(Number::Decimal(Rational::Of(-3, 2), 2))}},
                    Expression{{Term::Constant(Number::Decimal(Rational::Of(-1, 20), 2))}}}),
       "0.25x \u2212 1.50y = \u22120.05"},
      {"a system under a brace",
       ProblemMath(MathProblem{1,
                               {Equation{Expression{{XTerm(Number::Integer(2)), YTerm(one)}},
                                         Expression{{Term::Constant(Number::Integer(5))}}},
                                Equation{Expression{{XTerm(minus_one), YTerm(Number::Integer(-3))}},
                                         Expression{{Term::Constant(Number::Integer(-1))}}}},
                               {}}),
       "{2x + y = 5; \u2212x \u2212 3y = \u22121}"},
      {"one root", AnswerMath(Answer{AnswerForm::kRoot, {Fraction(-3, 4)}}), "x = \u2212(3)/(4)"},
      {"an approximate decimal root",
       AnswerMath(Answer{AnswerForm::kRoot, {Number::Decimal(Rational::Of(7, 3), 4)}}),
       "x \u2248 2.3333"},
      {"two roots",
       AnswerMath(Answer{AnswerForm::kTwoRoots, {Number::Integer(2), Fraction(-1, 3)}}),
       "x = 2 or x = \u2212(1)/(3)"},
      {"complex roots",
       AnswerMath(Answer{AnswerForm::kComplexRoots, {Number::Integer(2), Number::Integer(3)}}),
       "x = 2 \u00b1 3i"},
      {"complex roots with imaginary part 1",
       AnswerMath(Answer{AnswerForm::kComplexRoots, {Number::Integer(-1), one}}),
       "x = \u22121 \u00b1 i"},
      {"a pair", AnswerMath(Answer{AnswerForm::kPair, {Fraction(1, 2), Number::Integer(-3)}}),
       "x = (1)/(2), y = \u22123"},
  };
  for (const Case& c : cases) EXPECT_EQ(Flat(c.node), c.flat) << c.name;
}

}  // namespace
}  // namespace vordane
