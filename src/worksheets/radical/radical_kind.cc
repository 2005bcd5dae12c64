/*
 * Draws square-root expressions for a chosen number type and level, and works out their simplified
 * answers, worked steps and typical wrong answers. A statement is built as a node tree and its
 * answer is the standard form of that tree's value, so the two can't drift apart. The steps and
 * the mistakes start from the stored statement and recognise it by its shape: a/√n, √(p/q), or
 * terms c·√R. The tree shapes written while drawing are therefore a contract with the code that
 * reads them back, and a new shape needs a matching reader.
 */
#include "worksheets/radical/radical_kind.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <optional>
#include <string>
#include <utility>

#include "services/number_text.h"
#include "worksheets/distinct_draws.h"
#include "worksheets/math/plain_text.h"
#include "worksheets/math/polynomial.h"

namespace vordane {
namespace {

// ---- Every word the radical sheets print -----------------------------------

constexpr Message kDirections = N_("Simplify each expression.");
constexpr Message kDirectionsWithUnknowns =
    N_("Simplify each expression; x and y are not negative.");
constexpr Message kDirectionsWithDenominators =
    N_("Simplify each expression, leaving no square root in a denominator.");
// The first argument is the radicand and the second its square factor. This wording serves a
// single root; a sum of several roots gets the next message, which names no numbers.
constexpr Message kLargestSquare = N_("the largest square factor of %1$s is %2$s");
constexpr Message kEachLargestSquare = N_("write each radicand with its largest square factor");
constexpr Message kRootOf = N_("take the square root of %s");
constexpr Message kRootsOut = N_("take out the square roots");
constexpr Message kMultiply = N_("multiply the numbers in front");
constexpr Message kCombine = N_("combine like radicals");
constexpr Message kRootOfDenominator = N_("take the square root of the denominator %s");
constexpr Message kQuotientOfRoots =
    N_("the square root of a quotient is the quotient of the square roots");
constexpr Message kRationalise = N_("multiply the numerator and the denominator by %s");
// TRANSLATORS: a step that works out a root times itself, "√3·√3 = 3".
constexpr Message kRootTimesItself = NC_("a formula and its value", "%s = %s");
constexpr Message kMultiplyRoots = N_("multiply the roots");
constexpr Message kReduce = N_("reduce the fraction");

// ---- Drawing -------------------------------------------------------------------

enum RadicalType { kWhole = 1, kInteger = 2, kFractional = 3 };

// The numbers left under a root once its squares are out, the first ones
// the most common.
constexpr int64_t kSquareFree[] = {2, 3, 5, 6, 7, 10, 11, 13, 14, 15};

// Draws from the first `among` entries only, so `among` must be from 1 to 10. With 5 the result is
// one of 2, 3, 5, 6 and 7.
int64_t DrawSquareFree(RandomSource& random, int among) {
  return kSquareFree[RandomInt(random, among) - 1];
}

Node Integer(int64_t n) { return NumberNode(Rational::Of(n)); }

// `front` and the factors of `x` as one product.
Node Beside(Node front, Node x) {
  // Factors of an existing product are spliced in rather than nested: 3 beside 2·√5 becomes the
  // flat product 3·2·√5.
  std::vector<Node> parts = {std::move(front)};
  if (x.kind == NodeKind::kProduct) {
    for (Node& child : x.children) parts.push_back(std::move(child));
  } else {
    parts.push_back(std::move(x));
  }
  return ProductNode(std::move(parts));
}

// c times `x` as written: "x", "−x", "3x", and for a fraction a/b the
// product over b: "(2·3√5)/3".
Node Times(const Rational& c, Node x) {
  // The order of the tests decides where a minus sign ends up. −3 stays inside the number node as
  // −3·x, while −1 and negative fractions wrap the whole term: −2/3 gives −((2·x)/3). RootTermOf
  // reads back exactly these forms when x is a root.
  if (c == Rational::Of(1)) return x;
  if (c == Rational::Of(-1)) return NegateNode(std::move(x));
  if (c.is_integer()) return Beside(NumberNode(c), std::move(x));
  const int64_t a = c.numerator < 0 ? -c.numerator : c.numerator;
  Node over = FractionNode(a == 1 ? std::move(x) : Beside(Integer(a), std::move(x)),
                           Integer(c.denominator));
  if (c.is_negative()) return NegateNode(std::move(over));
  return over;
}

// A whole number 1 to n, signed for integer and fractional sheets.
int64_t Signed(RandomSource& random, RadicalType type, int n) {
  // The size is drawn before the sign, in separate statements, so the order of the two draws is
  // fixed. Whole sheets make no sign draw at all.
  const int64_t magnitude = RandomInt(random, n);
  return type == kWhole ? magnitude : magnitude * RandomSign(random);
}

// A fraction a/b with b from 2 to `most_b` (drawn first) that is not whole,
// and its sign.
Rational DrawFraction(RandomSource& random, int most_a, int most_b) {
  // `most_b` must be at least 2, so that b is never 1. The loop can then always end, since a = 1
  // passes for each b; a pair such as 6/3 is thrown away and both numbers are drawn again.
  for (;;) {
    const int64_t b = 1 + RandomInt(random, most_b - 1);
    const int64_t a = RandomInt(random, most_a);
    if (a % b != 0) return Rational::Of(a * RandomSign(random), b);
  }
}

// k·x^a·y^b as a radicand.
Node Radicand(int64_t k, int a, int b) {
  return StandardFormNode(Polynomial::Term(Rational::Of(k), Monomial{a, b, 1, 0, 0}));
}

// Each case returns a shape that RadicalSteps and RadicalMistakeOf know how to take apart. The
// problems depend on the order and number of the draws, so moving, adding or removing one changes
// what the same random sequence produces.
Node DrawStatement(RandomSource& random, RadicalType type, int level) {
  switch (level) {
    case 1: {
      // s starts at 2, so there is always a square to take out. The largest radicand is 10²·11 =
      // 1100, or 8²·11 = 704 on fractional sheets.
      const int64_t s = 1 + RandomInt(random, type == kFractional ? 7 : 9);
      const int64_t n = s * s * DrawSquareFree(random, 7);
      if (type == kWhole) return SquareRootNode(Integer(n));
      if (type == kInteger)
        return Times(Rational::Of(RandomSign(random)), SquareRootNode(Integer(n)));
      // Only q is redrawn, which is enough: s is at most 8 here, so n never has all of 2, 3, 5 and
      // 7 as factors and some q from 2 to 7 fits. For n = 72, q can be 5 or 7, as in √(72/25).
      for (;;) {
        const int64_t q = 1 + RandomInt(random, 6);
        if (std::gcd(n, q) == 1) return SquareRootNode(FractionNode(Integer(n), Integer(q * q)));
      }
    }
    case 2: {
      const int64_t s = 1 + RandomInt(random, 5);
      const int64_t n = s * s * DrawSquareFree(random, 7);
      Rational c;
      if (type == kFractional) {
        c = DrawFraction(random, 9, 5);
      } else {
        // The size first, then the sign, each in its own statement (the
        // order of two draws in one expression is the compiler's).
        const int64_t size = 1 + RandomInt(random, 8);
        c = Rational::Of(type == kWhole ? size : size * RandomSign(random));
      }
      return Times(c, SquareRootNode(Integer(n)));
    }
    case 3: {
      static constexpr int64_t kLeft[] = {1, 2, 3, 5, 6, 7};
      for (;;) {
        // k is at most 6²·7 = 252. x always appears, with a power from 1 to 5, while y is left out
        // at least half the time.
        const int64_t s = RandomInt(random, 6);
        const int64_t k = s * s * kLeft[RandomInt(random, 6) - 1];
        const int a = RandomInt(random, 5);
        const int b = RandomInt(random, 2) == 1 ? RandomInt(random, 4) : 0;
        // Something to take out, and something left under the root.
        if (s < 2 && a < 2 && b < 2) continue;
        // Rejects perfect squares such as 36x², whose root 6x leaves nothing under the root.
        if (k == s * s && a % 2 == 0 && b % 2 == 0) continue;
        if (type == kFractional) {
          const int64_t q = 1 + RandomInt(random, 4);
          // Everything is redrawn, not just q, because some k allow no q at all: k = 180 shares a
          // factor with each of 2, 3, 4 and 5, so retrying q alone would never end.
          if (std::gcd(k, q) != 1) continue;
          return SquareRootNode(FractionNode(Radicand(k, a, b), Integer(q * q)));
        }
        Node root = SquareRootNode(Radicand(k, a, b));
        if (type == kWhole && RandomInt(random, 2) == 1) return root;
        return Times(Rational::Of(Signed(random, type, 5)), std::move(root));
      }
    }
    case 4: {
      // Drawn once, outside the loop, and shared by the terms. This is what makes them like
      // radicals that combine into a single multiple of √m.
      const int64_t m = DrawSquareFree(random, 10);
      for (;;) {
        const int count = RandomInt(random, 3) == 1 ? 3 : 2;
        std::vector<Node> terms;
        Rational total = Rational::Of(0);
        bool simplify = false;
        for (int i = 0; i < count; ++i) {
          const int64_t s = RandomInt(random, 5);
          const Rational c = type == kFractional && RandomInt(random, 2) == 1
                                 ? DrawFraction(random, 5, 4)
                                 : Rational::Of(Signed(random, type, 5));
          // c·√(s²m) is c·s·√m, so `total` is the number in front of √m in the answer. For 2√12 +
          // √27, m is 3 and s is 2 and then 3, giving 2·2 + 1·3 = 7 and the answer 7√3.
          total = total + c * Rational::Of(s);
          simplify = simplify || s > 1;
          terms.push_back(Times(c, SquareRootNode(Integer(s * s * m))));
        }
        // Redraws a sum whose terms cancel to 0, and one in which each s is 1, where no root could
        // be simplified before combining.
        if (simplify && !total.is_zero()) return SumNode(std::move(terms));
      }
    }
    default: {
      if (type == kFractional && RandomInt(random, 2) == 1) {
        for (;;) {
          const int64_t p = RandomInt(random, 9);
          const int64_t q = 1 + RandomInt(random, 11);
          // p/q in lowest terms, p without a square factor, q not a square.
          if (std::gcd(p, q) != 1 || LargestSquareRootFactor(p) != 1 ||
              LargestSquareRootFactor(q) * LargestSquareRootFactor(q) == q) {
            // Rejects, for example, 4/5 for its square numerator and 5/9, whose denominator has a
            // whole root and needs no rationalising. 5/12 passes.
            continue;
          }
          return SquareRootNode(FractionNode(Integer(p), Integer(q)));
        }
      }
      const int64_t m = DrawSquareFree(random, 5);
      // With s = 2, m = 3 and k = −2 the numerator is −12 and the problem −12/√12, which
      // simplifies to −2√3. On whole and integer sheets the denominator thus always cancels.
      const int64_t s = RandomInt(random, 3);
      // a/√(s²m) = k√m for a = k·s·m; fractional sheets draw a itself.
      const int64_t a =
          type == kFractional ? RandomInt(random, 9) : Signed(random, type, 6) * s * m;
      return FractionNode(Integer(a), SquareRootNode(Integer(s * s * m)));
    }
  }
}

MathProblem ProblemOf(Node statement) {
  MathProblem problem;
  problem.answer.form = AnswerForm::kExpression;
  // Must come before the statement is moved from below. The value is dereferenced untested, so a
  // statement passed in has to be one that ValueOf can evaluate.
  problem.answer.expression = StandardFormNode(*ValueOf(statement));
  problem.statement = std::move(statement);
  return problem;
}

// ---- Worked steps ------------------------------------------------------------

std::string Text(const Node& node) { return PlainText(node); }

// The words of a step and the numbers or expressions they name.
Node Words(Message message, std::vector<Node> arguments = {}) {
  return WordsNode(message, std::move(arguments));
}

// One term c·√R of a sum as written, R a single term k·x^a·y^b with a
// whole k (the denominator of a fraction under the root already taken
// out).
struct RootTerm {
  Rational c;
  // Its coefficient can still be a fraction when RootTermOf returns it: √(72/25) gives 72/25. The
  // first loop of SimplifyTerms makes it whole.
  PolynomialTerm radicand;
};

// c·√R read back from a term the sheet writes: √R, −T, c√R, (a√R)/b, √R/b.
std::optional<RootTerm> RootTermOf(const Node& node) {
  // Works from the outside in, with each layer adjusting the c found below it. For −((2·√5)/3) the
  // root gives c = 1, the product 2, the fraction 2/3 and the minus sign −2/3. An unknown layer
  // anywhere makes the whole result empty.
  switch (node.kind) {
    case NodeKind::kSquareRoot: {
      const std::optional<Polynomial> r = ValueOf(node.children[0]);
      if (!r || r->terms().size() != 1 || r->HasRoot()) return std::nullopt;
      return RootTerm{Rational::Of(1), r->terms()[0]};
    }
    case NodeKind::kNegate: {
      std::optional<RootTerm> t = RootTermOf(node.children[0]);
      if (t) t->c = t->c.Negated();
      return t;
    }
    case NodeKind::kProduct:
      // Accepts only a number followed by one other factor, the form Times gives a multiple of a
      // bare root. A longer product such as 3·2·√5 is not read.
      if (node.children.size() != 2 || node.children[0].kind != NodeKind::kNumber) {
        return std::nullopt;
      }
      if (std::optional<RootTerm> t = RootTermOf(node.children[1])) {
        t->c = t->c * node.children[0].number.value;
        return t;
      }
      return std::nullopt;
    case NodeKind::kFraction:
      // A root in the denominator is refused here; RadicalSteps sends a/√n to Rationalise before
      // it gets this far.
      if (node.children[1].kind != NodeKind::kNumber) return std::nullopt;
      if (std::optional<RootTerm> t = RootTermOf(node.children[0])) {
        t->c = t->c / node.children[1].number.value;
        return t;
      }
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

Node MonomialNode(const Rational& k, int x, int y) {
  return PolynomialTermNode({k, Monomial{x, y, 1, 0, 0}});
}

// Builds a chain of equations in which each right side is the next left side. Run SimplifyTerms or
// Rationalise to bring the chain to the answer, then call Finish once, last.
class StepList {
 public:
  explicit StepList(const Node& statement) : current_(statement) {}

  // A step to `next`, unless it only writes the same again.
  void Add(Node words, Node next) {
    // Compares the printed text, not the trees, so a stage that reads the same as the one before
    // leaves no step. The methods below rely on this and offer every stage without first asking
    // whether it applies.
    if (PlainText(next) == PlainText(current_)) return;
    Step s;
    s.words = std::move(words);
    s.role = StepRole::kIdentity;
    // The equation must be stored while `current_` still holds the old expression, because that is
    // its left side.
    s.equations.push_back(TreeEquation{current_, next});
    steps_.push_back(std::move(s));
    current_ = std::move(next);
  }

  // Simplifies each term c·√R of a sum (or a lone term) in turn: the square
  // factors written out, their roots taken out, the numbers multiplied and
  // the like radicals combined into `answer`.
  void SimplifyTerms(std::vector<RootTerm> terms, const Node& answer) {
    const bool one = terms.size() == 1;
    // A fraction under a root with a square denominator: √(R/q²) = √R/q.
    std::vector<Node> stage;
    bool fraction = false;
    Node denominator;
    // Takes the terms by reference, since the later stages read the changed values. √(72/25) has d
    // = 25 and q = 5, so c becomes 1/5 and the coefficient 72, written as √72/5. This holds only
    // when d is a perfect square; RadicalSteps has already diverted whole-number quotients with
    // other denominators.
    for (RootTerm& t : terms) {
      const int64_t d = t.radicand.coefficient.denominator;
      if (d != 1) {
        const int64_t q = LargestSquareRootFactor(d);
        fraction = true;
        denominator = Integer(d);
        t.c = t.c / Rational::Of(q);
        t.radicand.coefficient = t.radicand.coefficient * Rational::Of(d);
      }
      stage.push_back(Times(t.c, SquareRootNode(PolynomialTermNode(t.radicand))));
    }
    if (fraction) Add(Words(kRootOfDenominator, {denominator}), Sum(stage));
    // The largest square factor written out.
    std::vector<Node> squares;
    std::vector<Node> taken_out;
    std::vector<Node> multiplied;
    std::optional<Node> first_radicand, first_square;
    for (const RootTerm& t : terms) {
      const Monomial& m = t.radicand.monomial;
      const int64_t k = t.radicand.coefficient.numerator;
      const int64_t s = LargestSquareRootFactor(k);
      // Dividing by 2 and doubling again rounds an odd power down to an even one. For 18x³, s is
      // 3, the square 9x², the part outside 3x, and 2x is left under the root.
      const Node square = MonomialNode(Rational::Of(s * s), m.x / 2 * 2, m.y / 2 * 2);
      // Halving the powers is right only because the unknowns are not negative, as the level 3
      // directions say; otherwise √(x²) would be |x|.
      const Node outside = MonomialNode(Rational::Of(s), m.x / 2, m.y / 2);
      const bool nothing_out = s == 1 && m.x < 2 && m.y < 2;
      const Rational left = Rational::Of(k / (s * s));
      const bool nothing_left = left == Rational::Of(1) && m.x % 2 == 0 && m.y % 2 == 0;
      const Node rest = MonomialNode(left, m.x % 2, m.y % 2);
      const Node written = Times(t.c, SquareRootNode(PolynomialTermNode(t.radicand)));
      // Kept for the wording of a lone term, which names its radicand and square. With several
      // terms these two values are not used.
      if (!first_radicand) {
        first_radicand = PolynomialTermNode(t.radicand);
        first_square = square;
      }
      // Such a term is carried unchanged through both stages, so in √2 + √8 the √2 stays in place
      // while √8 is being worked on.
      if (nothing_out) {
        squares.push_back(written);
        taken_out.push_back(written);
      } else {
        // The square written beside what is left, with a dot between
        // them: 36·2, 9x²·2x, x·4x² (nothing written out for x²·x).
        const auto digit_first = [](const Node& n) {
          const std::string text = Text(n);
          return !text.empty() && text[0] >= '0' && text[0] <= '9';
        };
        if (nothing_left) {
          squares.push_back(written);
        } else if (digit_first(rest)) {
          squares.push_back(Times(t.c, SquareRootNode(ProductNode({square, rest}))));
        } else if (digit_first(square)) {
          // For 4x³ the square is 4x² and the rest x. Putting the rest first makes a digit follow
          // the dot.
          squares.push_back(Times(t.c, SquareRootNode(ProductNode({rest, square}))));
        } else {
          squares.push_back(written);
        }
        taken_out.push_back(
            Times(t.c, nothing_left ? outside : Beside(outside, SquareRootNode(rest))));
      }
      // Each term is evaluated by itself, so like radicals stay apart at this stage: 2√12 + √27
      // gives 4√3 + 3√3, and only the last step joins them into 7√3.
      const std::optional<Polynomial> value = ValueOf(written);
      multiplied.push_back(value ? StandardFormNode(*value) : written);
    }
    Add(one ? Words(kLargestSquare, {*first_radicand, *first_square}) : Words(kEachLargestSquare),
        Sum(squares));
    Add(one ? Words(kRootOf, {*first_square}) : Words(kRootsOut), Sum(taken_out));
    Add(Words(kMultiply), Sum(multiplied));
    // For a lone term the previous stage is already the standard form of the same value as the
    // answer, so Add drops this step.
    Add(Words(kCombine), answer);
  }

  // a/√n (a whole, or 1 or √p): the numerator and the denominator
  // multiplied by √n, the roots multiplied, the root of the numerator
  // simplified and the fraction reduced.
  void Rationalise(const Node& numerator, int64_t n, const Node& answer) {
    // For √5/√12, n is 12 and `under` becomes 60. The steps run through √60/12, √(4·15)/12 and
    // 2√15/12 to the answer √15/6.
    const Node root = SquareRootNode(Integer(n));
    Rational a = Rational::Of(1);
    int64_t under = n;
    Node times_root;
    if (numerator.kind == NodeKind::kSquareRoot) {
      // Reads the radicand directly as a number node, so a root passed as the numerator must hold
      // a plain whole number.
      under *= numerator.children[0].number.value.numerator;
      times_root = ProductNode({numerator, root});
    } else {
      a = numerator.number.value;
      times_root = Times(a, root);
    }
    Add(Words(kRationalise, {root}), FractionNode(times_root, ProductNode({root, root})));
    Add(Words(kRootTimesItself, {ProductNode({root, root}), Integer(n)}),
        FractionNode(times_root, Integer(n)));
    // When the numerator was a number, nothing changes here and the step is dropped; it shows up
    // only for √p·√n, which becomes √(p·n).
    Add(Words(kMultiplyRoots), FractionNode(Times(a, SquareRootNode(Integer(under))), Integer(n)));
    const int64_t s = LargestSquareRootFactor(under);
    if (s > 1) {
      // `left` is 1 when `under` is itself a square; the dot and the remaining root are then left
      // out.
      const int64_t left = under / (s * s);
      const Node square = Integer(s * s);
      Add(Words(kLargestSquare, {Integer(under), square}),
          FractionNode(Times(a, left == 1 ? SquareRootNode(square)
                                          : SquareRootNode(ProductNode({square, Integer(left)}))),
                       Integer(n)));
      Add(Words(kRootOf, {square}),
          FractionNode(
              Times(a, left == 1 ? Integer(s) : Beside(Integer(s), SquareRootNode(Integer(left)))),
              Integer(n)));
    }
    Add(Words(kReduce), answer);
  }

  // Ends the list with a step that holds only the answer, without words or an equation. The steps
  // are moved out, so the object must not be used afterwards.
  std::vector<Step> Finish(const Node& answer) {
    Step last;
    last.statement = answer;
    steps_.push_back(std::move(last));
    return std::move(steps_);
  }

 private:
  // A single term comes back bare, so a lone root is not wrapped in a sum of one.
  static Node Sum(std::vector<Node> terms) {
    if (terms.size() == 1) return std::move(terms[0]);
    return SumNode(std::move(terms));
  }

  // The expression reached so far, which is the left side of the next equation.
  Node current_;
  std::vector<Step> steps_;
};

bool IsWhole(const Node& node) {
  return node.kind == NodeKind::kNumber && node.number.value.is_integer();
}

// The tests run from the narrowest shape to the widest. a/√n and √(p/q) with a non-square q are
// rationalised; everything else, including √(72/25), is read as one or more terms c·√R.
std::vector<Step> RadicalSteps(const MathProblem& problem) {
  const Node& statement = problem.statement;
  const Node& answer = problem.answer.expression;
  StepList steps(statement);
  if (statement.kind == NodeKind::kFraction && IsWhole(statement.children[0]) &&
      statement.children[1].kind == NodeKind::kSquareRoot &&
      IsWhole(statement.children[1].children[0])) {
    // a/√n.
    steps.Rationalise(statement.children[0],
                      statement.children[1].children[0].number.value.numerator, answer);
    return steps.Finish(answer);
  }
  if (statement.kind == NodeKind::kSquareRoot &&
      statement.children[0].kind == NodeKind::kFraction) {
    const Node& quotient = statement.children[0];
    if (IsWhole(quotient.children[0]) && IsWhole(quotient.children[1])) {
      const int64_t q = quotient.children[1].number.value.numerator;
      const int64_t root = LargestSquareRootFactor(q);
      if (root * root != q) {
        // √(p/q) with q not a square: √p/√q, then rationalised.
        const int64_t p = quotient.children[0].number.value.numerator;
        // With p = 1 a plain 1 is used instead of √1, which also sends Rationalise down its branch
        // for a number: √(1/3) starts as 1/√3.
        const Node numerator = p == 1 ? Integer(1) : SquareRootNode(Integer(p));
        steps.Add(Words(kQuotientOfRoots), FractionNode(numerator, SquareRootNode(Integer(q))));
        steps.Rationalise(numerator, q, answer);
        return steps.Finish(answer);
      }
    }
  }
  std::vector<RootTerm> terms;
  const bool sum = statement.kind == NodeKind::kSum;
  // Both arms of the conditional yield a temporary vector, so the children are copied; the
  // range-for keeps that copy alive until the loop ends.
  for (const Node& term : sum ? statement.children : std::vector<Node>{statement}) {
    const std::optional<RootTerm> t = RootTermOf(term);
    // If one term can't be read, the list holds the answer alone. No step has been added at this
    // point, so no half-finished chain is shown.
    if (!t) return steps.Finish(answer);
    terms.push_back(*t);
  }
  steps.SimplifyTerms(std::move(terms), answer);
  return steps.Finish(answer);
}

// ---- The mistakes ------------------------------------------------------------

// In the order a multiple-choice problem offers them.
enum RadicalMistake {
  kSquareNotRooted,
  kRadicandsAdded,
  kRootAndRestSwapped,
  kPowersNotHalved,
  kFrontLeftOut,
  kNumeratorOnly,
};
// Entry i describes what RadicalMistakeOf does for the enumerator with value i, so the table and
// the enum must be reordered together.
constexpr Mistake kRadicalMistakes[] = {
    // TRANSLATORS: a mistake students make: its short name (in the key's
    // table of what each wrong choice stands for) and what the student did
    // (in the key and a quiz's feedback).
    {NC_("mistake", "square factor not rooted"),
     N_("Took the square factor out without taking its root: \u221a(a\u00b2b) as a\u00b2\u221ab")},
    {NC_("mistake", "radicands added"),
     N_("Added the numbers under the roots as well as those in front: a\u221am + b\u221an as "
        "(a + b)\u221a(m + n)")},
    {NC_("mistake", "root and rest swapped"),
     N_("Took the rest out and left the square's root under the root: \u221a(a\u00b2b) as "
        "b\u221aa")},
    {NC_("mistake", "powers not halved"),
     N_("Took the powers of the unknowns out whole: \u221a(x\u00b2) as x\u00b2")},
    {NC_("mistake", "number in front left out"), N_("Left out the number in front of the root")},
    {NC_("mistake", "numerator only multiplied"),
     N_("Multiplied the numerator by the denominator's root but not the denominator")},
};

// `node` with every square root `change` gives a new tree for put in its
// place (each root's radicand unchanged otherwise); whether any did.
Node ChangedRoots(const Node& node, const std::function<std::optional<Node>(const Node&)>& change,
                  bool& changed) {
  // A root is handed to `change` whole and its inside is never searched. `changed` is only ever
  // set, not cleared, so the caller must start it at false.
  if (node.kind == NodeKind::kSquareRoot) {
    if (std::optional<Node> replaced = change(node)) {
      changed = true;
      // The group keeps the replacement together as one factor inside whatever product, fraction
      // or sum the root stood in.
      return GroupNode(std::move(*replaced));
    }
    return node;
  }
  Node copy = node;
  for (Node& child : copy.children) child = ChangedRoots(child, change, changed);
  return copy;
}

// √R simplified: c·x^a·y^b·√(…), a single term; none for any other root.
std::optional<PolynomialTerm> SimplifiedRoot(const Node& root) {
  const std::optional<Polynomial> radicand = ValueOf(root.children[0]);
  if (!radicand) return std::nullopt;
  const std::optional<Polynomial> simplified = radicand->SquareRoot();
  if (!simplified || simplified->terms().size() != 1) return std::nullopt;
  return simplified->terms()[0];
}

// Gives the value a student would reach by making mistake `index`, or nothing when the statement
// offers no occasion for it. Some cases edit the tree and have it evaluated at the end, while
// others return the value directly.
std::optional<Polynomial> RadicalMistakeOf(const Node& statement, size_t index) {
  bool changed = false;
  Node wrong;
  switch (index) {
    case kSquareNotRooted:
      wrong = ChangedRoots(
          statement,
          [](const Node& root) -> std::optional<Node> {
            // Where the number under the root has a square factor (over a
            // square denominator, if any).
            const std::optional<Polynomial> radicand = ValueOf(root.children[0]);
            if (!radicand || radicand->terms().size() != 1) return std::nullopt;
            const Rational n = radicand->terms()[0].coefficient;
            const int64_t d = LargestSquareRootFactor(n.denominator);
            // Skips roots whose number has no square to mistreat, such as √(2x²), because squaring
            // a factor of 1 would give back the right answer.
            if (n.numerator < 1 || d * d != n.denominator ||
                (LargestSquareRootFactor(n.numerator) == 1 && d == 1)) {
              return std::nullopt;
            }
            const std::optional<PolynomialTerm> t = SimplifiedRoot(root);
            if (!t) return std::nullopt;
            // √72 simplifies to 6√2; squaring the 6 gives the wrong 36√2. The powers of x and y
            // stay correctly halved, since they have a mistake of their own.
            return PolynomialTermNode({t->coefficient * t->coefficient, t->monomial});
          },
          changed);
      break;
    case kRootAndRestSwapped:
      wrong = ChangedRoots(
          statement,
          [](const Node& root) -> std::optional<Node> {
            // √(s²r) of a whole number as r√s (s itself free of squares).
            const std::optional<Polynomial> n = ValueOf(root.children[0]);
            const std::optional<Rational> value = n ? n->AsConstant() : std::nullopt;
            if (!value || !value->is_integer() || value->numerator < 1) return std::nullopt;
            const int64_t s = LargestSquareRootFactor(value->numerator);
            const int64_t r = value->numerator / (s * s);
            // √72 has s = 6 and r = 2 and gives 2√6. √27 has s = r = 3, where swapping would give
            // the right answer, and √48 has s = 4, whose root would simplify further, so both are
            // refused.
            if (s == 1 || r == 1 || s == r || LargestSquareRootFactor(s) != 1) return std::nullopt;
            return StandardFormNode(Polynomial::Constant(r) * Polynomial::SquareRootOf(s));
          },
          changed);
      break;
    case kPowersNotHalved:
      wrong = ChangedRoots(
          statement,
          [](const Node& root) -> std::optional<Node> {
            std::optional<PolynomialTerm> t = SimplifiedRoot(root);
            if (!t || (t->monomial.x == 0 && t->monomial.y == 0)) return std::nullopt;
            // Doubles only the powers already taken out: 3x√(2x), from √(18x³), becomes 3x²√(2x).
            t->monomial.x *= 2;
            t->monomial.y *= 2;
            return PolynomialTermNode(*t);
          },
          changed);
      break;
    case kFrontLeftOut: {
      // Every number beside a root in a product left out.
      const std::function<Node(const Node&)> drop = [&](const Node& node) {
        Node copy = node;
        for (Node& child : copy.children) child = drop(child);
        if (copy.kind != NodeKind::kProduct) return copy;
        const bool root =
            std::any_of(copy.children.begin(), copy.children.end(),
                        [](const Node& c) { return c.kind == NodeKind::kSquareRoot; });
        if (!root) return copy;
        const size_t before = copy.children.size();
        // A negative whole number goes together with its sign, so −3·√50 becomes √50. The
        // denominator in (2·√5)/3 stays, because it is not a factor of the product.
        std::erase_if(copy.children, [](const Node& c) { return c.kind == NodeKind::kNumber; });
        changed = changed || copy.children.size() != before;
        // A single remaining factor replaces the product, so no product of one is left behind.
        if (copy.children.size() == 1) return Node(copy.children[0]);
        return copy;
      };
      wrong = drop(statement);
      break;
    }
    case kRadicandsAdded: {
      if (statement.kind != NodeKind::kSum) return std::nullopt;
      Rational front = Rational::Of(0);
      int64_t under = 0;
      for (const Node& term : statement.children) {
        const std::optional<RootTerm> t = RootTermOf(term);
        if (!t || t->radicand.monomial.x != 0 || t->radicand.monomial.y != 0 ||
            !t->radicand.coefficient.is_integer()) {
          return std::nullopt;
        }
        front = front + t->c;
        under += t->radicand.coefficient.numerator;
      }
      // 2√12 + √27 has `front` = 3 and `under` = 39, giving 3√39. When the front numbers cancel
      // the result would be just 0, so no wrong answer is offered.
      if (under < 1 || front.is_zero()) return std::nullopt;
      return Polynomial::Constant(front) * Polynomial::SquareRootOf(under);
    }
    case kNumeratorOnly: {
      // a/√b as a·√b; √(p/q) as √(p·q).
      if (statement.kind == NodeKind::kFraction) {
        const std::optional<Polynomial> a = ValueOf(statement.children[0]);
        const std::optional<Polynomial> b = ValueOf(statement.children[1]);
        // Requires a root in the denominator: 5/√3 gives 5√3, while (2·√5)/3 is refused.
        if (!a || !b || !b->HasRoot()) return std::nullopt;
        return *a * *b;
      }
      if (statement.kind == NodeKind::kSquareRoot &&
          statement.children[0].kind == NodeKind::kFraction) {
        const Node& quotient = statement.children[0];
        const std::optional<Polynomial> p = ValueOf(quotient.children[0]);
        const std::optional<Polynomial> q = ValueOf(quotient.children[1]);
        if (!p || !q) return std::nullopt;
        const std::optional<Rational> pv = p->AsConstant();
        const std::optional<Rational> qv = q->AsConstant();
        if (!pv || !qv || !pv->is_integer() || !qv->is_integer()) return std::nullopt;
        const int64_t root = LargestSquareRootFactor(qv->numerator);
        // A square denominator needs no rationalising, so the mistake can't arise. Otherwise
        // √(5/12) gives √60.
        if (root * root == qv->numerator) return std::nullopt;
        return Polynomial::SquareRootOf(pv->numerator * qv->numerator);
      }
      return std::nullopt;
    }
    default:
      return std::nullopt;
  }
  // An untouched tree would evaluate to the right answer, so it must not be returned as a mistake.
  if (!changed) return std::nullopt;
  return ValueOf(wrong);
}

}  // namespace

std::span<const Mistake> RadicalKind::Mistakes() const { return kRadicalMistakes; }

std::optional<Answer> RadicalKind::ApplyMistake(const MathProblem& problem, size_t index) const {
  const std::optional<Polynomial> wrong = RadicalMistakeOf(problem.statement, index);
  if (!wrong) return std::nullopt;
  Answer answer;
  answer.form = AnswerForm::kExpression;
  // Wrong answers get the same standard form as right ones, so their layout gives no hint in a
  // multiple-choice problem.
  answer.expression = StandardFormNode(*wrong);
  return answer;
}

const KindInfo& RadicalKind::info() const {
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid. The root types follow the order of RadicalType and the levels that of the cases in
  // DrawStatement; change them together.
  static const KindInfo kInfo{
      .name = "radical",
      .words = N_("Simplifying Radicals"),
      .root_types = {{"whole", N_("Whole Numbers")},
                     {"integer", N_("Integers")},
                     {"fractional", N_("Fractions")}},
      .levels = {"The square root of a number: \u221a72 = 6\u221a2.",
                 "A multiple of a square root: 3\u221a50 = 15\u221a2.",
                 "Square roots of monomials, x and y not negative: \u221a(18x\u00b3) = "
                 "3x\u221a(2x).",
                 "Sums and differences of like radicals: 2\u221a12 + \u221a27 = 7\u221a3.",
                 "A denominator made rational: 5/\u221a3 = 5\u221a3/3."},
      .directions = kDirections,
      .sheet_key = 203,
      .quiz_choices = 4,
  };
  return kInfo;
}

const Kind& TheRadicalKind() {
  static const RadicalKind kKind;
  return kKind;
}

std::vector<MathProblem> RadicalKind::Generate(RandomSource& random, const JobOptions& options,
                                               int count) const {
  // The option is cast unchecked, so it must already be 1, 2 or 3.
  const auto type = static_cast<RadicalType>(options.root_type);
  return DrawSheetProblems(count, options.distinct,
                           [&] { return ProblemOf(DrawStatement(random, type, options.level)); });
}

Message RadicalKind::Directions(const JobOptions& options) const {
  if (options.level == 3) return kDirectionsWithUnknowns;
  if (options.level == 5) return kDirectionsWithDenominators;
  return kDirections;
}

std::vector<Step> RadicalKind::Steps(const MathProblem& problem) const {
  return RadicalSteps(problem);
}

}  // namespace vordane
