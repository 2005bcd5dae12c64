/*
 * Tests the solutions from WorkedSteps in two ways: against lines written by hand for chosen
 * linear, quadratic and systems problems, and through CheckWorkedSteps, whose list of faults is
 * empty when the steps hold. The hand cases pin wording and layout. The sweep over generated
 * sheets has no expected text, so it relies on the checkers and on the last step matching the
 * answer. The final test feeds the step checker wrong steps, because an empty list means nothing
 * unless faults are really found.
 */
#include "worksheets/math/steps.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "services/random.h"
#include "tests/support/model_checker.h"
#include "tests/support/parallel_map.h"
#include "tests/support/step_checker.h"
#include "worksheets/classic_kinds.h"
#include "worksheets/classic_sheet.h"
#include "worksheets/kinds.h"
#include "worksheets/linear/linear_classic.h"
#include "worksheets/linear/linear_kind.h"
#include "worksheets/math/plain_text.h"
#include "worksheets/quadratic/quadratic_classic.h"
#include "worksheets/quadratic/quadratic_kind.h"
#include "worksheets/sheet.h"
#include "worksheets/systems/systems_classic.h"
#include "worksheets/systems/systems_kind.h"

namespace vordane {
namespace {

std::vector<std::string> StepLines(const MathProblem& problem) {
  std::vector<std::string> lines;
  for (const Step& step : WorkedSteps(problem)) lines.push_back(PlainText(step));
  return lines;
}

// Ends each line with a newline, so the steps are compared as one text and a failure shows a
// missing or changed line in its place.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The steps a teacher would write, worked by hand.
TEST(WorkedStepsTest, LinearStepsAsWorkedByHand) {
  // The floats stand for ax + b = c: 2, 3 and 7 give 2x + 3 = 7.
  struct Case {
    float a, b, c;
    LinearRootType root_type;
    std::vector<std::string> steps;
  };
  // Work stops once x is in its final form: a = 1 needs no division, and 11/4 gets no further line
  // because it cannot be reduced, while 4/2 becomes 2. For decimal roots, 23/7 is cut to 3.2857
  // and takes ≈, but 2/8 is reduced to 1/4 and equals 0.2500 exactly. A negative divisor stands in
  // parentheses.
  const Case cases[] = {
      {2,
       3,
       7,
       kLinearWholeRoots,
       {"2x = 7 \u2212 3   (subtract 3 from both sides)", "2x = 4",
        "x = 4/2   (divide both sides by 2)", "x = 2"}},
      {-1,
       -3,
       7,
       kLinearIntegerRoots,
       {"\u2212x = 7 + 3   (add 3 to both sides)", "\u2212x = 10",
        "x = 10/(\u22121)   (divide both sides by \u22121)", "x = \u221210"}},
      {1,
       5,
       2,
       kLinearIntegerRoots,
       {"x = 2 \u2212 5   (subtract 5 from both sides)", "x = \u22123"}},
      {4,
       -5,
       6,
       kLinearFractionalRoots,
       {"4x = 6 + 5   (add 5 to both sides)", "4x = 11", "x = 11/4   (divide both sides by 4)"}},
      {6,
       4,
       -4,
       kLinearFractionalRoots,
       {"6x = \u22124 \u2212 4   (subtract 4 from both sides)", "6x = \u22128",
        "x = \u22128/6   (divide both sides by 6)", "x = \u22124/3"}},
      {7,
       -3,
       20,
       kLinearDecimalRoots,
       {"7x = 20 + 3   (add 3 to both sides)", "7x = 23", "x = 23/7   (divide both sides by 7)",
        "x \u2248 3.2857"}},
      {8,
       1,
       3,
       kLinearDecimalRoots,
       {"8x = 3 \u2212 1   (subtract 1 from both sides)", "8x = 2",
        "x = 2/8   (divide both sides by 8)", "x = 1/4", "x = 0.2500"}},
  };
  for (const Case& c : cases) {
    const MathProblem problem =
        LinearMathProblems({{.a = c.a, .b = c.b, .c = c.c}}, c.root_type)[0];
    EXPECT_EQ(Joined(StepLines(problem)), Joined(c.steps)) << PlainText(problem);
    // The checker tests the mathematics apart from the wording above. Comparing with an empty
    // vector makes a failure print the faults themselves.
    EXPECT_EQ(testing::CheckWorkedSteps(problem, WorkedSteps(problem)), std::vector<std::string>{})
        << PlainText(problem);
  }
}

TEST(WorkedStepsTest, QuadraticStepsAsWorkedByHand) {
  struct Case {
    QuadraticProblem values;
    QuadraticRootType root_type;
    std::vector<std::string> steps;
  };
  // Signs and common numbers move in front of the factors: the roots 4/2 and 5/3 give (2x − 4)(3x
  // − 5), written 2(x − 2)(3x − 5). A double root is set to zero once but still listed twice in
  // the answer. For complex roots the discriminant comes first: 16 − 52 = −36, whose root 6i is
  // halved to 3i.
  const Case cases[] = {
      {{1, -5, 6, {0, 3, 2, 0, 0}},
       kQuadraticWholeRoots,
       {"(x \u2212 3)(x \u2212 2) = 0   (factor)",
        "x \u2212 3 = 0 or x \u2212 2 = 0   (set each factor to zero)",
        "x = 3 or x = 2   (solve each)"}},
      {{1, -2, 1, {0, 1, 1, 0, 0}},
       kQuadraticWholeRoots,
       {"(x \u2212 1)(x \u2212 1) = 0   (factor)", "x \u2212 1 = 0   (set each factor to zero)",
        "x = 1 or x = 1   (solve each)"}},
      {{1, 1, -12, {0, -4, 3, 0, 0}},
       kQuadraticIntegerRoots,
       {"(x + 4)(x \u2212 3) = 0   (factor)",
        "x + 4 = 0 or x \u2212 3 = 0   (set each factor to zero)",
        "x = \u22124 or x = 3   (solve each)"}},
      {{-8, 14, -3, {0, 3, 2, -1, -4}},
       kQuadraticFractionalRoots,
       {"\u2212(2x \u2212 3)(4x \u2212 1) = 0   (factor)",
        "2x \u2212 3 = 0 or 4x \u2212 1 = 0   (set each factor to zero)",
        "x = 3/2 or x = 1/4   (solve each)"}},
      {{6, -22, 20, {0, 4, 2, 5, 3}},
       kQuadraticFractionalRoots,
       {"2(x \u2212 2)(3x \u2212 5) = 0   (factor)",
        "x \u2212 2 = 0 or 3x \u2212 5 = 0   (set each factor to zero)",
        "x = 2 or x = 5/3   (solve each)"}},
      {{1, -4, 13, {0, 2, -3, 0, 0}},
       kQuadraticComplexRoots,
       {"(\u22124)\u00b2 \u2212 4\u00b71\u00b713 = \u221236   (the discriminant b\u00b2 \u2212 "
        "4ac)",
        "x = (4 \u00b1 \u221a(\u221236))/(2\u00b71)   (the quadratic formula x = (\u2212b \u00b1 "
        "\u221a(b\u00b2 \u2212 4ac)) / 2a with the numbers put in)",
        "x = (4 \u00b1 6i)/2   (\u221a(\u221236) = 6i)", "x = 2 \u00b1 3i   (divide by 2)"}},
      {{1, 2, 2, {0, -1, 1, 0, 0}},
       kQuadraticComplexRoots,
       {"2\u00b2 \u2212 4\u00b71\u00b72 = \u22124   (the discriminant b\u00b2 \u2212 4ac)",
        "x = (\u22122 \u00b1 \u221a(\u22124))/(2\u00b71)   (the quadratic formula x = (\u2212b "
        "\u00b1 "
        "\u221a(b\u00b2 \u2212 4ac)) / 2a with the numbers put in)",
        "x = (\u22122 \u00b1 2i)/2   (\u221a(\u22124) = 2i)",
        "x = \u22121 \u00b1 i   (divide by 2)"}},
  };
  for (const Case& c : cases) {
    const MathProblem problem = QuadraticMathProblems({c.values}, c.root_type)[0];
    EXPECT_EQ(Joined(StepLines(problem)), Joined(c.steps)) << PlainText(problem);
    EXPECT_EQ(testing::CheckWorkedSteps(problem, WorkedSteps(problem)), std::vector<std::string>{})
        << PlainText(problem);
  }
}

TEST(WorkedStepsTest, SystemsStepsAsWorkedByHand) {
  struct Case {
    // Holds both equations and their solution. XDen and YDen, where given, divide X and Y: X = -2
    // with XDen = -4 is 1/2.
    SystemsProblem values;
    SystemsRootType root_type;
    int places;
    std::vector<std::string> steps;
  };
  // Coefficients of opposite sign are removed by adding, those of equal sign by subtracting. In
  // the second case 4y and 6y meet at 12y, so the multipliers are 3 and 2, and 9x − 10x = 30 − 32
  // leaves −x = −2. The value found goes into the first equation as given, not as multiplied: 3(2)
  // + 4y = 10.
  const Case cases[] = {
      {{.A1 = 3, .B1 = -2, .C1 = 4, .A2 = 1, .B2 = 1, .C2 = 3, .X = 2, .Y = 1},
       kSystemsIntegerRoots,
       0,
       {"2x + 2y = 6   (multiply the second equation by 2)", "5x = 10   (add the two equations)",
        "x = 10/5   (divide both sides by 5)", "x = 2",
        "3(2) \u2212 2y = 4   (put x = 2 into the first equation)",
        "\u22122y = \u22122   (subtract 6 from both sides)",
        "y = 1   (divide both sides by \u22122)", "x = 2, y = 1"}},
      {{.A1 = 3, .B1 = 4, .C1 = 10, .A2 = 5, .B2 = 6, .C2 = 16, .X = 2, .Y = 1},
       kSystemsIntegerRoots,
       0,
       {"9x + 12y = 30   (multiply the first equation by 3)",
        "10x + 12y = 32   (multiply the second equation by 2)",
        "\u2212x = \u22122   (subtract the second equation from the first)",
        "x = \u22122/(\u22121)   (divide both sides by \u22121)", "x = 2",
        "3(2) + 4y = 10   (put x = 2 into the first equation)",
        "4y = 4   (subtract 6 from both sides)", "y = 1   (divide both sides by 4)",
        "x = 2, y = 1"}},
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
       {"6x = 3   (add the two equations)", "x = 3/6   (divide both sides by 6)", "x = 1/2",
        "2(1/2) + y = \u22122   (put x = 1/2 into the first equation)",
        "y = \u22123   (subtract 1 from both sides)", "x = 1/2, y = \u22123"}},
      // Subtracting removes x at once: no multiplier.
      {{.A1 = 70,
        .B1 = -36,
        .C1 = 122,
        .A2 = 70,
        .B2 = -30,
        .C2 = 100,
        .X = -1,
        .Y = -11,
        .XDen = 7,
        .YDen = 3},
       kSystemsFractionalRoots,
       0,
       {"\u22126y = 22   (subtract the second equation from the first)",
        "y = 22/(\u22126)   (divide both sides by \u22126)", "y = \u221211/3",
        "70x \u2212 36(\u221211/3) = 122   (put y = \u221211/3 into the first equation)",
        "70x = \u221210   (subtract 132 from both sides)",
        "x = \u22121/7   (divide both sides by 70)", "x = \u22121/7, y = \u221211/3"}},
      {{.A1 = 2, .B1 = -1, .C1 = 1.5f, .A2 = 1, .B2 = 1, .C2 = -0.3f, .X = 0.4f, .Y = -0.7f},
       kSystemsDecimalRoots,
       1,
       {"3x = 1.2   (add the two equations)", "x = 1.2/3   (divide both sides by 3)", "x = 0.4",
        "2(0.4) \u2212 y = 1.5   (put x = 0.4 into the first equation)",
        "\u2212y = 0.7   (subtract 0.8 from both sides)",
        "y = \u22120.7   (divide both sides by \u22121)", "x = 0.4, y = \u22120.7"}},
  };
  for (const Case& c : cases) {
    SystemsProblemTable table(4);
    // Problems are read from slot 1 on: the values put here come out as Problems()[0], and slot 0
    // keeps its default.
    table[1] = c.values;
    const MathProblem problem = MakeSystemsSheet(c.root_type, 1, table, c.places)->Problems()[0];
    EXPECT_EQ(Joined(StepLines(problem)), Joined(c.steps)) << PlainText(problem);
    EXPECT_EQ(testing::CheckWorkedSteps(problem, WorkedSteps(problem)), std::vector<std::string>{})
        << PlainText(problem);
  }
}

// Every step of every problem of many sheets, for every kind, root type,
// level and number of places, proved by the independent checker; the last
// step is the answer the key gives.
TEST(WorkedStepsTest, EveryStepOfManySheetsIsProved) {
  struct Setting {
    int choice;
    JobOptions options;
  };
  std::vector<Setting> settings;
  for (int choice = 1; choice <= 3; ++choice) {
    const KindInfo& kind = KindForMenuChoice(choice)->kind().info();
    for (int root_type = 1; root_type <= static_cast<int>(kind.root_types.size()); ++root_type) {
      // The third root type of choice 3 is run with one and with two places; the other
      // combinations run once, with 0.
      const bool decimal_systems = choice == 3 && root_type == 3;
      for (int places : decimal_systems ? std::vector<int>{1, 2} : std::vector<int>{0}) {
        for (int level = 1; level <= kind.max_level(); ++level) {
          settings.push_back({choice, JobOptions{root_type, level, places}});
        }
      }
    }
  }
  // Each setting's sheets proved side by side: its count of steps, or the
  // first fault found.
  struct Proof {
    long steps = 0;
    std::string fault;
  };
  // Faults are returned, not asserted in the lambda, so the expectations run after the parallel
  // work, on the calling thread. The lambda captures by reference but only reads the settings; its
  // generators, sheets and proof are its own.
  const std::vector<Proof> proofs = testing::ParallelMap(settings.size(), [&](size_t i) {
    const ClassicKind& kind = *KindForMenuChoice(settings[i].choice);
    const JobOptions& options = settings[i].options;
    Proof proof;
    for (int n = 1; n <= 20; ++n) {
      // Spreads the sheet numbers over 1 to 1000: n = 1 gives 54, n = 18 gives 955 and n = 19
      // wraps round to 8. As 53 and 1000 share no factor, no number comes twice within a setting.
      const std::string number = SheetNumberField(n * 53 % 1000 + 1);
      Random random;
      const auto sheet = MakeSheet(kind, random, options, 100, number);
      const SheetModel model = SheetModelFor(kind, options, 100, number, "Steps", *sheet);
      for (const MathProblem& problem : model.problems) {
        const std::string where = std::string(kind.kind().info().name) + " root type " +
                                  std::to_string(options.root_type) + " level " +
                                  std::to_string(options.level) + " places " +
                                  std::to_string(options.places) + " sheet " + number + ": " +
                                  PlainText(problem);
        // The problem is checked before its steps, since steps proved against a faulty problem
        // would say little. The first check that fails supplies the message, and the later ones
        // are skipped.
        std::vector<std::string> faults = testing::CheckModelProblem(model, problem);
        const std::vector<Step> worked = WorkedSteps(problem);
        if (faults.empty()) faults = testing::CheckWorkedSteps(problem, worked);
        // Copies the last step, so WorkedSteps must give at least one. Its reason is cleared
        // because the answer has none: "x = 3 or x = 2   (solve each)" becomes "x = 3 or x = 2",
        // which can be compared as text.
        Step last = worked.back();
        last.words = NoWords();
        if (faults.empty() && PlainText(last) != PlainText(problem.answer)) {
          faults.push_back("the last step " + PlainText(last) + " is not the answer " +
                           PlainText(problem.answer));
        }
        if (!faults.empty()) {
          // One fault ends the whole setting, so its later sheets are not run; the text carries
          // the options, the sheet number and the problem needed to find it again.
          proof.fault = where + ": " + faults.front();
          return proof;
        }
        proof.steps += static_cast<long>(worked.size());
      }
    }
    return proof;
  });
  long steps = 0;
  for (const Proof& proof : proofs) {
    EXPECT_EQ(proof.fault, "");
    steps += proof.steps;
  }
  // With no settings or no problems there would be no faults either, so this keeps an empty sweep
  // from passing.
  EXPECT_GT(steps, 0);
  std::cout << steps << " steps proved, no counter-example\n";
}

// The checker refuses steps that are wrong in each way it proves.
TEST(WorkedStepsTest, TheCheckerRefusesWrongSteps) {
  // This is x² − 5x + 6 = 0, with the roots 3 and 2, against which the cases below are judged.
  const MathProblem quadratic =
      QuadraticMathProblems({{1, -5, 6, {0, 3, 2, 0, 0}}}, kQuadraticWholeRoots)[0];
  const Node x = VariableNode(Variable::kX);
  // Takes the root, not the constant term: factor(3) is x − 3.
  const auto factor = [&](int n) { return GroupNode(SumNode({x, NumberNode(Rational::Of(-n))})); };
  const auto zero = NumberNode(Rational::Of(0));
  struct Case {
    const char* what;
    Step step;
  };
  // The role decides what is wrong. As a factorisation, 2(x − 3)(x − 2) has the right roots but
  // multiplies out to 2x² − 10x + 12. As an equivalent, x = 3 alone drops the root 2. As
  // arithmetic, 4 = 5 is false whatever the problem. The ± stands for both signs, so 5/2 ± 1 gives
  // 7/2 and 3/2.
  const Case cases[] = {
      {"a factorisation that does not multiply out",
       {WordsNode(N_("factor")),
        {{ProductNode({NumberNode(Rational::Of(2)), factor(3), factor(2)}), zero}},
        StepJoin::kOr,
        StepRole::kFactorisation}},
      {"a lost root",
       {NoWords(), {{x, NumberNode(Rational::Of(3))}}, StepJoin::kOr, StepRole::kEquivalent}},
      {"a wrong root",
       {NoWords(),
        {{x, NumberNode(Rational::Of(3))}, {x, NumberNode(Rational::Of(-2))}},
        StepJoin::kOr,
        StepRole::kEquivalent}},
      {"a false computation",
       {NoWords(),
        {{NumberNode(Rational::Of(4)), NumberNode(Rational::Of(5))}},
        StepJoin::kOr,
        StepRole::kArithmetic}},
      {"a ± that gives a wrong root",
       {NoWords(),
        {{x, PlusMinusNode(NumberNode(Rational::Of(5, 2)), NumberNode(Rational::Of(1)))}},
        StepJoin::kOr,
        StepRole::kEquivalent}},
  };
  for (const Case& c : cases) {
    // The step is alone in its list, so no other step can cause the fault; the right step below
    // passes in the same way, which shows that a short list is not a fault in itself.
    EXPECT_FALSE(testing::CheckWorkedSteps(quadratic, {c.step}).empty()) << c.what;
  }
  // The same checks pass the right steps.
  const Step right{
      NoWords(),
      {{x, PlusMinusNode(NumberNode(Rational::Of(5, 2)), NumberNode(Rational::Of(1, 2)))}},
      StepJoin::kOr,
      StepRole::kEquivalent};
  // 5/2 + 1/2 = 3 and 5/2 − 1/2 = 2 are the two roots; only the number after the ± differs from
  // the refused case.
  EXPECT_EQ(testing::CheckWorkedSteps(quadratic, {right}), std::vector<std::string>{});

  SystemsProblemTable table(4);
  table[1] = SystemsProblem{.A1 = 3, .B1 = -2, .C1 = 4, .A2 = 1, .B2 = 1, .C2 = 3, .X = 2, .Y = 1};
  const MathProblem system = MakeSystemsSheet(kSystemsIntegerRoots, 1, table)->Problems()[0];
  // An implied step need not fix the whole solution but must hold for it: with x = 2 and y = 1 the
  // sum is 3, not 4.
  const Step wrong_implied{
      NoWords(),
      {{SumNode({x, VariableNode(Variable::kY)}), NumberNode(Rational::Of(4))}},
      StepJoin::kOr,
      StepRole::kImplied};
  EXPECT_FALSE(testing::CheckWorkedSteps(system, {wrong_implied}).empty());
  // x = 2 is true of the solution, but an equivalent step has to fix y as well, so the role is
  // what makes this step wrong.
  const Step one_equation{
      NoWords(), {{x, NumberNode(Rational::Of(2))}}, StepJoin::kAnd, StepRole::kEquivalent};
  EXPECT_FALSE(testing::CheckWorkedSteps(system, {one_equation}).empty());

  const MathProblem linear =
      LinearMathProblems({{.a = 3, .b = 0, .c = 10}}, kLinearDecimalRoots)[0];
  // The root 10/3 is 3.3333 at four places, while 3334/1000 is 3.3340. The ≈ does not excuse this:
  // a rounded step still has to show the right digits.
  const Step rounded_wrongly{
      NoWords(),
      {{x, NumberNode(Number::Decimal(Rational::Of(3334, 1000), 4)), Relation::kApproximately}},
      StepJoin::kOr,
      StepRole::kRounded};
  EXPECT_FALSE(testing::CheckWorkedSteps(linear, {rounded_wrongly}).empty());
}

}  // namespace
}  // namespace vordane
