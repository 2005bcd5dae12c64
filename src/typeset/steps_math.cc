/*
 * Turns expression trees into math nodes for the page by walking each tree recursively. The three
 * functions at the end build a short-lived TreeWriter for the language asked for and hand it a
 * node; equations first pass through StatementNode, so they take the same route as any other tree.
 * TreeWriter::Of picks the layout by node kind, and its helpers call Of again for the children.
 * The writer holds nothing but a reference to the language, so calls leave no state behind.
 */
#include "typeset/steps_math.h"

#include <string>
#include <utility>
#include <vector>

#include "typeset/model_math.h"
#include "worksheets/math/plain_text.h"

namespace vordane {
namespace {

// Serves both as the sign before a leading term and as the operator between two terms; the choice
// of MathNode::Sign or MathNode::Operator at each use tells them apart.
constexpr const char* kMinus = "\u2212";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether a factor, as written, begins with a digit (the plain text's
// rule, so both write the same dots).
bool BeginsWithDigit(const Node& factor) {
  // Writes the whole factor as plain text just to look at its first character. A factor that opens
  // with a parenthesis, a letter or a minus sign therefore gets no dot, nor does one whose text is
  // empty.
  const std::string text = PlainText(factor);
  return !text.empty() && IsDigit(text[0]);
}

MathNode Fenced(std::string open, MathNode inner, std::string close) {
  return MathNode::Fence(std::move(open), std::move(inner), std::move(close));
}

MathNode Parenthesised(MathNode inner) { return Fenced("(", std::move(inner), ")"); }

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
  // Reached only by a value outside the enumerators, since each case above returns.
  return "=";
}

// The trees as math nodes in one language: its words, its numbers' marks,
// its separators.
class TreeWriter {
 public:
  explicit TreeWriter(const Language& language) : language_(language) {}

  // Fixed-shape kinds read children[0] and children[1] unchecked, so the tree must already have
  // the right number of children for its kind.
  MathNode Of(const Node& node) const {
    switch (node.kind) {
      case NodeKind::kNumber:
        return NumberMath(node.number, language_);
      case NodeKind::kVariable:
        return MathNode::Identifier(std::string(1, static_cast<char>(node.variable)));
      case NodeKind::kImaginary:
        return MathNode::Identifier("i");
      case NodeKind::kSum: {
        std::vector<MathNode> parts;
        for (const Node& child : node.children) {
          // Decides how the child is joined: a negative one has its minus written here and the
          // rest by MagnitudeInSum, so the sign is not set twice. Children 5 and -3 become 5, a
          // minus operator, then 3, instead of 5 + -3.
          const bool negative = NegativeInSum(child);
          if (parts.empty()) {
            if (negative) {
              parts.push_back(MathNode::Sign(kMinus));
              parts.push_back(MagnitudeInSum(child));
            } else {
              parts.push_back(Of(child));
            }
          } else {
            parts.push_back(MathNode::Operator(negative ? kMinus : "+"));
            parts.push_back(negative ? MagnitudeInSum(child) : Of(child));
          }
        }
        // An empty sum is written as 0, whereas an empty product gives an empty row.
        if (parts.empty()) return MathNode::NumberText("0");
        return MathNode::Row(std::move(parts));
      }
      case NodeKind::kProduct:
        return Product(node.children, false);
      case NodeKind::kFraction:
        return MathNode::Fraction(Of(node.children[0]), Of(node.children[1]));
      case NodeKind::kPower:
        return MathNode::Superscript(Of(node.children[0]),
                                     MathNode::NumberText(std::to_string(node.exponent)));
      case NodeKind::kSquareRoot:
        return MathNode::Radical(Of(node.children[0]));
      case NodeKind::kPlusMinus:
        return MathNode::Row(
            {Of(node.children[0]), MathNode::Operator("\u00b1"), Of(node.children[1])});
      case NodeKind::kNegate:
        return MathNode::Row({MathNode::Sign(kMinus), Of(node.children[0])});
      case NodeKind::kGroup:
        return Parenthesised(Of(node.children[0]));
      case NodeKind::kAbsolute:
        return Fenced("|", Of(node.children[0]), "|");
      case NodeKind::kInfinity:
        return MathNode::Text(TextRole::kNumber, "\u221e");
      case NodeKind::kInterval: {
        const NumberStyle& style = language_.numbers();
        // A closed end is a square bracket in every language; the mark for an open end comes from
        // the language's number style.
        return Fenced(node.closed_left ? "[" : style.open_lower, Separated(node.children, Comma()),
                      node.closed_right ? "]" : style.open_upper);
      }
      case NodeKind::kUnion:
        return Separated(node.children, MathNode::Operator("\u222a"));
      case NodeKind::kTuple:
        return Parenthesised(Separated(node.children, Comma()));
      case NodeKind::kWords:
        return Words(node);
      case NodeKind::kRelation:
        return MathNode::Row({Of(node.children[0]), RelationTail(node)});
      case NodeKind::kList:
        return List(node);
    }
    return MathNode::Row({});
  }

  // Between alternatives: "or" with room on either side.
  MathNode Or() const {
    return MathNode::Row({MathNode::Space(0.4), MathNode::Text(TextRole::kText, OrWord(language_)),
                          MathNode::Space(0.4)});
  }
  // Between the statements of a pair: a comma (a semicolon beside decimal
  // commas) and room.
  MathNode And() const { return MathNode::Row({Mark(), MathNode::Space(0.5)}); }

 private:
  // The separator of a list of numbers without its trailing space.
  MathNode Mark() const {
    // Trailing spaces go because the callers add their own measured space after the mark: "; "
    // becomes ";". If nothing is left, a comma stands in.
    std::string mark = language_.numbers().list_separator;
    while (!mark.empty() && mark.back() == ' ') mark.pop_back();
    return MathNode::Text(TextRole::kText, mark.empty() ? "," : mark);
  }

  MathNode Comma() const { return MathNode::Row({Mark(), MathNode::Space(0.3)}); }

  // Words in the text face, the numbers and formulas they name as
  // mathematics between.
  MathNode Words(const Node& words) const {
    std::vector<MathNode> parts;
    for (const MessagePiece& piece : SplitDirectives(language_.Text(words.text))) {
      // An argument index beyond the children falls back to the piece's own text instead of
      // reading past the end of the vector.
      const bool argument =
          piece.argument >= 0 && static_cast<size_t>(piece.argument) < words.children.size();
      parts.push_back(argument ? Of(words.children[static_cast<size_t>(piece.argument)])
                               : MathNode::Text(TextRole::kText, piece.text));
    }
    if (parts.size() == 1) return std::move(parts[0]);
    return MathNode::Row(std::move(parts));
  }

  // `first_magnitude` is set when the caller has already written the minus. It affects the first
  // factor alone, and that only if it is a number: factors -3 and x then give 3x, to follow the
  // sign.
  MathNode Product(const std::vector<Node>& factors, bool first_magnitude) const {
    std::vector<MathNode> parts;
    for (size_t i = 0; i < factors.size(); ++i) {
      const Node& factor = factors[i];
      // Without the dot, 2 and 3 side by side would read as 23; 2 and x need none.
      if (i > 0 && BeginsWithDigit(factor)) parts.push_back(MathNode::Operator("\u22c5"));
      if (i == 0 && first_magnitude && factor.kind == NodeKind::kNumber) {
        parts.push_back(MagnitudeMath(factor.number, language_));
      } else {
        parts.push_back(Of(factor));
      }
    }
    return MathNode::Row(std::move(parts));
  }

  // The child of a sum after its minus sign.
  MathNode MagnitudeInSum(const Node& node) const {
    switch (node.kind) {
      case NodeKind::kNumber:
        return MagnitudeMath(node.number, language_);
      case NodeKind::kNegate:
        return Of(node.children[0]);
      // Any other kind is taken as a product and its children as factors. A new kind that
      // NegativeInSum reports as negative needs its own case here unless its children can be
      // written that way.
      default:
        return Product(node.children, true);
    }
  }

  // The separator is copied into each gap, so n children get n - 1 separators, and no children
  // give an empty row.
  MathNode Separated(const std::vector<Node>& children, const MathNode& separator) const {
    std::vector<MathNode> parts;
    for (const Node& child : children) {
      if (!parts.empty()) parts.push_back(separator);
      parts.push_back(Of(child));
    }
    return MathNode::Row(std::move(parts));
  }

  // A relation's sides after the first, each behind its sign.
  MathNode RelationTail(const Node& node) const {
    std::vector<MathNode> parts;
    for (size_t i = 1; i < node.children.size(); ++i) {
      // relations[i - 1] stands between children i - 1 and i, so a chain needs one relation fewer
      // than it has sides. For 1 < x < 5 the tail is "< x < 5", with the 1 left to the caller.
      parts.push_back(MathNode::Operator(RelationSignOf(node.relations[i - 1])));
      parts.push_back(Of(node.children[i]));
    }
    return MathNode::Row(std::move(parts));
  }

  MathNode List(const Node& node) const {
    switch (node.join) {
      case Join::kOr:
        return Separated(node.children, Or());
      case Join::kAnd:
        return Separated(node.children, And());
      case Join::kPhrase:
        return Separated(node.children, MathNode::Space(0.3));
      case Join::kSystem:
        // Leaves the switch for the brace layout below; the other joins have returned by now.
        break;
    }
    // One statement a line under a left brace, aligned at their first
    // relation signs.
    std::vector<std::pair<MathNode, MathNode>> lines;
    for (const Node& child : node.children) {
      // The split puts the first side in the left column and the rest, sign first, in the right,
      // which is what lines up the signs. Anything else goes whole into the left column with an
      // empty right cell.
      if (child.kind == NodeKind::kRelation && child.children.size() >= 2) {
        lines.emplace_back(Of(child.children[0]), RelationTail(child));
      } else {
        lines.emplace_back(Of(child), MathNode::Row({}));
      }
    }
    return MathNode::Brace(MathNode::Aligned(std::move(lines)));
  }

  // Not owned: the language must outlive the writer, which holds here because each writer lives no
  // longer than the function call that was given the language.
  const Language& language_;
};

}  // namespace

MathNode TreeMath(const Node& node, const Language& language) {
  return TreeWriter(language).Of(node);
}

MathNode TreeEquationMath(const TreeEquation& equation, const Language& language) {
  return TreeMath(StatementNode(equation), language);
}

MathNode StepEquationsMath(const Step& step, const Language& language) {
  const TreeWriter writer(language);
  // A step without equations shows its statement tree instead.
  if (step.equations.empty()) return writer.Of(step.statement);
  std::vector<MathNode> parts;
  for (const TreeEquation& equation : step.equations) {
    // Every join other than kOr is written as a pair. Equations x = 2 and x = 5 give "x = 2 or x =
    // 5" under kOr, and otherwise stand with the list mark between them.
    if (!parts.empty()) parts.push_back(step.join == StepJoin::kOr ? writer.Or() : writer.And());
    parts.push_back(writer.Of(StatementNode(equation)));
  }
  return MathNode::Row(std::move(parts));
}

}  // namespace vordane
