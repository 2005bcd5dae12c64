#include "typeset/steps_math.h"

#include <string>
#include <utility>
#include <vector>

#include "typeset/model_math.h"
#include "worksheets/math/plain_text.h"

namespace vordane {
namespace {

constexpr const char* kMinus = "\u2212";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether a factor, as written, begins with a digit (the plain text's
// rule, so both write the same dots).
bool BeginsWithDigit(const Node& factor) {
  const std::string text = PlainText(factor);
  return !text.empty() && IsDigit(text[0]);
}

MathNode ProductMath(const std::vector<Node>& factors, bool first_magnitude) {
  std::vector<MathNode> parts;
  for (size_t i = 0; i < factors.size(); ++i) {
    const Node& factor = factors[i];
    if (i > 0 && BeginsWithDigit(factor)) parts.push_back(MathNode::Operator("\u22c5"));
    if (i == 0 && first_magnitude && factor.kind == NodeKind::kNumber) {
      parts.push_back(MagnitudeMath(factor.number));
    } else {
      parts.push_back(TreeMath(factor));
    }
  }
  return MathNode::Row(std::move(parts));
}

// The child of a sum after its minus sign.
MathNode MagnitudeInSum(const Node& node) {
  switch (node.kind) {
    case NodeKind::kNumber:
      return MagnitudeMath(node.number);
    case NodeKind::kNegate:
      return TreeMath(node.children[0]);
    default:
      return ProductMath(node.children, true);
  }
}

MathNode Fenced(const char* open, MathNode inner, const char* close) {
  return MathNode::Fence(open, std::move(inner), close);
}

MathNode Parenthesised(MathNode inner) { return Fenced("(", std::move(inner), ")"); }

MathNode Comma() {
  return MathNode::Row({MathNode::Text(TextRole::kText, ","), MathNode::Space(0.3)});
}

MathNode Separated(const std::vector<Node>& children, const MathNode& separator) {
  std::vector<MathNode> parts;
  for (const Node& child : children) {
    if (!parts.empty()) parts.push_back(separator);
    parts.push_back(TreeMath(child));
  }
  return MathNode::Row(std::move(parts));
}

const char* RelationSignOf(Relation relation) {
  switch (relation) {
    case Relation::kEquals:
      return "=";
    case Relation::kApproximately:
      return "\u2248";
    case Relation::kLess:
      return "<";
    case Relation::kLessOrEqual:
      return "\u2264";
    case Relation::kGreater:
      return ">";
    case Relation::kGreaterOrEqual:
      return "\u2265";
  }
  return "=";
}

// A relation's sides after the first, each behind its sign.
MathNode RelationTail(const Node& node) {
  std::vector<MathNode> parts;
  for (size_t i = 1; i < node.children.size(); ++i) {
    parts.push_back(MathNode::Operator(RelationSignOf(node.relations[i - 1])));
    parts.push_back(TreeMath(node.children[i]));
  }
  return MathNode::Row(std::move(parts));
}

MathNode ListMath(const Node& node) {
  switch (node.join) {
    case Join::kOr:
      return Separated(node.children,
                       MathNode::Row({MathNode::Space(0.4), MathNode::Text(TextRole::kText, "or"),
                                      MathNode::Space(0.4)}));
    case Join::kAnd:
      return Separated(node.children,
                       MathNode::Row({MathNode::Text(TextRole::kText, ","), MathNode::Space(0.5)}));
    case Join::kPhrase:
      return Separated(node.children, MathNode::Space(0.3));
    case Join::kSystem:
      break;
  }
  // One statement a line under a left brace, aligned at their first
  // relation signs.
  std::vector<std::pair<MathNode, MathNode>> lines;
  for (const Node& child : node.children) {
    if (child.kind == NodeKind::kRelation && child.children.size() >= 2) {
      lines.emplace_back(TreeMath(child.children[0]), RelationTail(child));
    } else {
      lines.emplace_back(TreeMath(child), MathNode::Row({}));
    }
  }
  return MathNode::Brace(MathNode::Aligned(std::move(lines)));
}

}  // namespace

MathNode TreeMath(const Node& node) {
  switch (node.kind) {
    case NodeKind::kNumber:
      return NumberMath(node.number);
    case NodeKind::kVariable:
      return MathNode::Identifier(std::string(1, static_cast<char>(node.variable)));
    case NodeKind::kImaginary:
      return MathNode::Identifier("i");
    case NodeKind::kSum: {
      std::vector<MathNode> parts;
      for (const Node& child : node.children) {
        const bool negative = NegativeInSum(child);
        if (parts.empty()) {
          if (negative) {
            parts.push_back(MathNode::Sign(kMinus));
            parts.push_back(MagnitudeInSum(child));
          } else {
            parts.push_back(TreeMath(child));
          }
        } else {
          parts.push_back(MathNode::Operator(negative ? kMinus : "+"));
          parts.push_back(negative ? MagnitudeInSum(child) : TreeMath(child));
        }
      }
      if (parts.empty()) return MathNode::NumberText("0");
      return MathNode::Row(std::move(parts));
    }
    case NodeKind::kProduct:
      return ProductMath(node.children, false);
    case NodeKind::kFraction:
      return MathNode::Fraction(TreeMath(node.children[0]), TreeMath(node.children[1]));
    case NodeKind::kPower:
      return MathNode::Superscript(TreeMath(node.children[0]),
                                   MathNode::NumberText(std::to_string(node.exponent)));
    case NodeKind::kSquareRoot:
      return MathNode::Radical(TreeMath(node.children[0]));
    case NodeKind::kPlusMinus:
      return MathNode::Row(
          {TreeMath(node.children[0]), MathNode::Operator("\u00b1"), TreeMath(node.children[1])});
    case NodeKind::kNegate:
      return MathNode::Row({MathNode::Sign(kMinus), TreeMath(node.children[0])});
    case NodeKind::kGroup:
      return Parenthesised(TreeMath(node.children[0]));
    case NodeKind::kAbsolute:
      return Fenced("|", TreeMath(node.children[0]), "|");
    case NodeKind::kInfinity:
      return MathNode::Text(TextRole::kNumber, "\u221e");
    case NodeKind::kInterval:
      return Fenced(node.closed_left ? "[" : "(", Separated(node.children, Comma()),
                    node.closed_right ? "]" : ")");
    case NodeKind::kUnion:
      return Separated(node.children, MathNode::Operator("\u222a"));
    case NodeKind::kTuple:
      return Parenthesised(Separated(node.children, Comma()));
    case NodeKind::kWords:
      return MathNode::Text(TextRole::kText, node.text);
    case NodeKind::kRelation:
      return MathNode::Row({TreeMath(node.children[0]), RelationTail(node)});
    case NodeKind::kList:
      return ListMath(node);
  }
  return MathNode::Row({});
}

MathNode TreeEquationMath(const TreeEquation& equation) {
  return TreeMath(StatementNode(equation));
}

MathNode StepEquationsMath(const Step& step) {
  if (step.equations.empty()) return TreeMath(step.statement);
  std::vector<MathNode> parts;
  for (const TreeEquation& equation : step.equations) {
    if (!parts.empty()) {
      if (step.join == StepJoin::kOr) {
        parts.push_back(MathNode::Row(
            {MathNode::Space(0.4), MathNode::Text(TextRole::kText, "or"), MathNode::Space(0.4)}));
      } else {
        parts.push_back(
            MathNode::Row({MathNode::Text(TextRole::kText, ","), MathNode::Space(0.5)}));
      }
    }
    parts.push_back(TreeEquationMath(equation));
  }
  return MathNode::Row(std::move(parts));
}

}  // namespace vordane
