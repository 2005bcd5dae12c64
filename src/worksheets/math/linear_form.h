#ifndef VORDANE_WORKSHEETS_MATH_LINEAR_FORM_H_
#define VORDANE_WORKSHEETS_MATH_LINEAR_FORM_H_

#include <optional>

#include "worksheets/math/expression_tree.h"
#include "worksheets/math/number.h"

namespace vordane {

// A linear expression a·x + b·y + c·z + constant, exactly: what the kinds of
// linear problems (multi-step equations, inequalities, absolute values,
// three-unknown systems, lines) compute their problems and worked steps
// with.
struct LinearForm {
  Rational x, y, z, constant;

  static LinearForm Constant(Rational value) { return LinearForm{{}, {}, {}, value}; }
  static LinearForm Of(Variable variable, Rational coefficient);

  // The coefficient of `variable` (kNone: the constant).
  Rational Coefficient(Variable variable) const;
  void SetCoefficient(Variable variable, Rational value);
  bool IsConstant() const { return x.is_zero() && y.is_zero() && z.is_zero(); }
  // The value at x, y, z.
  Rational At(Rational at_x, Rational at_y = {}, Rational at_z = {}) const;

  friend bool operator==(const LinearForm&, const LinearForm&) = default;
};

LinearForm operator+(const LinearForm& a, const LinearForm& b);
LinearForm operator-(const LinearForm& a, const LinearForm& b);
LinearForm operator*(const Rational& k, const LinearForm& form);

// The value of a tree that is linear in x, y and z (numbers, the unknowns,
// sums, negations, groups, products with at most one factor that is not a
// number, fractions over a number), multiplied out; nullopt for any other.
std::optional<LinearForm> LinearFormOf(const Node& node);

// The form as a teacher writes it, terms in the order x, y, z, constant:
// "3x − 2y + z − 5", "2/3x", "−x"; the number 0 when every part is 0.
Node LinearNode(const LinearForm& form);

// coefficient·variable as a term: "x", "−x", "3x", "2/3x".
Node UnknownTerm(Variable variable, Rational coefficient);

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_MATH_LINEAR_FORM_H_
