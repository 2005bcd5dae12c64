// The sheets' catalogues as the build made and installs them (po/LANG.po
// compiled into locale/ beside the program), and the catalogues' sources:
// complete, checked by msgfmt, holding every message the sources mark.
#include "platform/files/catalogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "services/random.h"
#include "services/sheet_languages.h"
#include "tests/support/run_command.h"
#include "tests/support/test_files.h"
#include "worksheets/kinds.h"
#include "worksheets/math/plain_text.h"
#include "worksheets/math/spoken_text.h"
#include "worksheets/sheet.h"

namespace vordane {
namespace {

using testing::RunCommand;
using testing::TempFolder;

const std::string kPoFolder = std::string(VORDANE_SOURCE_DIR) + "/po";

// The languages of po/*.po (English, the sources' own, has no catalogue).
std::vector<std::string> CatalogueLanguages() {
  std::vector<std::string> codes;
  for (const SheetLanguage& language : SheetLanguages()) {
    if (language.code != "en") codes.emplace_back(language.code);
  }
  return codes;
}

TEST(CatalogsTest, EveryLanguageOfLinguasIsBuiltAndNamesItself) {
  ASSERT_FALSE(CatalogueLanguages().empty());
  EXPECT_EQ(SheetLanguages().front().code, "en");
  for (const SheetLanguage& listed : SheetLanguages()) {
    std::string error;
    const std::optional<Language> language = LoadLanguage(listed.code, std::nullopt, error);
    ASSERT_TRUE(language) << listed.code << ": " << error;
    EXPECT_EQ(language->code(), listed.code);
    // The list the build made from po/ names each language as its
    // catalogue does.
    EXPECT_EQ(language->name(), listed.name) << listed.code;
    EXPECT_EQ(language->english(), listed.code == "en");
  }
  std::string error;
  EXPECT_FALSE(LoadLanguage("xx", std::nullopt, error));
  EXPECT_NE(error.find("xx/LC_MESSAGES/vordane.mo"), std::string::npos) << error;
}

// The numbers of the schools: Spain's and France's decimal comma; RAE's
// narrow space from five digits on, and France's from four (in the
// decimal part too); France's intervals ]a ; b[.
TEST(CatalogsTest, SpanishAndFrenchWriteNumbersAsTheirSchoolsDo) {
  struct Case {
    const char* code;
    int64_t whole;
    const char* decimals;
    const char* written;
    const char* interval;  // (−3, 2]
  };
  const Case cases[] = {
      {"en", 12345, "6789", "12345.6789", "(\u22123, 2]"},
      {"es", 1234, "5", "1234,5", "(\u22123; 2]"},
      {"es", 12345, "6789", "12\u202f345,6789", "(\u22123; 2]"},
      {"fr", 1234, "5", "1\u202f234,5", "]\u22123\u202f; 2]"},
      {"fr", 12345, "6789", "12\u202f345,678\u202f9", "]\u22123\u202f; 2]"},
  };
  for (const Case& c : cases) {
    std::string error;
    const std::optional<Language> language = LoadLanguage(c.code, std::nullopt, error);
    ASSERT_TRUE(language) << error;
    EXPECT_EQ(language->Decimal(std::to_string(c.whole), c.decimals), c.written) << c.code;
    const Node interval =
        IntervalNode(NumberNode(Rational::Of(-3)), false, NumberNode(Rational::Of(2)), true);
    EXPECT_EQ(PlainText(interval, *language), c.interval) << c.code;
  }
  // --decimal-mark point: the point, the language's groups.
  std::string error;
  const std::optional<Language> points = LoadLanguage("fr", DecimalMark::kPoint, error);
  ASSERT_TRUE(points) << error;
  EXPECT_EQ(points->Decimal("1234", "5"), "1\u202f234.5");
  EXPECT_EQ(PlainText(TupleNode({NumberNode(Number::Decimal(Rational::Of(5, 2), 1)),
                                 NumberNode(Rational::Of(3))}),
                      *points),
            "(2.5, 3)");
}

// msgfmt --check --statistics on every catalogue: checked (formats,
// header), every message translated, none fuzzy.
TEST(CatalogsTest, EveryCatalogueIsCheckedAndComplete) {
  for (const std::string& code : CatalogueLanguages()) {
    const auto checked = RunCommand(
        {"msgfmt", "--check", "--statistics", "-o", "/dev/null", kPoFolder + "/" + code + ".po"});
    EXPECT_EQ(checked.status, 0) << code << ": " << checked.output;
    EXPECT_NE(checked.output.find(" translated messages."), std::string::npos)
        << code << ": " << checked.output;
    EXPECT_EQ(checked.output.find("untranslated"), std::string::npos)
        << code << ": " << checked.output;
    EXPECT_EQ(checked.output.find("fuzzy"), std::string::npos) << code << ": " << checked.output;
    EXPECT_EQ(checked.output.find("warning"), std::string::npos) << code << ": " << checked.output;
  }
}

// xgettext reads the sources' markers afresh: every message is in every
// catalogue (msgcmp), and the template po/vordane.pot is the sources' own,
// no message more or less. A message added to the sources without its
// translations fails here.
TEST(CatalogsTest, EveryMarkedMessageIsInTheTemplateAndEveryCatalogue) {
  TempFolder folder;
  const std::string fresh = folder / "fresh.pot";
  const auto made = RunCommand({kPoFolder + "/xgettext.sh", fresh, VORDANE_SOURCE_DIR});
  ASSERT_EQ(made.status, 0) << made.output;
  const std::string pot = kPoFolder + "/vordane.pot";
  for (const auto& [def, ref] : {std::pair{pot, fresh}, std::pair{fresh, pot}}) {
    const auto same = RunCommand({"msgcmp", "--use-untranslated", def, ref});
    EXPECT_EQ(same.status, 0) << def << " against " << ref
                              << " (make po makes the template again): " << same.output;
  }
  for (const std::string& code : CatalogueLanguages()) {
    const auto compared = RunCommand({"msgcmp", kPoFolder + "/" + code + ".po", fresh});
    EXPECT_EQ(compared.status, 0) << code << " lacks messages of the sources: " << compared.output;
  }
}

// Sheets in two languages made at once, in many threads, each sheet with
// its own language: the same words as one at a time.
TEST(CatalogsTest, SheetsInTwoLanguagesAreMadeAtOnce) {
  const Kind& kind = *FindKind("linear");
  const JobOptions options{4, 3, 0, false};
  std::vector<Language> languages;
  for (const char* code : {"es", "fr"}) {
    std::string error;
    languages.push_back(*LoadLanguage(code, std::nullopt, error));
  }
  const auto text = [&](const Language& language) {
    Random random;
    const SheetModel sheet =
        SheetModelFor(kind, options, 20, " 537", "",
                      MakeSheetProblems(kind, random, options, 20, " 537"), language);
    std::string all = sheet.title + "\n";
    for (const MathProblem& problem : sheet.problems) {
      all += PlainText(problem, language) + " " + PlainText(problem.answer, language) + " " +
             SpokenText(problem.answer, language) + "\n";
      for (const Step& step : kind.Steps(problem)) all += PlainText(step, language) + "\n";
    }
    return all;
  };
  const std::vector<std::string> alone = {text(languages[0]), text(languages[1])};
  EXPECT_NE(alone[0], alone[1]);
  std::vector<std::string> together(16);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < together.size(); ++i) {
    threads.emplace_back([&, i] { together[i] = text(languages[i % 2]); });
  }
  for (std::thread& thread : threads) thread.join();
  for (size_t i = 0; i < together.size(); ++i) EXPECT_EQ(together[i], alone[i % 2]) << i;
}

}  // namespace
}  // namespace vordane
