// The canonical form of expression answers: values of trees, standard
// forms as the key writes them, equality as values, and factored forms.
#include "worksheets/math/polynomial.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "worksheets/math/ascii.h"
#include "worksheets/math/factored.h"
#include "worksheets/math/plain_text.h"

namespace vordane {
namespace {

Node N(int64_t n, int64_t d = 1) { return NumberNode(Rational::Of(n, d)); }
Node X() { return VariableNode(Variable::kX); }
Node Y() { return VariableNode(Variable::kY); }
Node Sum(std::vector<Node> terms) { return SumNode(std::move(terms)); }
Node Times(std::vector<Node> factors) { return ProductNode(std::move(factors)); }
Node Group(Node inner) { return GroupNode(std::move(inner)); }
Node Root(Node radicand) { return SquareRootNode(std::move(radicand)); }
Node Pow(Node base, int n) { return PowerNode(std::move(base), n); }

// The standard form of a tree's value, as plain text.
std::string Standard(const Node& node) {
  const std::optional<Polynomial> value = ValueOf(node);
  return value ? PlainText(StandardFormNode(*value)) : "none";
}

TEST(PolynomialTest, ValuesAreWrittenInStandardForm) {
  struct Case {
    Node tree;
    const char* standard;
  };
  const Case cases[] = {
      // Multiplied out, like terms combined, descending powers.
      {Times({Group(Sum({X(), N(3)})), Group(Sum({X(), N(-5)}))}), "x² − 2x − 15"},
      {Pow(Group(Sum({X(), N(1)})), 3), "x³ + 3x² + 3x + 1"},
      {Times({N(2), X(), Group(Sum({X(), N(-3)})), Group(Sum({X(), N(3)}))}), "2x³ − 18x"},
      {Times({N(-1, 2), X(), Group(Sum({Times({N(4), X()}), N(-6)}))}), "−2x² + 3x"},
      {Sum({X(), Times({N(-1), X()})}), "0"},
      {Times({Group(Sum({X(), Y()})), Group(Sum({X(), Times({N(-1), Y()})}))}), "x² − y²"},
      // Roots: squares taken out, like radicals combined, a rational
      // denominator, x and y not negative.
      {Root(N(72)), "6√2"},
      {Sum({Times({N(2), Root(N(12))}), Root(N(27))}), "7√3"},
      {Sum({Root(N(8)), Root(N(12))}), "2√2 + 2√3"},
      {FractionNode(N(5), Root(N(3))), "(5√3)/3"},
      {Root(FractionNode(N(5), N(12))), "√15/6"},
      {Root(Times({N(18), Pow(X(), 3)})), "3x√(2x)"},
      {Root(Times({N(50), Pow(X(), 4), Pow(Y(), 3)})), "5x²y√(2y)"},
      {Times({Root(X()), Root(X())}), "x"},
      {Times({Root(N(6)), Root(N(10))}), "2√15"},
      {Sum({N(3), Times({N(2), Root(N(5))})}), "3 + 2√5"},
      {Times({N(-1), Root(FractionNode(N(28), N(25)))}), "−(2√7)/5"},
      // What the form does not hold.
      {Root(Sum({X(), N(1)})), "none"},
      {FractionNode(N(1), X()), "none"},
      {Root(N(-4)), "none"},
      {VariableNode(Variable::kZ), "none"},
      {ImaginaryNode(), "none"},
  };
  for (const Case& c : cases) EXPECT_EQ(Standard(c.tree), c.standard) << PlainText(c.tree);
}

TEST(PolynomialTest, TwoExpressionsAreEqualExactlyWhenTheirValuesAre) {
  EXPECT_TRUE(SameValue(Times({N(2), X(), Group(Sum({X(), N(-3)}))}),
                        Sum({Times({N(2), Pow(X(), 2)}), Times({N(-6), X()})})));
  EXPECT_TRUE(SameValue(Root(N(72)), Times({N(3), Root(N(8))})));
  EXPECT_TRUE(
      SameValue(FractionNode(N(5), Root(N(3))), FractionNode(Times({N(5), Root(N(3))}), N(3))));
  EXPECT_FALSE(SameValue(Root(N(72)), Times({N(6), Root(N(3))})));
  EXPECT_FALSE(SameValue(Pow(Group(Sum({X(), N(3)})), 2), Sum({Pow(X(), 2), N(9)})));
  // Both must have a value.
  EXPECT_FALSE(SameValue(Root(Sum({X(), N(1)})), Root(Sum({X(), N(1)}))));
}

TEST(PolynomialTest, TermsAreOrderedAsAStandardFormWritesThem) {
  const Monomial x3{3, 0, 1, 0, 0};
  const Monomial x2y{2, 1, 1, 0, 0};
  const Monomial x2{2, 0, 1, 0, 0};
  const Monomial constant{};
  const Monomial root2{0, 0, 2, 0, 0};
  const Monomial root3{0, 0, 3, 0, 0};
  const Monomial x_root_x{1, 0, 2, 1, 0};  // x√(2x)
  EXPECT_TRUE(WrittenBefore(x3, x2));
  EXPECT_TRUE(WrittenBefore(x2y, x2));
  EXPECT_TRUE(WrittenBefore(x_root_x, x2) == false);
  EXPECT_TRUE(WrittenBefore(x_root_x, root2));
  EXPECT_TRUE(WrittenBefore(constant, root2));
  EXPECT_TRUE(WrittenBefore(root2, root3));
  EXPECT_FALSE(WrittenBefore(root2, root2));
  EXPECT_EQ(LargestSquareRootFactor(72), 6);
  EXPECT_EQ(LargestSquareRootFactor(1), 1);
  EXPECT_EQ(LargestSquareRootFactor(30), 1);
  EXPECT_EQ(LargestSquareRootFactor(1000), 10);
}

TEST(FactoredTest, AProductHasOneCanonicalFormWhateverItsOrder) {
  struct Case {
    Node tree;
    const char* written;  // FactoredNode of its canonical form
    const char* ascii;
  };
  const Case cases[] = {
      {Times({Group(Sum({X(), N(3)})), N(2), X(), Group(Sum({X(), N(-3)}))}), "2x(x − 3)(x + 3)",
       "2*x*(x - 3)*(x + 3)"},
      // Signs and common numbers go in front; factors become primitive.
      {Times({Group(Sum({N(3), Times({N(-1), X()})})), Group(Sum({X(), N(5)}))}), "−(x − 3)(x + 5)",
       "-(x - 3)*(x + 5)"},
      {Times({Group(Sum({Times({N(2), X()}), N(4)})), Group(Sum({X(), N(2)}))}), "2(x + 2)²",
       "2*(x + 2)^2"},
      {Times({Pow(X(), 2), X(), Group(Sum({Times({N(2), X()}), N(1)}))}), "x³(2x + 1)",
       "x^3*(2*x + 1)"},
      {Times({Group(Sum({Times({N(2), X()}), N(1)})), Group(Sum({X(), N(3)}))}), "(x + 3)(2x + 1)",
       "(x + 3)*(2*x + 1)"},
      {Sum({Pow(X(), 2), N(1)}), "x² + 1", "x^2 + 1"},
      {Times({N(-4), Group(Sum({Pow(X(), 2), Times({N(7), X()}), N(-7)}))}), "−4(x² + 7x − 7)",
       "-4*(x^2 + 7*x - 7)"},
  };
  for (const Case& c : cases) {
    const std::optional<Factored> factored = FactoredOf(c.tree);
    ASSERT_TRUE(factored) << PlainText(c.tree);
    EXPECT_EQ(PlainText(FactoredNode(*factored)), c.written) << PlainText(c.tree);
    EXPECT_EQ(Ascii(FactoredNode(*factored)), c.ascii) << PlainText(c.tree);
    EXPECT_TRUE(SameValue(FactoredNode(*factored), c.tree)) << PlainText(c.tree);
    EXPECT_EQ(FactoredOf(FactoredNode(*factored)), factored) << PlainText(c.tree);
  }
  // The same product in another order is the same form, and so is one
  // whose common number stands inside a factor; a factor that is not
  // multiplied out into others is another form.
  EXPECT_EQ(FactoredOf(Times({Group(Sum({X(), N(1)})), Group(Sum({X(), N(2)}))})),
            FactoredOf(Times({Group(Sum({X(), N(2)})), Group(Sum({X(), N(1)}))})));
  EXPECT_EQ(FactoredOf(Times({N(2), Group(Sum({X(), N(1)}))})),
            FactoredOf(Group(Sum({Times({N(2), X()}), N(2)}))));
  EXPECT_NE(FactoredOf(Group(Sum({Pow(X(), 2), N(-9)}))),
            FactoredOf(Times({Group(Sum({X(), N(-3)})), Group(Sum({X(), N(3)}))})));
  EXPECT_EQ(FactoredOf(Root(N(2))), std::nullopt);
}

}  // namespace
}  // namespace vordane
