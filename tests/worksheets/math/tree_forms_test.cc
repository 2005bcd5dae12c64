// The forms of the problem model beyond flat equations (relations and their
// chains, absolute values, intervals, points, words, lists, and the answers
// that are sets, lines and expressions), written by every text face: plain
// text, LaTeX, the machine form and MathML.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/model_builders.h"
#include "worksheets/math/ascii.h"
#include "worksheets/math/expression_tree.h"
#include "worksheets/math/latex.h"
#include "worksheets/math/math_model.h"
#include "worksheets/math/mathml.h"
#include "worksheets/math/plain_text.h"

namespace vordane {
namespace {

using namespace testing::model_builders;

// Negative values are passed straight in, so a sum built with N(-3) holds a negative number rather
// than a subtraction; the expected texts show the writers turning x and N(-3) into x - 3.
Node N(int64_t n) { return NumberNode(I(n)); }
Node Q(int64_t n, int64_t d) { return NumberNode(F(n, d)); }
Node Xv() { return VariableNode(Variable::kX); }
// The coefficient and x stay two factors of one product, which lets the writers differ: Term(2)
// becomes 2x in plain text and LaTeX but 2*x in the machine form.
Node Term(int64_t c) { return ProductNode({N(c), Xv()}); }

// Builds one tree per form and passes the same tree to four writers, so a case shows how their
// conventions part. Three outputs are compared in full; MathML is checked only for its opening
// element.
TEST(TreeFormsTest, StatementsInEveryTextFace) {
  struct Case {
    const char* name;
    Node node;
    const char* text;
    const char* latex;
    const char* ascii;
  };
  const Case cases[] = {
      {"a chain of inequalities",
       RelationNode({N(-3), SumNode({Term(2), N(1)}), N(7)},
                    {Relation::kLess, Relation::kLessOrEqual}),
       "\u22123 < 2x + 1 \u2264 7", "-3 < 2x + 1 \\le 7", "-3 < 2*x + 1 <= 7"},
      {"alternatives",
       ListNode({RelationNode(Term(2), Relation::kLess, N(4)),
                 RelationNode(SumNode({Xv(), N(-3)}), Relation::kGreater, N(5))},
                Join::kOr),
       "2x < 4 or x \u2212 3 > 5", "2x < 4 \\text{ or } x - 3 > 5", "2*x < 4 or x - 3 > 5"},
      {"an absolute value",
       RelationNode(SumNode({ProductNode({N(2), AbsoluteNode(SumNode({Xv(), N(1)}))}), N(-3)}),
                    Relation::kEquals, N(5)),
       "2|x + 1| \u2212 3 = 5", "2\\left|x + 1\\right| - 3 = 5", "2*abs(x + 1) - 3 = 5"},
      {"parentheses to distribute",
       RelationNode(SumNode({ProductNode({N(3), GroupNode(SumNode({Xv(), N(-2)}))}), N(4)}),
                    Relation::kEquals,
                    SumNode({Term(2), ProductNode({N(-5), GroupNode(SumNode({Xv(), N(1)}))})})),
       "3(x \u2212 2) + 4 = 2x \u2212 5(x + 1)",
       "3\\left(x - 2\\right) + 4 = 2x - 5\\left(x + 1\\right)", "3*(x - 2) + 4 = 2*x - 5*(x + 1)"},
      {"a fraction as a coefficient",
       RelationNode(VariableNode(Variable::kY), Relation::kEquals,
                    SumNode({ProductNode({Q(2, 3), Xv()}), N(-4)})),
       "y = 2/3x \u2212 4", "y = \\frac{2}{3}x - 4", "y = 2/3*x - 4"},
      {"a fraction of sums and a root",
       RelationNode(
           Xv(), Relation::kEquals,
           FractionNode(PlusMinusNode(N(8), SquareRootNode(N(-324))), ProductNode({N(2), N(1)}))),
       "x = (8 \u00b1 \u221a(\u2212324))/(2\u00b71)", "x = \\frac{8 \\pm \\sqrt{-324}}{2 \\cdot 1}",
       "x = (8 +- sqrt(-324))/(2*1)"},
      {"a power of a negative number", PowerNode(GroupNode(N(-4)), 2), "(\u22124)\u00b2",
       "\\left(-4\\right)^{2}", "(-4)^2"},
      {"intervals joined",
       UnionNode({IntervalNode(NegateNode(InfinityNode()), false, N(2), false),
                  IntervalNode(N(8), true, InfinityNode(), false)}),
       "(\u2212\u221e, 2) \u222a [8, \u221e)",
       "\\left(-\\infty, 2\\right) \\cup \\left[8, \\infty\\right)", "(-inf, 2) U [8, inf)"},
      {"a point", TupleNode({N(2), N(-3)}), "(2, \u22123)", "\\left(2, -3\\right)", "(2, -3)"},
      {"words", WordsNode(N_("no solution")), "no solution", "\\text{no solution}", "no solution"},
      {"words naming mathematics",
       WordsNode(N_("through %1$s and %2$s"), {TupleNode({N(2), N(3)}), TupleNode({N(5), N(9)})}),
       "through (2, 3) and (5, 9)",
       "\\text{through }\\left(2, 3\\right)\\text{ and }\\left(5, 9\\right)",
       "through (2, 3) and (5, 9)"},
      {"a phrase",
       ListNode({WordsNode(N_("through")), TupleNode({N(2), N(3)}), WordsNode(N_("and")),
                 TupleNode({N(5), N(9)})},
                Join::kPhrase),
       "through (2, 3) and (5, 9)",
       "\\text{through}\\ \\left(2, 3\\right)\\ \\text{and}\\ \\left(5, 9\\right)",
       "through (2, 3) and (5, 9)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlainText(c.node), c.text) << c.name;
    EXPECT_EQ(Latex(c.node), c.latex) << c.name;
    EXPECT_EQ(Ascii(c.node), c.ascii) << c.name;
    // Only the start of the markup is compared, which shows that a complete math element with its
    // namespace came back; the test below pins the inner markup of one relation.
    EXPECT_TRUE(MathMl(c.node).starts_with("<math xmlns=")) << c.name;
  }
}

// A bare < in the markup would be read as the start of a tag, so the sign has to come out as &lt;.
// MathMLInner gives the content without the surrounding math element, and both sides of the
// relation sit in an mrow of their own.
TEST(TreeFormsTest, AMathMLRelationEscapesItsSign) {
  EXPECT_EQ(MathMLInner(RelationNode(Xv(), Relation::kLess, N(3))),
            "<mrow><mrow><mi>x</mi></mrow><mo>&lt;</mo><mrow><mn>3</mn></mrow></mrow>");
}

// Does for whole answers what the first test does for trees. Plain text and the machine form are
// compared in full, and they differ on purpose for solution sets: plain text adds the interval
// notation after the inequality, the machine form gives the inequality alone.
TEST(TreeFormsTest, AnswersOfEveryNewForm) {
  const auto ray = [](std::optional<Number> lower, bool lower_closed, std::optional<Number> upper,
                      bool upper_closed) {
    return Interval{lower, lower_closed, upper, upper_closed};
  };
  struct Case {
    const char* name;
    Answer answer;
    const char* text;
    const char* ascii;
  };
  // The values are taken in the order x, y, z; the names are added by the writers.
  Answer triple{AnswerForm::kTriple, {I(1), F(-1, 2), I(3)}};
  Answer none{AnswerForm::kNoSolution, {}};
  Answer all{AnswerForm::kAllReals, {}};
  // A solution set leaves the list of numbers empty and carries its intervals in the third member.
  Answer at_most{AnswerForm::kSolutionSet, {}, {ray(std::nullopt, false, I(3), true)}};
  Answer between{AnswerForm::kSolutionSet, {}, {ray(I(-2), true, I(5), false)}};
  // Two separate intervals are alternatives, so they are joined by "or" as inequalities and by the
  // union sign as intervals.
  Answer outside{AnswerForm::kSolutionSet,
                 {},
                 {ray(std::nullopt, false, I(2), false), ray(I(8), false, std::nullopt, false)}};
  // A set with no intervals has to read the same as kNoSolution, although it is a different form.
  Answer empty_set{AnswerForm::kSolutionSet, {}, {}};
  Answer slope{AnswerForm::kSlope, {F(2, 3)}};
  // A slope answer without a number stands for the undefined slope of a vertical line, so the
  // writers cannot count on a first value being there.
  Answer vertical_slope{AnswerForm::kSlope, {}};
  // The line is ax + by = c, with (x0, y0) the point used by the point-slope form; the other forms
  // pass 0, 0. For a = -2, b = 1, c = 1 the slope is -a/b = 2, and the point (1, 3) lies on the
  // line because -2 + 3 = 1.
  const auto line = [](Line::Form form, int64_t a, int64_t b, int64_t c, int64_t x0, int64_t y0) {
    Answer answer{AnswerForm::kLine, {}};
    answer.line = Line{form,
                       Rational::Of(a),
                       Rational::Of(b),
                       Rational::Of(c),
                       Rational::Of(x0),
                       Rational::Of(y0)};
    return answer;
  };
  // The last two cases show the line itself overriding the form asked for. With b = 0 there is no
  // slope, so 1x + 0y = 5 is written x = 5 even as slope-intercept. With a = 0, 0x + 2y = 6 is
  // written y = 3 rather than y - 3 = 0(x - 4).
  const Case cases[] = {
      {"a triple", triple, "x = 1, y = \u22121/2, z = 3", "x = 1 and y = -1/2 and z = 3"},
      {"no solution", none, "no solution", "no solution"},
      {"every real number", all, "every real number", "all real numbers"},
      {"a ray", at_most, "x \u2264 3, (\u2212\u221e, 3]", "x <= 3"},
      {"a bounded interval", between, "\u22122 \u2264 x < 5, [\u22122, 5)", "-2 <= x < 5"},
      {"two rays", outside, "x < 2 or x > 8, (\u2212\u221e, 2) \u222a (8, \u221e)",
       "x < 2 or x > 8"},
      {"an empty set", empty_set, "no solution", "no solution"},
      {"a slope", slope, "m = 2/3", "m = 2/3"},
      {"an undefined slope", vertical_slope, "the slope is undefined", "the slope is undefined"},
      // 2x − 3y = 12: y = 2/3x − 4.
      {"slope-intercept", line(Line::Form::kSlopeIntercept, 2, -3, 12, 0, 0), "y = 2/3x \u2212 4",
       "y = 2/3*x - 4"},
      {"standard", line(Line::Form::kStandard, 2, 3, 12, 0, 0), "2x + 3y = 12", "2*x + 3*y = 12"},
      // The point-slope form, then the same line as y = mx + b.
      {"point-slope", line(Line::Form::kPointSlope, -2, 1, 1, 1, 3),
       "y \u2212 3 = 2(x \u2212 1), y = 2x + 1", "y - 3 = 2*(x - 1) and y = 2*x + 1"},
      {"vertical", line(Line::Form::kSlopeIntercept, 1, 0, 5, 0, 0), "x = 5", "x = 5"},
      {"horizontal, point-slope", line(Line::Form::kPointSlope, 0, 2, 6, 4, 3), "y = 3", "y = 3"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlainText(c.answer), c.text) << c.name;
    EXPECT_EQ(Ascii(c.answer), c.ascii) << c.name;
    // LaTeX is only required to produce something for every answer form here; its exact text is
    // not compared.
    EXPECT_FALSE(Latex(c.answer).empty()) << c.name;
    EXPECT_TRUE(MathMl(c.answer).starts_with("<math xmlns=")) << c.name;
  }
}

TEST(TreeFormsTest, TheMachineFormOfTheClassicForms) {
  // The two outer lists are the sides of the equation. The second argument of X is the power, left
  // out for the first power, and the negative coefficient -5 turns into a subtraction.
  Equation quadratic{{{X(I(3), 2), X(I(-5)), K(I(2))}}, {{K(I(0))}}};
  EXPECT_EQ(Ascii(quadratic), "3*x^2 - 5*x + 2 = 0");
  // D takes a numerator, a denominator and a number of decimal places: 5656/100 with two places is
  // written 56.56.
  Equation decimal{{{X(I(-3)), Y(I(-13))}}, {{K(D(5656, 100, 2))}}};
  EXPECT_EQ(Ascii(decimal), "-3*x - 13*y = 56.56");
  // 7/3 has no finite decimal, so the machine form writes the exact fraction although four places
  // are given.
  EXPECT_EQ(Ascii(Answer{AnswerForm::kRoot, {D(7, 3, 4)}}), "x = 7/3");
  EXPECT_EQ(Ascii(Answer{AnswerForm::kTwoRoots, {F(13, 2), I(-3)}}), "x = 13/2 or x = -3");
  // The two numbers are the real part and the imaginary part, not two roots; the writer makes the
  // conjugate pair from them. An imaginary part of 1 is written as a plain i.
  EXPECT_EQ(Ascii(Answer{AnswerForm::kComplexRoots, {F(-1, 2), I(1)}}),
            "x = -1/2 + i or x = -1/2 - i");
  // A fractional imaginary part is put in brackets before *i, so that the whole fraction is seen
  // to multiply i.
  EXPECT_EQ(Ascii(Answer{AnswerForm::kComplexRoots, {I(2), F(3, 2)}}),
            "x = 2 + (3/2)*i or x = 2 - (3/2)*i");
  // The places asked for are kept, trailing zero included: -7/10 with two places is -0.70, while
  // the plain fraction beside it stays 1/2.
  EXPECT_EQ(Ascii(Answer{AnswerForm::kPair, {F(1, 2), D(-7, 10, 2)}}), "x = 1/2 and y = -0.70");
}

}  // namespace
}  // namespace vordane
