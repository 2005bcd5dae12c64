/*
 * Turns the text of a Plural-Forms header into a count of forms and an expression tree, then
 * evaluates that tree for a given number. Field cuts the two values out of the header, Parser
 * reads the expression by recursive descent with one method per precedence level, and Evaluate
 * walks the finished tree. A syntax error does not stop the parser: it keeps the first reason,
 * goes on with placeholder nodes, and Whole turns the recorded reason into a null result. Finished
 * nodes are const and shared, so copies of a rule use the same tree.
 */
#include "services/plural_rule.h"

#include <cctype>
#include <charconv>

namespace vordane {

// One operation of the expression: a number, n, or an operator on its
// operands.
struct PluralExpression {
  enum class Op {
    kNumber,
    kN,
    kNot,
    kMul,
    kDiv,
    kMod,
    kAdd,
    kSub,
    kLess,
    kLessEq,
    kMore,
    kMoreEq,
    kEq,
    kNotEq,
    kAnd,
    kOr,
    // Three operands, in order: the condition, the value when it is nonzero, the value when it is
    // zero.
    kChoose
  };
  Op op = Op::kNumber;
  // Read only for kNumber; the other operations leave it 0.
  uint64_t value = 0;
  std::vector<std::shared_ptr<const PluralExpression>> operands;
};

namespace {

using Node = std::shared_ptr<const PluralExpression>;
using Op = PluralExpression::Op;

// Deep enough for every rule a language needs (Arabic's is the deepest,
// about a dozen), shallow enough that a hostile header cannot exhaust the
// stack.
constexpr int kDeepest = 64;
constexpr size_t kLongest = 1000;

// Good for one call of Whole, since the position, depth and first error are never reset. It holds
// only a view, so the text must outlive it.
class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  Node Whole(std::string& error) {
    Node node = Choice();
    Skip();
    // After a complete expression only white space may remain: "n 1" reads n and then fails on the
    // 1.
    if (failed_.empty() && at_ != text_.size())
      Fail("unexpected \"" + std::string(1, text_[at_]) + "\"");
    if (!failed_.empty()) {
      error = failed_;
      return nullptr;
    }
    return node;
  }

 private:
  void Skip() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
  }
  bool Take(std::string_view token) {
    Skip();
    // at_ never passes the end of the text, so substr cannot throw; near the end it gives a
    // shorter view, which simply compares unequal.
    if (text_.substr(at_, token.size()) != token) return false;
    // "<" is not the start of "<=", nor "!" of "!=".
    if (token.size() == 1 && at_ + 1 < text_.size() && text_[at_ + 1] == '=' &&
        (token == "<" || token == ">" || token == "!" || token == "=")) {
      return false;
    }
    at_ += token.size();
    return true;
  }
  void Fail(std::string why) {
    // Parsing continues after an error, so later complaints may only be consequences of the first,
    // and are dropped.
    if (failed_.empty()) failed_ = std::move(why);
  }
  static Node Make(Op op, std::vector<Node> operands, uint64_t value = 0) {
    auto node = std::make_shared<PluralExpression>();
    node->op = op;
    node->operands = std::move(operands);
    node->value = value;
    return node;
  }

  // choice := or ('?' choice ':' choice)?
  Node Choice() {
    // Whole's own call is level 1 and each parenthesis or branch of a "?" adds one, so 63 nested
    // parentheses pass and the 64th fails.
    if (++depth_ > kDeepest) {
      Fail("the rule is nested too deep");
      return Make(Op::kNumber, {});
    }
    Node condition = Or();
    if (Take("?")) {
      Node yes = Choice();
      if (!Take(":")) Fail("\"?\" without its \":\"");
      // Reading the last branch as a whole choice groups to the right: "a ? 0 : b ? 1 : 2" means a
      // ? 0 : (b ? 1 : 2).
      Node no = Choice();
      condition = Make(Op::kChoose, {condition, yes, no});
    }
    --depth_;
    return condition;
  }
  Node Or() {
    Node left = And();
    while (Take("||")) left = Make(Op::kOr, {left, And()});
    return left;
  }
  Node And() {
    Node left = Equality();
    while (Take("&&")) left = Make(Op::kAnd, {left, Equality()});
    return left;
  }
  Node Equality() {
    Node left = Relation();
    for (;;) {
      if (Take("==")) {
        left = Make(Op::kEq, {left, Relation()});
      } else if (Take("!=")) {
        left = Make(Op::kNotEq, {left, Relation()});
      } else {
        return left;
      }
    }
  }
  Node Relation() {
    Node left = Sum();
    for (;;) {
      if (Take("<=")) {
        left = Make(Op::kLessEq, {left, Sum()});
      } else if (Take(">=")) {
        left = Make(Op::kMoreEq, {left, Sum()});
      } else if (Take("<")) {
        left = Make(Op::kLess, {left, Sum()});
      } else if (Take(">")) {
        left = Make(Op::kMore, {left, Sum()});
      } else {
        return left;
      }
    }
  }
  Node Sum() {
    Node left = Product();
    for (;;) {
      if (Take("+")) {
        // The tree so far becomes the left operand, which groups to the left as in C: 10-3-2 is
        // (10-3)-2 = 5, not 9. The other binary levels work the same way.
        left = Make(Op::kAdd, {left, Product()});
      } else if (Take("-")) {
        left = Make(Op::kSub, {left, Product()});
      } else {
        return left;
      }
    }
  }
  Node Product() {
    Node left = Unary();
    for (;;) {
      if (Take("*")) {
        left = Make(Op::kMul, {left, Unary()});
      } else if (Take("/")) {
        left = Make(Op::kDiv, {left, Unary()});
      } else if (Take("%")) {
        left = Make(Op::kMod, {left, Unary()});
      } else {
        return left;
      }
    }
  }
  Node Unary() {
    if (Take("!")) {
      // A run of "!" recurses here without passing through Choice, so it has to count against the
      // same depth limit itself.
      if (++depth_ > kDeepest) {
        Fail("the rule is nested too deep");
        return Make(Op::kNumber, {});
      }
      Node operand = Unary();
      --depth_;
      return Make(Op::kNot, {operand});
    }
    return Primary();
  }
  Node Primary() {
    Skip();
    if (Take("(")) {
      Node inner = Choice();
      if (!Take(")")) Fail("\"(\" without its \")\"");
      return inner;
    }
    if (Take("n")) return Make(Op::kN, {});
    if (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) {
      uint64_t value = 0;
      const auto [end, status] =
          std::from_chars(text_.data() + at_, text_.data() + text_.size(), value);
      // On overflow from_chars leaves value at 0 but still points end past the digits, so parsing
      // goes on behind the number.
      if (status != std::errc()) Fail("a number too large");
      at_ = static_cast<size_t>(end - text_.data());
      return Make(Op::kNumber, {}, value);
    }
    Fail(at_ < text_.size() ? "unexpected \"" + std::string(1, text_[at_]) + "\""
                            : "the rule ends too soon");
    return Make(Op::kNumber, {});
  }

  std::string_view text_;
  size_t at_ = 0;
  int depth_ = 0;
  std::string failed_;
};

// All arithmetic is unsigned 64-bit and wraps: n-1 for n = 0 is 2^64 - 1, not -1. Comparisons and
// logical operators give 1 or 0.
uint64_t Evaluate(const PluralExpression& node, uint64_t n) {
  // Operands are evaluated only when asked for, so "&&", "||" and "?:" skip the side they do not
  // need.
  const auto operand = [&](size_t i) { return Evaluate(*node.operands[i], n); };
  switch (node.op) {
    case Op::kNumber:
      return node.value;
    case Op::kN:
      return n;
    case Op::kNot:
      return operand(0) == 0;
    case Op::kMul:
      return operand(0) * operand(1);
    case Op::kDiv: {
      const uint64_t d = operand(1);
      return d == 0 ? 0 : operand(0) / d;
    }
    case Op::kMod: {
      const uint64_t d = operand(1);
      return d == 0 ? 0 : operand(0) % d;
    }
    case Op::kAdd:
      return operand(0) + operand(1);
    case Op::kSub:
      return operand(0) - operand(1);
    case Op::kLess:
      return operand(0) < operand(1);
    case Op::kLessEq:
      return operand(0) <= operand(1);
    case Op::kMore:
      return operand(0) > operand(1);
    case Op::kMoreEq:
      return operand(0) >= operand(1);
    case Op::kEq:
      return operand(0) == operand(1);
    case Op::kNotEq:
      return operand(0) != operand(1);
    case Op::kAnd:
      return operand(0) != 0 && operand(1) != 0;
    case Op::kOr:
      return operand(0) != 0 || operand(1) != 0;
    case Op::kChoose:
      return operand(0) != 0 ? operand(1) : operand(2);
  }
  return 0;
}

// The text after "name=" up to the next ";" (or the end), or nullopt.
std::optional<std::string_view> Field(std::string_view forms, std::string_view name) {
  size_t at = 0;
  while ((at = forms.find(name, at)) != std::string_view::npos) {
    // The name must start a field, or the search for "plural" would stop inside "nplurals".
    const bool starts =
        at == 0 || forms[at - 1] == ';' || std::isspace(static_cast<unsigned char>(forms[at - 1]));
    size_t equals = at + name.size();
    while (equals < forms.size() && forms[equals] == ' ') ++equals;
    if (starts && equals < forms.size() && forms[equals] == '=') {
      const size_t begin = equals + 1;
      const size_t end = forms.find(';', begin);
      return forms.substr(begin,
                          end == std::string_view::npos ? std::string_view::npos : end - begin);
    }
    at += name.size();
  }
  return std::nullopt;
}

}  // namespace

PluralRule::PluralRule() {
  std::string unused;
  // This literal always parses, so expression_ is never null after construction and the error text
  // can be dropped.
  expression_ = Parser("n != 1").Whole(unused);
}

std::optional<PluralRule> PluralRule::Parse(std::string_view forms, std::string& error) {
  const std::optional<std::string_view> count = Field(forms, "nplurals");
  const std::optional<std::string_view> plural = Field(forms, "plural");
  if (!count || !plural) {
    error = "Plural-Forms needs nplurals=N; plural=EXPRESSION;";
    return std::nullopt;
  }
  std::string_view digits = *count;
  while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
  while (!digits.empty() && digits.back() == ' ') digits.remove_suffix(1);
  int n = 0;
  const auto [end, status] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // The end check refuses trailing text such as "3x", which from_chars alone would accept as 3.
  if (status != std::errc() || end != digits.data() + digits.size() || n < 1 || n > 100) {
    error = "nplurals must be a number from 1 to 100";
    return std::nullopt;
  }
  // Real rules are a line; a bound on the length bounds the depth of the
  // left-leaning chains ("n+n+n…") the evaluation recurses through.
  if (plural->size() > kLongest) {
    error = "plural= is longer than " + std::to_string(kLongest) + " characters";
    return std::nullopt;
  }
  std::string why;
  Node expression = Parser(*plural).Whole(why);
  if (expression == nullptr) {
    error = "plural=" + std::string(*plural) + ": " + why;
    return std::nullopt;
  }
  PluralRule rule;
  rule.count_ = n;
  rule.expression_ = std::move(expression);
  return rule;
}

int PluralRule::FormOf(uint64_t n) const {
  const uint64_t form = Evaluate(*expression_, n);
  // Compared before narrowing to int, so a huge wrapped result also lands on the last form: with 3
  // forms, both 7 and 2^64 - 1 give 2.
  return form >= static_cast<uint64_t>(count_) ? count_ - 1 : static_cast<int>(form);
}

}  // namespace vordane
