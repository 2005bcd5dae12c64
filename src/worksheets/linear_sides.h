#ifndef VORDANE_WORKSHEETS_LINEAR_SIDES_H_
#define VORDANE_WORKSHEETS_LINEAR_SIDES_H_

#include <optional>
#include <vector>

#include "worksheets/math/expression_tree.h"
#include "worksheets/math/linear_form.h"
#include "worksheets/math/steps.h"

namespace vordane {

// One side of a linear equation or inequality in x as it is written, piece
// by piece: "3(x − 2) + 4x − 5" is a group, a term and a number. The kinds
// of multi-step equations and inequalities write their problems with it and
// read them back for their worked steps.
struct Piece {
  enum class Type { kUnknown, kNumber, kGroup };
  Type type = Type::kNumber;
  Rational k;      // the coefficient of x, the number, or the group's multiplier
  Rational inner;  // a group's number: k(x + inner)
  friend bool operator==(const Piece&, const Piece&) = default;
};
using Side = std::vector<Piece>;

inline Piece UnknownPiece(Rational k) { return Piece{Piece::Type::kUnknown, k, {}}; }
inline Piece NumberPiece(Rational k) { return Piece{Piece::Type::kNumber, k, {}}; }
inline Piece GroupPiece(Rational k, Rational inner) { return Piece{Piece::Type::kGroup, k, inner}; }

// The side as a tree ("0" when it is empty); pieces whose k is 0 are left out.
Node SideNode(const Side& side);
// The pieces of a tree SideNode wrote; nullopt for any other tree.
std::optional<Side> SideOf(const Node& node);
LinearForm FormOf(const Side& side);

// The steps from `left relation right` (x the one unknown) to x alone on
// the left: distribute, combine like terms, clear fractions, gather x on
// the left and the numbers on the right, divide (an inequality's sign
// turned when the divisor is negative). Every step is an equation or
// inequality with the problem's solutions. Ends on "x relation value", or
// on "number relation number" when x cancels (`cancelled` is then set).
struct LinearSolution {
  std::vector<Step> steps;
  Relation relation = Relation::kEquals;  // of x to `value` at the end
  Rational value;
  bool cancelled = false;
};
LinearSolution SolveLinear(const Side& left, Relation relation, const Side& right);

// Whether `left relation right` holds for two numbers.
bool Holds(const Rational& left, Relation relation, const Rational& right);

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_LINEAR_SIDES_H_
