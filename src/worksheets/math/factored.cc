/*
 * Carries a product in x between three shapes: an expression tree, a number with a list of
 * factors, and one multiplied-out polynomial. FactoredOf takes a tree apart and hands the pieces
 * to CanonicalFactored, where factors are scaled, sorted and merged. FactoredNode and Expanded go
 * the other way, and both take the factors in the order and scaling they find.
 */
#include "worksheets/math/factored.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <utility>

namespace vordane {
namespace {

bool IsX(const Polynomial& p) {
  return p.terms().size() == 1 && p.terms()[0].monomial == Monomial{1, 0, 1, 0, 0} &&
         p.terms()[0].coefficient == Rational::Of(1);
}

// A strict order, as std::sort needs: equal bases give false both ways. Powers are not compared,
// so equal bases end up side by side. x − 3 comes before x + 3 because the leading 1s tie and −3 <
// 3.
bool WrittenFirst(const Factor& a, const Factor& b) {
  if (IsX(a.base) != IsX(b.base)) return IsX(a.base);
  const int degree = a.base.Degree();
  if (degree != b.base.Degree()) return degree < b.base.Degree();
  // By the coefficients from the highest power of x down.
  for (int power = degree; power >= 0; --power) {
    const Rational p = a.base.Coefficient(power);
    const Rational q = b.base.Coefficient(power);
    if (!(p == q)) return p < q;
  }
  return false;
}

}  // namespace

Factored CanonicalFactored(Rational constant, std::vector<Factor> factors) {
  Factored result;
  result.constant = constant;
  for (Factor& factor : factors) {
    const Polynomial& base = factor.base;
    // c·x^k is the number c and x to the power k.
    if (base.terms().size() == 1) {
      const PolynomialTerm& t = base.terms()[0];
      for (int i = 0; i < factor.power; ++i) result.constant = result.constant * t.coefficient;
      // The coefficient has to be used up first, since this assignment replaces the base that t
      // refers into. (3x²)² puts 9 into the constant and leaves x to the power 4.
      factor = Factor{Polynomial::X(), t.monomial.x * factor.power};
    } else {
      // Primitive with a positive leading coefficient: the common
      // denominator and the common factor of the numerators go in front.
      int64_t denominators = 1;
      for (const PolynomialTerm& t : base.terms()) {
        denominators = std::lcm(denominators, t.coefficient.denominator);
      }
      int64_t common = 0;
      for (const PolynomialTerm& t : base.terms()) {
        common = std::gcd(common, std::llabs(t.coefficient.numerator *
                                             (denominators / t.coefficient.denominator)));
      }
      if (base.Coefficient(base.Degree()).is_negative()) common = -common;
      // For (2/3)x − 4/3, denominators is 3 and common is 2, so scale is 3/2 and the base becomes
      // x − 2.
      const Rational scale = Rational::Of(denominators, common);
      if (!(scale == Rational::Of(1))) {
        // The base is scaled once for each power, so the constant is divided as often to keep the
        // product's value.
        for (int i = 0; i < factor.power; ++i) result.constant = result.constant / scale;
        factor.base = base.Times(scale);
      }
    }
  }
  std::erase_if(factors, [](const Factor& f) { return f.power == 0; });
  std::sort(factors.begin(), factors.end(), WrittenFirst);
  result.factors.reserve(factors.size());
  // Only the last kept factor is compared, which relies on the sort, and the sort on the scaling:
  // 2x − 6 and x − 3 merge into (x − 3)² only once both read x − 3.
  for (Factor& factor : factors) {
    if (!result.factors.empty() && result.factors.back().base == factor.base) {
      result.factors.back().power += factor.power;
    } else {
      result.factors.push_back(std::move(factor));
    }
  }
  return result;
}

Polynomial Expanded(const Factored& factored) {
  if (factored.factors.empty()) return Polynomial::Constant(factored.constant);
  const auto power = [](const Factor& f) { return f.power == 1 ? f.base : f.base.Power(f.power); };
  Polynomial product = power(factored.factors[0]);
  for (size_t i = 1; i < factored.factors.size(); ++i) {
    const Factor& f = factored.factors[i];
    product = f.power == 1 ? product * f.base : product * f.base.Power(f.power);
  }
  return factored.constant == Rational::Of(1) ? product : product.Times(factored.constant);
}

Node FactoredNode(const Factored& factored) {
  const Rational& c = factored.constant;
  const Rational one = Rational::Of(1);
  if (factored.factors.empty() || c.is_zero()) return NumberNode(c);
  const bool alone = factored.factors.size() == 1 && (c == one || c == one.Negated());
  std::vector<Node> parts;
  parts.reserve(factored.factors.size() + 1);
  if (!(c == one) && !(c == one.Negated())) parts.push_back(NumberNode(c));
  for (const Factor& factor : factored.factors) {
    Node base = IsX(factor.base) ? VariableNode(Variable::kX) : StandardFormNode(factor.base);
    const bool sum = base.kind == NodeKind::kSum;
    // A lone factor stands without parentheses, but not after a minus sign
    // or under a power.
    if (sum && (!alone || factor.power > 1 || c == one.Negated()))
      base = GroupNode(std::move(base));
    parts.push_back(factor.power > 1 ? PowerNode(std::move(base), factor.power) : std::move(base));
  }
  Node product = parts.size() == 1 ? std::move(parts[0]) : ProductNode(std::move(parts));
  // −1 was kept out of the parts, so the minus goes around the whole product here.
  if (c == one.Negated()) return NegateNode(std::move(product));
  return product;
}

std::optional<Factored> FactoredOf(const Node& node) {
  Rational constant = Rational::Of(1);
  const Node* product = &node;
  if (product->kind == NodeKind::kNegate) {
    constant = constant.Negated();
    product = &product->children[0];
  }
  std::vector<const Node*> parts;
  if (product->kind == NodeKind::kProduct) {
    for (const Node& child : product->children) parts.push_back(&child);
  } else {
    parts.push_back(product);
  }
  std::vector<Factor> factors;
  for (const Node* part : parts) {
    int power = 1;
    const Node* base = part;
    // The power is taken off before the base is evaluated, so (x + 1)² arrives as x + 1 with power
    // 2 and is not multiplied out.
    if (base->kind == NodeKind::kPower) {
      power = base->exponent;
      base = &base->children[0];
    }
    const std::optional<Polynomial> value = ValueOf(*base);
    if (!value || !value->InXAlone() || value->is_zero()) return std::nullopt;
    // Plain numbers go into the constant, because CanonicalFactored takes only factors of degree 1
    // or more: −2(x − 3)² gives −1 · 2 = −2 and one factor.
    if (value->Degree() == 0) {
      for (int i = 0; i < power; ++i) constant = constant * *value->AsConstant();
      continue;
    }
    factors.push_back(Factor{*value, power});
  }
  return CanonicalFactored(constant, std::move(factors));
}

}  // namespace vordane
