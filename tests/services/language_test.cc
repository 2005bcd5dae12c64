#include "services/language.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/support/run_command.h"
#include "tests/support/test_files.h"

namespace vordane {
namespace {

using testing::ReadWholeFile;
using testing::RunCommand;
using testing::TempFolder;

TEST(LanguageTest, DirectivesAreFilledInTheOrderTheMessageGives) {
  struct Case {
    const char* pattern;
    std::vector<std::string> arguments;
    const char* filled;
  };
  const Case cases[] = {
      {"divide both sides by %s", {"3"}, "divide both sides by 3"},
      {"Page %1$d of %2$d", {"2", "3"}, "Page 2 of 3"},
      {"%2$s, then %1$s", {"a", "b"}, "b, then a"},
      {"%s and %s", {"a", "b"}, "a and b"},
      {"%d%% correct", {"90"}, "90% correct"},
      // A directive with no argument stays as it stands; other % signs too.
      {"%s and %s", {"a"}, "a and %s"},
      {"%3$s", {"a"}, "%3$s"},
      {"50% off, %x, %5d, trailing %", {}, "50% off, %x, %5d, trailing %"},
      {"", {"a"}, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FillDirectives(c.pattern, c.arguments), c.filled) << c.pattern;
  }
  // The pieces: literal text and the directives with their argument.
  const std::vector<MessagePiece> pieces = SplitDirectives("put %1$s into %2$s%%");
  ASSERT_EQ(pieces.size(), 5u);
  EXPECT_EQ(pieces[0].text, "put ");
  EXPECT_EQ(pieces[0].argument, -1);
  EXPECT_EQ(pieces[1].argument, 0);
  EXPECT_EQ(pieces[2].text, " into ");
  EXPECT_EQ(pieces[3].argument, 1);
  EXPECT_EQ(pieces[4].text, "%");
  EXPECT_EQ(pieces[4].argument, -1);
}

TEST(LanguageTest, EnglishIsTheSourcesOwnWords) {
  const Language& english = Language::English();
  EXPECT_EQ(english.code(), "en");
  EXPECT_TRUE(english.classic());
  EXPECT_EQ(english.name(), "English");
  EXPECT_EQ(english.Text(N_("no solution")), "no solution");
  EXPECT_EQ(english.Text(MessageKey(NC_("grade", "A"))), "A");
  EXPECT_EQ(english.Format(N_("Page %1$d of %2$d"), {"1", "2"}), "Page 1 of 2");
  EXPECT_EQ(english.Plural(NP_("%d problem", "%d problems"), 1, {"1"}), "1 problem");
  EXPECT_EQ(english.Plural(NP_("%d problem", "%d problems"), 20, {"20"}), "20 problems");
  // Numbers as the classic page writes them: a point, no digit groups.
  EXPECT_EQ(english.Digits(1234567), "1234567");
  EXPECT_EQ(english.Decimal("12345", "6789"), "12345.6789");
  EXPECT_EQ(english.numbers().list_separator, ", ");
  // With decimal commas, the numbers of a point are kept apart by "; ".
  const Language commas("en", nullptr, DecimalMark::kComma);
  EXPECT_FALSE(commas.classic());
  EXPECT_EQ(commas.Decimal("2", "5"), "2,5");
  EXPECT_EQ(commas.numbers().list_separator, "; ");
}

// A language of a catalogue of our own: its words and its numbers' ways.
constexpr const char* kPo = R"(msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"
"Plural-Forms: nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);\n"

msgctxt "language name"
msgid "English"
msgstr "Polski"

msgctxt "decimal mark"
msgid "."
msgstr ","

msgctxt "digit group separator"
msgid "none"
msgstr "."

msgctxt "fewest digits grouped"
msgid "5"
msgstr "4"

msgid "Page %1$d of %2$d"
msgstr "%2$d: strona %1$d"

msgid "%d problem"
msgid_plural "%d problems"
msgstr[0] "%d zadanie"
msgstr[1] "%d zadania"
msgstr[2] "%d zadań"

msgctxt "between alternatives"
msgid "or"
msgstr "lub"
)";

TEST(LanguageTest, ACatalogueGivesItsWordsPluralsAndNumbers) {
  TempFolder folder;
  { std::ofstream(folder / "pl.po") << kPo; }
  const auto compiled = RunCommand({"msgfmt", "-o", folder / "pl.mo", folder / "pl.po"});
  ASSERT_EQ(compiled.status, 0) << compiled.output;
  std::string error;
  const auto catalog = MessageCatalog::Parse(ReadWholeFile(folder / "pl.mo"), error);
  ASSERT_TRUE(catalog) << error;
  const Language polish("pl", &*catalog);
  EXPECT_EQ(polish.code(), "pl");
  EXPECT_EQ(polish.name(), "Polski");
  EXPECT_FALSE(polish.classic());
  EXPECT_EQ(polish.Text(NC_("between alternatives", "or")), "lub");
  // Untranslated words stay English.
  EXPECT_EQ(polish.Text(N_("no solution")), "no solution");
  // Its order of the numbers, and its three plural forms.
  EXPECT_EQ(polish.Format(N_("Page %1$d of %2$d"), {"1", "3"}), "3: strona 1");
  EXPECT_EQ(polish.Plural(NP_("%d problem", "%d problems"), 1, {"1"}), "1 zadanie");
  EXPECT_EQ(polish.Plural(NP_("%d problem", "%d problems"), 22, {"22"}), "22 zadania");
  EXPECT_EQ(polish.Plural(NP_("%d problem", "%d problems"), 12, {"12"}), "12 zadań");
  // Groups of three from four digits, in both parts, about the comma.
  EXPECT_EQ(polish.Digits(999), "999");
  EXPECT_EQ(polish.Digits(1234), "1.234");
  EXPECT_EQ(polish.Digits(1234567), "1.234.567");
  EXPECT_EQ(polish.Decimal("0", "25"), "0,25");
  EXPECT_EQ(polish.Decimal("12345", "6789"), "12.345,678.9");
  EXPECT_EQ(polish.numbers().list_separator, "; ");
  // Asked for decimal points, it groups with a narrow space instead of a
  // point.
  const Language points("pl", &*catalog, DecimalMark::kPoint);
  EXPECT_EQ(points.Decimal("1234", "5"), "1\u202f234.5");
  EXPECT_EQ(points.numbers().list_separator, ", ");
}

TEST(LanguageTest, DecimalMarksHaveTheirOptionsNames) {
  for (const DecimalMark mark : {DecimalMark::kPoint, DecimalMark::kComma}) {
    EXPECT_EQ(DecimalMarkNamed(DecimalMarkName(mark)), mark);
  }
  EXPECT_EQ(DecimalMarkName(DecimalMark::kComma), "comma");
  EXPECT_EQ(DecimalMarkNamed("Comma"), std::nullopt);
}

}  // namespace
}  // namespace vordane
