/*
 * Checks how expression trees and worked steps turn into typeset math. Written flattens a math
 * tree to a string with marks for fractions, roots and powers, so that a whole result can be
 * compared with one literal. One formula goes on through LayOut with a fake measure, where
 * positions are checked. The last test makes whole sheets and compares each step's typeset form
 * with its plain text, after Bare has taken from both what the two notations do differently.
 */
#include "typeset/steps_math.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "services/random.h"
#include "tests/support/fake_measure.h"
#include "worksheets/classic_kinds.h"
#include "worksheets/classic_sheet.h"
#include "worksheets/kinds.h"
#include "worksheets/math/plain_text.h"
#include "worksheets/sheet.h"

namespace vordane {
namespace {

using testing::FakeMeasure;

// The node tree written out: a space of a fifth of an em or more as " ",
// a stacked fraction as {numerator}/{denominator}, a root as √{body}, a
// superscript as ^{script}.
std::string Written(const MathNode& node) {
  switch (node.type) {
    case MathNode::Type::kText:
      return node.text;
    case MathNode::Type::kSpace:
      // A thinner space leaves no trace, so the expected strings fix just the wide spaces, such as
      // those around the minus of x − 3.
      return node.space_em >= 0.2 ? " " : "";
    case MathNode::Type::kFraction:
      return "{" + Written(node.children[0]) + "}/{" + Written(node.children[1]) + "}";
    case MathNode::Type::kRadical:
      return "\u221a{" + Written(node.children[0]) + "}";
    case MathNode::Type::kSuperscript:
      return Written(node.children[0]) + "^{" + Written(node.children[1]) + "}";
    // A type without a case of its own reads as its children run together, so how such a node
    // groups them does not show in the string.
    default: {
      std::string text;
      for (const MathNode& child : node.children) text += Written(child);
      return text;
    }
  }
}

Node N(int64_t n, int64_t d = 1) { return NumberNode(Rational::Of(n, d)); }
Node X() { return VariableNode(Variable::kX); }
Node Y() { return VariableNode(Variable::kY); }

TEST(StepsMathTest, TreesAsMath) {
  struct Case {
    Node node;
    std::string written;
  };
  // A negative term after the first gives its sign to the sum, so x and −3 join as x − 3, while a
  // leading −3 keeps its sign close. In a product a dot stands between bare numbers and none
  // before a letter or a bracket: 4 ⋅ 1 ⋅ 13, but 2x and 4(−2). The minus of −3/4 stands before
  // the stacked fraction, not in its numerator.
  const Case cases[] = {
      {SumNode({X(), N(-3)}), "x \u2212 3"},
      {SumNode({N(-3), X()}), "\u22123 + x"},
      {SumNode({NegateNode(X()), N(5)}), "\u2212x + 5"},
      {SumNode({ProductNode({N(2), X()}), ProductNode({N(-5), Y()})}), "2x \u2212 5y"},
      {ProductNode({N(3), GroupNode(SumNode({X(), N(-1)})), GroupNode(SumNode({X(), N(2)}))}),
       "3(x \u2212 1)(x + 2)"},
      {ProductNode({N(4), N(1), N(13)}), "4 \u22c5 1 \u22c5 13"},
      {ProductNode({N(4), GroupNode(N(-2))}), "4(\u22122)"},
      {ProductNode({N(6), ImaginaryNode()}), "6i"},
      {SumNode({PowerNode(GroupNode(N(-4)), 2), ProductNode({N(-4), N(1), N(13)})}),
       "(\u22124)^{2} \u2212 4 \u22c5 1 \u22c5 13"},
      {PowerNode(X(), 2), "x^{2}"},
      {FractionNode(PlusMinusNode(N(4), SquareRootNode(N(-36))), ProductNode({N(2), N(1)})),
       "{4 \u00b1 \u221a{\u221236}}/{2 \u22c5 1}"},
      {FractionNode(SumNode({N(7), N(-3)}), N(2)), "{7 \u2212 3}/{2}"},
      {N(3, 4), "{3}/{4}"},
      {N(-3, 4), "\u2212{3}/{4}"},
      {SumNode({X(), N(-3, 4)}), "x \u2212 {3}/{4}"},
      {ProductNode({N(2), N(1, 3)}), "2 \u22c5 {1}/{3}"},
      {NumberNode(Number::Decimal(Rational::Of(5, 2), 2)), "2.50"},
      {NumberNode(Number::Decimal(Rational::Of(-1, 4), 2)), "\u22120.25"},
      {SumNode({}), "0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Written(TreeMath(c.node)), c.written) << PlainText(c.node);
  }
}

TEST(StepsMathTest, EquationsAndTheirJoins) {
  // No relation is given here, and the equation reads with an equals sign.
  const TreeEquation x_is = {X(), N(7, 3)};
  const TreeEquation x_about = {X(), NumberNode(Number::Decimal(Rational::Of(7, 3), 2)),
                                Relation::kApproximately};
  const TreeEquation y_is = {Y(), N(-1)};
  EXPECT_EQ(Written(TreeEquationMath(x_is)), "x = {7}/{3}");
  EXPECT_EQ(Written(TreeEquationMath(x_about)), "x \u2248 2.33");
  EXPECT_EQ(Written(StepEquationsMath(Step{NoWords(), {x_is, y_is}, StepJoin::kOr})),
            "x = {7}/{3} or y = \u22121");
  EXPECT_EQ(Written(StepEquationsMath(Step{NoWords(), {x_is, y_is}, StepJoin::kAnd})),
            "x = {7}/{3}, y = \u22121");
}

// Laid out with the test measure: a fraction of expressions stands on a
// bar with its numerator above and its denominator below, and a root has
// its sign and bar.
TEST(StepsMathTest, TheQuadraticFormulaIsStacked) {
  const FakeMeasure measure;
  // This is −4 ± √(4² − 52) over 2 ⋅ 1. Of its numbers, 52 and 1 occur once, so looking them up by
  // text is not ambiguous, as it would be for 2, which is both the exponent and a factor below the
  // bar.
  const Node formula = FractionNode(
      PlusMinusNode(NegateNode(N(4)), SquareRootNode(SumNode({PowerNode(N(4), 2), N(-52)}))),
      ProductNode({N(2), N(1)}));
  const MathLayout layout = LayOut(TreeMath(formula), 12, measure);
  const auto find = [&](const std::string& text) {
    return std::find_if(layout.texts.begin(), layout.texts.end(),
                        [&](const PlacedText& t) { return t.text == text; });
  };
  // find gives end() for a text that was not placed, and the lines below dereference its result,
  // so these checks must stop the test.
  ASSERT_NE(find("52"), layout.texts.end());
  ASSERT_NE(find("1"), layout.texts.end());
  EXPECT_LT(find("52")->baseline, 0);  // above the baseline, over the bar
  EXPECT_GT(find("1")->baseline, 0);   // below it
  const auto radical =
      std::count_if(layout.shapes.begin(), layout.shapes.end(),
                    [](const PlacedShape& s) { return s.type == PlacedShape::Type::kRadicalSign; });
  EXPECT_EQ(radical, 1);
  EXPECT_GE(layout.rules.size(), 2u);  // the fraction's bar and the root's
  EXPECT_GT(layout.ascent, 12 * 0.8);
  EXPECT_GT(layout.descent, 12 * 0.25);
}

// Only what the page adds differs from the plain text of the same step:
// every number, letter and sign of every step of many sheets is there, in
// the same order.
std::string Bare(const std::string& text) {
  // The result drops grouping as well: 7/3 and {7}/{3} both become 73, and x² and x^{2} both
  // become x2. Brackets in the wrong place are therefore not caught by comparing two such strings.
  std::string bare;
  for (size_t i = 0; i < text.size();) {
    const auto starts = [&](const char* s) { return text.compare(i, std::strlen(s), s) == 0; };
    if (starts("\u00b7")) {
      i += std::strlen("\u00b7");
    } else if (starts("\u22c5")) {
      i += std::strlen("\u22c5");
    } else if (starts("\u00b2")) {
      bare += "2";
      i += 2;
    } else if (std::string("(){}/^ ").find(text[i]) != std::string::npos) {
      ++i;
    } else {
      // Copied a byte at a time. A character of several UTF-8 bytes still comes through whole,
      // since none of its bytes equals an ASCII one in the list above.
      bare += text[i++];
    }
  }
  return bare;
}

TEST(StepsMathTest, EveryStepOfSheetsOfEachKindHoldsWhatItsPlainTextHolds) {
  for (int choice = 1; choice <= 3; ++choice) {
    const ClassicKind& kind = *KindForMenuChoice(choice);
    for (int root_type = 1; root_type <= static_cast<int>(kind.settings().root_types.size());
         ++root_type) {
      const JobOptions options{root_type, kind.kind().info().max_level(),
                               choice == 3 && root_type == 3 ? 2 : 0};
      const std::string number = SheetNumberField(271);
      Random random(uint64_t{7});
      const auto sheet = MakeSheet(kind, random, options, 20, number);
      const SheetModel model = SheetModelFor(kind, options, 20, number, "Steps", *sheet);
      for (const MathProblem& problem : model.problems) {
        for (const Step& step : WorkedSteps(problem)) {
          // StepEquationsMath sets a step's equations without its words, so the words come off the
          // copy that goes to PlainText. The full step is kept for the failure message.
          Step bare_step = step;
          bare_step.words = NoWords();
          EXPECT_EQ(Bare(Written(StepEquationsMath(step))), Bare(PlainText(bare_step)))
              << PlainText(step);
        }
      }
    }
  }
}

}  // namespace
}  // namespace vordane
