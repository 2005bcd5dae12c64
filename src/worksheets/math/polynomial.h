#ifndef VORDANE_WORKSHEETS_MATH_POLYNOMIAL_H_
#define VORDANE_WORKSHEETS_MATH_POLYNOMIAL_H_

#include <cstdint>
#include <optional>
#include <vector>

#include "worksheets/math/expression_tree.h"
#include "worksheets/math/number.h"

namespace vordane {

// The one canonical form of the answers that are expressions: a sum of
// terms c · x^a · y^b · √(k · x^p · y^q) with an exact rational c ≠ 0, a
// square-free whole number k and p, q each 0 or 1. It holds polynomials in
// x and y with integer or rational coefficients, and simplified square
// roots and their sums, the unknowns taken as non-negative (so √(x²) = x).
// Like terms are always combined and the terms kept in the order a
// standard form writes them, so two expressions are equal exactly when
// their forms are: 2x(x − 3) and 2x² − 6x, √72 and 6√2, 5/√3 and 5√3/3.
// Pure data and exact arithmetic, small values (64-bit rationals).

// x^x · y^y · √(root · x^root_x · y^root_y).
struct Monomial {
  int x = 0;
  int y = 0;
  int64_t root = 1;  // square-free; 1 when nothing but unknowns is under the root
  int root_x = 0;    // 0 or 1
  int root_y = 0;    // 0 or 1

  bool has_root() const { return root != 1 || root_x != 0 || root_y != 0; }
  friend bool operator==(const Monomial&, const Monomial&) = default;
};

// Whether `a` is written before `b` in a standard form: the higher degree
// first (√x counting a half), then the higher power of x; among terms of
// the same unknowns, the one without a root first, then the smaller root:
// x³ − 2x² + 5, x² + 3xy − y², 3 + 2√5, 5√2 + 2√3.
bool WrittenBefore(const Monomial& a, const Monomial& b);

struct PolynomialTerm {
  Rational coefficient;
  Monomial monomial;
  friend bool operator==(const PolynomialTerm&, const PolynomialTerm&) = default;
};

class Polynomial {
 public:
  Polynomial() = default;  // 0
  static Polynomial Constant(Rational value);
  static Polynomial Constant(int64_t value) { return Constant(Rational::Of(value)); }
  // coefficient · x^power (power ≥ 0).
  static Polynomial X(int power = 1, Rational coefficient = Rational::Of(1));
  static Polynomial Y(int power = 1, Rational coefficient = Rational::Of(1));
  static Polynomial Term(Rational coefficient, Monomial monomial);
  // √n simplified, for a whole number n ≥ 0: √72 = 6√2.
  static Polynomial SquareRootOf(int64_t n);
  // The sum of `terms`, in any order, like ones combined.
  static Polynomial Of(std::vector<PolynomialTerm> terms);

  // The terms in written order, none with a coefficient of 0.
  const std::vector<PolynomialTerm>& terms() const { return terms_; }
  bool is_zero() const { return terms_.empty(); }
  // A number alone (no unknown, no root): its value.
  std::optional<Rational> AsConstant() const;
  // Whether every term is c·x^a with nothing else: a polynomial in x alone.
  bool InXAlone() const;
  bool HasRoot() const;
  // The highest power of x (of a polynomial in x alone); −1 for 0.
  int Degree() const;
  // The coefficient of x^power (of a polynomial in x alone).
  Rational Coefficient(int power) const;

  friend Polynomial operator+(const Polynomial& a, const Polynomial& b);
  friend Polynomial operator-(const Polynomial& a, const Polynomial& b);
  friend Polynomial operator*(const Polynomial& a, const Polynomial& b);
  Polynomial Negated() const;
  Polynomial Times(const Rational& factor) const;
  Polynomial Power(int exponent) const;  // exponent ≥ 0
  // The quotient by a single term whose unknowns are all under no root and
  // of power 0 (a number, or a number times a square root of a number):
  // 5/√3 = 5√3/3. None for any other divisor.
  std::optional<Polynomial> DividedBy(const Polynomial& divisor) const;
  // The square root of a single term c·x^a·y^b with c ≥ 0 and nothing under
  // a root (or of 0): √(18x³) = 3x√(2x), √(8/9) = 2√2/3. None otherwise.
  std::optional<Polynomial> SquareRoot() const;

  friend bool operator==(const Polynomial&, const Polynomial&) = default;

 private:
  // Sorts into written order and combines like terms.
  void Normalize();
  std::vector<PolynomialTerm> terms_;
};

// The value of an expression tree in the canonical form: numbers (exact),
// x and y, sums, products, negations, groups, powers, square roots of single
// terms, and quotients by numbers and square roots of numbers. None for
// anything else (relations, words, i, other unknowns, a root of a sum, a
// denominator with an unknown).
std::optional<Polynomial> ValueOf(const Node& node);

// Whether two trees have the same value (both must have one).
bool SameValue(const Node& a, const Node& b);

// The expression in standard form: its terms in written order, a
// coefficient of 1 left out ("x²", "−x"), a term with a root and a
// fraction for its coefficient written over the denominator ("5√3/3"),
// the root last in a term ("3x√(2x)"); 0 for the zero polynomial.
Node StandardFormNode(const Polynomial& polynomial);
// One term, as StandardFormNode writes it (its sign included).
Node PolynomialTermNode(const PolynomialTerm& term);

// The largest square dividing n ≥ 1, as its root: 72 → 6 (36 divides 72).
int64_t LargestSquareRootFactor(int64_t n);

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_MATH_POLYNOMIAL_H_
