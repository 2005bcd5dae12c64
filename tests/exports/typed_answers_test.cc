// The documented set of ways to type an expression answer, for the quiz
// files' short answers.
#include "exports/typed_answers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exports/text_escapes.h"
#include "worksheets/math/plain_text.h"

namespace vordane {
namespace {

Node N(int64_t n, int64_t d = 1) { return NumberNode(Rational::Of(n, d)); }
Node X() { return VariableNode(Variable::kX); }
Node Sum(std::vector<Node> terms) { return SumNode(std::move(terms)); }
Node Times(std::vector<Node> factors) { return ProductNode(std::move(factors)); }
Node Group(Node inner) { return GroupNode(std::move(inner)); }
Node Root(Node radicand) { return SquareRootNode(std::move(radicand)); }

TEST(TypedAnswersTest, EveryDocumentedWayToTypeTheAnswerOnce) {
  struct Case {
    Node answer;
    std::vector<std::string> typed;
  };
  const Case cases[] = {
      // Factors in either order, * before a parenthesis or not, blanks or
      // none.
      {Times({Group(Sum({X(), N(-3)})), Group(Sum({X(), N(3)}))}),
       {"(x - 3)(x + 3)", "(x - 3)*(x + 3)", "(x-3)(x+3)", "(x-3)*(x+3)", "(x + 3)(x - 3)",
        "(x + 3)*(x - 3)", "(x+3)(x-3)", "(x+3)*(x-3)"}},
      // The number and the power of x stay in front; ^ or a superscript.
      {Times({N(-2), PowerNode(X(), 2), PowerNode(Group(Sum({X(), N(1)})), 2)}),
       {"-2x^2(x + 1)^2", "-2x²(x + 1)²", "-2x^2*(x + 1)^2", "-2x²*(x + 1)²", "-2*x^2*(x + 1)^2",
        "-2*x²*(x + 1)²", "-2x^2(x+1)^2", "-2x²(x+1)²", "-2x^2*(x+1)^2", "-2x²*(x+1)²",
        "-2*x^2*(x+1)^2", "-2*x²*(x+1)²"}},
      // √ or sqrt(), the radicand in parentheses unless a number or a
      // letter alone.
      {Times({N(3), X(), Root(Times({N(2), X()}))}),
       {"3x√(2x)", "3xsqrt(2x)", "3x*√(2x)", "3x*sqrt(2x)", "3*x*√(2*x)", "3*x*sqrt(2*x)"}},
      // A fraction over a product, its numerator in parentheses or not.
      {FractionNode(Times({N(5), Root(N(3))}), N(3)),
       {"5√3/3", "(5√3)/3", "5sqrt(3)/3", "(5sqrt(3))/3", "5*√3/3", "(5*√3)/3", "5*sqrt(3)/3",
        "(5*sqrt(3))/3"}},
      {Sum({PowerNode(X(), 2), Times({N(-1, 2), X()}), N(6)}),
       {"x^2 - 1/2x + 6", "x² - 1/2x + 6", "x^2 - 1/2*x + 6", "x² - 1/2*x + 6", "x^2-1/2x+6",
        "x²-1/2x+6", "x^2-1/2*x+6", "x²-1/2*x+6"}},
      {WordsNode(N_("prime")), {"prime"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TypedAnswers(c.answer), c.typed) << PlainText(c.answer);
  }
}

TEST(TypedAnswersTest, MoodleReadsAnAsteriskAsItselfOnlyWhenEscaped) {
  EXPECT_EQ(ShortAnswerEscaped("2*x*(x-3)"), "2\\*x\\*(x-3)");
  EXPECT_EQ(ShortAnswerEscaped("x^2+1"), "x^2+1");
}

}  // namespace
}  // namespace vordane
