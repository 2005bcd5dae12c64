/*
 * Converts equations of the mathematical model into trees of nodes. The small builders take their
 * children by value and move them on, so a node owns everything below it. Equations are built side
 * by side, each side from its terms, and coefficients that would not be written are left out on
 * the way. A separate test tells whoever joins the terms of a sum which of them carry a minus of
 * their own.
 */
#include "worksheets/math/expression_tree.h"

#include <utility>

namespace vordane {
namespace {

Node WithChildren(NodeKind kind, std::vector<Node> children) {
  Node node;
  node.kind = kind;
  node.children = std::move(children);
  return node;
}

}  // namespace

Node NumberNode(Number number) {
  // The kind is not set here, so the default kind of Node has to remain the number.
  Node node;
  node.number = number;
  return node;
}

Node NumberNode(Rational value) { return NumberNode(Number::Exact(value)); }

Node VariableNode(Variable variable) {
  Node node;
  node.kind = NodeKind::kVariable;
  node.variable = variable;
  return node;
}

Node ImaginaryNode() {
  Node node;
  node.kind = NodeKind::kImaginary;
  return node;
}

Node SumNode(std::vector<Node> children) {
  return WithChildren(NodeKind::kSum, std::move(children));
}

Node ProductNode(std::vector<Node> children) {
  return WithChildren(NodeKind::kProduct, std::move(children));
}

// The two parts are told apart by position alone: numerator at index 0, denominator at index 1.
Node FractionNode(Node numerator, Node denominator) {
  return WithChildren(NodeKind::kFraction, {std::move(numerator), std::move(denominator)});
}

Node PowerNode(Node base, int exponent) {
  Node node = WithChildren(NodeKind::kPower, {std::move(base)});
  node.exponent = exponent;
  return node;
}

Node SquareRootNode(Node radicand) {
  return WithChildren(NodeKind::kSquareRoot, {std::move(radicand)});
}

Node PlusMinusNode(Node left, Node right) {
  return WithChildren(NodeKind::kPlusMinus, {std::move(left), std::move(right)});
}

Node NegateNode(Node operand) { return WithChildren(NodeKind::kNegate, {std::move(operand)}); }

Node GroupNode(Node inner) { return WithChildren(NodeKind::kGroup, {std::move(inner)}); }

// A negative factor is wrapped in a group, so -3 stays together as one factor, while 3 is left
// bare.
Node FactorNode(Number number) {
  const bool negative = number.value.is_negative();
  Node node = NumberNode(number);
  return negative ? GroupNode(std::move(node)) : node;
}

Node TermNode(const Term& term) {
  if (term.variable == Variable::kNone) return NumberNode(term.coefficient);
  Node unknown = VariableNode(term.variable);
  if (term.power != 1) unknown = PowerNode(std::move(unknown), term.power);
  const Rational& c = term.coefficient.value;
  // An exact 1 or -1 is not written: x stays a bare variable and -x becomes a negation, while 5x
  // is a product of 5 and x. A decimal coefficient keeps its number even when it equals 1.
  if (!term.coefficient.is_decimal() && c == Rational::Of(1)) return unknown;
  if (!term.coefficient.is_decimal() && c == Rational::Of(-1))
    return NegateNode(std::move(unknown));
  return ProductNode({NumberNode(term.coefficient), std::move(unknown)});
}

Node ExpressionNode(const Expression& expression) {
  std::vector<Node> terms;
  for (const Term& term : expression.terms) {
    // Zero terms are dropped, so 3x + 0 yields just the node of 3x. If nothing is left, the side
    // becomes the number 0 and not an empty sum.
    if (!term.coefficient.value.is_zero()) terms.push_back(TermNode(term));
  }
  if (terms.empty()) return NumberNode(Rational::Of(0));
  // A sum made here therefore has at least two children. The explicit move avoids copying the
  // subtree, as a vector element is not moved on return by itself.
  if (terms.size() == 1) return std::move(terms[0]);
  return SumNode(std::move(terms));
}

TreeEquation EquationNode(const Equation& equation) {
  return TreeEquation{ExpressionNode(equation.left), ExpressionNode(equation.right),
                      Relation::kEquals};
}

// Tells whether a term brings its own minus, as -5, -x and -5x do. A group answers false even
// around a negative number, because its sign is inside.
bool NegativeInSum(const Node& node) {
  switch (node.kind) {
    case NodeKind::kNumber:
      return node.number.is_written_negative();
    case NodeKind::kNegate:
      return true;
    case NodeKind::kProduct:
      // Only the first factor counts, which is where TermNode puts the coefficient. The test for
      // an empty product must come first, before index 0 is read.
      return !node.children.empty() && node.children[0].kind == NodeKind::kNumber &&
             node.children[0].number.is_written_negative();
    default:
      return false;
  }
}

}  // namespace vordane
