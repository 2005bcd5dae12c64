/*
 * Exact arithmetic on sums of terms with square roots, and the way from expression trees to such
 * sums and back. ValueOf walks a tree from the leaves up and folds it with the operators below
 * into a Polynomial, or gives none as soon as one part has no such value; StandardFormNode turns
 * the terms back into a tree. Normalize gives a term list its one form: sorted, like terms
 * combined, zeros dropped. Operations that can disturb that form call it and the others keep the
 * form by themselves, which is what lets == compare term lists directly.
 */
#include "worksheets/math/polynomial.h"

#include <algorithm>
#include <numeric>
#include <tuple>
#include <utility>

namespace vordane {
namespace {

const Rational kOne = Rational::Of(1);

// Every field of the monomial, so that two monomials the order cannot tell
// apart are the same monomial (and their terms are combined).
auto OrderKey(const Monomial& m) {
  // Degrees are doubled so that the half a root counts stays a whole number: x√x has 2·1 + 1 = 3,
  // between x (2) and x² (4). They are negated in the key because tuples compare upwards while the
  // higher degree is written first.
  const int doubled_degree = 2 * (m.x + m.y) + m.root_x + m.root_y;
  const int doubled_x = 2 * m.x + m.root_x;
  return std::make_tuple(-doubled_degree, -doubled_x, m.has_root() ? 1 : 0, m.root, -m.root_x,
                         -m.root_y);
}

// The product of two monomials and the whole number it brings out of the
// roots: √6 · √10 = 2√15, √x · √x = x.
std::pair<Monomial, int64_t> Times(const Monomial& a, const Monomial& b) {
  Monomial m;
  // An x under both roots comes out as a whole x (the "and"); under one root alone it stays there
  // (the "exclusive or"). For x√x · √x the power of x is 1 + 0 + 1 = 2 and root_x is 0.
  m.x = a.x + b.x + (a.root_x & b.root_x);
  m.y = a.y + b.y + (a.root_y & b.root_y);
  m.root_x = a.root_x ^ b.root_x;
  m.root_y = a.root_y ^ b.root_y;
  if (a.root == 1 || b.root == 1) {
    m.root = a.root * b.root;
    return {m, 1};
  }
  // Both roots are square-free, so once the common factor is taken out the two rests share no
  // prime and their product is square-free again. For 6 and 10 the common factor is 2, which
  // leaves 3 · 5 = 15 under the root and 2 outside.
  const int64_t common = std::gcd(a.root, b.root);
  m.root = (a.root / common) * (b.root / common);
  return {m, common};
}

Node XPowerNode(Variable variable, int power) {
  Node unknown = VariableNode(variable);
  return power == 1 ? unknown : PowerNode(std::move(unknown), power);
}

// The monomial's root: √(k·x·y), what is under it a product when it is
// more than one factor.
Node RootNode(const Monomial& m) {
  // The monomial must have a root: a count of 0 would end in a product of no factors.
  const size_t count = static_cast<size_t>(m.root != 1) + (m.root_x != 0) + (m.root_y != 0);
  if (count == 1) {
    return SquareRootNode(m.root != 1     ? NumberNode(Rational::Of(m.root))
                          : m.root_x != 0 ? VariableNode(Variable::kX)
                                          : VariableNode(Variable::kY));
  }
  std::vector<Node> under;
  under.reserve(count);
  if (m.root != 1) under.push_back(NumberNode(Rational::Of(m.root)));
  if (m.root_x != 0) under.push_back(VariableNode(Variable::kX));
  if (m.root_y != 0) under.push_back(VariableNode(Variable::kY));
  return SquareRootNode(ProductNode(std::move(under)));
}

Node ProductOf(std::vector<Node> factors) {
  if (factors.size() == 1) return std::move(factors[0]);
  return ProductNode(std::move(factors));
}

}  // namespace

bool WrittenBefore(const Monomial& a, const Monomial& b) { return OrderKey(a) < OrderKey(b); }

int64_t LargestSquareRootFactor(int64_t n) {
  int64_t root = 1;
  // Each prime is divided out completely, its pairs going into the root and a single one left over
  // being dropped, so a composite p finds nothing to divide. The shrinking n also ends the loop
  // early: 72 gives a 2 and goes on as 9, which gives a 3, and the root is 6.
  for (int64_t p = 2; p * p <= n; ++p) {
    while (n % (p * p) == 0) {
      n /= p * p;
      root *= p;
    }
    while (n % p == 0) n /= p;
  }
  return root;
}

Polynomial Polynomial::Constant(Rational value) { return Term(value, Monomial{}); }

Polynomial Polynomial::X(int power, Rational coefficient) {
  return Term(coefficient, Monomial{power, 0, 1, 0, 0});
}

Polynomial Polynomial::Y(int power, Rational coefficient) {
  return Term(coefficient, Monomial{0, power, 1, 0, 0});
}

// The monomial is taken as it stands, so its root must already be square-free and its root_x and
// root_y 0 or 1. A coefficient of 0 leaves the term list empty, which is how zero is held.
Polynomial Polynomial::Term(Rational coefficient, Monomial monomial) {
  Polynomial p;
  if (!coefficient.is_zero()) p.terms_.push_back({coefficient, monomial});
  return p;
}

Polynomial Polynomial::Of(std::vector<PolynomialTerm> terms) {
  Polynomial p;
  p.terms_ = std::move(terms);
  p.Normalize();
  return p;
}

Polynomial Polynomial::SquareRootOf(int64_t n) {
  if (n <= 0) return Polynomial();
  // For 72 the factor outside is 6, and 72 / (6 · 6) = 2 stays under the root.
  const int64_t outside = LargestSquareRootFactor(n);
  return Term(Rational::Of(outside), Monomial{0, 0, n / (outside * outside), 0, 0});
}

std::optional<Rational> Polynomial::AsConstant() const {
  if (terms_.empty()) return Rational::Of(0);
  if (terms_.size() == 1 && terms_[0].monomial == Monomial{}) return terms_[0].coefficient;
  return std::nullopt;
}

bool Polynomial::InXAlone() const {
  return std::all_of(terms_.begin(), terms_.end(), [](const PolynomialTerm& t) {
    return t.monomial.y == 0 && !t.monomial.has_root();
  });
}

bool Polynomial::HasRoot() const {
  return std::any_of(terms_.begin(), terms_.end(),
                     [](const PolynomialTerm& t) { return t.monomial.has_root(); });
}

int Polynomial::Degree() const {
  int degree = -1;
  for (const PolynomialTerm& t : terms_) degree = std::max(degree, t.monomial.x);
  return degree;
}

Rational Polynomial::Coefficient(int power) const {
  for (const PolynomialTerm& t : terms_) {
    // The whole monomial has to match, so a term with a y or a root does not count: in x² + xy the
    // coefficient of x is 0.
    if (t.monomial == Monomial{power, 0, 1, 0, 0}) return t.coefficient;
  }
  return Rational::Of(0);
}

void Polynomial::Normalize() {
  const auto before = [](const PolynomialTerm& a, const PolynomialTerm& b) {
    return WrittenBefore(a.monomial, b.monomial);
  };
  if (!std::is_sorted(terms_.begin(), terms_.end(), before)) {
    std::sort(terms_.begin(), terms_.end(), before);
  }
  // Like terms, side by side once sorted, added in place.
  size_t kept = 0;
  // `kept` never passes i, so a term is only ever written to a place that has been read already.
  for (size_t i = 0; i < terms_.size(); ++i) {
    if (kept > 0 && terms_[kept - 1].monomial == terms_[i].monomial) {
      terms_[kept - 1].coefficient = terms_[kept - 1].coefficient + terms_[i].coefficient;
    } else {
      terms_[kept++] = terms_[i];
    }
  }
  terms_.resize(kept);
  // Zeros go only after the adding is done, since a coefficient that passes through 0 may still
  // have like terms to come.
  std::erase_if(terms_, [](const PolynomialTerm& t) { return t.coefficient.is_zero(); });
}

Polynomial operator+(const Polynomial& a, const Polynomial& b) {
  // The sum starts as a copy, so a and b may be the same object.
  Polynomial sum = a;
  sum.terms_.insert(sum.terms_.end(), b.terms_.begin(), b.terms_.end());
  sum.Normalize();
  return sum;
}

Polynomial operator-(const Polynomial& a, const Polynomial& b) { return a + b.Negated(); }

Polynomial operator*(const Polynomial& a, const Polynomial& b) {
  Polynomial product;
  product.terms_.reserve(a.terms_.size() * b.terms_.size());
  for (const PolynomialTerm& s : a.terms_) {
    for (const PolynomialTerm& t : b.terms_) {
      const auto [monomial, brought_out] = Times(s.monomial, t.monomial);
      Rational c = s.coefficient * t.coefficient;
      if (brought_out != 1) c = c * Rational::Of(brought_out);
      product.terms_.push_back({c, monomial});
    }
  }
  // Products of different terms can be alike or out of order: (x + 1)(x − 1) gives x², −x, x and
  // −1, of which x² − 1 is left.
  product.Normalize();
  return product;
}

Polynomial Polynomial::Negated() const {
  Polynomial negated = *this;
  for (PolynomialTerm& t : negated.terms_) t.coefficient = t.coefficient.Negated();
  return negated;
}

Polynomial Polynomial::Times(const Rational& factor) const {
  // A factor of 0 would leave terms with a coefficient of 0, which the term list must not hold.
  // Other factors change neither the monomials nor their order, so Normalize is not needed.
  if (factor.is_zero()) return Polynomial();
  Polynomial scaled = *this;
  for (PolynomialTerm& t : scaled.terms_) t.coefficient = t.coefficient * factor;
  return scaled;
}

Polynomial Polynomial::Power(int exponent) const {
  // The zero polynomial to the power 0 is 1 as well. The exponent must not be negative; ValueOf
  // turns such powers away before it calls this.
  if (exponent == 0) return Constant(1);
  Polynomial result = *this;
  for (int i = 1; i < exponent; ++i) result = result * *this;
  return result;
}

std::optional<Polynomial> Polynomial::DividedBy(const Polynomial& divisor) const {
  // The zero polynomial has no terms, so this turns away a division by 0 along with divisors such
  // as 1 + √2.
  if (divisor.terms_.size() != 1) return std::nullopt;
  const PolynomialTerm& d = divisor.terms_[0];
  const Monomial& m = d.monomial;
  if (m.x != 0 || m.y != 0 || m.root_x != 0 || m.root_y != 0) return std::nullopt;
  // 1/(c√k) = √k/(c·k).
  const Rational inverse = kOne / (d.coefficient * Rational::Of(m.root));
  return *this * Term(inverse, Monomial{0, 0, m.root, 0, 0});
}

std::optional<Polynomial> Polynomial::SquareRoot() const {
  if (terms_.empty()) return Polynomial();
  if (terms_.size() != 1) return std::nullopt;
  const PolynomialTerm& t = terms_[0];
  if (t.monomial.has_root() || t.coefficient.is_negative()) return std::nullopt;
  // √(p/q) = √(pq)/q.
  const Rational& c = t.coefficient;
  // For 8/9 the product is 72, which puts 6 outside and leaves 2 under the root; 6/9 is 2/3, so
  // the result is 2√2/3.
  const int64_t under = c.numerator * c.denominator;
  const int64_t outside = LargestSquareRootFactor(under);
  Monomial m;
  // Half of the power comes out and an odd one leaves a single factor under the root: x³ gives a
  // power of 1 and root_x = 1, that is x√x.
  m.x = t.monomial.x / 2;
  m.y = t.monomial.y / 2;
  m.root_x = t.monomial.x % 2;
  m.root_y = t.monomial.y % 2;
  m.root = under / (outside * outside);
  return Term(Rational::Of(outside, c.denominator), m);
}

std::optional<Polynomial> ValueOf(const Node& node) {
  // Folds the children starting from 0 for a sum and 1 for a product, and gives up at the first
  // child without a value.
  const auto all = [](const std::vector<Node>& children,
                      bool multiply) -> std::optional<Polynomial> {
    Polynomial result = Polynomial::Constant(multiply ? 1 : 0);
    for (const Node& child : children) {
      std::optional<Polynomial> value = ValueOf(child);
      if (!value) return std::nullopt;
      result = multiply ? result * *value : result + *value;
    }
    return result;
  };
  switch (node.kind) {
    case NodeKind::kNumber:
      return Polynomial::Constant(node.number.value);
    case NodeKind::kVariable:
      if (node.variable == Variable::kX) return Polynomial::X();
      if (node.variable == Variable::kY) return Polynomial::Y();
      return std::nullopt;
    case NodeKind::kSum:
      return all(node.children, false);
    case NodeKind::kProduct:
      return all(node.children, true);
    case NodeKind::kFraction: {
      const std::optional<Polynomial> numerator = ValueOf(node.children[0]);
      const std::optional<Polynomial> denominator = ValueOf(node.children[1]);
      if (!numerator || !denominator) return std::nullopt;
      // None also when the unknown would cancel, as in x/x, because DividedBy looks at the divisor
      // alone.
      return numerator->DividedBy(*denominator);
    }
    case NodeKind::kPower: {
      if (node.exponent < 0) return std::nullopt;
      const std::optional<Polynomial> base = ValueOf(node.children[0]);
      if (!base) return std::nullopt;
      return base->Power(node.exponent);
    }
    case NodeKind::kSquareRoot: {
      const std::optional<Polynomial> radicand = ValueOf(node.children[0]);
      if (!radicand) return std::nullopt;
      return radicand->SquareRoot();
    }
    case NodeKind::kNegate: {
      const std::optional<Polynomial> value = ValueOf(node.children[0]);
      if (!value) return std::nullopt;
      return value->Negated();
    }
    case NodeKind::kGroup:
      return ValueOf(node.children[0]);
    default:
      return std::nullopt;
  }
}

bool SameValue(const Node& a, const Node& b) {
  const std::optional<Polynomial> first = ValueOf(a);
  const std::optional<Polynomial> second = ValueOf(b);
  // Two trees without a value do not count as the same, even when they match node by node.
  // Comparing the optionals directly would call them equal.
  return first && second && *first == *second;
}

Node PolynomialTermNode(const PolynomialTerm& term) {
  const Rational& c = term.coefficient;
  const Monomial& m = term.monomial;
  const bool one = c == kOne || c == kOne.Negated();
  // A fraction before a root goes under the root's term as its denominator:
  // 5√3/3, −x√2/4.
  const bool over = m.has_root() && !c.is_integer();
  // Over a denominator only the numerator is written in front, so 1/4 and −1/4 put no number
  // there: −x√2/4 has just x and √2 above the 4.
  const bool number_in_front = over ? c.numerator != 1 && c.numerator != -1 : !one;
  const size_t count = static_cast<size_t>(number_in_front) + (m.x > 0) + (m.y > 0) + m.has_root();
  // There is nothing but the number. A constant 1 or −1 arrives here with a count of 0 and must
  // still be written.
  if (count == static_cast<size_t>(number_in_front)) return NumberNode(c);
  // A lone factor stands alone, with no product around it.
  if (count == 1 && !over) {
    Node factor = m.x > 0   ? XPowerNode(Variable::kX, m.x)
                  : m.y > 0 ? XPowerNode(Variable::kY, m.y)
                            : RootNode(m);
    if (c == kOne.Negated()) return NegateNode(std::move(factor));
    return factor;
  }
  std::vector<Node> factors;
  factors.reserve(count);
  if (number_in_front) {
    // Over a denominator the sign goes in front of the whole fraction, so only the magnitude is
    // put here. Otherwise the number keeps its sign, like the −5 of −5x.
    factors.push_back(over ? NumberNode(Rational::Of(c.numerator < 0 ? -c.numerator : c.numerator))
                           : NumberNode(c));
  }
  if (m.x > 0) factors.push_back(XPowerNode(Variable::kX, m.x));
  if (m.y > 0) factors.push_back(XPowerNode(Variable::kY, m.y));
  if (m.has_root()) factors.push_back(RootNode(m));
  if (over) {
    Node fraction =
        FractionNode(ProductOf(std::move(factors)), NumberNode(Rational::Of(c.denominator)));
    if (c.is_negative()) return NegateNode(std::move(fraction));
    return fraction;
  }
  if (c == kOne.Negated()) return NegateNode(ProductOf(std::move(factors)));
  return ProductOf(std::move(factors));
}

Node StandardFormNode(const Polynomial& polynomial) {
  const std::vector<PolynomialTerm>& terms = polynomial.terms();
  if (terms.empty()) return NumberNode(Rational::Of(0));
  if (terms.size() == 1) return PolynomialTermNode(terms[0]);
  std::vector<Node> children;
  children.reserve(terms.size());
  // A negative term enters the sum with its sign: x² − 5x has the children x² and −5x.
  for (const PolynomialTerm& t : terms) children.push_back(PolynomialTermNode(t));
  return SumNode(std::move(children));
}

}  // namespace vordane
