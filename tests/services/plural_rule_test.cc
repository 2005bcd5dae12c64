/*
 * Checks that a catalogue's Plural-Forms text is parsed into a rule that picks the right form for
 * a count. Real and made-up rules go through PluralRule::Parse, and FormOf is then compared with
 * tables worked out by hand. The remaining tests cover the default rule, results outside the
 * declared forms, division by zero, and texts that must be refused with a reason. Parse returns an
 * empty optional on failure, so the tests assert success before they evaluate a new rule.
 */
#include "services/plural_rule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vordane {
namespace {

// The length of form_of decides how many counts are tried, starting at 0, so a rule with a late
// change needs a longer table: Russian runs to 22 to show 21 returning to form 0.
struct RuleCase {
  const char* language;
  const char* forms;  // the catalogue's Plural-Forms value
  // The form of n for n = 0, 1, 2, …
  std::vector<int> form_of;
};

// The rules of real catalogues (as gettext's manual gives them), read and
// evaluated for the first counts.
TEST(PluralRuleTest, TheRulesOfLanguagesGiveTheirForms) {
  // In the arithmetic row, n = 1 gives 2 * 2 / 3 - 0 = 1 and n = 2 gives 3 * 2 / 3 = 2, which
  // holds only if * and / are taken from left to right in whole numbers.
  const RuleCase cases[] = {
      {"English", "nplurals=2; plural=(n != 1);", {1, 0, 1, 1, 1, 1}},
      {"Spanish", "nplurals=2; plural=n != 1;", {1, 0, 1, 1}},
      {"French", "nplurals=2; plural=(n > 1);", {0, 0, 1, 1, 1}},
      {"Japanese", "nplurals=1; plural=0;", {0, 0, 0, 0}},
      {"Russian",
       "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || "
       "n%100>=20) ? 1 : 2);",
       {2, 0, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 0, 1}},
      {"Polish",
       "nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);",
       {2, 0, 1, 1, 1, 2}},
      {"Arabic",
       "nplurals=6; plural=(n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : n%100>=3 && n%100<=10 ? 3 : "
       "n%100>=11 ? 4 : 5);",
       {0, 1, 2, 3, 3, 3, 3, 3, 3, 3, 3, 4}},
      {"Irish",
       "nplurals=5; plural=n==1 ? 0 : n==2 ? 1 : (n>2 && n<7) ? 2 :(n>6 && n<11) ? 3 : 4;",
       {4, 0, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4}},
      // Unsigned, as C's: 0 − 1 wraps past the last form, which it is taken as.
      {"arithmetic", " nplurals = 3 ; plural = (n + 1) * 2 / 3 - !n ;", {2, 1, 2, 2}},
  };
  for (const RuleCase& c : cases) {
    std::string error;
    const std::optional<PluralRule> rule = PluralRule::Parse(c.forms, error);
    ASSERT_TRUE(rule) << c.language << ": " << error;
    for (size_t n = 0; n < c.form_of.size(); ++n) {
      EXPECT_EQ(rule->FormOf(n), c.form_of[n]) << c.language << " n = " << n;
    }
  }
  // Larger counts too: 101 is Russian's form 0, 111 its form 2.
  std::string error;
  // Index 4 is the Russian row, so a row added above it must move this index too.
  const auto russian = PluralRule::Parse(cases[4].forms, error);
  EXPECT_EQ(russian->FormOf(101), 0);
  EXPECT_EQ(russian->FormOf(111), 2);
  // 1000004 leaves 4 both by 10 and by 100, which meets the second condition and gives form 1.
  EXPECT_EQ(russian->FormOf(1000004), 1);
}

// A default-constructed rule needs no parsing and has two forms, with form 0 for exactly 1.
TEST(PluralRuleTest, EnglishIsTheRuleOfACatalogueWithoutOne) {
  const PluralRule english;
  EXPECT_EQ(english.count(), 2);
  EXPECT_EQ(english.FormOf(1), 0);
  EXPECT_EQ(english.FormOf(0), 1);
  EXPECT_EQ(english.FormOf(20), 1);
}

TEST(PluralRuleTest, AFormBeyondTheCountIsTheLastAndDivisionByZeroIsZero) {
  std::string error;
  const auto beyond = PluralRule::Parse("nplurals=2; plural=n;", error);
  ASSERT_TRUE(beyond) << error;
  EXPECT_EQ(beyond->FormOf(0), 0);
  // The expression yields 7, but only forms 0 and 1 exist, so the last is used and a caller's
  // index stays in range.
  EXPECT_EQ(beyond->FormOf(7), 1);
  // Both halves divide by zero and each must count as 0, so the sum is form 0 instead of a crash.
  const auto zero = PluralRule::Parse("nplurals=3; plural=(n / 0) + (n % 0);", error);
  ASSERT_TRUE(zero) << error;
  EXPECT_EQ(zero->FormOf(5), 0);
}

TEST(PluralRuleTest, AMalformedRuleIsRefusedWithItsReason) {
  const std::string rule = "nplurals=2; plural=";
  // The shared start is valid, so in the cases built on it the refusal comes from the expression
  // that follows.
  const std::vector<std::string> bad = {
      "",
      "nplurals=2;",
      "plural=(n != 1);",
      "nplurals=0; plural=0;",
      "nplurals=101; plural=0;",
      "nplurals=x; plural=0;",
      rule + "(n != 1;",
      rule + "n ? 1;",
      rule + "n + ;",
      rule + "m;",
      rule + "n 1;",
      rule + "99999999999999999999999;",
      // Nested or long past any language's rule.
      rule + std::string(70, '(') + "n" + std::string(70, ')') + ";",
      rule + std::string(70, '!') + "n;",
      [&] {
        // This rule has no nesting, only 600 additions, so it tests the limit on length apart from
        // the limit on depth.
        std::string long_rule = rule + "n";
        for (int i = 0; i < 600; ++i) long_rule += "+n";
        return long_rule + ";";
      }(),
  };
  for (const std::string& forms : bad) {
    // A new string for each case, so that a reason left by an earlier one cannot pass for this
    // one's.
    std::string error;
    EXPECT_FALSE(PluralRule::Parse(forms, error)) << forms.substr(0, 60);
    EXPECT_FALSE(error.empty()) << forms.substr(0, 60);
  }
}

}  // namespace
}  // namespace vordane
