// The worked steps of three equations in x, y and z, for systems whose
// elimination leaves equations of one unknown along the way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "worksheets/kinds.h"
#include "worksheets/math/linear_form.h"
#include "worksheets/math/plain_text.h"

namespace vordane {
namespace {

struct Equation3 {
  int x, y, z, right;
};

MathProblem SystemOf(const std::vector<Equation3>& equations, std::vector<int> solution) {
  MathProblem problem;
  std::vector<Node> rows;
  for (const Equation3& e : equations) {
    const LinearForm left{Rational::Of(e.x), Rational::Of(e.y), Rational::Of(e.z), Rational::Of(0)};
    rows.push_back(
        RelationNode(LinearNode(left), Relation::kEquals, NumberNode(Rational::Of(e.right))));
  }
  problem.statement = ListNode(std::move(rows), Join::kSystem);
  problem.answer.form = AnswerForm::kTriple;
  for (const int n : solution) problem.answer.values.push_back(Number::Exact(Rational::Of(n)));
  return problem;
}

TEST(Systems3StepsTest, AnEquationLeftWithOneUnknownIsSolvedAsItStands) {
  struct Case {
    std::vector<Equation3> equations;
    std::vector<int> solution;
    std::vector<std::string> steps;  // the steps' text, in order
  };
  const Case kCases[] = {
      // (1) − (2) leaves −y = −2 and 2(1) − (3) leaves x = 1: y is found
      // from (4) with nothing put into it.
      {{{1, 1, 1, 6}, {1, 2, 1, 8}, {1, 2, 2, 11}},
       {1, 2, 3},
       {"−y = −2   (eliminate z: (1) − (2) gives (4))",
        "x = 1   (eliminate z: 2(1) − (3) gives (5))", "y = 2   (divide both sides by −1)",
        "1 + 2 + z = 6   (put x = 1 and y = 2 into (1))", "z = 3   (subtract 3 from both sides)",
        "x = 1, y = 2, z = 3"}},
  };
  const Kind& kind = *FindKind("systems3");
  for (const Case& c : kCases) {
    const std::vector<Step> steps = kind.Steps(SystemOf(c.equations, c.solution));
    std::vector<std::string> texts;
    for (const Step& step : steps) texts.push_back(PlainText(step));
    EXPECT_EQ(texts, c.steps);
  }
}

}  // namespace
}  // namespace vordane
