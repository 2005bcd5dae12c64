/*
 * Compares the MathML written for numbers, expressions, problems and answers with exact strings,
 * so a change of one element or space in the markup fails here. The tests go from the smallest
 * piece to the largest, since a problem or an answer contains the markup of its numbers. The last
 * one checks that text given as a label cannot break out of the attribute that holds it.
 */
#include "worksheets/math/mathml.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/model_builders.h"

namespace vordane {
namespace {

using namespace testing::model_builders;

TEST(MathMLTest, NumbersCarryTheirSignAndForm) {
  struct Case {
    Number number;
    const char* markup;
  };
  // The minus is an operator of its own in front of the whole number or fraction, grouped with it
  // in an mrow, and the digits carry only the magnitude: -3/4 is a minus followed by 3 over 4.
  // Decimals are rounded to their places first, so -7/3 at four places becomes 2.3333 behind a
  // minus.
  const Case cases[] = {
      {I(3), "<mn>3</mn>"},
      {I(-3), "<mrow><mo>\u2212</mo><mn>3</mn></mrow>"},
      {I(0), "<mn>0</mn>"},
      {F(-3, 4), "<mrow><mo>\u2212</mo><mfrac><mn>3</mn><mn>4</mn></mfrac></mrow>"},
      {D(1, 4, 2), "<mn>0.25</mn>"},
      {D(-7, 3, 4), "<mrow><mo>\u2212</mo><mn>2.3333</mn></mrow>"},
      {D(-1, 30, 1), "<mn>0.0</mn>"},  // rounds to zero: no minus, as in the plain text
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MathMLInner(c.number), c.markup)
        << c.number.value.numerator << "/" << c.number.value.denominator;
  }
}

TEST(MathMLTest, SidesLeaveOutOnesAndZerosAndJoinTermsWithTheirSigns) {
  struct Case {
    Expression expression;
    const char* markup;
  };
  // A coefficient of 1 or -1 leaves only the variable and its sign, and a zero term is left out
  // together with its sign. When nothing remains, whether all terms are zero or there are none,
  // the side is written as 0, so that an equation never has a blank side. After the first term a
  // negative sign becomes the joining operator and the magnitude follows: -5x after 3x² gives a
  // minus and then 5x. U+2062 is the invisible multiplication sign between coefficient and
  // variable.
  const Case cases[] = {
      {{{X(I(3), 2), X(I(-5)), K(I(2))}},
       "<mn>3</mn><mo>\u2062</mo><msup><mi>x</mi><mn>2</mn></msup><mo>\u2212</mo><mn>5</mn><mo>"
       "\u2062</mo><mi>x</mi><mo>+</mo><mn>2</mn>"},
      {{{X(I(-1)), K(I(-3))}}, "<mo>\u2212</mo><mi>x</mi><mo>\u2212</mo><mn>3</mn>"},
      {{{X(I(1), 2), X(I(0)), K(I(-9))}},
       "<msup><mi>x</mi><mn>2</mn></msup><mo>\u2212</mo><mn>9</mn>"},
      {{{X(I(0)), K(I(0))}}, "<mn>0</mn>"},
      {{}, "<mn>0</mn>"},
      {{{X(F(1, 2)), Y(I(-1))}},
       "<mfrac><mn>1</mn><mn>2</mn></mfrac><mo>\u2062</mo><mi>x</mi><mo>\u2212</mo><mi>y</mi>"},
      {{{X(D(3, 2, 1)), K(D(-3, 10, 1))}},
       "<mn>1.5</mn><mo>\u2062</mo><mi>x</mi><mo>\u2212</mo><mn>0.3</mn>"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MathMLInner(c.expression), c.markup) << c.markup;
  }
}

TEST(MathMLTest, ProblemsAreEquationsAndSystemsAreBracedRows) {
  MathProblem linear{1, {Equation{{{X(I(2)), K(I(3))}}, {{K(I(7))}}}}, {}};
  // The label is written to both alttext and aria-label.
  EXPECT_EQ(MathML(linear, "2x + 3 = 7"),
            "<math alttext=\"2x + 3 = 7\" aria-label=\"2x + 3 = "
            "7\"><mrow><mrow><mrow><mn>2</mn><mo>\u2062</mo><mi>x</mi>"
            "<mo>+</mo><mn>3</mn></mrow><mo>=</mo><mrow><mn>7</mn></mrow></mrow></mrow></math>");
  MathProblem system{
      1,
      {Equation{{{X(I(2)), Y(I(-1))}}, {{K(I(1))}}}, Equation{{{X(I(1)), Y(I(1))}}, {{K(I(-5))}}}},
      {}};
  // Without a label both attributes are left out, not written empty. Two equations become rows of
  // a table behind a brace that stretches to their height, while a single equation stands without
  // table or brace.
  EXPECT_EQ(MathML(system),
            "<math><mrow><mo stretchy=\"true\">{</mo><mtable columnalign=\"left\"><mtr><mtd><mrow>"
            "<mrow><mn>2</mn><mo>\u2062</mo><mi>x</mi><mo>\u2212</mo><mi>y</mi></mrow><mo>=</mo>"
            "<mrow><mn>1</mn></mrow></mrow></mtd></mtr><mtr><mtd><mrow><mrow><mi>x</mi><mo>+</mo>"
            "<mi>y</mi></mrow><mo>=</mo><mrow><mo>\u2212</mo><mn>5</mn></mrow></mrow></mtd></mtr>"
            "</mtable></mrow></math>");
}

TEST(MathMLTest, AnswersUseFractionsPlusMinusAndApproximatelyEqual) {
  struct Case {
    Answer answer;
    const char* inner;
  };
  // The sign between x and its value follows the number: 10/3 at four places is approximate and
  // gets U+2248, while exact values get an equals sign. In complex roots an imaginary part of 1 is
  // dropped before i, but a real part of 0 is still written, as in 0 ± 3/2 i.
  const Case cases[] = {
      {{AnswerForm::kRoot, {F(-3, 4)}},
       "<mi>x</mi><mo>=</mo><mrow><mo>\u2212</mo><mfrac><mn>3</mn><mn>4</mn></mfrac></mrow>"},
      {{AnswerForm::kRoot, {D(10, 3, 4)}}, "<mi>x</mi><mo>\u2248</mo><mn>3.3333</mn>"},
      {{AnswerForm::kTwoRoots, {I(3), I(-3)}},
       "<mi>x</mi><mo>=</mo><mn>3</mn><mspace width=\"0.5em\"></mspace><mtext>or</mtext><mspace "
       "width=\"0.5em\"></mspace><mi>x</mi><mo>=</mo><mrow><mo>\u2212</mo><mn>3</mn></mrow>"},
      {{AnswerForm::kComplexRoots, {I(2), I(3)}},
       "<mi>x</mi><mo>=</mo><mn>2</mn><mo>\u00b1</mo><mn>3</mn><mo>\u2062</mo><mi>i</mi>"},
      {{AnswerForm::kComplexRoots, {F(-1, 2), I(1)}},
       "<mi>x</mi><mo>=</mo><mrow><mo>\u2212</mo><mfrac><mn>1</mn><mn>2</mn></mfrac></mrow><mo>"
       "\u00b1</mo><mi>i</mi>"},
      {{AnswerForm::kComplexRoots, {I(0), F(3, 2)}},
       "<mi>x</mi><mo>=</mo><mn>0</mn><mo>\u00b1</mo><mfrac><mn>3</mn><mn>2</mn></mfrac><mo>"
       "\u2062</mo><mi>i</mi>"},
      {{AnswerForm::kPair, {D(2, 5, 1), D(-7, 10, 1)}},
       "<mi>x</mi><mo>=</mo><mn>0.4</mn><mo separator=\"true\">,</mo><mspace "
       "width=\"0.5em\"></mspace><mi>y</mi><mo>=</mo><mrow><mo>\u2212</mo><mn>0.7</mn></mrow>"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MathML(c.answer), std::string("<math><mrow>") + c.inner + "</mrow></math>")
        << c.inner;
  }
}

TEST(MathMLTest, LabelsAndTextsAreEscaped) {
  // The ampersand must be replaced first or in the same pass as the others; otherwise the & of
  // &lt; would itself be escaped, giving &amp;lt;.
  EXPECT_EQ(EscapeMarkup("<b a=\"1\">&'</b>"), "&lt;b a=&quot;1&quot;&gt;&amp;&#39;&lt;/b&gt;");
  // The label begins with a quote and a closing bracket, which unescaped would end the attribute
  // and the tag and turn the rest into elements.
  const std::string markup = MathML(Answer{AnswerForm::kRoot, {I(1)}}, "\"><script>x</script>");
  EXPECT_EQ(markup.find("<script>"), std::string::npos) << markup;
  // Both attributes must hold the full escaped text, so a label that was cut short or dropped
  // fails as well.
  for (const char* attribute : {"alttext", "aria-label"}) {
    EXPECT_NE(markup.find(std::string(attribute) + "=\"&quot;&gt;&lt;script&gt;x&lt;/script&gt;\""),
              std::string::npos)
        << markup;
  }
}

}  // namespace
}  // namespace vordane
