/*
 * Builds the nodes of the expression tree and answers how a sum should sign its children. The
 * builders store what they are given: they do not simplify, flatten or check the number of
 * children, so a caller must meet the layout its node kind expects. Most go through WithChildren,
 * and those with a fixed number of operands first line them up with Children. FactorNode and
 * StatementNode do a little more, adding a group around a negative number and unrolling a chain of
 * relations.
 */
#include "worksheets/math/expression_tree.h"

#include <utility>

namespace vordane {
namespace {

// Fields that do not belong to the kind keep their defaults. Node equality compares all fields, so
// a stray value in an unused one would make two like trees differ.
Node WithChildren(NodeKind kind, std::vector<Node> children) {
  Node node;
  node.kind = kind;
  node.children = std::move(children);
  return node;
}

// The children moved into their vector (a braced list would copy each
// subtree: an initializer list's elements are const).
std::vector<Node> Children(Node first) {
  std::vector<Node> children;
  children.push_back(std::move(first));
  return children;
}

// The argument order becomes the child order that renderers rely on: numerator before denominator,
// lower end before upper.
std::vector<Node> Children(Node first, Node second) {
  std::vector<Node> children;
  children.reserve(2);
  children.push_back(std::move(first));
  children.push_back(std::move(second));
  return children;
}

}  // namespace

Node NumberNode(Number number) {
  Node node;
  // The kind needs no setting because a new Node is a kNumber by default.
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

Node FractionNode(Node numerator, Node denominator) {
  return WithChildren(NodeKind::kFraction, Children(std::move(numerator), std::move(denominator)));
}

Node PowerNode(Node base, int exponent) {
  Node node = WithChildren(NodeKind::kPower, Children(std::move(base)));
  node.exponent = exponent;
  return node;
}

Node SquareRootNode(Node radicand) {
  return WithChildren(NodeKind::kSquareRoot, Children(std::move(radicand)));
}

Node PlusMinusNode(Node left, Node right) {
  return WithChildren(NodeKind::kPlusMinus, Children(std::move(left), std::move(right)));
}

Node NegateNode(Node operand) {
  return WithChildren(NodeKind::kNegate, Children(std::move(operand)));
}

Node GroupNode(Node inner) { return WithChildren(NodeKind::kGroup, Children(std::move(inner))); }

// -2 comes back as a group, so a product can show 4*(-2), while 2 comes back bare. The group also
// hides the sign from NegativeInSum, which does not look inside groups.
Node FactorNode(Number number) {
  const bool negative = number.value.is_negative();
  Node node = NumberNode(number);
  if (negative) return GroupNode(std::move(node));
  return node;
}

Node AbsoluteNode(Node inner) {
  return WithChildren(NodeKind::kAbsolute, Children(std::move(inner)));
}

Node InfinityNode() {
  Node node;
  node.kind = NodeKind::kInfinity;
  return node;
}

// The ends are stored as passed, so a caller must give false for the closed flag of an infinite
// end.
Node IntervalNode(Node lower, bool closed_left, Node upper, bool closed_right) {
  Node node = WithChildren(NodeKind::kInterval, Children(std::move(lower), std::move(upper)));
  node.closed_left = closed_left;
  node.closed_right = closed_right;
  return node;
}

Node UnionNode(std::vector<Node> intervals) {
  return WithChildren(NodeKind::kUnion, std::move(intervals));
}

Node TupleNode(std::vector<Node> items) { return WithChildren(NodeKind::kTuple, std::move(items)); }

Node WordsNode(Message message, std::vector<Node> arguments) {
  Node node = WithChildren(NodeKind::kWords, std::move(arguments));
  // The key is stored rather than translated text, so one tree can be written in several
  // languages; Ascii looks it up in English.
  node.text = MessageKey(message);
  return node;
}

Node NoWords() { return WordsNode(Message{}); }

// The renderer reads relations[i - 1] for side i, so there must be one relation fewer than sides;
// nothing here checks it.
Node RelationNode(std::vector<Node> sides, std::vector<Relation> relations) {
  Node node = WithChildren(NodeKind::kRelation, std::move(sides));
  node.relations = std::move(relations);
  return node;
}

Node RelationNode(Node left, Relation relation, Node right) {
  return RelationNode(Children(std::move(left), std::move(right)), {relation});
}

Node ListNode(std::vector<Node> items, Join join) {
  Node node = WithChildren(NodeKind::kList, std::move(items));
  node.join = join;
  return node;
}

// The sides are copied because the equation is left untouched. For -3 < 2x + 1 <= 7 the sides
// become -3, 2x + 1 and 7, and the relations < and <=, which keeps the count one apart.
Node StatementNode(const TreeEquation& equation) {
  std::vector<Node> sides = {equation.left, equation.right};
  std::vector<Relation> relations = {equation.relation};
  for (const auto& [relation, side] : equation.more) {
    relations.push_back(relation);
    sides.push_back(side);
  }
  return RelationNode(std::move(sides), std::move(relations));
}

// A renderer that uses this must be able to write the magnitude of each shape accepted here. In
// the ASCII writer that is MagnitudeInSum, so a new case here needs one there.
bool NegativeInSum(const Node& node) {
  switch (node.kind) {
    case NodeKind::kNumber:
      return node.number.is_written_negative();
    case NodeKind::kNegate:
      return true;
    case NodeKind::kProduct:
      // Just the first factor decides, so -2*x is negative and x*(-2) is not. The test for
      // emptiness guards the access to children[0].
      return !node.children.empty() && node.children[0].kind == NodeKind::kNumber &&
             node.children[0].number.is_written_negative();
    default:
      return false;
  }
}

}  // namespace vordane
