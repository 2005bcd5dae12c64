#ifndef VORDANE_WORKSHEETS_MATH_EXPRESSION_TREE_H_
#define VORDANE_WORKSHEETS_MATH_EXPRESSION_TREE_H_

#include <string>
#include <utility>
#include <vector>

#include "services/language.h"
#include "worksheets/math/number.h"

namespace vordane {

// A small expression tree for the mathematics a flat sum of terms cannot
// hold: factored products, fractions of expressions, powers, square roots,
// absolute values, ± and the imaginary unit, relations (equations,
// inequalities and their chains), intervals, points, and words, as the
// problems of most kinds and the steps of a worked solution write them.
// Pure data, free of any device: the typeset page, the web page's MathML,
// LaTeX, plain text, the machine form and the spoken form each walk it.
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
  kAbsolute,    // |children[0]|
  kInfinity,    // ∞ (−∞ is its kNegate)
  // Interval notation: children[0] to children[1], each end closed ("[")
  // or open ("("), as `closed_left` and `closed_right` say; an infinite end
  // is always open.
  kInterval,
  kUnion,  // the children (intervals) joined by ∪
  kTuple,  // a point or a triple: "(2, −3)"
  // Words of the sheet: `text` is their message (English, as the
  // catalogues key it), written in the sheet's language by each renderer;
  // the children are the numbers or formulas its directives (%s) stand for
  // ("subtract %s from both sides").
  kWords,
  kRelation,  // the children (sides) related by `relations`: "−3 < 2x + 1 ≤ 7"
  kList,      // the children (relations) joined as `join` says
};

// How the statements of a list stand together.
enum class Join {
  kOr,      // alternatives: "x = 2 or x = −3"
  kAnd,     // all at once, side by side: "x = 1/2, y = −3"
  kSystem,  // all at once, one under another under a left brace
  kPhrase,  // words and mathematics in a line, a space between each
};

// How two sides of a written relation are related.
enum class Relation {
  kEquals,
  kApproximately,
  kLess,
  kLessOrEqual,
  kGreater,
  kGreaterOrEqual,
};

struct Node {
  NodeKind kind = NodeKind::kNumber;
  Number number;                        // kNumber
  Variable variable = Variable::kNone;  // kVariable
  int exponent = 2;                     // kPower
  bool closed_left = false;             // kInterval
  bool closed_right = false;            // kInterval
  Join join = Join::kAnd;               // kList
  std::string text;                     // kWords: the message's key (MessageKey)
  std::vector<Relation> relations;      // kRelation: between children i and i + 1
  std::vector<Node> children;

  friend bool operator==(const Node&, const Node&) = default;
};

// left = right (or ≈, <, ≤, >, ≥), and on along `more` for a chain:
// "−3 < 2x + 1 ≤ 7" is left −3, relation <, right 2x + 1, more {≤, 7}.
struct TreeEquation {
  Node left;
  Node right;
  Relation relation = Relation::kEquals;
  std::vector<std::pair<Relation, Node>> more = {};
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
Node AbsoluteNode(Node inner);
Node InfinityNode();
Node IntervalNode(Node lower, bool closed_left, Node upper, bool closed_right);
Node UnionNode(std::vector<Node> intervals);
Node TupleNode(std::vector<Node> items);
// Words of the sheet's language: N_("no solution"), or a message with
// directives and the nodes they stand for.
Node WordsNode(Message message, std::vector<Node> arguments = {});
// Words that say nothing: a kWords node of no message.
Node NoWords();
// sides[0] relations[0] sides[1] …; `relations` has one fewer.
Node RelationNode(std::vector<Node> sides, std::vector<Relation> relations);
Node RelationNode(Node left, Relation relation, Node right);
Node ListNode(std::vector<Node> items, Join join);
// The statement as a kRelation node.
Node StatementNode(const TreeEquation& equation);

// Whether a sum writes this child with a minus in place of its plus: a
// negative number, a negation, or a product led by a negative number.
bool NegativeInSum(const Node& node);

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_MATH_EXPRESSION_TREE_H_
