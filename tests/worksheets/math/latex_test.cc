/*
 * Checks how equations, systems and answers are turned into LaTeX, and that the standalone MathML
 * has its namespace and outer elements. The inputs are put together with the short model builders
 * and the results are compared as strings. LaTeX is pinned in full, while the MathML is checked by
 * its start, its end and a few fragments.
 */
#include "worksheets/math/latex.h"

#include <gtest/gtest.h>

#include "tests/support/model_builders.h"
#include "worksheets/math/mathml.h"

namespace vordane {
namespace {

using namespace testing::model_builders;

TEST(LatexTest, EquationsAreWrittenAsATeacherTypesThem) {
  struct Case {
    Equation equation;
    const char* latex;
  };
  // Terms with a zero coefficient vanish, and a side left with nothing is written as 0. A
  // coefficient of 1 or -1 leaves at most its sign, and a later negative term turns the joining
  // plus into a minus. Decimals keep their places, so 3/2 at two places is 1.50.
  const Case cases[] = {
      {{{{X(I(3), 2), X(I(-5)), K(I(2))}}, {{K(I(0))}}}, "3x^{2} - 5x + 2 = 0"},
      {{{{X(I(-1), 2), X(I(1)), K(I(-9))}}, {{K(I(0))}}}, "-x^{2} + x - 9 = 0"},
      {{{{X(I(1), 2), X(I(0)), K(I(-9))}}, {{K(I(0))}}}, "x^{2} - 9 = 0"},
      {{{{X(I(-7)), K(I(4))}}, {{K(I(-15))}}}, "-7x + 4 = -15"},
      {{{{X(I(2)), Y(I(-1))}}, {{K(D(3, 2, 2))}}}, "2x - y = 1.50"},
      {{{{X(I(0)), K(I(0))}}, {{K(D(-3, 10, 1))}}}, "0 = -0.3"},
      {{{{X(F(1, 2))}}, {{K(F(-3, 4))}}}, "\\frac{1}{2}x = -\\frac{3}{4}"},
  };
  for (const Case& c : cases) EXPECT_EQ(Latex(c.equation), c.latex);
}

TEST(LatexTest, ASystemIsACasesBlock) {
  MathProblem system;
  system.equations = {{{{X(I(2)), Y(I(3))}}, {{K(I(5))}}}, {{{X(I(1)), Y(I(-1))}}, {{K(I(1))}}}};
  EXPECT_EQ(Latex(system), "\\begin{cases} 2x + 3y = 5 \\\\ x - y = 1 \\end{cases}");
  // With one equation left the same problem is written bare, without the cases block.
  system.equations.pop_back();
  EXPECT_EQ(Latex(system), "2x + 3y = 5");
}

TEST(LatexTest, AnswersInEveryForm) {
  struct Case {
    Answer answer;
    const char* latex;
  };
  // The approximate sign depends on the value, not on its being a decimal: 7/3 at four places is
  // inexact, while -1/4 is exactly -0.2500 and keeps the equals sign. In complex roots the second
  // value is the imaginary part. A 1 there is left out before i, but a real part of 0 is still
  // written.
  const Case cases[] = {
      {{AnswerForm::kRoot, {I(-10)}}, "x = -10"},
      {{AnswerForm::kRoot, {F(-3, 4)}}, "x = -\\frac{3}{4}"},
      {{AnswerForm::kRoot, {D(7, 3, 4)}}, "x \\approx 2.3333"},
      {{AnswerForm::kRoot, {D(-1, 4, 4)}}, "x = -0.2500"},
      {{AnswerForm::kTwoRoots, {I(3), I(-3)}}, "x = 3 \\text{ or } x = -3"},
      {{AnswerForm::kTwoRoots, {F(13, 2), F(14, 5)}},
       "x = \\frac{13}{2} \\text{ or } x = \\frac{14}{5}"},
      {{AnswerForm::kComplexRoots, {I(2), I(3)}}, "x = 2 \\pm 3i"},
      {{AnswerForm::kComplexRoots, {I(-1), I(1)}}, "x = -1 \\pm i"},
      {{AnswerForm::kComplexRoots, {I(0), I(5)}}, "x = 0 \\pm 5i"},
      {{AnswerForm::kPair, {F(1, 2), I(-3)}}, "x = \\frac{1}{2},\\ y = -3"},
      {{AnswerForm::kPair, {D(2, 5, 2), D(-7, 10, 2)}}, "x = 0.40,\\ y = -0.70"},
  };
  for (const Case& c : cases) EXPECT_EQ(Latex(c.answer), c.latex);
}

// MathML of every answer shape (the export test parses each one as XML).
TEST(MathMlTest, EquationsAndAnswersAreWellFormedMathMl) {
  const std::string equation = MathMl(Equation{{{X(I(-3), 2), X(I(1)), K(I(-2))}}, {{K(I(0))}}});
  // The MathML renderer's own shapes are pinned in mathml_test.cc; the data
  // files need its elements standing on their own, with their namespace.
  EXPECT_NE(equation.find("<msup><mi>x</mi><mn>2</mn></msup>"), std::string::npos) << equation;
  // The equation takes index 0, so the answers start at 1; the checks after the loop depend on
  // this order.
  const std::string answers[] = {
      equation,
      MathMl(Answer{AnswerForm::kRoot, {F(-3, 4)}}),
      MathMl(Answer{AnswerForm::kRoot, {D(7, 3, 4)}}),
      MathMl(Answer{AnswerForm::kTwoRoots, {I(3), I(-3)}}),
      MathMl(Answer{AnswerForm::kComplexRoots, {I(2), I(1)}}),
      MathMl(Answer{AnswerForm::kPair, {F(1, 2), D(-7, 10, 2)}}),
  };
  for (const std::string& markup : answers) {
    EXPECT_TRUE(markup.starts_with("<math xmlns=\"http://www.w3.org/1998/Math/MathML\"><mrow>"))
        << markup;
    EXPECT_TRUE(markup.ends_with("</mrow></math>")) << markup;
  }
  EXPECT_NE(answers[1].find("<mfrac><mn>3</mn><mn>4</mn></mfrac>"), std::string::npos);
  EXPECT_NE(answers[2].find("<mo>\u2248</mo><mn>2.3333</mn>"), std::string::npos);
  // The imaginary part is 1, so i follows the ± directly with no number between them.
  EXPECT_NE(answers[4].find("<mo>\u00b1</mo><mi>i</mi>"), std::string::npos);
}

}  // namespace
}  // namespace vordane
