#ifndef VORDANE_TYPESET_MATH_BOX_H_
#define VORDANE_TYPESET_MATH_BOX_H_

#include <string>
#include <string_view>
#include <vector>

#include "services/document_tags.h"
#include "typeset/print_size.h"

namespace vordane {

// A small layout of mathematics: a tree of nodes (rows of text runs,
// superscripts, stacked fractions, square roots, a left brace over aligned
// lines) laid out into boxes with a width, an ascent above the baseline and
// a descent below it. Text is measured through TextMeasure, so the layout
// itself needs no font library; a device draws the placed result.

// How a run of text is set: identifiers in italic, numbers and operators
// upright (operators from the math face), plain and bold words for the page
// around the mathematics.
enum class TextRole { kIdentifier, kNumber, kOperator, kText, kBold };

// The measured size of a run of text at a font size, in points.
struct TextMetrics {
  double width = 0;
  double ascent = 0;   // above the baseline
  double descent = 0;  // below the baseline
};

// Measures runs of text as the device will draw them.
class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  virtual TextMetrics Measure(TextRole role, double size, std::string_view text) const = 0;
};

struct MathNode {
  enum class Type {
    kText,         // one run of `text` in `role`
    kRow,          // children side by side on one baseline
    kSpace,        // `space_em` of empty width
    kSuperscript,  // children[0] with children[1] raised and smaller
    kFraction,     // children[0] over a bar over children[1]
    kRadical,      // √ over children[0]
    kBrace,        // a left brace as tall as children[0]
    kAligned,      // lines (children, each a kRow of two parts) aligned where the parts meet
    // children[1] between the delimiters children[0] and children[2] (text
    // runs such as "(" and ")"): drawn as text around a body of one line,
    // and drawn as tall as the body around a taller one (a stacked
    // fraction).
    kFence,
  };
  Type type = Type::kRow;
  TextRole role = TextRole::kNumber;
  std::string text;
  double space_em = 0;
  std::vector<MathNode> children;

  static MathNode Text(TextRole role, std::string text);
  static MathNode Identifier(std::string name) { return Text(TextRole::kIdentifier, name); }
  static MathNode NumberText(std::string digits) { return Text(TextRole::kNumber, digits); }
  // An operator with medium space on both sides ("=", "+", "−", "±", "≈").
  static MathNode Operator(std::string symbol);
  // A sign before a term, with no space after it ("−x").
  static MathNode Sign(std::string symbol);
  static MathNode Space(double em);
  static MathNode Row(std::vector<MathNode> children);
  static MathNode Superscript(MathNode base, MathNode script);
  static MathNode Fraction(MathNode numerator, MathNode denominator);
  static MathNode Radical(MathNode body);
  static MathNode Brace(MathNode body);
  // Lines, each given as its part before and its part from the alignment
  // point on ("2x + y" | "= 5").
  static MathNode Aligned(std::vector<std::pair<MathNode, MathNode>> lines);
  // `body` between `open` and `close`, each one of ( ) [ ] |.
  static MathNode Fence(std::string open, MathNode body, std::string close);
};

// Each placed mark names what it belongs to in its document's structure:
// an element (its `tag`, an index into the document's DocumentTags) or a
// kind of decoration (kLayoutArtifact and the others of
// services/document_tags.h), which it is until it is tagged.

// A text run placed on the page: its left end on its baseline.
struct PlacedText {
  double x = 0;
  double baseline = 0;
  double size = 0;
  TextRole role = TextRole::kText;
  std::string text;
  int tag = kLayoutArtifact;
};

// A filled rectangle (a fraction bar, a root's bar, a rule).
struct PlacedRule {
  double x = 0;
  double y = 0;  // top edge
  double width = 0;
  double height = 0;
  int tag = kLayoutArtifact;
};

// A drawn shape in its box (top-left corner, width, height), stroked
// `line` wide in a grey (0 black, 1 white): the brace and the root sign of
// the mathematics, and the marks figures are drawn with (typeset/figures.h).
struct PlacedShape {
  enum class Type {
    kLeftBrace,
    kRadicalSign,
    kOpenParenthesis,
    kCloseParenthesis,
    kOpenBracket,
    kCloseBracket,
    kBar,
    // A straight stroke from (x, y) to (x + width, y + height); width and
    // height may be negative.
    kSegment,
    // The same stroke with an arrowhead at its end (x + width, y + height).
    kArrow,
    // A filled circle filling the box.
    kDisc,
    // An open circle: white inside, stroked.
    kRing,
  };
  Type type = Type::kLeftBrace;
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  double line = 0;
  double grey = 0;
  int tag = kLayoutArtifact;
};

// A laid out piece of mathematics, relative to the left end of its
// baseline (y grows downwards, so the ascent reaches to y = −ascent).
struct MathLayout {
  double width = 0;
  double ascent = 0;
  double descent = 0;
  std::vector<PlacedText> texts;
  std::vector<PlacedRule> rules;
  std::vector<PlacedShape> shapes;

  double height() const { return ascent + descent; }
  // Adds `other` with its baseline's left end at (x, baseline).
  void Add(MathLayout other, double x, double baseline);
  // Every mark's tag becomes `tag`: the whole layout is one element.
  void SetTag(int tag);
  // Every mark tagged with an element (0 or more) is tagged with
  // `elements[tag]` instead: a layout whose tags number its own parts
  // joins a document's structure.
  void MapTags(const std::vector<int>& elements);
};

// Lays out `node` at font `size`: its scripts and the parts of its
// fractions smaller, but never below `print`'s least type, and its aligned
// lines at `print`'s line spacing.
MathLayout LayOut(const MathNode& node, double size, const TextMeasure& measure,
                  const PrintSize& print = kRegularPrint);

}  // namespace vordane

#endif  // VORDANE_TYPESET_MATH_BOX_H_
