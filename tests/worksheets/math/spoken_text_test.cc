/*
 * Pins the exact English that SpokenText gives to numbers, equations, problems, answers, steps and
 * expression trees. The first three tests pass hand-built values through it and compare whole
 * strings, so one moved comma fails. The last test speaks two generated quadratic problems with
 * their answers and worked steps, and looks at single words instead of sentences, checking them
 * against EnglishSpokenWords. The tests share no state, so their order does not matter.
 */
#include "worksheets/math/spoken_text.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "tests/support/model_builders.h"
#include "worksheets/math/plain_text.h"
#include "worksheets/quadratic/quadratic_kind.h"
#include "worksheets/systems/systems_kind.h"

namespace vordane {
namespace {

using namespace testing::model_builders;

Answer Of(AnswerForm form, std::vector<Number> values) { return Answer{form, std::move(values)}; }

TEST(SpokenTextTest, NumbersProblemsAndAnswersWordForWord) {
  struct Case {
    std::string spoken;
    std::string want;
  };
  // A sign is heard in two ways: -6 after another term is "minus 6 x", while a number that opens a
  // side is "negative", like the -1.20 of the decimal equation.
  const Equation quadratic{{{X(I(1), 2), X(I(-6)), K(I(234))}}, {{K(I(0))}}};
  // A fractional coefficient takes "times" before its letter where a whole one does not, and a
  // coefficient of -1 leaves just its sign: "minus x".
  const Equation fractional{{{X(F(3, 4), 2), X(I(-1)), K(F(-1, 2))}}, {{K(I(0))}}};
  const Equation decimal{{{X(D(25, 10, 1)), Y(D(-3, 10, 1))}}, {{K(D(-12, 10, 2))}}};
  // Two equations bring the lead-in "the system" and a joining ", and"; a problem with one
  // equation is read without either.
  MathProblem system;
  system.equations = {Equation{{{X(I(2)), Y(I(1))}}, {{K(I(5))}}},
                      Equation{{{X(I(1)), Y(I(-1))}}, {{K(I(1))}}}};
  MathProblem one;
  one.equations = {Equation{{{X(I(-1)), K(I(-3))}}, {{K(I(7))}}}};
  // The exact value decides between "equals" and "approximately": 4/10 at one place is exactly
  // 0.4, but 10/3 at four places is cut to 3.3333. In a pair each value is judged by itself, so
  // 0.4 and -2/3 are worded differently within one answer.
  const Case cases[] = {
      // Numbers.
      {SpokenText(I(324)), "324"},
      {SpokenText(I(-324)), "negative 324"},
      {SpokenText(F(-3, 4)), "negative 3 over 4"},
      {SpokenText(D(1, 4, 2)), "0.25"},
      {SpokenText(D(-7, 3, 4)), "negative 2.3333"},
      // Powers, coefficients and signs.
      {SpokenText(quadratic), "x squared minus 6 x plus 234 equals 0"},
      {SpokenText(fractional), "3 over 4 times x squared minus x minus 1 over 2 equals 0"},
      {SpokenText(decimal), "2.5 x minus 0.3 y equals negative 1.20"},
      {SpokenText(one), "negative x minus 3 equals 7"},
      {SpokenText(Expression{}), "0"},
      // Systems.
      {SpokenText(system), "the system 2 x plus y equals 5, and x minus y equals 1"},
      // Answers: roots, approximate decimals, complex roots, pairs.
      {SpokenText(Of(AnswerForm::kRoot, {I(-10)})), "x equals negative 10"},
      {SpokenText(Of(AnswerForm::kRoot, {D(10, 3, 4)})), "x is approximately equal to 3.3333"},
      {SpokenText(Of(AnswerForm::kTwoRoots, {I(3), F(-1, 3)})),
       "x equals 3 or x equals negative 1 over 3"},
      {SpokenText(Of(AnswerForm::kComplexRoots, {I(2), I(3)})), "x equals 2 plus or minus 3 i"},
      {SpokenText(Of(AnswerForm::kComplexRoots, {I(-1), I(1)})),
       "x equals negative 1 plus or minus i"},
      {SpokenText(Of(AnswerForm::kComplexRoots, {F(1, 2), F(3, 2)})),
       "x equals 1 over 2 plus or minus 3 over 2 times i"},
      {SpokenText(Of(AnswerForm::kPair, {F(1, 2), I(-3)})),
       "x equals 1 over 2, and y equals negative 3"},
      {SpokenText(Of(AnswerForm::kPair, {D(4, 10, 1), D(-2, 3, 2)})),
       "x equals 0.4, and y is approximately equal to negative 0.67"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.spoken, c.want);
}

TEST(SpokenTextTest, TheStepsTreesWordForWord) {
  const Node x = VariableNode(Variable::kX);
  const auto n = [](int64_t value) { return NumberNode(Rational::Of(value)); };
  struct Case {
    TreeEquation equation;
    const char* want;
  };
  // Speech has no brackets, so commas and closing words show where a group ends: without "end
  // fraction", (x + 1)/2 + 3 could be heard with the 3 in the denominator. A fraction of two plain
  // numbers goes without them. The equations need not be true, since only the wording is compared.
  const Case cases[] = {
      // A fraction of expressions, a root of a negative number, a product.
      {{x, FractionNode(PlusMinusNode(n(8), SquareRootNode(FactorNode(Number::Integer(-324)))),
                        ProductNode({n(2), n(1)}))},
       "x equals the fraction 8 plus or minus the square root of negative 324, over 2 times 1"},
      // Powers of a negative number in parentheses; a number times numbers.
      {{SumNode({PowerNode(FactorNode(Number::Integer(-4)), 2),
                 NegateNode(ProductNode({n(4), n(1), n(13)}))}),
        n(-36)},
       "the quantity negative 4, squared minus 4 times 1 times 13 equals negative 36"},
      // Factors in parentheses, closed where more follows.
      {{ProductNode({n(2), GroupNode(SumNode({x, n(-2)})),
                     GroupNode(SumNode({ProductNode({n(3), x}), n(-5)}))}),
        n(0)},
       "2 times the quantity x minus 2, times the quantity 3 x minus 5, equals 0"},
      {{NegateNode(ProductNode({GroupNode(SumNode({ProductNode({n(2), x}), n(-3)})),
                                GroupNode(SumNode({ProductNode({n(4), x}), n(-1)}))})),
        n(0)},
       "negative the quantity 2 x minus 3, times the quantity 4 x minus 1, equals 0"},
      // A fraction of numbers, a fraction followed by more, a root closed.
      {{x, FractionNode(n(10), n(5))}, "x equals 10 over 5"},
      {{x, FractionNode(n(-8), n(6))}, "x equals negative 8 over 6"},
      {{x, FractionNode(n(-22), FactorNode(Number::Integer(-14)))},
       "x equals negative 22 over negative 14"},
      // Parentheses around a fraction are said, and closed.
      {{SumNode({ProductNode({n(-98), GroupNode(NumberNode(Rational::Of(13, 14)))}),
                 ProductNode({n(150), VariableNode(Variable::kY)})}),
        n(-111)},
       "negative 98 times the quantity 13 over 14, plus 150 y equals negative 111"},
      {{SumNode({FractionNode(SumNode({x, n(1)}), n(2)), n(3)}), n(4)},
       "the fraction x plus 1, over 2, end fraction, plus 3 equals 4"},
      {{SumNode({SquareRootNode(SumNode({PowerNode(x, 2), n(1)})), n(1)}), n(2)},
       "the square root of x squared plus 1, end root, plus 1 equals 2"},
      // i and complex numbers; a product that needs no "times".
      {{SquareRootNode(FactorNode(Number::Integer(-36))), ProductNode({n(6), ImaginaryNode()})},
       "the square root of negative 36 equals 6 i"},
      {{x, PlusMinusNode(n(-1), ImaginaryNode())}, "x equals negative 1 plus or minus i"},
      {{ProductNode({n(4), FactorNode(Number::Integer(-2))}), n(-8)},
       "4 times negative 2 equals negative 8"},
      {{PowerNode(x, 3), PowerNode(x, 5)}, "x cubed equals x to the power 5"},
      // Approximately.
      {{x, NumberNode(Number::Decimal(Rational::Of(23, 7), 4)), Relation::kApproximately},
       "x is approximately equal to 3.2857"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SpokenText(c.equation), c.want) << PlainText(c.equation);
  }
  // kAnd marks equations that hold together and is read ", and"; the step after it leaves the join
  // at its default and is read "or". NoWords means that no reason is spoken.
  Step pair{NoWords(), {{x, n(2)}, {VariableNode(Variable::kY), n(-1)}}, StepJoin::kAnd};
  EXPECT_EQ(SpokenText(pair), "x equals 2, and y equals negative 1");
  Step alternatives{NoWords(), {{SumNode({x, n(-3)}), n(0)}, {SumNode({x, n(-2)}), n(0)}}};
  EXPECT_EQ(SpokenText(alternatives), "x minus 3 equals 0 or x minus 2 equals 0");
  // The written form of the same step keeps the word "or", but its minus is the character U+2212,
  // not an ASCII hyphen.
  EXPECT_EQ(EquationsText(alternatives), "x \u2212 3 = 0 or x \u2212 2 = 0");
}

// The trees of the other kinds: absolute values, inequalities and their
// chains, intervals and their unions, points, words, lists of every join.
TEST(SpokenTextTest, RelationsIntervalsPointsAndWordsWordForWord) {
  const Node x = VariableNode(Variable::kX);
  const auto n = [](int64_t value) { return NumberNode(Rational::Of(value)); };
  // As an interval end this has its inclusion flag false, yet "excluded" is not said of it; the
  // word is kept for finite ends, such as the 2 in the union below.
  const Node minus_infinity = NegateNode(InfinityNode());
  struct Case {
    Node node;
    const char* want;
  };
  // A chain holds one relation fewer than its operands: three operands and two relations give -3 <
  // 2x + 1 <= 7. In an interval, the flag after an end tells whether that end belongs to it. Two
  // items joined by "or" get no comma, while three joined by "and" are separated by commas.
  const Case cases[] = {
      {RelationNode(AbsoluteNode(SumNode({ProductNode({n(2), x}), n(-3)})), Relation::kEquals,
                    n(7)),
       "the absolute value of 2 x minus 3, end absolute value, equals 7"},
      {RelationNode({n(-3), SumNode({ProductNode({n(2), x}), n(1)}), n(7)},
                    {Relation::kLess, Relation::kLessOrEqual}),
       "negative 3 is less than 2 x plus 1 is less than or equal to 7"},
      {RelationNode(x, Relation::kGreaterOrEqual, NumberNode(Rational::Of(-1, 2))),
       "x is greater than or equal to negative 1 over 2"},
      {RelationNode(x, Relation::kGreater, n(8)), "x is greater than 8"},
      {IntervalNode(minus_infinity, false, n(3), true),
       "the interval from negative infinity to 3, included"},
      {UnionNode({IntervalNode(minus_infinity, false, n(2), false),
                  IntervalNode(n(8), true, InfinityNode(), false)}),
       "the interval from negative infinity to 2, excluded, union the interval from 8, "
       "included, to infinity"},
      {TupleNode({n(2), n(-3)}), "the point 2, negative 3"},
      {WordsNode(N_("no solution")), "no solution"},
      {WordsNode(N_("through %1$s with slope %2$s"), {TupleNode({n(2), n(-3)}), n(4)}),
       "through the point 2, negative 3, with slope 4"},
      {ListNode({RelationNode(x, Relation::kEquals, n(1)),
                 RelationNode(VariableNode(Variable::kY), Relation::kEquals, n(2)),
                 RelationNode(VariableNode(Variable::kZ), Relation::kEquals, n(3))},
                Join::kAnd),
       "x equals 1, y equals 2, and z equals 3"},
      {ListNode({RelationNode(x, Relation::kLess, n(2)), RelationNode(x, Relation::kGreater, n(8))},
                Join::kOr),
       "x is less than 2 or x is greater than 8"},
      {ListNode({WordsNode(N_("slope")), n(2)}, Join::kPhrase), "slope 2"},
      // A quantity that closes a list's item pauses once.
      {ListNode({RelationNode(VariableNode(Variable::kY), Relation::kEquals,
                              ProductNode({n(2), GroupNode(SumNode({x, n(4)}))})),
                 RelationNode(VariableNode(Variable::kY), Relation::kEquals,
                              SumNode({ProductNode({n(2), x}), n(8)}))},
                Join::kAnd),
       "y equals 2 times the quantity x plus 4, and y equals 2 x plus 8"},
  };
  for (const Case& c : cases) EXPECT_EQ(SpokenText(c.node), c.want) << PlainText(c.node);
  // Answers of those forms, through the model's own trees.
  Answer none;
  none.form = AnswerForm::kNoSolution;
  EXPECT_EQ(SpokenText(none), "no solution");
  Answer set;
  set.form = AnswerForm::kSolutionSet;
  // The empty lower end is negative infinity, and 3 is a closed end. This one interval is spoken
  // twice, as an inequality and as an interval.
  set.intervals = {Interval{std::nullopt, false, I(3), true}};
  EXPECT_EQ(SpokenText(set),
            "x is less than or equal to 3, and the interval from negative "
            "infinity to 3, included");
}

// Every word of every spoken form is a number as written, a letter, or a
// word of the vocabulary: a language is one more vocabulary.
TEST(SpokenTextTest, EveryWordComesFromTheVocabulary) {
  // The letter i is not put in here, so the complex answer "2 plus or minus 3 i" passes only if
  // the vocabulary supplies it.
  std::set<std::string> known = {"x", "y", ","};
  // An entry may be a phrase, so it is split at white space and its words are entered singly;
  // whether a phrase is used whole is not checked.
  for (std::string_view entry : EnglishSpokenWords()) {
    std::istringstream words{std::string(entry)};
    for (std::string word; words >> word;) known.insert(word);
  }
  std::vector<std::string> spoken;
  // After a, b and c, the array slots from 1 on match the roots: 2 and -3 for 2 ± 3i, and 3, 2,
  // -1, -4 for 3/2 and -1/-4 = 1/4. The first problem is worked by the quadratic formula, the
  // second by factoring.
  for (const QuadraticProblem& values : {QuadraticProblem{1, -4, 13, {0, 2, -3, 0, 0}},
                                         QuadraticProblem{-8, 14, -3, {0, 3, 2, -1, -4}}}) {
    // The leading coefficient tells the two problems apart; a problem added to the list must fit
    // this rule, or its type will not match its roots.
    const QuadraticRootType type =
        values.a == 1 ? kQuadraticComplexRoots : kQuadraticFractionalRoots;
    const MathProblem problem = QuadraticMathProblems({values}, type)[0];
    spoken.push_back(SpokenText(problem));
    spoken.push_back(SpokenText(problem.answer));
    for (const Step& step : WorkedSteps(problem)) spoken.push_back(SpokenText(step));
  }
  for (const std::string& text : spoken) {
    std::string spaced;
    // Spreads "2, and" to "2 , and", so that the comma is read as a word of its own and not as
    // part of the 2.
    for (char c : text) spaced += c == ',' ? std::string(" ,") : std::string(1, c);
    std::istringstream words(spaced);
    for (std::string word; words >> word;) {
      // Digits and points make a number, so 234 passes without a vocabulary entry; a minus sign
      // does not, so negative numbers have to be spoken with a word.
      const bool number = word.find_first_not_of("0123456789.") == std::string::npos;
      EXPECT_TRUE(number || known.count(word) > 0) << "\"" << word << "\" in: " << text;
    }
  }
}

}  // namespace
}  // namespace vordane
