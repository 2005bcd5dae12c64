/*
 * Draws products of polynomials, multiplies them out for the key, and derives worked steps and
 * typical wrong answers. A drawn problem is a Written, a front term and a list of factors, from
 * which ProblemOf makes both the statement tree and the answer. Steps and mistakes start from the
 * tree and get the Written back through WrittenOf. WrittenNode and WrittenOf are therefore a pair:
 * a shape that one writes and the other can't read loses its mistakes and all steps but the
 * answer.
 */
#include "worksheets/product/product_kind.h"

#include <algorithm>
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

// ---- Every word the product sheets print ----------------------------------

constexpr Message kDirections = N_("Multiply, and write each product in standard form.");
constexpr Message kPowerAsProduct = N_("write the power as a product");
// %1$s is the polynomial taken apart, %2$s what its terms are multiplied by; ProductSteps passes
// its expressions in that order.
constexpr Message kEachTermBy = N_("multiply each term of %1$s by %2$s");
constexpr Message kWorkOut = N_("work out each product");
constexpr Message kMultiplyOut = N_("multiply out each product");
constexpr Message kCombine = N_("combine like terms");
constexpr Message kInOrder = N_("write the terms in descending powers");

// ---- The factors -----------------------------------------------------------

enum ProductType { kWhole = 1, kInteger = 2, kFractional = 3 };

// How a problem is written: c·x^m in front (none when it is 1), then the
// factors, each with its power.
struct Written {
  // The defaults, 1 and x to the power 0, mean no front term. 2x(x + 3)² has c = 2, m = 1 and one
  // factor of power 2.
  Rational c = Rational::Of(1);
  int m = 0;
  std::vector<Factor> factors;
};

// A whole number 1 to `most`, signed unless whole; for fractional sheets a
// fraction with a denominator of 2 to 4 (drawn first) and a sign.
Rational DrawNumber(RandomSource& random, ProductType type, int most) {
  if (type == kFractional) {
    for (;;) {
      const int d = 1 + RandomInt(random, 3);
      const int n = RandomInt(random, most);
      // Multiples of d are drawn again, so the value is never whole: 6/3 is refused, 6/4 kept.
      if (n % d != 0) return Rational::Of(n * RandomSign(random), d);
    }
  }
  const int magnitude = RandomInt(random, most);
  return Rational::Of(type == kWhole ? magnitude : magnitude * RandomSign(random));
}

// A whole number 1 to `most`, signed unless whole.
Rational DrawInteger(RandomSource& random, ProductType type, int most) {
  return DrawNumber(random, type == kFractional ? kInteger : type, most);
}

// px + a, p from 1 to `most_p`, with no common factor.
Polynomial DrawBinomial(RandomSource& random, ProductType type, int most_p, int most_a) {
  for (;;) {
    const int p = RandomInt(random, most_p);
    const Rational a = DrawNumber(random, type, most_a);
    // 2x + 4 is refused because gcd(2, 4) = 2, and 2x + 3 is kept. A fraction is judged by its
    // numerator, so 3x + 3/2 is refused too.
    if (std::gcd(static_cast<int64_t>(p), a.numerator) != 1) continue;
    return Polynomial::X(1, Rational::Of(p)) + Polynomial::Constant(a);
  }
}

// `count` different binomials px + a.
std::vector<Factor> DrawBinomials(RandomSource& random, ProductType type, int count, int most_p,
                                  int most_a) {
  std::vector<Factor> factors;
  // The ranges must allow `count` different binomials, or this would not end. The tightest call,
  // whole sheets at level 5, needs 3 out of x + 1 to x + 5.
  while (static_cast<int>(factors.size()) < count) {
    Factor f{DrawBinomial(random, type, most_p, most_a), 1};
    if (std::find(factors.begin(), factors.end(), f) == factors.end()) factors.push_back(f);
  }
  return factors;
}

Written DrawProblem(RandomSource& random, ProductType type, int level) {
  Written w;
  switch (level) {
    case 1: {
      // c·x^m times a binomial or a trinomial with whole coefficients.
      for (;;) {
        // On whole sheets the comparison adds 1, turning 1 to 8 into 2 to 9; integer sheets add 0.
        w.c = type == kFractional ? DrawNumber(random, type, 9)
                                  : DrawInteger(random, type, 8) + Rational::Of(type == kWhole);
        w.m = RandomInt(random, 3) - 1;
        // A front of 1 or -1 without x would leave nothing to multiply, so both parts are drawn
        // again; -x passes.
        if (w.m > 0 || !(w.c.Abs() == Rational::Of(1))) break;
      }
      // On fractional sheets only the front number is a fraction; the terms in parentheses stay
      // whole.
      const ProductType inner = type == kFractional ? kInteger : type;
      Polynomial p = Polynomial::X(1, DrawInteger(random, inner, 5));
      if (RandomInt(random, 2) == 1) {
        p = Polynomial::X(2, Rational::Of(RandomInt(random, 4))) + p;
      }
      w.factors.push_back({p + Polynomial::Constant(DrawInteger(random, inner, 9)), 1});
      return w;
    }
    case 2:
      w.factors = DrawBinomials(random, type, 2, 3, 9);
      return w;
    case 3: {
      const Polynomial square = DrawBinomial(random, type, 4, 9);
      if (RandomInt(random, 2) == 1) {
        w.factors.push_back({square, 2});
      } else {
        // A sum by a difference, in either order.
        const Rational a = square.Coefficient(0).Abs();
        const Polynomial px = Polynomial::X(1, square.Coefficient(1));
        const int sign = RandomSign(random);
        w.factors.push_back({px + Polynomial::Constant(a * Rational::Of(sign)), 1});
        w.factors.push_back({px - Polynomial::Constant(a * Rational::Of(sign)), 1});
      }
      return w;
    }
    case 4: {
      w.factors.push_back({DrawBinomial(random, type, 3, 9), 1});
      const ProductType inner = type == kFractional ? kInteger : type;
      // One draw a statement: the order of draws is the order of the lines.
      const Rational b = DrawInteger(random, inner, 6);
      // C++ doesn't fix the order in which the operands of + are evaluated, so drawing b and c
      // inside the sum below could give other problems with another compiler.
      const Rational c = DrawInteger(random, inner, 9);
      w.factors.push_back({Polynomial::X(2) + Polynomial::X(1, b) + Polynomial::Constant(c), 1});
      return w;
    }
    default:
      switch (RandomInt(random, 3)) {
        case 1:
          w.c = type == kFractional ? DrawNumber(random, type, 5)
                                    : DrawInteger(random, type, 4) + Rational::Of(type == kWhole);
          w.m = 1;
          w.factors = DrawBinomials(random, type, 2, 1, 6);
          break;
        case 2:
          w.factors = DrawBinomials(random, type, 3, 1, 5);
          break;
        default:
          if (RandomInt(random, 2) == 1) {
            w.factors.push_back({DrawBinomial(random, type, 1, 4), 3});
          } else {
            // Equal binomials would make this a cube, the form of the branch above.
            w.factors = DrawBinomials(random, type, 2, 1, 5);
            w.factors[0].power = 2;
          }
          break;
      }
      return w;
  }
}

Polynomial FrontTerm(const Written& w) { return Polynomial::Term(w.c, Monomial{w.m, 0, 1, 0, 0}); }

// Without a front term FrontTerm is the constant 1: it can be multiplied in, but must not be
// written.
bool HasFrontTerm(const Written& w) { return !(w.c == Rational::Of(1)) || w.m > 0; }

Polynomial ProductOf(const Written& w) {
  Polynomial product = FrontTerm(w);
  for (const Factor& f : w.factors) product = product * f.base.Power(f.power);
  return product;
}

// `first` (a product or one factor) and the `others` beside it as one
// product; a minus sign in front for a leading −1.
Node Beside(Node first, std::vector<Node> others) {
  std::vector<Node> parts;
  bool negative = false;
  // The minus is lifted off and put around the whole product, because WrittenOf looks for a
  // negation only at the top of the tree.
  if (first.kind == NodeKind::kNegate) {
    negative = true;
    first = std::move(first.children[0]);
  }
  // The parts are taken over one by one, so the result is one flat product. WrittenOf would refuse
  // a product inside a product.
  if (first.kind == NodeKind::kProduct) {
    for (Node& child : first.children) parts.push_back(std::move(child));
  } else {
    parts.push_back(std::move(first));
  }
  for (Node& other : others) parts.push_back(std::move(other));
  Node product = parts.size() == 1 ? std::move(parts[0]) : ProductNode(std::move(parts));
  if (negative) return NegateNode(std::move(product));
  return product;
}

Node Grouped(const Polynomial& p) { return GroupNode(StandardFormNode(p)); }

Node WrittenNode(const Written& w) {
  std::vector<Node> factors;
  for (const Factor& f : w.factors) {
    factors.push_back(f.power == 1 ? Grouped(f.base) : PowerNode(Grouped(f.base), f.power));
  }
  if (!HasFrontTerm(w)) {
    // A lone (x + 4)³ is the power itself, not a product with one child.
    if (factors.size() == 1) return std::move(factors[0]);
    return ProductNode(std::move(factors));
  }
  return Beside(StandardFormNode(FrontTerm(w)), std::move(factors));
}

// The written problem read back from its tree: the number and power of x in
// front, then each factor in parentheses, alone or to a power.
std::optional<Written> WrittenOf(const Node& statement) {
  Written w;
  const Node* node = &statement;
  if (node->kind == NodeKind::kNegate) {
    w.c = Rational::Of(-1);
    node = &node->children[0];
  }
  std::vector<const Node*> parts;
  if (node->kind == NodeKind::kProduct) {
    for (const Node& child : node->children) parts.push_back(&child);
  } else {
    parts.push_back(node);
  }
  // For -3x²(x - 4) the minus has set c to -1; the number then makes it -3, the power sets m to 2,
  // and the group becomes a factor. Factors keep their written order, on which the steps and
  // mistakes depend.
  for (const Node* part : parts) {
    const bool power = part->kind == NodeKind::kPower;
    const Node& base = power ? part->children[0] : *part;
    if (base.kind == NodeKind::kGroup) {
      const std::optional<Polynomial> value = ValueOf(base.children[0]);
      if (!value) return std::nullopt;
      w.factors.push_back({*value, power ? part->exponent : 1});
    } else if (base.kind == NodeKind::kVariable) {
      w.m += power ? part->exponent : 1;
    } else if (base.kind == NodeKind::kNumber && !power) {
      w.c = w.c * base.number.value;
    } else {
      // One part of another kind, such as a number to a power, makes the whole statement
      // unreadable.
      return std::nullopt;
    }
  }
  return w;
}

MathProblem ProblemOf(const Written& w) {
  MathProblem problem;
  // Statement and answer come from the same Written, so they can't drift apart.
  problem.statement = WrittenNode(w);
  problem.answer.form = AnswerForm::kExpression;
  problem.answer.expression = StandardFormNode(ProductOf(w));
  return problem;
}

// ---- Worked steps ------------------------------------------------------------

// The words of a step and the expressions they name.
Node Words(Message message, std::vector<Node> arguments = {}) {
  return WordsNode(message, std::move(arguments));
}

// The product of the expression `first` and the factors still to multiply.
Node WithRest(Node first, const std::vector<Polynomial>& rest) {
  if (rest.empty()) return first;
  std::vector<Node> others;
  for (const Polynomial& p : rest) others.push_back(Grouped(p));
  // The other factors multiply the whole sum; without parentheses x² + 3x + 2 before (x + 3) would
  // multiply only the 2.
  if (first.kind == NodeKind::kSum) first = GroupNode(std::move(first));
  return Beside(std::move(first), std::move(others));
}

// A term times a factor in parentheses: "3x(2x)", "−4(x − 4)".
Node TermTimes(const PolynomialTerm& term, Node factor) {
  return Beside(PolynomialTermNode(term), {std::move(factor)});
}

std::vector<Step> ProductSteps(const MathProblem& problem) {
  std::vector<Step> steps;
  Node current = problem.statement;
  // Records that the expression so far equals `next`, then makes `next` the start of the following
  // step. The equation copies both before `next` is moved away.
  const auto step = [&](Node words, Node next) {
    Step s;
    s.words = std::move(words);
    s.role = StepRole::kIdentity;
    s.equations.push_back(TreeEquation{current, next});
    steps.push_back(std::move(s));
    current = std::move(next);
  };
  const std::optional<Written> written = WrittenOf(problem.statement);
  if (written) {
    // The factors one after another, powers written out.
    std::vector<Polynomial> factors;
    // 2x(x + 1)² becomes the list 2x, x + 1, x + 1.
    if (HasFrontTerm(*written)) factors.push_back(FrontTerm(*written));
    bool powers = false;
    for (const Factor& f : written->factors) {
      for (int i = 0; i < f.power; ++i) factors.push_back(f.base);
      powers = powers || f.power > 1;
    }
    if (powers) {
      std::vector<Node> nodes;
      // Entry 0 is skipped when it is the front term, which is written without parentheses.
      for (size_t i = HasFrontTerm(*written) ? 1 : 0; i < factors.size(); ++i) {
        nodes.push_back(Grouped(factors[i]));
      }
      step(Words(kPowerAsProduct), HasFrontTerm(*written)
                                       ? Beside(StandardFormNode(factors[0]), std::move(nodes))
                                       : ProductNode(std::move(nodes)));
    }
    // Multiplies the first two entries and puts the product back in front, so the list shrinks by
    // one a round. For (x + 1)(x + 2)(x + 3) the second round multiplies x² + 3x + 2 by x + 3.
    while (factors.size() > 1) {
      // Copies, because the erase below removes both entries; after it `factors` holds just what
      // WithRest must carry along.
      const Polynomial first = factors[0];
      const Polynomial second = factors[1];
      factors.erase(factors.begin(), factors.begin() + 2);
      const Polynomial product = first * second;
      // 3x(2x - 5) becomes 3x(2x) + 3x(-5), then 6x² - 15x. One term times different powers can't
      // give like terms, so no combining step is needed.
      if (first.terms().size() == 1) {
        std::vector<Node> terms;
        for (const PolynomialTerm& t : second.terms()) {
          terms.push_back(TermTimes(first.terms()[0], GroupNode(PolynomialTermNode(t))));
        }
        step(Words(kEachTermBy, {StandardFormNode(second), StandardFormNode(first)}),
             WithRest(SumNode(std::move(terms)), factors));
        step(Words(kWorkOut), WithRest(StandardFormNode(product), factors));
      } else {
        std::vector<Node> terms;
        for (const PolynomialTerm& t : first.terms())
          terms.push_back(TermTimes(t, Grouped(second)));
        step(Words(kEachTermBy, {StandardFormNode(first), StandardFormNode(second)}),
             WithRest(SumNode(std::move(terms)), factors));
        std::vector<Node> products;
        int written_out = 0;
        // In written order: (2x + 3)(x - 4) gives 2x², -8x, 3x and -12.
        for (const PolynomialTerm& s : first.terms()) {
          for (const PolynomialTerm& t : second.terms()) {
            products.push_back(StandardFormNode(Polynomial::Term(s.coefficient, s.monomial) *
                                                Polynomial::Term(t.coefficient, t.monomial)));
            ++written_out;
          }
        }
        Node multiplied = SumNode(std::move(products));
        Node standard = StandardFormNode(product);
        // Must be compared before `multiplied` is moved into the step. If the products are already
        // in standard form, another step would only repeat the line.
        const bool same = multiplied == standard;
        step(Words(kMultiplyOut), WithRest(std::move(multiplied), factors));
        if (!same) {
          // 2x² - 5x - 12 has 3 terms against 4 written out, so like terms were combined; with
          // equal counts only the order differs.
          const bool like = static_cast<int>(product.terms().size()) < written_out;
          step(Words(like ? kCombine : kInOrder), WithRest(std::move(standard), factors));
        }
      }
      factors.insert(factors.begin(), product);
    }
  }
  Step answer;
  // Added even when the statement could not be read, so the list is never empty.
  answer.statement = problem.answer.expression;
  steps.push_back(std::move(answer));
  return steps;
}

// ---- The mistakes ------------------------------------------------------------

// In the order a multiple-choice problem offers them.
enum ProductMistake { kPowerOfEachTerm, kMiddleSign, kFirstAndLast, kLastSign, kFirstTermOnly };
// ProductMistakeOf takes a position in this table and switches on ProductMistake, so both must
// keep the same order.
constexpr Mistake kProductMistakes[] = {
    // TRANSLATORS: a mistake students make: its short name (in the key's
    // table of what each wrong choice stands for) and what the student did
    // (in the key and a quiz's feedback).
    {NC_("mistake", "power of each term"),
     N_("Raised each term of a sum to the power: (a + b)\u00b2 as a\u00b2 + b\u00b2, the middle "
        "term left out")},
    {NC_("mistake", "sign of the middle term"),
     N_("Added the outer and inner products with the wrong sign")},
    {NC_("mistake", "first and last terms only"),
     N_("Multiplied the first terms and the last terms only, not the outer and inner ones")},
    {NC_("mistake", "sign of the last term"), N_("Multiplied the last terms with the wrong sign")},
    {NC_("mistake", "multiplied into the first term only"),
     N_("Multiplied the first factor into the first term of the second only")},
};

// Two binomials (px + a)(rx + b) and nothing else: their parts.
struct TwoBinomials {
  Rational p, a, r, b;
};

std::optional<TwoBinomials> TwoBinomialsOf(const Written& w) {
  // (3x + 2)(3x - 2) qualifies; (x + 3)² doesn't, being one factor with a power.
  if (HasFrontTerm(w) || w.factors.size() != 2) return std::nullopt;
  for (const Factor& f : w.factors) {
    if (f.power != 1 || f.base.Degree() != 1 || !f.base.InXAlone()) return std::nullopt;
  }
  const Polynomial& f = w.factors[0].base;
  const Polynomial& g = w.factors[1].base;
  return TwoBinomials{f.Coefficient(1), f.Coefficient(0), g.Coefficient(1), g.Coefficient(0)};
}

// pr·x² + middle·x + last.
Polynomial Quadratic(const Rational& first, const Rational& middle, const Rational& last) {
  return Polynomial::X(2, first) + Polynomial::X(1, middle) + Polynomial::Constant(last);
}

// Gives the wrong product for the mistake at `index`, or nullopt where this problem has no room
// for it. The cases below use (2x + 3)(x - 4) = 2x² - 5x - 12, so p = 2, a = 3, r = 1 and b = -4.
std::optional<Polynomial> ProductMistakeOf(const Written& w, size_t index) {
  const std::optional<TwoBinomials> two = TwoBinomialsOf(w);
  switch (index) {
    case kPowerOfEachTerm: {
      // A binomial to a power, each of its terms to that power instead.
      Written wrong = w;
      bool changed = false;
      for (Factor& f : wrong.factors) {
        // (x - 4)² becomes x² + 16 and (x + 2)³ becomes x³ + 8; factors without a power stay as
        // they are.
        if (f.power < 2 || f.base.terms().size() != 2) continue;
        Polynomial powers;
        for (const PolynomialTerm& t : f.base.terms()) {
          powers = powers + Polynomial::Term(t.coefficient, t.monomial).Power(f.power);
        }
        // Replaced only after the loop, which still reads its terms from f.
        f = Factor{powers, 1};
        changed = true;
      }
      if (!changed) return std::nullopt;
      return ProductOf(wrong);
    }
    case kMiddleSign:
      if (!two) return std::nullopt;
      // The middle, -8 + 3 = -5, is turned: 2x² + 5x - 12.
      return Quadratic(two->p * two->r, (two->p * two->b + two->a * two->r).Negated(),
                       two->a * two->b);
    case kFirstAndLast:
      if (!two) return std::nullopt;
      // Leaves 2x² - 12.
      return Quadratic(two->p * two->r, Rational::Of(0), two->a * two->b);
    case kLastSign: {
      // The product of the last terms, its sign turned.
      const Polynomial right = ProductOf(w);
      const Rational last = right.Coefficient(0);
      if (!right.InXAlone() || last.is_zero()) return std::nullopt;
      // Taking the constant away twice turns its sign: -12 + 24 = 12. This starts from the full
      // product, so it isn't limited to two binomials; a constant of 0 has no sign to turn.
      return right - Polynomial::Constant(Rational::Of(2) * last);
    }
    case kFirstTermOnly: {
      // The front term (or the first factor) times the first term of what
      // follows, that factor's other terms as they stand.
      if (w.factors.empty()) return std::nullopt;
      const bool front = HasFrontTerm(w);
      // Without a front term the first factor is the multiplier, so a second one must be there to
      // receive it.
      if (!front && w.factors.size() < 2) return std::nullopt;
      Written first = w;
      Polynomial multiplier = FrontTerm(w);
      size_t next = 0;
      if (!front) {
        multiplier = w.factors[0].base.Power(w.factors[0].power);
        next = 1;
      }
      const Factor& f = w.factors[next];
      if (f.power != 1 || f.base.terms().size() < 2) return std::nullopt;
      const std::vector<PolynomialTerm>& terms = f.base.terms();
      // 3x(2x - 5) gives 6x² - 5, and (2x + 3)(x - 4) gives 2x² + 3x - 4.
      Polynomial result = multiplier * Polynomial::Term(terms[0].coefficient, terms[0].monomial);
      for (size_t i = 1; i < terms.size(); ++i) {
        result = result + Polynomial::Term(terms[i].coefficient, terms[i].monomial);
      }
      // Later factors are multiplied in correctly: 2x(x + 3)(x - 1) becomes (2x² + 3)(x - 1).
      for (size_t i = next + 1; i < w.factors.size(); ++i) {
        result = result * w.factors[i].base.Power(w.factors[i].power);
      }
      return result;
    }
    default:
      return std::nullopt;
  }
}

}  // namespace

std::span<const Mistake> ProductKind::Mistakes() const { return kProductMistakes; }

std::optional<Answer> ProductKind::ApplyMistake(const MathProblem& problem, size_t index) const {
  const std::optional<Written> w = WrittenOf(problem.statement);
  if (!w) return std::nullopt;
  const std::optional<Polynomial> wrong = ProductMistakeOf(*w, index);
  if (!wrong) return std::nullopt;
  Answer answer;
  answer.form = AnswerForm::kExpression;
  // Put in standard form like the right answer, so the two are written alike.
  answer.expression = StandardFormNode(*wrong);
  return answer;
}

const KindInfo& ProductKind::info() const {
  // Both lists are chosen by position from 1: root_types must follow ProductType, levels the cases
  // of DrawProblem.
  static const KindInfo kInfo{
      .name = "product",
      .words = N_("Multiplying Polynomials"),
      .root_types = {{"whole", N_("Whole Numbers")},
                     {"integer", N_("Integers")},
                     {"fractional", N_("Fractions")}},
      .levels = {"A monomial by a polynomial: 3x(2x \u2212 5).",
                 "Two binomials: (2x + 3)(x \u2212 4).",
                 "The square of a binomial, and a sum by a difference: (x \u2212 4)\u00b2, "
                 "(3x + 2)(3x \u2212 2).",
                 "A binomial by a trinomial: (x + 2)(x\u00b2 \u2212 3x + 1).",
                 "Products of three factors: 2x(x + 3)(x \u2212 1), (x + 1)\u00b3."},
      .directions = kDirections,
      .sheet_key = 202,
      .quiz_choices = 4,
  };
  return kInfo;
}

const Kind& TheProductKind() {
  static const ProductKind kKind;
  return kKind;
}

std::vector<MathProblem> ProductKind::Generate(RandomSource& random, const JobOptions& options,
                                               int count) const {
  // The number is cast as it stands, so ProductType must start at 1 and follow the order of
  // root_types.
  const auto type = static_cast<ProductType>(options.root_type);
  return DrawSheetProblems(count, options.distinct,
                           [&] { return ProblemOf(DrawProblem(random, type, options.level)); });
}

std::vector<Step> ProductKind::Steps(const MathProblem& problem) const {
  return ProductSteps(problem);
}

}  // namespace vordane
