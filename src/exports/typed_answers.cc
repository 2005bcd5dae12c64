/*
 * Writes an answer in the many ways a student may type it, for quizzes that compare text.
 * TypedAnswers goes through the orders of the factors and the combinations of Style, has Typed
 * write the tree in each, and keeps every distinct text once. Typed calls itself down the tree;
 * ProductText and MagnitudeInSum handle the places where a star or a minus depends on what stands
 * before. The first text has the default style and the groups in the answer's own order.
 */
#include "exports/typed_answers.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "worksheets/math/ascii.h"

namespace vordane {
namespace {

// For 2x(x + 1): "2x(x + 1)", "2x*(x + 1)" and "2*x*(x + 1)".
enum class Stars { kNone, kBeforeGroups, kEverywhere };

// TypedAnswers fills this by position, and most fields are bools, so the order of the fields
// matters.
struct Style {
  // The language of the words of an answer that is words ("prime").
  const Language* language = &Language::English();
  bool blanks = true;
  Stars stars = Stars::kNone;
  bool caret = true;
  bool sqrt_word = false;
  // "(2x)/3" instead of "2x/3"; a sum on top has parentheses in either case.
  bool numerator_in_parentheses = false;
};

std::string Typed(const Node& node, const Style& style);

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string Superscript(int exponent) {
  static const char* const kDigits[] = {"\u2070", "\u00b9", "\u00b2", "\u00b3", "\u2074",
                                        "\u2075", "\u2076", "\u2077", "\u2078", "\u2079"};
  std::string text;
  // Digit by digit, so 12 gives two signs. The exponent must not be negative: a minus would index
  // before the table.
  for (char c : std::to_string(exponent)) text += kDigits[c - '0'];
  return text;
}

// What a student types for a group, a root or a power of a group: a factor
// that * may stand before.
bool StarredFactor(const Node& node) {
  // A power counts as its base does: (x + 1)^2 may take a star, x^2 may not.
  if (node.kind == NodeKind::kPower) return StarredFactor(node.children[0]);
  return node.kind == NodeKind::kGroup || node.kind == NodeKind::kSquareRoot;
}

std::string NumberText(const Number& number, bool magnitude) {
  // Works on a copy, as the tree is written again in other styles.
  Number n = number;
  if (magnitude) n.value = n.value.Abs();
  return Ascii(n);
}

std::string ProductText(const std::vector<Node>& factors, bool first_magnitude,
                        const Style& style) {
  std::string text;
  for (size_t i = 0; i < factors.size(); ++i) {
    const Node& factor = factors[i];
    std::string part;
    if (factor.kind == NodeKind::kNumber) {
      part = NumberText(factor.number, i == 0 && first_magnitude);
      // Keeps a later minus from reading as a subtraction: 3 and -2 give "3(-2)", not "3-2".
      if (i > 0 && factor.number.value.is_negative()) part = "(" + part + ")";
    } else if (factor.kind == NodeKind::kSum) {
      part = "(" + Typed(factor, style) + ")";
    } else {
      part = Typed(factor, style);
    }
    if (i > 0) {
      // A digit gets its star in every style, since 2 and 3 side by side would read as 23.
      const bool star = style.stars == Stars::kEverywhere ||
                        (style.stars == Stars::kBeforeGroups && StarredFactor(factor)) ||
                        IsDigit(part[0]);
      if (star) text += "*";
    }
    text += part;
  }
  return text;
}

// A child of a sum after its minus sign.
std::string MagnitudeInSum(const Node& node, const Style& style) {
  // Meant for children NegativeInSum calls negative. Anything but a number or a negation is taken
  // as a product whose sign is in its first factor, so -3x gives "3x". A negated sum keeps its
  // parentheses, as its minus covers all of it.
  switch (node.kind) {
    case NodeKind::kNumber:
      return NumberText(node.number, true);
    case NodeKind::kNegate: {
      const Node& inner = node.children[0];
      return inner.kind == NodeKind::kSum ? "(" + Typed(inner, style) + ")" : Typed(inner, style);
    }
    default:
      return ProductText(node.children, true, style);
  }
}

std::string Typed(const Node& node, const Style& style) {
  switch (node.kind) {
    case NodeKind::kNumber:
      return NumberText(node.number, false);
    case NodeKind::kVariable:
      return std::string(1, static_cast<char>(node.variable));
    case NodeKind::kSum: {
      std::string text;
      for (const Node& child : node.children) {
        const bool negative = NegativeInSum(child);
        // The first child gets a bare minus, without blanks: "-3x + 1". Later ones turn theirs
        // into the operator, so x^2, -5x and 6 give "x^2 - 5x + 6", or "x^2-5x+6" without blanks.
        if (text.empty()) {
          text = negative ? "-" + MagnitudeInSum(child, style) : Typed(child, style);
        } else {
          const char* sign = negative ? (style.blanks ? " - " : "-") : (style.blanks ? " + " : "+");
          text += sign + (negative ? MagnitudeInSum(child, style) : Typed(child, style));
        }
      }
      return text;
    }
    case NodeKind::kProduct:
      return ProductText(node.children, false, style);
    case NodeKind::kFraction: {
      const Node& top = node.children[0];
      const Node& bottom = node.children[1];
      std::string numerator = Typed(top, style);
      if (top.kind == NodeKind::kSum ||
          (style.numerator_in_parentheses && top.kind == NodeKind::kProduct)) {
        numerator = "(" + numerator + ")";
      }
      std::string denominator = Typed(bottom, style);
      // Without them 1/(2x) would be typed as 1/2x, which can be read as half of x.
      if (bottom.kind != NodeKind::kNumber && bottom.kind != NodeKind::kVariable) {
        denominator = "(" + denominator + ")";
      }
      return numerator + "/" + denominator;
    }
    case NodeKind::kPower: {
      const Node& base = node.children[0];
      std::string text = Typed(base, style);
      // A variable, a group with its own parentheses and a whole number from 0 up can take the
      // exponent directly. Others need parentheses: -2^2 would mean the negative of 2^2.
      if (base.kind != NodeKind::kVariable && base.kind != NodeKind::kGroup &&
          !(base.kind == NodeKind::kNumber && !base.number.value.is_negative() &&
            base.number.value.is_integer())) {
        text = "(" + text + ")";
      }
      return text +
             (style.caret ? "^" + std::to_string(node.exponent) : Superscript(node.exponent));
    }
    case NodeKind::kSquareRoot: {
      const Node& radicand = node.children[0];
      const std::string inner = Typed(radicand, style);
      if (style.sqrt_word) return "sqrt(" + inner + ")";
      // What the root sign covers must be clear: √5 and √x stand alone, √(x + 1) does not. The
      // word sqrt has parentheses in any case.
      const bool alone =
          radicand.kind == NodeKind::kVariable ||
          (radicand.kind == NodeKind::kNumber && radicand.number.value.is_integer() &&
           !radicand.number.value.is_negative());
      return "\u221a" + (alone ? inner : "(" + inner + ")");
    }
    case NodeKind::kNegate: {
      const Node& inner = node.children[0];
      return "-" +
             (inner.kind == NodeKind::kSum ? "(" + Typed(inner, style) + ")" : Typed(inner, style));
    }
    case NodeKind::kGroup:
      return "(" + Typed(node.children[0], style) + ")";
    case NodeKind::kWords:
      return style.language->Text(node.text);
    default:
      // Other kinds come out the same in every style, and the repeats are dropped in TypedAnswers.
      return Ascii(node);
  }
}

bool Contains(const Node& node, NodeKind kind) {
  if (node.kind == kind) return true;
  return std::any_of(node.children.begin(), node.children.end(),
                     [kind](const Node& child) { return Contains(child, kind); });
}

bool HasFractionOfProduct(const Node& node) {
  // The same test as for numerator_in_parentheses in Typed; where it fails everywhere in the tree,
  // that style changes nothing and is not tried.
  if (node.kind == NodeKind::kFraction && node.children[0].kind == NodeKind::kProduct) return true;
  return std::any_of(node.children.begin(), node.children.end(), HasFractionOfProduct);
}

// The answer with the factors after its number (and power of x) in every
// order, the key's order first.
std::vector<Node> FactorOrders(const Node& answer) {
  // A minus before the whole product is set aside and put back around each order. An answer that
  // is not a product has one order, itself.
  const bool negated = answer.kind == NodeKind::kNegate;
  const Node& product = negated ? answer.children[0] : answer;
  if (product.kind != NodeKind::kProduct) return {answer};
  std::vector<Node> front;
  std::vector<Node> factors;
  for (const Node& child : product.children) {
    (StarredFactor(child) ? factors : front).push_back(child);
  }
  // Indices are permuted, not nodes, which need no ordering then. They start sorted, so the first
  // round keeps the given order and the loop ends after all n! of them: 2(x + 1)(x - 3) gives two.
  // With no groups or one, it runs once.
  std::vector<size_t> order(factors.size());
  std::iota(order.begin(), order.end(), 0);
  std::vector<Node> orders;
  do {
    std::vector<Node> children = front;
    for (size_t i : order) children.push_back(factors[i]);
    Node reordered = ProductNode(std::move(children));
    orders.push_back(negated ? NegateNode(std::move(reordered)) : std::move(reordered));
  } while (std::next_permutation(order.begin(), order.end()));
  return orders;
}

}  // namespace

std::vector<std::string> TypedAnswers(const Node& answer, const Language& language) {
  std::vector<std::string> typed;
  // Many styles give the same text when the answer has nothing they change. (x + 2)(x + 3) is
  // written 24 times and leaves 8 texts: two orders, with or without blanks, with or without a
  // star. The first occurrence keeps its place.
  const auto add = [&typed](std::string text) {
    if (std::find(typed.begin(), typed.end(), text) == typed.end())
      typed.push_back(std::move(text));
  };
  // Without a root or a fraction of a product, these two choices would double the work for the
  // same texts.
  const bool roots = Contains(answer, NodeKind::kSquareRoot);
  const bool fractions = HasFractionOfProduct(answer);
  for (const Node& order : FactorOrders(answer)) {
    for (const bool blanks : {true, false}) {
      for (const Stars stars : {Stars::kNone, Stars::kBeforeGroups, Stars::kEverywhere}) {
        for (const bool caret : {true, false}) {
          for (const bool sqrt_word :
               roots ? std::vector<bool>{false, true} : std::vector<bool>{false}) {
            for (const bool parentheses :
                 fractions ? std::vector<bool>{false, true} : std::vector<bool>{false}) {
              add(Typed(order, Style{&language, blanks, stars, caret, sqrt_word, parentheses}));
            }
          }
        }
      }
    }
  }
  return typed;
}

}  // namespace vordane
