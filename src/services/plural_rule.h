#ifndef VORDANE_SERVICES_PLURAL_RULE_H_
#define VORDANE_SERVICES_PLURAL_RULE_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vordane {

// One operation of a plural rule's expression (defined in plural_rule.cc).
struct PluralExpression;

// The plural rule of a gettext catalogue, from its "Plural-Forms" header:
// "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 &&
// (n%100<10 || n%100>=20) ? 1 : 2);". The expression is C's on the one
// variable n: numbers, n, parentheses, ! * / % + - < <= > >= == != && ||
// and ?:, with C's precedence. It is read once and evaluated for each
// count, so a language's plurals are its catalogue's business alone.
class PluralRule {
 public:
  // English's rule, and the rule of a catalogue with no header:
  // nplurals=2; plural=(n != 1).
  PluralRule();

  // The rule a "Plural-Forms" value states, or nullopt with the reason in
  // `error` (a syntax error, nplurals outside 1 to 100, a rule nested too
  // deep).
  static std::optional<PluralRule> Parse(std::string_view forms, std::string& error);

  // Which form counts of `n` take: 0 to count() − 1 (a rule that gives more
  // is taken as its last form; division by zero gives 0).
  int FormOf(uint64_t n) const;
  int count() const { return count_; }

 private:
  int count_ = 2;
  std::shared_ptr<const PluralExpression> expression_;
};

}  // namespace vordane

#endif  // VORDANE_SERVICES_PLURAL_RULE_H_
