#ifndef VORDANE_WORKSHEETS_MATH_EXPRESSION_TREE_H_
#define VORDANE_WORKSHEETS_MATH_EXPRESSION_TREE_H_

#include <vector>

#include "worksheets/math/math_model.h"

namespace vordane {

// A small expression tree for the mathematics a flat sum of terms cannot
// hold: factored products, fractions of expressions, powers of numbers,
// square roots, ± and the imaginary unit, as the steps of a worked solution
// write them. Pure data, free of any device: the typeset page, the web
// page's MathML and plain text each walk it.
//
// The tree is written as it stands: parentheses appear only where a kGroup
// node puts them (a renderer that writes a fraction on one line, as plain
// text does, may add its own around a numerator or denominator). Signs:
// - a kSum writes a child that is a negative number, a kNegate, or a
//   kProduct whose first factor is a negative number with a minus in place
//   of the plus ("x − 3", "2x − 5y", "b² − 4ac"), its magnitude after it;
// - a kProduct writes its factors side by side ("2x", "3(x − 1)(x + 2)",
//   "6i"), with a dot between two factors where the second begins with a
//   digit ("4·1·13");
// - builders put a negative number inside a kGroup wherever it is a factor
//   or the base of a power ("4·(−2)", "(−4)²").
enum class NodeKind {
  kNumber,      // `number`, its sign included
  kVariable,    // `variable`
  kImaginary,   // the imaginary unit i
  kSum,         // the children added, in order
  kProduct,     // the children multiplied, in order
  kFraction,    // children[0] over children[1]
  kPower,       // children[0] to the power `exponent`
  kSquareRoot,  // √children[0]
  kPlusMinus,   // children[0] ± children[1]
  kNegate,      // −children[0]
  kGroup,       // children[0] in parentheses
};

struct Node {
  NodeKind kind = NodeKind::kNumber;
  Number number;                        // kNumber
  Variable variable = Variable::kNone;  // kVariable
  int exponent = 2;                     // kPower
  std::vector<Node> children;

  friend bool operator==(const Node&, const Node&) = default;
};

// How the two sides of a written equation are related.
enum class Relation { kEquals, kApproximately };

// left = right (or left ≈ right).
struct TreeEquation {
  Node left;
  Node right;
  Relation relation = Relation::kEquals;
  friend bool operator==(const TreeEquation&, const TreeEquation&) = default;
};

// Builders.
Node NumberNode(Number number);
Node NumberNode(Rational value);  // exact
Node VariableNode(Variable variable);
Node ImaginaryNode();
Node SumNode(std::vector<Node> children);
Node ProductNode(std::vector<Node> children);
Node FractionNode(Node numerator, Node denominator);
Node PowerNode(Node base, int exponent);
Node SquareRootNode(Node radicand);
Node PlusMinusNode(Node left, Node right);
Node NegateNode(Node operand);
Node GroupNode(Node inner);
// A number as a factor or a base: inside a group when it is negative.
Node FactorNode(Number number);

// coefficient · variable^power as a teacher writes it: "x" for 1, "−x" for
// −1 (a kNegate), else the product "3x²"; the number alone for a constant.
Node TermNode(const Term& term);
// A flat sum as a tree: its terms in order, those with a coefficient of 0
// left out; the number 0 when none is left; a lone term as itself.
Node ExpressionNode(const Expression& expression);
TreeEquation EquationNode(const Equation& equation);

// Whether a sum writes this child with a minus in place of its plus: a
// negative number, a negation, or a product led by a negative number.
bool NegativeInSum(const Node& node);

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_MATH_EXPRESSION_TREE_H_
