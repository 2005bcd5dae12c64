#ifndef VORDANE_WORKSHEETS_MATH_FACTORED_H_
#define VORDANE_WORKSHEETS_MATH_FACTORED_H_

#include <optional>
#include <vector>

#include "worksheets/math/expression_tree.h"
#include "worksheets/math/number.h"
#include "worksheets/math/polynomial.h"

namespace vordane {

// The canonical form of a polynomial in x written as a product of factors:
// a number, then each factor once with its power. Every factor is
// primitive (its integer coefficients have no common factor) with a
// positive leading coefficient, the sign and every common number being
// gathered into the number in front: 2x(x − 3)(x + 3), −(x − 2)(x + 5),
// 3(x + 4)². Two factored forms are the same product exactly when they are
// equal, whatever order the factors were written in.

struct Factor {
  // A polynomial in x of degree 1 or more, with integer coefficients as
  // described above.
  Polynomial base;
  int power = 1;
  friend bool operator==(const Factor&, const Factor&) = default;
};

struct Factored {
  Rational constant = Rational::Of(1);
  // In the order they are written: x (and its power) first, then by degree,
  // then by their coefficients from the highest power down: x(x − 3)(x + 3),
  // (x + 3)(2x + 1), (x + 1)(x² + 1).
  std::vector<Factor> factors;
  friend bool operator==(const Factored&, const Factored&) = default;
};

// The canonical form of `constant` times the factors: each factor (a
// polynomial in x alone, with rational coefficients, of degree 1 or more)
// made primitive with a positive leading coefficient, equal factors
// gathered, and all put in order. A factor that is not a polynomial in x
// alone, or of degree 0, is a fault of the caller.
Factored CanonicalFactored(Rational constant, std::vector<Factor> factors);

// The product multiplied out.
Polynomial Expanded(const Factored& factored);

// The product as the key writes it: the number (left out when it is 1, a
// minus sign when −1), then the factors, each in parentheses unless it is
// x, a power where one is more than 1: "2x(x − 3)(x + 3)", "−x²(x + 1)",
// "(2x − 5)²"; a lone factor without parentheses ("x² + 1"), a number
// alone as itself.
Node FactoredNode(const Factored& factored);

// The factored form a product tree writes, when it is one: a number,
// factors (polynomials in x, in parentheses or not), their powers, a minus
// sign before it all. None when any factor is not a polynomial in x.
std::optional<Factored> FactoredOf(const Node& node);

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_MATH_FACTORED_H_
