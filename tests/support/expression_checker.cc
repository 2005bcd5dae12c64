/*
 * Evaluates expression trees into maps from a monomial to its rational coefficient, then judges a
 * problem, its answer and its worked steps by comparing those maps. CheckExpressionProblem
 * evaluates the statement first and stores the result in problem_value, which the answer's form
 * checks and the step checks read, so it has to be set before them. Evaluator and Checker append
 * to one shared list of faults, and an empty list at the end means that nothing was found wrong.
 * Equality of value is tested on the maps, while the written form, such as the order of powers or
 * an unreduced fraction, is tested on the nodes.
 */
#include "tests/support/expression_checker.h"

#include <cstdlib>
#include <map>
#include <optional>
#include <tuple>

#include "tests/support/rational.h"
#include "worksheets/math/plain_text.h"

namespace vordane::testing {
namespace {

using vordane::Node;
using vordane::NodeKind;
using vordane::StepRole;
using vordane::Variable;

// u^a · v^b · √k, k square-free; x = u², y = v².
using Key = std::tuple<int, int, int64_t>;
using Value = std::map<Key, Rational>;

// Gcd(0, n) is |n| and Gcd(0, 0) is 0, which lets Content start its running divisor from 0.
int64_t Gcd(int64_t a, int64_t b) {
  a = std::llabs(a);
  b = std::llabs(b);
  while (b != 0) {
    const int64_t t = a % b;
    a = b;
    b = t;
  }
  return a;
}

// The largest s with s² dividing n ≥ 1.
int64_t SquarePart(int64_t n) {
  int64_t s = 1;
  // The bound shrinks along with n. For 72, p = 2 leaves 18 with s = 2, then p = 3 leaves 2 with s
  // = 6, and the loop ends: 72 = 6²·2.
  for (int64_t p = 2; p * p <= n; ++p) {
    while (n % (p * p) == 0) {
      n /= p * p;
      s *= p;
    }
  }
  return s;
}

// Zero counts as a square, so a quadratic with discriminant 0 is seen as factoring. The search
// counts up from 0, so its cost grows with the root of n.
bool IsSquare(int64_t n) {
  if (n < 0) return false;
  int64_t r = 0;
  while (r * r < n) ++r;
  return r * r == n;
}

// Adds c to one term and drops the term if it cancels. No Value may hold a zero coefficient:
// comparing maps, reading empty as zero and counting terms with size() all depend on that.
void Put(Value& value, const Key& key, const Rational& c) {
  Rational& slot = value[key];
  slot = slot + c;
  if (slot == Rational(0)) value.erase(key);
}

Value Sum(const Value& a, const Value& b) {
  Value sum = a;
  for (const auto& [key, c] : b) Put(sum, key, c);
  return sum;
}

Value Product(const Value& a, const Value& b) {
  Value product;
  for (const auto& [ka, ca] : a) {
    for (const auto& [kb, cb] : b) {
      const int64_t ra = std::get<2>(ka);
      const int64_t rb = std::get<2>(kb);
      // √6·√10 has g = 2 and becomes 2·√(3·5) = 2√15. Taking g out leaves two coprime square-free
      // parts, so the new radicand is square-free again and the key stays unique.
      const int64_t g = Gcd(ra, rb);
      Put(product,
          {std::get<0>(ka) + std::get<0>(kb), std::get<1>(ka) + std::get<1>(kb),
           (ra / g) * (rb / g)},
          ca * cb * Rational(g));
    }
  }
  return product;
}

Value Constant(Rational c) {
  Value value;
  // Zero is the empty map, under the same rule that Put keeps.
  if (!(c == Rational(0))) value[{0, 0, 1}] = c;
  return value;
}

Rational ValueOfNumber(const vordane::Number& number) {
  return Rational(number.value.numerator, number.value.denominator);
}

// Walks a tree recursively and gives its Value, or nullopt once some part cannot be expressed as
// one. The reason is added to the faults where it arises, so callers can pass nullopt on without a
// message of their own.
class Evaluator {
 public:
  explicit Evaluator(std::vector<std::string>& faults) : faults_(faults) {}

  std::optional<Value> Evaluate(const Node& node) {
    switch (node.kind) {
      case NodeKind::kNumber:
        return Constant(ValueOfNumber(node.number));
      case NodeKind::kVariable:
        // x is stored as u², hence the exponent 2; √x then has the whole exponent 1.
        if (node.variable == Variable::kX) return Value{{{2, 0, 1}, Rational(1)}};
        if (node.variable == Variable::kY) return Value{{{0, 2, 1}, Rational(1)}};
        return Fail("an unknown other than x and y");
      case NodeKind::kSum:
      case NodeKind::kProduct: {
        const bool product = node.kind == NodeKind::kProduct;
        // Starts from the neutral element, so a product without children is 1 and a sum without
        // children is 0.
        Value result = Constant(Rational(product ? 1 : 0));
        for (const Node& child : node.children) {
          const std::optional<Value> v = Evaluate(child);
          if (!v) return std::nullopt;
          result = product ? Product(result, *v) : Sum(result, *v);
        }
        return result;
      }
      case NodeKind::kNegate: {
        std::optional<Value> v = Evaluate(node.children.at(0));
        if (v) v = Product(*v, Constant(Rational(-1)));
        return v;
      }
      case NodeKind::kGroup:
        return Evaluate(node.children.at(0));
      case NodeKind::kPower: {
        const std::optional<Value> base = Evaluate(node.children.at(0));
        if (!base || node.exponent < 0) return Fail("a power that is not whole");
        // An exponent of 0 leaves this 1 untouched, whatever the base is.
        Value result = Constant(Rational(1));
        for (int i = 0; i < node.exponent; ++i) result = Product(result, *base);
        return result;
      }
      case NodeKind::kFraction: {
        const std::optional<Value> top = Evaluate(node.children.at(0));
        const std::optional<Value> bottom = Evaluate(node.children.at(1));
        if (!top || !bottom) return std::nullopt;
        // A denominator equal to zero has an empty map, so this test stops it too, before begin()
        // is dereferenced.
        if (bottom->size() != 1) return Fail("a denominator of more than one term");
        const auto& [key, c] = *bottom->begin();
        if (std::get<0>(key) != 0 || std::get<1>(key) != 0) {
          return Fail("an unknown in a denominator");
        }
        // 1/(c√k) = √k/(ck).
        const int64_t k = std::get<2>(key);
        // For 6/(2√3), c = 2 and k = 3 give the factor √3/6, and the result is √3.
        return Product(*top, Value{{{0, 0, k}, Rational(1) / (c * Rational(k))}});
      }
      case NodeKind::kSquareRoot: {
        const std::optional<Value> under = Evaluate(node.children.at(0));
        if (!under) return std::nullopt;
        // The root of zero is zero; without this line the one-term test below would reject it.
        if (under->empty()) return Value{};
        if (under->size() != 1) return Fail("a root of more than one term");
        const auto& [key, c] = *under->begin();
        const auto [a, b, k] = key;
        // An odd power of u or v would need a fourth root of x or y, which a Key cannot hold.
        if (k != 1 || a % 2 != 0 || b % 2 != 0 || c < Rational(0)) {
          return Fail("a root of a root or of a negative number");
        }
        // √(p/q) = √(pq)/q.
        const int64_t pq = c.numerator() * c.denominator();
        // For √(8/9), pq = 72 and s = 6, which leaves the radicand 72/36 = 2 and the coefficient
        // 6/9, that is (2/3)√2. Dividing by s² is what keeps the key square-free.
        const int64_t s = SquarePart(pq);
        return Value{{{a / 2, b / 2, pq / (s * s)}, Rational(s, c.denominator())}};
      }
      default:
        return Fail("a node that is no expression: " + vordane::PlainText(node));
    }
  }

 private:
  // Returns nullopt so that a caller can record the fault and leave in one statement.
  std::optional<Value> Fail(const std::string& what) {
    faults_.push_back(what);
    return std::nullopt;
  }
  // Refers to the owner's list, which has to outlive the evaluator.
  std::vector<std::string>& faults_;
};

std::string Show(const Node& node) { return vordane::PlainText(node); }

// The coefficients of a polynomial in x with integer coefficients, from x⁰
// up; none when the value is anything else.
std::optional<std::vector<int64_t>> IntegerPolynomial(const Value& value) {
  std::vector<int64_t> coefficients;
  for (const auto& [key, c] : value) {
    const auto [a, b, k] = key;
    if (b != 0 || k != 1 || a % 2 != 0 || !c.is_integer()) return std::nullopt;
    const size_t power = static_cast<size_t>(a / 2);
    // Missing powers are filled with 0, so x² − 9 becomes {−9, 0, 1}. The last entry is nonzero
    // because a Value holds no zero terms, and the zero polynomial gives an empty vector.
    if (coefficients.size() <= power) coefficients.resize(power + 1, 0);
    coefficients[power] = c.numerator();
  }
  return coefficients;
}

// The greatest common divisor of the coefficients, never negative; it is 0 for an empty or
// all-zero polynomial.
int64_t Content(const std::vector<int64_t>& p) {
  int64_t g = 0;
  for (int64_t c : p) g = Gcd(g, c);
  return g;
}

// Whether a polynomial with integer coefficients does not factor over the
// integers into polynomials of lower degree or a number other than ±1.
bool Irreducible(const std::vector<int64_t>& p) {
  // Rejects 2x + 4, from which 2 can still be taken out, and also the zero polynomial, whose
  // content is 0.
  if (Content(p) != 1) return false;
  if (p.size() == 2) return p[1] != 0;
  // A quadratic splits over the integers exactly when its discriminant is a square: x² − 5x + 6
  // has 25 − 24 = 1 and factors, x² + x + 1 has −3 and does not. Constants and degrees above 2
  // fall through to false.
  if (p.size() == 3) return p[2] != 0 && !IsSquare(p[1] * p[1] - 4 * p[2] * p[0]);
  return false;
}

// Holds the state of one check. It keeps a view of the kind and a reference to the problem, so
// both must outlive it. It should not be copied, because the copy's evaluator would still write to
// the first object's faults.
struct Checker {
  Checker(std::string_view kind_name, const vordane::MathProblem& p)
      : kind(kind_name), problem(p), evaluator(faults) {}

  std::string_view kind;
  const vordane::MathProblem& problem;
  std::vector<std::string> faults;
  Evaluator evaluator;
  // Empty, which reads as zero, until CheckExpressionProblem assigns it.
  Value problem_value;

  // Returns void, so the void checks can write return Fault(...) where going on would make no
  // sense.
  void Fault(const std::string& what) { faults.push_back(what); }

  std::optional<Value> Of(const Node& node) { return evaluator.Evaluate(node); }

  // ---- Answers ----------------------------------------------------------

  void CheckFactoringAnswer() {
    const std::optional<std::vector<int64_t>> p = IntegerPolynomial(problem_value);
    if (!p) return Fault("the problem is not a polynomial in x with integer coefficients");
    // A prime answer is a word without a value, so here the problem's own polynomial is tested
    // instead.
    if (problem.answer.form == vordane::AnswerForm::kPrime) {
      if (problem.answer.expression.kind != NodeKind::kWords ||
          problem.answer.expression.text != "prime") {
        Fault("a prime answer that does not say prime");
      }
      if (!Irreducible(*p)) Fault("called prime, but it factors");
      return;
    }
    if (problem.answer.form != vordane::AnswerForm::kExpression) return Fault("not an expression");
    const Node* node = &problem.answer.expression;
    // A minus in front of the whole answer is not a factor; the factors are looked for beneath it.
    if (node->kind == NodeKind::kNegate) node = &node->children.at(0);
    std::vector<const Node*> factors;
    if (node->kind == NodeKind::kProduct) {
      for (const Node& child : node->children) factors.push_back(&child);
    } else {
      factors.push_back(node);
    }
    for (const Node* factor : factors) {
      // A numeric factor only has to be whole. It need not be split further, so 6(x + 1) passes.
      if (factor->kind == NodeKind::kNumber) {
        if (!factor->number.value.is_integer()) Fault("a factor that is a fraction");
        continue;
      }
      // For a power only the base is judged: (x + 3)² passes because x + 3 does not factor.
      const Node& base = factor->kind == NodeKind::kPower ? factor->children.at(0) : *factor;
      const std::optional<Value> v = Of(base);
      const std::optional<std::vector<int64_t>> q = v ? IntegerPolynomial(*v) : std::nullopt;
      if (!q) {
        Fault("a factor that is not a polynomial with integer coefficients: " + Show(*factor));
      } else if (!Irreducible(*q)) {
        Fault("a factor that factors further: " + Show(*factor));
      }
    }
  }

  void CheckProductAnswer() {
    const Node& answer = problem.answer.expression;
    // Lets an answer of one term go through the same loop as a sum.
    const std::vector<Node> single = {answer};
    const std::vector<Node>& terms = answer.kind == NodeKind::kSum ? answer.children : single;
    // Lies above the first term's power, for powers below 1048576, so that term passes the
    // descending test.
    int last_power = 1 << 20;
    for (const Node& term : terms) {
      const Node* t = &term;
      if (t->kind == NodeKind::kNegate) t = &t->children.at(0);
      std::vector<const Node*> parts;
      if (t->kind == NodeKind::kProduct) {
        for (const Node& child : t->children) parts.push_back(&child);
      } else {
        parts.push_back(t);
      }
      // −1 means that no x has been met yet. A second x in the same term then matches no branch,
      // so x·x is reported instead of being read as x².
      int power = -1;
      int numbers = 0;
      for (const Node* part : parts) {
        // A number is accepted only as the first part, so x·3 and 2·3·x are both reported.
        if (part->kind == NodeKind::kNumber && part == parts.front()) {
          ++numbers;
          if (part->number.value.is_zero()) Fault("a term of 0");
        } else if (part->kind == NodeKind::kVariable && part->variable == Variable::kX &&
                   power < 0) {
          power = 1;
        } else if (part->kind == NodeKind::kPower && power < 0 &&
                   part->children.at(0).kind == NodeKind::kVariable &&
                   part->children.at(0).variable == Variable::kX) {
          power = part->exponent;
        } else {
          return Fault("a term that is not c·x^k: " + Show(term));
        }
      }
      if (power < 0) power = 0;
      if (numbers == 0 && power == 0) return Fault("an empty term");
      // Equal powers fail as well, which catches like terms left apart: 3x + 2x gives 1 after 1.
      if (power >= last_power) return Fault("powers not strictly descending: " + Show(answer));
      last_power = power;
    }
  }

  // Every root's radicand, and no root under a fraction bar.
  void CheckRoots(const Node& node, bool in_denominator) {
    if (node.kind == NodeKind::kSquareRoot) {
      if (in_denominator) Fault("a root in a denominator");
      const std::optional<Value> under = Of(node.children.at(0));
      if (!under || under->size() != 1) return Fault("a radicand of more than one term");
      const auto& [key, c] = *under->begin();
      const auto [a, b, k] = key;
      // The exponents here count u and v, so a limit of 2 means x or y to the first power at most.
      // √(6x) passes, √(12x) fails on the 4 in 12, √(x²) has a = 4 and fails, and √1 fails because
      // its radicand is below 2.
      if (k != 1 || !c.is_integer() || (c.numerator() < 2 && a == 0 && b == 0) ||
          SquarePart(c.numerator()) != 1 || a > 2 || b > 2) {
        Fault("a square left under a root: " + Show(node));
      }
      return;
    }
    for (size_t i = 0; i < node.children.size(); ++i) {
      // Child 1 of a fraction is its denominator. The flag stays set all the way down, so a root
      // nested deep inside a denominator is still found.
      CheckRoots(node.children[i], in_denominator || (node.kind == NodeKind::kFraction && i == 1));
    }
  }

  // The numbers written in a term outside its roots.
  static void CountNumbers(const Node& node, int& count) {
    // A radicand's numbers do not multiply with those outside, so they are left out of the count.
    if (node.kind == NodeKind::kSquareRoot) return;
    if (node.kind == NodeKind::kNumber) ++count;
    for (const Node& child : node.children) CountNumbers(child, count);
  }

  void CheckRadicalAnswer() {
    const Node& answer = problem.answer.expression;
    CheckRoots(answer, false);
    const std::vector<Node> single = {answer};
    const std::vector<Node>& terms = answer.kind == NodeKind::kSum ? answer.children : single;
    // Keyed by monomial and radicand, so two terms with the same key are like radicals.
    Value seen;
    for (const Node& term : terms) {
      const std::optional<Value> v = Of(term);
      // A term must come to exactly one monomial; 2(√3 + √5) gives two and a term equal to zero
      // gives none.
      if (!v || v->size() != 1) return Fault("a term that is not simplified: " + Show(term));
      const Node& t = term.kind == NodeKind::kNegate ? term.children.at(0) : term;
      int numbers = 0;
      CountNumbers(t, numbers);
      // One number may stand in a plain term, and one above and one below in a fraction: 2·3√5 is
      // reported, 3√5/4 is not.
      if (numbers > (t.kind == NodeKind::kFraction ? 2 : 1)) {
        Fault("numbers in a term not multiplied: " + Show(term));
      }
      if (t.kind == NodeKind::kFraction) {
        // This relies on Rational keeping its fractions reduced. 6√5/4 has the coefficient 3/2, so
        // the written 4 does not match the denominator 2.
        const Rational c = v->begin()->second;
        const Node& bottom = t.children.at(1);
        if (bottom.kind != NodeKind::kNumber ||
            ValueOfNumber(bottom.number) != Rational(c.denominator())) {
          Fault("a fraction not in lowest terms: " + Show(term));
        }
      }
      if (seen.count(v->begin()->first) != 0) Fault("like radicals not combined: " + Show(answer));
      seen.insert(*v->begin());
    }
  }

  // ---- Steps ------------------------------------------------------------

  // The trinomial the factoring works on: the problem without its common
  // factor, its leading coefficient made positive.
  std::optional<std::vector<int64_t>> Trinomial() {
    std::optional<std::vector<int64_t>> p = IntegerPolynomial(problem_value);
    if (!p) return std::nullopt;
    while (!p->empty() && p->front() == 0) p->erase(p->begin());
    // The zeros at the low end are already gone, which took out the powers of x. For −2x³ + 10x² −
    // 12x, {−12, 10, −2} is left, g becomes −2, and the result is {6, −5, 1}, that is x² − 5x + 6.
    int64_t g = Content(*p);
    if (p->empty() || g == 0) return std::nullopt;
    if (p->back() < 0) g = -g;
    for (int64_t& c : *p) c /= g;
    if (p->size() != 3) return std::nullopt;
    return p;
  }

  // Looks through one pair of parentheses, as in (−3). The sign has to be part of the number
  // itself, because a kNegate node gives nullopt.
  std::optional<int64_t> Whole(const Node& node) {
    const Node& n = node.kind == NodeKind::kGroup ? node.children.at(0) : node;
    if (n.kind != NodeKind::kNumber || !n.number.value.is_integer()) return std::nullopt;
    return n.number.value.numerator;
  }

  void CheckArithmetic(const vordane::Step& step) {
    for (const vordane::TreeEquation& e : step.equations) {
      const std::optional<Value> left = Of(e.left);
      const std::optional<Value> right = Of(e.right);
      if (!left || !right || *left != *right)
        Fault("a computation that is wrong: " + vordane::WordsText(step.words));
      if (left && !left->empty() && left->begin()->first != Key{0, 0, 1}) {
        Fault("an unknown in a computation");
      }
    }
    // The true equations checked above are enough for other kinds; the rest ties the numbers to
    // the trinomial.
    if (kind != "factoring") return;
    const std::optional<std::vector<int64_t>> t = Trinomial();
    if (!t) return Fault("a pair of numbers with no trinomial to factor");
    const int64_t ac = (*t)[2] * (*t)[0];
    const int64_t b = (*t)[1];
    const auto pair = [&](const Node& sum) -> std::optional<std::pair<int64_t, int64_t>> {
      if (sum.kind != NodeKind::kSum || sum.children.size() != 2) return std::nullopt;
      const std::optional<int64_t> m = Whole(sum.children[0]);
      const std::optional<int64_t> n = Whole(sum.children[1]);
      if (!m || !n) return std::nullopt;
      return std::make_pair(*m, *n);
    };
    // The shape tells the two cases apart: exactly two equations, the first with a product on its
    // left, are a pair found, and anything else is a list of tried sums. For 2x² + 7x + 3, ac = 6
    // and b = 7, which 1 and 6 satisfy.
    if (step.equations.size() == 2 && step.equations[0].left.kind == NodeKind::kProduct) {
      // The pair found: m·n = ac and m + n = b.
      const std::optional<std::pair<int64_t, int64_t>> mn = pair(step.equations[1].left);
      if (!mn || mn->first * mn->second != ac || mn->first + mn->second != b) {
        Fault("the pair does not have the product ac and the sum b");
      }
      return;
    }
    // Pairs tried: each with the product ac, and none could add up to b.
    for (const vordane::TreeEquation& e : step.equations) {
      const std::optional<std::pair<int64_t, int64_t>> mn = pair(e.left);
      if (!mn || mn->first * mn->second != ac) Fault("a pair tried without the product ac");
    }
    // Goes through all pairs of divisors, so the claim is tested even for pairs the step does not
    // list. d is positive, so the negated pair is tried as well: for ac = −6, d = 2 gives 2 − 3 =
    // −1 and −2 + 3 = 1.
    for (int64_t d = 1; d <= std::llabs(ac); ++d) {
      if (ac % d == 0 && (d + ac / d == b || -d - ac / d == b)) {
        Fault("two integers with the product ac add up to b: it factors");
      }
    }
  }

  void CheckSteps(const std::vector<vordane::Step>& steps) {
    if (steps.empty()) return Fault("no steps");
    // The last step is left out, since it has to state the answer and is tested after the loop.
    for (size_t i = 0; i + 1 < steps.size(); ++i) {
      const vordane::Step& step = steps[i];
      // Must come before the switch, which reads equations[0].
      if (step.equations.empty())
        return Fault("a step with no equation: " + vordane::WordsText(step.words));
      switch (step.role) {
        case StepRole::kIdentity: {
          if (step.equations.size() != 1) Fault("an identity of more than one equation");
          const vordane::TreeEquation& e = step.equations[0];
          std::vector<const Node*> sides = {&e.left, &e.right};
          // side is bound by reference, so its address points into e.more and stays valid after
          // this loop.
          for (const auto& [relation, side] : e.more) {
            if (relation != vordane::Relation::kEquals) Fault("a chain that is not of =");
            sides.push_back(&side);
          }
          if (e.relation != vordane::Relation::kEquals) Fault("an identity that is not =");
          for (const Node* side : sides) {
            const std::optional<Value> v = Of(*side);
            // Each side is compared with the problem itself, not with its neighbour, so one wrong
            // side is reported alone.
            if (!v || *v != problem_value) {
              Fault("step " + std::to_string(i + 1) + " (" + vordane::WordsText(step.words) +
                    "): " + Show(*side) + " is not the problem's expression");
            }
          }
          break;
        }
        case StepRole::kArithmetic:
          CheckArithmetic(step);
          break;
        default:
          Fault("a step that is neither an identity nor arithmetic");
      }
    }
    const vordane::Step& last = steps.back();
    // The statement is compared node against node with ==, so an equal value written in another
    // form is not accepted.
    if (!last.equations.empty() || last.has_words() ||
        !(last.statement == problem.answer.expression)) {
      Fault("the last step is not the answer");
    }
  }
};

}  // namespace

std::vector<std::string> CheckExpressionProblem(std::string_view kind,
                                                const vordane::MathProblem& problem,
                                                const std::vector<vordane::Step>& steps) {
  Checker checker(kind, problem);
  const std::optional<Value> value = checker.Of(problem.statement);
  // Everything below compares against this value, so without it the check ends here.
  if (!value) {
    checker.Fault("the problem has no value");
    return checker.faults;
  }
  checker.problem_value = *value;
  // A prime answer is words, and evaluating it would only add a fault about a node that is no
  // expression.
  if (problem.answer.form != vordane::AnswerForm::kPrime) {
    const std::optional<Value> answer = checker.Of(problem.answer.expression);
    if (!answer || *answer != *value) checker.Fault("the answer is not equal to the problem");
  }
  if (kind == "factoring") {
    checker.CheckFactoringAnswer();
  } else if (kind == "product") {
    checker.CheckProductAnswer();
  } else if (kind == "radical") {
    checker.CheckRadicalAnswer();
  } else {
    checker.Fault("no checker for the kind");
  }
  // Runs even when the answer already has faults, so one call can report problems in both.
  checker.CheckSteps(steps);
  return checker.faults;
}

}  // namespace vordane::testing
