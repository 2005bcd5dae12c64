#include "worksheets/factoring/factoring_kind.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <optional>
#include <string>
#include <utility>

#include "services/number_text.h"
#include "worksheets/distinct_draws.h"
#include "worksheets/math/factored.h"
#include "worksheets/math/plain_text.h"
#include "worksheets/math/polynomial.h"

namespace vordane {
namespace {

// ---- Every word the factoring sheets print --------------------------------

// TRANSLATORS: the answer of a factoring problem whose polynomial does not
// factor over the integers (the word the directions tell students to
// write).
constexpr Message kPrimeWord = N_("prime");
constexpr Message kDirections = N_("Factor each polynomial completely.");
constexpr Message kDirectionsWithPrime =
    N_("Factor each polynomial completely, or write prime if it does not factor.");
constexpr Message kTakeOutCommon = N_("take out the common factor %s");
constexpr Message kFindPair = N_("find two numbers whose product is %1$s and whose sum is %2$s");
constexpr Message kFindPairAc =
    N_("find two numbers whose product is a\u00b7c = %1$s and whose sum is b = %2$s");
constexpr Message kWriteFactors = N_("the numbers %1$s and %2$s give the factors");
constexpr Message kSplitMiddle = N_("write %1$s as %2$s");
constexpr Message kGroupPairs = N_("take out the common factor of each pair of terms");
constexpr Message kWriteSquares = N_("write each term as a square");
constexpr Message kDifferenceOfSquares =
    N_("a difference of squares: a\u00b2 \u2212 b\u00b2 = (a \u2212 b)(a + b)");
constexpr Message kWriteSumSquare = N_("write it as a\u00b2 + 2ab + b\u00b2");
constexpr Message kWriteDifferenceSquare = N_("write it as a\u00b2 \u2212 2ab + b\u00b2");
constexpr Message kSumSquare = N_("a perfect square: a\u00b2 + 2ab + b\u00b2 = (a + b)\u00b2");
constexpr Message kDifferenceSquare =
    N_("a perfect square: a\u00b2 \u2212 2ab + b\u00b2 = (a \u2212 b)\u00b2");
constexpr Message kNoPair =
    N_("no two integers whose product is %1$s add up to %2$s, so %3$s does not factor");
constexpr Message kCheck = N_("check by multiplying back");

// ---- Drawing the factors ---------------------------------------------------

enum FactoringType { kWhole = 1, kInteger = 2, kLeading = 3 };

// A whole number 1 to n, with a sign unless the factors are whole numbers.
int Constant(RandomSource& random, FactoringType type, int n) {
  const int magnitude = RandomInt(random, n);
  return type == kWhole ? magnitude : magnitude * RandomSign(random);
}

Polynomial Linear(int64_t p, int64_t q) {
  return Polynomial::Of(
      {{Rational::Of(p), Monomial{1, 0, 1, 0, 0}}, {Rational::Of(q), Monomial{}}});
}

// px + q with no common factor: p is 1, or 2 to `most_p` when `leading`.
std::pair<int64_t, int64_t> DrawLinear(RandomSource& random, FactoringType type, bool leading,
                                       int most_p, int most_q) {
  for (;;) {
    const int64_t p = leading ? 1 + RandomInt(random, most_p - 1) : 1;
    const int64_t q = Constant(random, type, most_q);
    if (std::gcd(p, q) == 1) return {p, q};
  }
}

bool IsSquare(int64_t n) {
  if (n < 0) return false;
  int64_t r = 0;
  while (r * r < n) ++r;
  return r * r == n;
}

// ax² + bx + c that does not factor over the integers: no common factor,
// and b² − 4ac not a square. a is 1, or 2 to 5 when `leading`; b is 0 to
// `most`, c 1 to `most` (signed unless whole); |ac| at most 60, so that the
// key can list the pairs of numbers it tried.
Polynomial DrawIrreducible(RandomSource& random, FactoringType type, bool leading, int most) {
  for (;;) {
    const int64_t a = leading ? 1 + RandomInt(random, 4) : 1;
    int64_t b = RandomInt(random, most + 1) - 1;
    if (type != kWhole) b *= RandomSign(random);
    const int64_t c = Constant(random, type, most);
    if (std::gcd(std::gcd(a, b), c) != 1 || IsSquare(b * b - 4 * a * c)) continue;
    if (std::llabs(a * c) > 60) continue;
    return Polynomial::Of({{Rational::Of(a), Monomial{2, 0, 1, 0, 0}},
                           {Rational::Of(b), Monomial{1, 0, 1, 0, 0}},
                           {Rational::Of(c), Monomial{}}});
  }
}

// Two different linear factors that are not a difference of squares.
std::vector<Factor> DrawTwoLinear(RandomSource& random, FactoringType type, bool first_leading,
                                  bool second_leading, int most_p, int most_q) {
  for (;;) {
    const auto [p, q] = DrawLinear(random, type, first_leading, most_p, most_q);
    const auto [r, s] = DrawLinear(random, type, second_leading, most_p, most_q);
    if (p == r && (q == s || q == -s)) continue;
    return {Factor{Linear(p, q), 1}, Factor{Linear(r, s), 1}};
  }
}

// A difference of squares or a perfect square, half the time each.
std::vector<Factor> DrawPattern(RandomSource& random, FactoringType type, int most_q) {
  const bool leading = type == kLeading;
  if (RandomInt(random, 2) == 1) {
    const auto [p, q] = DrawLinear(random, kWhole, leading, 5, most_q);
    return {Factor{Linear(p, -q), 1}, Factor{Linear(p, q), 1}};
  }
  const auto [p, q] = DrawLinear(random, type, leading, 5, most_q);
  return {Factor{Linear(p, q), 2}};
}

struct Drawn {
  Factored answer;
  bool prime = false;
};

Drawn DrawProblem(RandomSource& random, FactoringType type, int level) {
  const bool leading = type == kLeading;
  switch (level) {
    case 1: {
      // k·x^m times what is left: a binomial, or a trinomial that does not
      // factor.
      const int64_t k = 1 + RandomInt(random, 8);
      const int64_t signed_k = type == kWhole ? k : k * RandomSign(random);
      const int m = RandomInt(random, 3) - 1;
      Polynomial rest;
      if (RandomInt(random, 4) == 1) {
        rest = DrawIrreducible(random, type, leading, 9);
      } else {
        const auto [p, q] = DrawLinear(random, type, leading, 5, 9);
        rest = Linear(p, q);
      }
      return {CanonicalFactored(Rational::Of(signed_k),
                                {Factor{Polynomial::X(), m}, Factor{std::move(rest), 1}})};
    }
    case 2:
      return {CanonicalFactored(
          Rational::Of(1), DrawTwoLinear(random, type, leading, leading, 3, leading ? 5 : 12))};
    case 3:
      // With both leading coefficients other than 1, smaller numbers keep
      // a·c within reach of a search by hand.
      return {CanonicalFactored(Rational::Of(1), DrawTwoLinear(random, type, true, leading,
                                                               leading ? 4 : 5, leading ? 7 : 9))};
    case 4:
      return {CanonicalFactored(Rational::Of(1), DrawPattern(random, type, leading ? 9 : 15))};
    default: {
      if (RandomInt(random, 5) == 1) {
        Drawn prime{CanonicalFactored(Rational::Of(1),
                                      {Factor{DrawIrreducible(random, type, leading, 12), 1}}),
                    true};
        return prime;
      }
      // A common factor (k is 2 or more), then one of the others.
      const int64_t k = 1 + RandomInt(random, 5);
      const int64_t signed_k = type == kWhole ? k : k * RandomSign(random);
      const int m = RandomInt(random, 2) - 1;
      std::vector<Factor> factors;
      switch (RandomInt(random, 3)) {
        case 1:
          factors = DrawTwoLinear(random, type, leading, leading, 3, 6);
          break;
        case 2:
          factors = DrawTwoLinear(random, type, true, leading, 4, 6);
          break;
        default:
          factors = DrawPattern(random, type, 6);
          break;
      }
      factors.push_back(Factor{Polynomial::X(), m});
      return {CanonicalFactored(Rational::Of(signed_k), std::move(factors))};
    }
  }
}

MathProblem ProblemOf(const Drawn& drawn) {
  MathProblem problem;
  problem.statement = StandardFormNode(Expanded(drawn.answer));
  problem.answer.form = drawn.prime ? AnswerForm::kPrime : AnswerForm::kExpression;
  problem.answer.expression = drawn.prime ? WordsNode(kPrimeWord) : FactoredNode(drawn.answer);
  return problem;
}

// ---- Worked steps ------------------------------------------------------------

Step Identity(Node words, Node before, Node after) {
  Step step;
  step.words = std::move(words);
  step.role = StepRole::kIdentity;
  step.equations.push_back(TreeEquation{std::move(before), std::move(after)});
  return step;
}

Node IntegerNode(int64_t n) { return NumberNode(Rational::Of(n)); }

// The words of a step and the numbers or expressions they name.
Node Words(Message message, std::vector<Node> arguments = {}) {
  return WordsNode(message, std::move(arguments));
}

// The term c·x^power as a sum writes it.
Node XTerm(int64_t c, int power) {
  return PolynomialTermNode({Rational::Of(c), Monomial{power, 0, 1, 0, 0}});
}

Node LinearNode(int64_t p, int64_t q) { return StandardFormNode(Linear(p, q)); }

// p and q of a linear factor px + q.
std::pair<int64_t, int64_t> LinearParts(const Polynomial& f) {
  return {f.Coefficient(1).numerator, f.Coefficient(0).numerator};
}

// What the problem's common factor writes around the rest: "2x(…)".
class CommonFactor {
 public:
  explicit CommonFactor(const Factored& answer) : constant_(answer.constant) {
    for (const Factor& f : answer.factors) {
      if (f.base == Polynomial::X()) x_power_ = f.power;
    }
  }
  bool present() const { return !(constant_ == Rational::Of(1)) || x_power_ > 0; }
  Node AsNode() const {
    Factored common{constant_, {}};
    if (x_power_ > 0) common.factors.push_back(Factor{Polynomial::X(), x_power_});
    return FactoredNode(common);
  }
  // The common factor times `inner`: a sum inside parentheses, a product's
  // factors beside it.
  Node Around(Node inner) const {
    if (!present()) return inner;
    std::vector<Node> parts;
    const bool negative = constant_ == Rational::Of(-1);
    if (!(constant_ == Rational::Of(1)) && !negative) parts.push_back(NumberNode(constant_));
    if (x_power_ == 1) parts.push_back(VariableNode(Variable::kX));
    if (x_power_ > 1) parts.push_back(PowerNode(VariableNode(Variable::kX), x_power_));
    if (inner.kind == NodeKind::kProduct) {
      for (Node& child : inner.children) parts.push_back(std::move(child));
    } else {
      parts.push_back(inner.kind == NodeKind::kSum ? GroupNode(std::move(inner))
                                                   : std::move(inner));
    }
    Node product = parts.size() == 1 ? std::move(parts[0]) : ProductNode(std::move(parts));
    if (negative) return NegateNode(std::move(product));
    return product;
  }

 private:
  Rational constant_;
  int x_power_ = 0;
};

// "m·n = P and m + n = S".
Step PairStep(Node words, int64_t m, int64_t n) {
  Step step;
  step.words = std::move(words);
  step.role = StepRole::kArithmetic;
  step.join = StepJoin::kAnd;
  step.equations.push_back(
      TreeEquation{ProductNode({FactorNode(Number::Integer(m)), FactorNode(Number::Integer(n))}),
                   IntegerNode(m * n)});
  step.equations.push_back(
      TreeEquation{SumNode({IntegerNode(m), IntegerNode(n)}), IntegerNode(m + n)});
  return step;
}

// Why ax² + bx + c does not factor: the pairs of integers whose product is
// ac and whose sum could have b's sign, each with its sum, none of them b.
Step NoPairStep(const Polynomial& quadratic) {
  const int64_t a = quadratic.Coefficient(2).numerator;
  const int64_t b = quadratic.Coefficient(1).numerator;
  const int64_t c = quadratic.Coefficient(0).numerator;
  const int64_t product = a * c;
  const int64_t size = std::llabs(product);
  Step step;
  step.words = Words(kNoPair, {IntegerNode(product), IntegerNode(b), StandardFormNode(quadratic)});
  step.role = StepRole::kArithmetic;
  step.join = StepJoin::kAnd;
  for (int64_t d = 1; d * d <= size; ++d) {
    if (size % d != 0) continue;
    int64_t m = d;
    int64_t n = size / d;
    if (product > 0 && b < 0) {
      m = -m;
      n = -n;
    } else if (product < 0) {
      // The number of larger size carries the sign of b.
      if (b < 0) {
        n = -n;
      } else {
        m = -m;
      }
    }
    step.equations.push_back(
        TreeEquation{SumNode({IntegerNode(m), IntegerNode(n)}), IntegerNode(m + n)});
  }
  return step;
}

// px + q times rx + s multiplied out term by term, before like terms are
// combined.
Node MultipliedOut(const Polynomial& first, const Polynomial& second) {
  std::vector<Node> terms;
  for (const PolynomialTerm& s : first.terms()) {
    for (const PolynomialTerm& t : second.terms()) {
      terms.push_back(PolynomialTermNode(
          {s.coefficient * t.coefficient, Monomial{s.monomial.x + t.monomial.x, 0, 1, 0, 0}}));
    }
  }
  return SumNode(std::move(terms));
}

// The steps that factor `rest` (the problem after its common factor): two
// linear factors, or a square of one. `current` is the expression so far.
void FactorTheRest(const Factored& rest, const CommonFactor& common, Node& current,
                   std::vector<Step>& steps) {
  const Polynomial trinomial = Expanded(rest);
  const Node rest_node = FactoredNode(rest);
  const auto step = [&](Node words, Node next) {
    Node after = common.Around(std::move(next));
    steps.push_back(Identity(std::move(words), current, after));
    current = std::move(after);
  };
  if (rest.factors.size() == 1) {
    // (px + q)²: p²x² + 2pqx + q² written as a² ± 2ab + b².
    const auto [p, q] = LinearParts(rest.factors[0].base);
    Node a = p == 1 ? VariableNode(Variable::kX) : GroupNode(XTerm(p, 1));
    Node middle =
        ProductNode({IntegerNode(q < 0 ? -2 : 2), p == 1 ? VariableNode(Variable::kX) : XTerm(p, 1),
                     IntegerNode(std::llabs(q))});
    step(Words(q < 0 ? kWriteDifferenceSquare : kWriteSumSquare),
         SumNode({PowerNode(std::move(a), 2), std::move(middle),
                  PowerNode(IntegerNode(std::llabs(q)), 2)}));
    step(Words(q < 0 ? kDifferenceSquare : kSumSquare), rest_node);
    return;
  }
  const auto [p, q] = LinearParts(rest.factors[0].base);
  const auto [r, s] = LinearParts(rest.factors[1].base);
  if (p == r && q == -s) {
    Node a = p == 1 ? VariableNode(Variable::kX) : GroupNode(XTerm(p, 1));
    step(Words(kWriteSquares), SumNode({PowerNode(std::move(a), 2),
                                        NegateNode(PowerNode(IntegerNode(std::llabs(q)), 2))}));
    step(Words(kDifferenceOfSquares), rest_node);
    return;
  }
  const int64_t b = trinomial.Coefficient(1).numerator;
  const int64_t a_times_c = trinomial.Coefficient(2).numerator * trinomial.Coefficient(0).numerator;
  if (p == 1 && r == 1) {
    steps.push_back(PairStep(Words(kFindPair, {IntegerNode(a_times_c), IntegerNode(b)}), q, s));
    step(Words(kWriteFactors, {IntegerNode(q), IntegerNode(s)}), rest_node);
    return;
  }
  // Grouping: split bx into m·x + n·x with mn = ac and m + n = b, where
  // m = ps and n = rq, so the pairs are px(rx + s) and q(rx + s).
  const int64_t m = p * s;
  const int64_t n = r * q;
  steps.push_back(PairStep(Words(kFindPairAc, {IntegerNode(a_times_c), IntegerNode(b)}), m, n));
  const int64_t a = p * r;
  const int64_t c = q * s;
  step(Words(kSplitMiddle, {XTerm(b, 1), SumNode({XTerm(m, 1), XTerm(n, 1)})}),
       SumNode({XTerm(a, 2), XTerm(m, 1), XTerm(n, 1), IntegerNode(c)}));
  Node shared = GroupNode(LinearNode(r, s));
  Node first = p == 1 ? ProductNode({VariableNode(Variable::kX), shared})
                      : ProductNode({IntegerNode(p), VariableNode(Variable::kX), shared});
  // 1(rx + s) and −1(rx + s) are written out, as the pairs are taken apart.
  Node second = ProductNode({IntegerNode(q), shared});
  step(Words(kGroupPairs), SumNode({std::move(first), std::move(second)}));
  step(Words(kTakeOutCommon, {LinearNode(r, s)}),
       ProductNode({shared, GroupNode(LinearNode(p, q))}));
}

std::vector<Step> FactoringSteps(const MathProblem& problem) {
  std::vector<Step> steps;
  const Node& statement = problem.statement;
  const std::optional<Polynomial> whole = ValueOf(statement);
  if (problem.answer.form == AnswerForm::kPrime) {
    if (whole && whole->Degree() == 2) steps.push_back(NoPairStep(*whole));
  } else if (const std::optional<Factored> answer = FactoredOf(problem.answer.expression)) {
    const CommonFactor common(*answer);
    Factored rest{Rational::Of(1), {}};
    int units = 0;
    for (const Factor& f : answer->factors) {
      if (f.base == Polynomial::X()) continue;
      rest.factors.push_back(f);
      units += f.power;
    }
    Node current = statement;
    if (common.present() && !rest.factors.empty()) {
      Node after = common.Around(StandardFormNode(Expanded(rest)));
      steps.push_back(Identity(Words(kTakeOutCommon, {common.AsNode()}), current, after));
      current = std::move(after);
    }
    if (units >= 2) {
      FactorTheRest(rest, common, current, steps);
    } else {
      for (const Factor& f : rest.factors) {
        if (f.base.Degree() == 2) steps.push_back(NoPairStep(f.base));
      }
    }
    // The check: the answer multiplied back out to the problem.
    Step check = Identity(Words(kCheck), problem.answer.expression, statement);
    TreeEquation& chain = check.equations[0];
    if (units >= 2) {
      Node expanded;
      if (common.present()) {
        expanded = common.Around(StandardFormNode(Expanded(rest)));
      } else {
        const Factor& f = rest.factors[0];
        expanded = MultipliedOut(f.base, rest.factors.size() > 1 ? rest.factors[1].base : f.base);
      }
      chain.more.emplace_back(Relation::kEquals, std::move(chain.right));
      chain.right = std::move(expanded);
    }
    steps.push_back(std::move(check));
  }
  Step answer;
  answer.statement = problem.answer.expression;
  steps.push_back(std::move(answer));
  return steps;
}

// ---- The mistakes ------------------------------------------------------------

// In the order a multiple-choice problem offers them; where two give the
// same product the first names it, so the patterns come before the signs.
enum FactoringMistake {
  kDifferenceAsSquare,
  kSquareAsDifference,
  kFactorSigns,
  kLastSign,
  kNumbersSwapped,
  kCommonLeftOut,
  kLastTermNotDivided,
  kWrongSum,
  kPairSigns,
};
constexpr Mistake kFactoringMistakes[] = {
    // TRANSLATORS: a mistake students make: its short name (in the key's
    // table of what each wrong choice stands for) and what the student did
    // (in the key and a quiz's feedback).
    {NC_("mistake", "difference of squares as a square"),
     N_("Wrote a difference of squares a\u00b2 \u2212 b\u00b2 as (a \u2212 b)\u00b2")},
    {NC_("mistake", "perfect square as a difference of squares"),
     N_("Wrote a perfect square (a + b)\u00b2 as (a + b)(a \u2212 b)")},
    {NC_("mistake", "signs in the factors"),
     N_("Gave every factor's number the wrong sign: the middle term's sign turned")},
    {NC_("mistake", "one sign wrong"),
     N_("Gave the last factor's number the wrong sign: the last term's sign turned")},
    {NC_("mistake", "numbers on the wrong factors"),
     N_("Put the two numbers in the other factors: right first and last terms, wrong middle term")},
    {NC_("mistake", "common factor left out"),
     N_("Factored what was left but left out the common factor")},
    {NC_("mistake", "last term not divided"),
     N_("Divided every term by the common factor but the last")},
    {NC_("mistake", "pair with the wrong sum"),
     N_("Took two numbers with the right product but not the right sum: the polynomial is prime")},
    {NC_("mistake", "signs of the pair turned"),
     N_("Took two numbers with the right product, signs turned: the polynomial is prime")},
};

bool IsLinear(const Factor& f) { return f.base.Degree() == 1 && f.base.InXAlone(); }

// px + q with q's sign turned.
Polynomial TurnedSign(const Polynomial& f) {
  return f - Polynomial::Constant(Rational::Of(2) * f.Coefficient(0));
}

Answer FactoredAnswer(const Factored& factored) {
  Answer answer;
  answer.form = AnswerForm::kExpression;
  answer.expression = FactoredNode(factored);
  return answer;
}

// The factors of the polynomial, each power as that many factors (the
// order FactoredNode writes them).
std::vector<Factor> Spread(const std::vector<Factor>& factors) {
  std::vector<Factor> out;
  for (const Factor& f : factors) {
    for (int i = 0; i < f.power; ++i) out.push_back(Factor{f.base, 1});
  }
  return out;
}

std::optional<Answer> FactoredMistake(const Factored& right, size_t index) {
  std::vector<Factor> factors = Spread(right.factors);
  std::vector<size_t> linear;  // with a number: px + q, q ≠ 0
  for (size_t i = 0; i < factors.size(); ++i) {
    if (IsLinear(factors[i]) && !factors[i].base.Coefficient(0).is_zero()) linear.push_back(i);
  }
  const bool has_common = !(right.constant.Abs() == Rational::Of(1)) ||
                          std::any_of(factors.begin(), factors.end(),
                                      [](const Factor& f) { return f.base == Polynomial::X(); });
  const auto answer = [&](Rational constant, std::vector<Factor> changed) {
    return FactoredAnswer(CanonicalFactored(constant, std::move(changed)));
  };
  switch (index) {
    case kFactorSigns:
      if (linear.empty()) return std::nullopt;
      for (const size_t i : linear) factors[i].base = TurnedSign(factors[i].base);
      return answer(right.constant, factors);
    case kLastSign:
      if (linear.size() < 2) return std::nullopt;
      factors[linear.back()].base = TurnedSign(factors[linear.back()].base);
      return answer(right.constant, factors);
    case kNumbersSwapped: {
      if (linear.size() != 2) return std::nullopt;
      Polynomial& f = factors[linear[0]].base;
      Polynomial& g = factors[linear[1]].base;
      const Rational q = f.Coefficient(0);
      const Rational s = g.Coefficient(0);
      f = Polynomial::X(1, f.Coefficient(1)) + Polynomial::Constant(s);
      g = Polynomial::X(1, g.Coefficient(1)) + Polynomial::Constant(q);
      return answer(right.constant, factors);
    }
    case kDifferenceAsSquare:
      // (px − q)(px + q): the second one with the first one's sign.
      for (size_t a = 0; a < linear.size(); ++a) {
        for (size_t b = a + 1; b < linear.size(); ++b) {
          if (TurnedSign(factors[linear[a]].base) == factors[linear[b]].base) {
            factors[linear[b]].base = factors[linear[a]].base;
            return answer(right.constant, factors);
          }
        }
      }
      return std::nullopt;
    case kSquareAsDifference:
      for (size_t a = 0; a + 1 < linear.size(); ++a) {
        if (factors[linear[a]].base == factors[linear[a + 1]].base) {
          factors[linear[a + 1]].base = TurnedSign(factors[linear[a + 1]].base);
          return answer(right.constant, factors);
        }
      }
      return std::nullopt;
    case kCommonLeftOut: {
      if (!has_common) return std::nullopt;
      std::erase_if(factors, [](const Factor& f) { return f.base == Polynomial::X(); });
      if (factors.empty()) return std::nullopt;
      return answer(Rational::Of(1), factors);
    }
    case kLastTermNotDivided: {
      // k(r_n xⁿ + … + r₀): the last term left as k·r₀, not divided by k.
      if (right.constant.Abs() == Rational::Of(1) || factors.size() != 1 ||
          factors[0].base.Coefficient(0).is_zero()) {
        return std::nullopt;
      }
      const Rational r0 = factors[0].base.Coefficient(0);
      factors[0].base =
          factors[0].base + Polynomial::Constant(r0 * (right.constant - Rational::Of(1)));
      return answer(right.constant, factors);
    }
    default:
      return std::nullopt;
  }
}

// For a prime ax² + bx + c: the factors (x + m)(ax + n) with m·n = c whose
// middle term n + a·m comes nearest b (the smaller m first), and the same
// with both signs turned.
std::optional<Answer> PrimeMistake(const Polynomial& p, size_t index) {
  if (p.Degree() != 2 || !p.InXAlone()) return std::nullopt;
  const Rational a = p.Coefficient(2);
  const Rational b = p.Coefficient(1);
  const Rational c = p.Coefficient(0);
  if (!a.is_integer() || !b.is_integer() || !c.is_integer() || c.is_zero()) return std::nullopt;
  std::optional<std::pair<int64_t, int64_t>> best;
  int64_t best_distance = 0;
  const int64_t size = std::llabs(c.numerator);
  for (int64_t m = -size; m <= size; ++m) {
    if (m == 0 || c.numerator % m != 0) continue;
    const int64_t n = c.numerator / m;
    const int64_t distance = std::llabs(n + a.numerator * m - b.numerator);
    if (!best || distance < best_distance) {
      best = {m, n};
      best_distance = distance;
    }
  }
  if (!best) return std::nullopt;
  int64_t m = best->first;
  int64_t n = best->second;
  if (index == kPairSigns) {
    m = -m;
    n = -n;
  }
  return FactoredAnswer(CanonicalFactored(
      Rational::Of(1), {Factor{Linear(1, m), 1}, Factor{Linear(a.numerator, n), 1}}));
}

}  // namespace

std::span<const Mistake> FactoringKind::Mistakes() const { return kFactoringMistakes; }

std::optional<Answer> FactoringKind::ApplyMistake(const MathProblem& problem, size_t index) const {
  if (problem.answer.form == AnswerForm::kPrime) {
    if (index != kWrongSum && index != kPairSigns) return std::nullopt;
    const std::optional<Polynomial> p = ValueOf(problem.statement);
    if (!p) return std::nullopt;
    return PrimeMistake(*p, index);
  }
  const std::optional<Factored> right = FactoredOf(problem.answer.expression);
  if (!right) return std::nullopt;
  return FactoredMistake(*right, index);
}

const KindInfo& FactoringKind::info() const {
  static const KindInfo kInfo{
      .name = "factoring",
      .words = N_("Factoring Polynomials"),
      .root_types = {{"whole", N_("Whole Numbers")},
                     {"integer", N_("Integers")},
                     {"leading", N_("Leading Coefficients Other Than 1")}},
      .levels = {"A common factor to take out: 6x\u00b2 + 9x = 3x(2x + 3).",
                 "Trinomials x\u00b2 + bx + c; with leading coefficients other than 1, "
                 "ax\u00b2 + bx + c with small numbers.",
                 "Trinomials ax\u00b2 + bx + c with a other than 1, factored by grouping.",
                 "Differences of squares and perfect squares: x\u00b2 \u2212 49 = "
                 "(x \u2212 7)(x + 7), x\u00b2 + 10x + 25 = (x + 5)\u00b2.",
                 "A common factor first, then one of the others (2x\u00b3 \u2212 18x = "
                 "2x(x \u2212 3)(x + 3)); about one in five does not factor and is prime."},
      .directions = kDirections,
      .sheet_key = 201,
      .quiz_choices = 4,
  };
  return kInfo;
}

const Kind& TheFactoringKind() {
  static const FactoringKind kKind;
  return kKind;
}

std::vector<MathProblem> FactoringKind::Generate(RandomSource& random, const JobOptions& options,
                                                 int count) const {
  const auto type = static_cast<FactoringType>(options.root_type);
  return DrawSheetProblems(count, options.distinct,
                           [&] { return ProblemOf(DrawProblem(random, type, options.level)); });
}

Message FactoringKind::Directions(const JobOptions& options) const {
  // Only the top level has polynomials that do not factor.
  return options.level == 5 ? kDirectionsWithPrime : kDirections;
}

std::vector<Step> FactoringKind::Steps(const MathProblem& problem) const {
  return FactoringSteps(problem);
}

}  // namespace vordane
