/*
 * Builds formulas as trees of MathNode and lays them out as placed texts, rules and shapes. The
 * MathNode functions fix the order of a node's children, which Layouter then reads by index.
 * LayOut starts Layouter::Lay at the root; it calls itself for the children, whose layouts start
 * at x 0 on their own baseline, and the parent merges them with MathLayout::Add at an offset.
 * Heights above the baseline are negative y, while ascent and descent are distances up and down
 * from it. Add grows ascent and descent but not width, so each method that combines parts sets the
 * width itself.
 */
#include "typeset/math_box.h"

#include <algorithm>
#include <utility>

namespace vordane {
namespace {

// Proportions of the font size, close to those of a text face's math.
constexpr double kAxis = 0.25;           // the fraction bar's middle above the baseline
constexpr double kRule = 0.05;           // bar thickness
constexpr double kFractionGap = 0.05;    // between the bar and each part
constexpr double kFractionPad = 0.08;    // bar beyond the wider part, each side
constexpr double kFractionScale = 0.85;  // parts of a fraction, of the size around it
constexpr double kSmallestSize = 0.5;    // never smaller than this share of the base size
constexpr double kScriptScale = 0.7;     // a superscript
constexpr double kScriptRaise = 0.42;    // its baseline above the base's
constexpr double kRadicalWidth = 0.55;   // the root sign
constexpr double kRadicalGap = 0.10;     // between the body and the bar over it
constexpr double kBraceWidth = 0.50;     // the brace
constexpr double kBraceGap = 0.15;       // between the brace and its body
constexpr double kLineGap = 0.30;        // between two aligned lines
// In ems, by way of Space nodes, so the room shrinks with the type inside a fraction or a script.
constexpr double kOperatorSpace = 0.25;  // each side of an operator

// Holds what stays the same through one formula; the type size is passed down as an argument
// because it changes with depth.
class Layouter {
 public:
  // The floor for nested type is half the base size or the print's least size, whichever is
  // larger. It reads the parameter `print`, as smallest_ is set before print_.
  Layouter(double base_size, const TextMeasure& measure, const PrintSize& print)
      : smallest_(std::max(base_size * kSmallestSize, print.least)),
        print_(print),
        measure_(measure) {}

  MathLayout Lay(const MathNode& node, double size) const {
    switch (node.type) {
      case MathNode::Type::kText:
        return Text(node, size);
      case MathNode::Type::kSpace: {
        // A space has width but no height, so it does not make its row taller.
        MathLayout space;
        space.width = node.space_em * size;
        return space;
      }
      case MathNode::Type::kRow:
        return Row(node, size);
      case MathNode::Type::kSuperscript:
        return Superscript(node, size);
      case MathNode::Type::kFraction:
        return Fraction(node, size);
      case MathNode::Type::kRadical:
        return Radical(node, size);
      case MathNode::Type::kBrace:
        return Brace(node, size);
      case MathNode::Type::kAligned:
        return Aligned(node, size);
      case MathNode::Type::kFence:
        return Fence(node, size);
    }
    // A type without a case above takes no room and draws nothing.
    return {};
  }

 private:
  // Stops deep nesting from becoming unreadable. From a base of 12 with a floor of 6, fractions
  // within fractions go 10.2, 8.67, 7.37, 6.26 and then stay at 6, where 5.32 would come next.
  double Smaller(double size, double scale) const { return std::max(size * scale, smallest_); }

  // A missing child counts as an empty layout, so callers need not check how many there are.
  MathLayout Child(const MathNode& node, size_t index, double size) const {
    if (index >= node.children.size()) return {};
    return Lay(node.children[index], size);
  }

  MathLayout Text(const MathNode& node, double size) const {
    const TextMetrics metrics = measure_.Measure(node.role, size, node.text);
    MathLayout layout;
    layout.width = metrics.width;
    layout.ascent = metrics.ascent;
    layout.descent = metrics.descent;
    layout.texts.push_back(PlacedText{0, 0, size, node.role, node.text});
    return layout;
  }

  // Sets the children side by side on one baseline; the running width is where the next one
  // starts.
  MathLayout Row(const MathNode& node, double size) const {
    MathLayout row;
    for (const MathNode& child : node.children) {
      MathLayout part = Lay(child, size);
      // Read first, because the part is moved away on the next line.
      const double width = part.width;
      row.Add(std::move(part), row.width, 0);
      row.width += width;
    }
    return row;
  }

  MathLayout Superscript(const MathNode& node, double size) const {
    const MathLayout base = Child(node, 0, size);
    const MathLayout script = Child(node, 1, Smaller(size, kScriptScale));
    MathLayout layout;
    layout.Add(base, 0, 0);
    // The raise goes by the surrounding size, not the script's own: at size 10 it is 4.2, and a
    // script with ascent 5 then reaches 9.2 above the baseline.
    const double raise = kScriptRaise * size;
    layout.Add(script, base.width + 0.03 * size, -raise);
    layout.width = base.width + 0.03 * size + script.width;
    layout.ascent = std::max(base.ascent, raise + script.ascent);
    // The raised script hangs below the base only if its descent is more than the raise plus the
    // base's descent.
    layout.descent = std::max(base.descent, script.descent - raise);
    return layout;
  }

  MathLayout Fraction(const MathNode& node, double size) const {
    const double part_size = Smaller(size, kFractionScale);
    const MathLayout numerator = Child(node, 0, part_size);
    const MathLayout denominator = Child(node, 1, part_size);
    const double rule = kRule * size;
    const double pad = kFractionPad * size;
    const double bar_width = std::max(numerator.width, denominator.width) + 2 * pad;
    const double axis = kAxis * size;
    const double gap = kFractionGap * size;
    // The bar is centred on the axis and each part stands clear of it by the gap. At size 10 the
    // bar runs from −2.75 to −2.25; a numerator with descent 2 gets baseline −5.25 and ends at
    // −3.25, and a denominator with ascent 6 gets 4.25 and starts at −1.75, both 0.5 from the bar.
    const double numerator_baseline = -(axis + rule / 2 + gap + numerator.descent);
    const double denominator_baseline = -axis + rule / 2 + gap + denominator.ascent;
    MathLayout layout;
    layout.Add(numerator, (bar_width - numerator.width) / 2, numerator_baseline);
    layout.Add(denominator, (bar_width - denominator.width) / 2, denominator_baseline);
    layout.rules.push_back(PlacedRule{0, -axis - rule / 2, bar_width, rule});
    // A little room on both sides, so that a fraction beside a sign or a
    // letter does not touch it.
    const double side = 0.06 * size;
    // Done after both parts and the bar are in, and over all three lists, so that everything moves
    // together; the width then counts the room on both sides.
    for (PlacedText& text : layout.texts) text.x += side;
    for (PlacedRule& r : layout.rules) r.x += side;
    for (PlacedShape& shape : layout.shapes) shape.x += side;
    layout.width = bar_width + 2 * side;
    layout.ascent = -numerator_baseline + numerator.ascent;
    layout.descent = denominator_baseline + denominator.descent;
    return layout;
  }

  MathLayout Radical(const MathNode& node, double size) const {
    const MathLayout body = Child(node, 0, size);
    const double rule = kRule * size;
    const double sign = kRadicalWidth * size;
    const double gap = kRadicalGap * size;
    // The outer edge of the bar. At size 10 a body with ascent 7 gives −8.5: 7, then a gap of 1
    // and a bar of 0.5.
    const double top = -(body.ascent + gap + rule);
    MathLayout layout;
    // The sign reaches from the bar's top to the body's lowest point, so it grows with a tall
    // body.
    layout.shapes.push_back(
        PlacedShape{PlacedShape::Type::kRadicalSign, 0, top, sign, body.descent - top, rule});
    // Starts where the sign ends and is 0.1 of the size longer than the body, which is set in by
    // half of that to leave equal room on both sides.
    layout.rules.push_back(PlacedRule{sign, top, body.width + 0.1 * size, rule});
    layout.Add(body, sign + 0.05 * size, 0);
    layout.width = sign + body.width + 0.1 * size;
    layout.ascent = -top;
    layout.descent = body.descent;
    return layout;
  }

  // Any other delimiter is drawn as an upright bar, so a new kind of bracket needs its own line
  // here.
  static PlacedShape::Type DelimiterShape(std::string_view delimiter) {
    if (delimiter == "(") return PlacedShape::Type::kOpenParenthesis;
    if (delimiter == ")") return PlacedShape::Type::kCloseParenthesis;
    if (delimiter == "[") return PlacedShape::Type::kOpenBracket;
    if (delimiter == "]") return PlacedShape::Type::kCloseBracket;
    return PlacedShape::Type::kBar;
  }

  // Lays the delimiters out as text first, to learn whether their glyphs cover the body, and draws
  // them as shapes only if they do not. The node needs all three children in the order
  // MathNode::Fence gives them, as their texts are read directly below.
  MathLayout Fence(const MathNode& node, double size) const {
    const MathLayout body = Child(node, 1, size);
    const MathLayout open = Child(node, 0, size);
    const MathLayout close = Child(node, 2, size);
    // A body no taller than the delimiters' glyphs keeps them as text.
    const double slack = 0.05 * size;
    // Both ascent and descent must fit. At size 10 the slack is 0.5, so with glyphs of ascent 7 a
    // body of 7.4 keeps them and one of 8 does not.
    if (body.ascent <= std::max(open.ascent, close.ascent) + slack &&
        body.descent <= std::max(open.descent, close.descent) + slack) {
      return Row(MathNode::Row(node.children), size);
    }
    // Delimiters drawn from a little above the body to a little below it.
    const double reach = 0.08 * size;
    const double top = -(body.ascent + reach);
    const double height = body.height() + 2 * reach;
    const double width = 0.28 * size;
    const double line = kRule * size;
    MathLayout layout;
    // At size 10 the delimiter is 2.8 wide and the body starts at 3.2; the closing one stands 0.4
    // after the body, so the whole is 6.4 wider than the body.
    layout.shapes.push_back(
        PlacedShape{DelimiterShape(node.children[0].text), 0, top, width, height, line});
    layout.Add(body, width + 0.04 * size, 0);
    const double after = width + 0.08 * size + body.width;
    layout.shapes.push_back(
        PlacedShape{DelimiterShape(node.children[2].text), after, top, width, height, line});
    layout.width = after + width;
    layout.ascent = -top;
    layout.descent = top + height;
    return layout;
  }

  MathLayout Brace(const MathNode& node, double size) const {
    const MathLayout body = Child(node, 0, size);
    const double width = kBraceWidth * size;
    MathLayout layout;
    // A shape's y is its top edge, hence the negative ascent. The brace is exactly as tall as the
    // body, without the extra reach of a fence.
    layout.shapes.push_back(PlacedShape{PlacedShape::Type::kLeftBrace, 0, -body.ascent, width,
                                        body.height(), kRule * size * 1.2});
    layout.Add(body, width + kBraceGap * size, 0);
    layout.width = width + kBraceGap * size + body.width;
    layout.ascent = body.ascent;
    layout.descent = body.descent;
    return layout;
  }

  // Sets lines one under another with their second parts starting at a common x. Lines are
  // measured first and placed in a second pass, because that x is the width of the widest first
  // part, known only after the last line.
  MathLayout Aligned(const MathNode& node, double size) const {
    struct Line {
      MathLayout before, after;
      double ascent, descent;
    };
    std::vector<Line> lines;
    double column = 0;
    double after_width = 0;
    for (const MathNode& child : node.children) {
      // Each child is a Row used just to hold a pair; its two parts are laid out separately and
      // not as a row.
      Line line{Child(child, 0, size), Child(child, 1, size), 0, 0};
      line.ascent = std::max(line.before.ascent, line.after.ascent);
      line.descent = std::max(line.before.descent, line.after.descent);
      column = std::max(column, line.before.width);
      after_width = std::max(after_width, line.after.width);
      lines.push_back(std::move(line));
    }
    MathLayout layout;
    double baseline = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
      const Line& line = lines[i];
      // Puts the top of the first line at 0; until the shift below, positions count from the top
      // of the block.
      if (i == 0) {
        baseline = line.ascent;
      } else {
        // The natural distance is the descent above, the gap and this line's ascent, for example 2
        // + 3 + 7 = 12 at size 10; the print size then decides the pitch from it.
        baseline += print_.LinePitch(size, lines[i - 1].descent + kLineGap * size + line.ascent);
      }
      // First parts are flush right against the column: widths 12 and 20 start at 8 and 0, and
      // both second parts start at 20.
      layout.Add(line.before, column - line.before.width, baseline);
      layout.Add(line.after, column, baseline);
    }
    const double height = lines.empty() ? 0 : baseline + lines.back().descent;
    // The block stands centred on the math axis.
    const double shift = height / 2 + kAxis * size;
    for (PlacedText& text : layout.texts) text.baseline -= shift;
    for (PlacedRule& rule : layout.rules) rule.y -= shift;
    for (PlacedShape& shape : layout.shapes) shape.y -= shift;
    layout.width = column + after_width;
    // Both extents are set anew, because Add grew them from positions before the shift.
    layout.ascent = shift;
    layout.descent = height - shift;
    return layout;
  }

  double smallest_;
  PrintSize print_;
  // A reference, so the measure must outlive the Layouter; LayOut uses one only within a single
  // expression.
  const TextMeasure& measure_;
};

}  // namespace

MathNode MathNode::Text(TextRole role, std::string text) {
  MathNode node;
  node.type = Type::kText;
  node.role = role;
  node.text = std::move(text);
  return node;
}

// For a symbol between two terms, with equal room on both sides.
MathNode MathNode::Operator(std::string symbol) {
  return Row(
      {Space(kOperatorSpace), Text(TextRole::kOperator, std::move(symbol)), Space(kOperatorSpace)});
}

// For a sign that belongs to the term after it: almost no room behind and none in front, unlike
// Operator.
MathNode MathNode::Sign(std::string symbol) {
  return Row({Text(TextRole::kOperator, std::move(symbol)), Space(0.04)});
}

MathNode MathNode::Space(double em) {
  MathNode node;
  node.type = Type::kSpace;
  node.space_em = em;
  return node;
}

MathNode MathNode::Row(std::vector<MathNode> children) {
  MathNode node;
  node.type = Type::kRow;
  node.children = std::move(children);
  return node;
}

// Child 0 is the base and child 1 the script; Layouter::Superscript relies on this order.
MathNode MathNode::Superscript(MathNode base, MathNode script) {
  MathNode node;
  node.type = Type::kSuperscript;
  node.children = {std::move(base), std::move(script)};
  return node;
}

MathNode MathNode::Fraction(MathNode numerator, MathNode denominator) {
  MathNode node;
  node.type = Type::kFraction;
  node.children = {std::move(numerator), std::move(denominator)};
  return node;
}

MathNode MathNode::Radical(MathNode body) {
  MathNode node;
  node.type = Type::kRadical;
  node.children = {std::move(body)};
  return node;
}

MathNode MathNode::Brace(MathNode body) {
  MathNode node;
  node.type = Type::kBrace;
  node.children = {std::move(body)};
  return node;
}

// Takes the lines by value so that both halves of a pair can be moved into the Row that carries
// them.
MathNode MathNode::Aligned(std::vector<std::pair<MathNode, MathNode>> lines) {
  MathNode node;
  node.type = Type::kAligned;
  for (auto& [before, after] : lines) {
    node.children.push_back(Row({std::move(before), std::move(after)}));
  }
  return node;
}

// The delimiters are text nodes because the layouter needs both their glyph sizes and their
// strings, the latter to choose a drawn shape.
MathNode MathNode::Fence(std::string open, MathNode body, std::string close) {
  MathNode node;
  node.type = Type::kFence;
  node.children = {Text(TextRole::kNumber, std::move(open)), std::move(body),
                   Text(TextRole::kNumber, std::move(close))};
  return node;
}

// Overwrites the tags of everything already in the layout, so parts that need different tags must
// be tagged before they are added together.
void MathLayout::SetTag(int tag) {
  for (PlacedText& text : texts) text.tag = tag;
  for (PlacedRule& rule : rules) rule.tag = tag;
  for (PlacedShape& shape : shapes) shape.tag = tag;
}

// Treats a tag as an index into `elements` and replaces it with the entry there; negative tags and
// those past the end stay. With elements {40, 41}, tag 1 becomes 41, while −1 and 5 are kept. A
// second call would map the new values again.
void MathLayout::MapTags(const std::vector<int>& elements) {
  const auto map = [&elements](int& tag) {
    if (tag >= 0 && static_cast<size_t>(tag) < elements.size()) {
      tag = elements[static_cast<size_t>(tag)];
    }
  };
  for (PlacedText& text : texts) map(text.tag);
  for (PlacedRule& rule : rules) map(rule.tag);
  for (PlacedShape& shape : shapes) map(shape.tag);
}

// Moves the part's marks by (x, baseline) and appends them, tags included. It is taken by value,
// so a caller that is done with the part can move it in.
void MathLayout::Add(MathLayout other, double x, double baseline) {
  for (PlacedText& text : other.texts) {
    text.x += x;
    text.baseline += baseline;
    texts.push_back(std::move(text));
  }
  for (PlacedRule rule : other.rules) {
    rule.x += x;
    rule.y += baseline;
    rules.push_back(rule);
  }
  for (PlacedShape shape : other.shapes) {
    shape.x += x;
    shape.y += baseline;
    shapes.push_back(shape);
  }
  // Extents of the combination grow to hold the part.
  ascent = std::max(ascent, other.ascent - baseline);
  descent = std::max(descent, other.descent + baseline);
}

// The size serves twice: as the type size of the root and as the base from which the smallest
// nested size is worked out.
MathLayout LayOut(const MathNode& node, double size, const TextMeasure& measure,
                  const PrintSize& print) {
  return Layouter(size, measure, print).Lay(node, size);
}

}  // namespace vordane
