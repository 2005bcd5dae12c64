// Sheets in every language of po/*.po, through the real binary: each
// kind's typeset sheet and key read back with pdftotext hold the language's
// words and none of English's, the problems and answers of the English
// sheet of the same number, and decimals with the language's mark; the
// text form and the refusals of what the classic page cannot print.

#include "services/sheet_languages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files/catalogs.h"
#include "services/random.h"
#include "tests/support/run_command.h"
#include "worksheets/kinds.h"
#include "worksheets/math/plain_text.h"
#include "worksheets/math/spoken_text.h"
#include "worksheets/sheet.h"

namespace vordane {
namespace {

using testing::CommandResult;
using testing::ReadWholeFile;
using testing::RunCommand;
using testing::TempFolder;

struct SheetCase {
  std::string language;
  const Kind* kind;
};

std::vector<SheetCase> EveryLanguageAndKind() {
  std::vector<SheetCase> cases;
  for (const SheetLanguage& language : SheetLanguages()) {
    for (const Kind* kind : AllKinds()) cases.push_back({std::string(language.code), kind});
  }
  return cases;
}

void PrintTo(const SheetCase& c, std::ostream* out) {
  *out << c.kind->info().name << " --language " << c.language;
}

std::string CaseName(const ::testing::TestParamInfo<SheetCase>& info) {
  return info.param.language + "_" + std::string(info.param.kind->info().name);
}

// A kind's answer type with the most to write: decimals where it has them,
// else its last (fractions, complex roots); its highest level.
struct Choice {
  std::string roots;
  int root_type;
  int level;
  int places;
};
Choice RichestChoice(const Kind& kind) {
  const KindInfo& info = kind.info();
  int chosen = static_cast<int>(info.root_types.size());
  for (size_t i = 0; i < info.root_types.size(); ++i) {
    if (info.root_types[i].name == "decimal") chosen = static_cast<int>(i) + 1;
  }
  const RootType& root = info.root_types[static_cast<size_t>(chosen - 1)];
  return {std::string(root.name), chosen, info.max_level(), root.max_places};
}

// Where the PDF of a case in `language` is written.
std::string PdfOf(const TempFolder& folder, const std::string& language) {
  return folder / (language + ".pdf");
}

// The text of a typeset PDF made by `vordane make` with these options.
std::string MadeText(const TempFolder& folder, const SheetCase& c, const std::string& language,
                     const std::vector<std::string>& more) {
  const Choice choice = RichestChoice(*c.kind);
  const std::string pdf = PdfOf(folder, language);
  std::vector<std::string> args = {VORDANE_BINARY,
                                   "make",
                                   std::string(c.kind->info().name),
                                   "--roots",
                                   choice.roots,
                                   "--level",
                                   std::to_string(choice.level),
                                   "--count",
                                   "12",
                                   "--sheet",
                                   "537",
                                   "--heading",
                                   "Hillcrest",
                                   "--quiet",
                                   "--language",
                                   language,
                                   "--look",
                                   "typeset",
                                   "-o",
                                   pdf};
  if (choice.places > 0) args.insert(args.end(), {"--places", std::to_string(choice.places)});
  args.insert(args.end(), more.begin(), more.end());
  const CommandResult made = RunCommand(args);
  EXPECT_EQ(made.status, 0) << made.output;
  const CommandResult text = RunCommand({"pdftotext", pdf, "-"});
  EXPECT_EQ(text.status, 0) << text.output;
  return text.output;
}

// The spoken forms of a typeset PDF: each Formula element's Alt, in the
// file's order (qpdf's JSON of its objects, read by jq).
std::vector<std::string> SpokenForms(const std::string& pdf) {
  const CommandResult read = RunCommand(
      {"sh", "-c",
       "qpdf --json=2 --json-key=qpdf \"$0\" | jq -r '.qpdf[1] | to_entries | "
       "map(select((.value.value|type) == \"object\" and .value.value[\"/S\"] == \"/Formula\")) "
       "| .[].value.value[\"/Alt\"]'",
       pdf});
  EXPECT_EQ(read.status, 0) << read.output;
  std::vector<std::string> alts;
  std::istringstream lines(read.output);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("u:")) line.erase(0, 2);
    alts.push_back(line);
  }
  return alts;
}

// Every run of white space as one space, a no-break space one too (the
// PDF's text may give a no-break space's glyph back as a space).
std::string Collapsed(const std::string& text) {
  static const std::regex kSpace("(?:\\s|\u00a0)+");
  return std::regex_replace(text, kSpace, " ");
}

// A message of `language` as a pattern: its numbers any digits.
std::regex MessagePattern(const Language& language, Message message) {
  std::string pattern;
  for (const MessagePiece& piece : SplitDirectives(language.Text(message))) {
    if (piece.argument >= 0) {
      pattern += R"(\d+)";
      continue;
    }
    for (const char ch : piece.text) {
      if (std::string_view(R"(\^$.|?*+()[]{})").find(ch) != std::string_view::npos) pattern += '\\';
      pattern += ch;
    }
  }
  return std::regex(pattern);
}

// The numbers of a sheet's text, read alike in every language (digit
// groups joined, a decimal point), sorted: the page footers, the sheet's
// number (on every running header: the key with steps takes as many pages
// as its words' lengths need) and the language's own words left out.
std::vector<std::string> Numbers(std::string text, const Language& language) {
  text = std::regex_replace(text, MessagePattern(language, N_("Page %1$d of %2$d")), "");
  text = std::regex_replace(text, MessagePattern(language, N_("Sheet %d")), "");
  static const std::regex kGrouped("(\\d)(?:\u202f|\u00a0)(\\d)");
  for (std::string before; before != text;) {
    before = text;
    text = std::regex_replace(text, kGrouped, "$1$2");
  }
  static const std::regex kNumber(R"(\d+(?:[.,]\d+)?)");
  std::vector<std::string> numbers;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kNumber);
       it != std::sregex_iterator(); ++it) {
    std::string number = (*it)[0];
    std::replace(number.begin(), number.end(), ',', '.');
    numbers.push_back(number);
  }
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

// Whether `word` stands in `text` as a word of its own.
bool HasWord(const std::string& text, const std::string& word) {
  const std::regex whole("(^|[^A-Za-z\u00c0-\u024f])" + word + "($|[^A-Za-z])");
  return std::regex_search(text, whole);
}

// English words of the sheets, each with a message it comes from: none may
// be on a sheet in another language, unless that language writes it too:
// in a translation of other words (French "Page 1 sur 2", Spanish "sin
// factor común"), or as the very word (French "Date").
struct EnglishWord {
  const char* word;
  Message message;
};
const EnglishWord kEnglishWords[] = {
    {"Name", N_("Name")},
    {"Date", N_("Date")},
    {"Period", N_("Period")},
    {"Answer", N_("Answer Key")},
    {"Key", N_("Answer Key")},
    {"Sheet", N_("Sheet %d")},
    {"Level", N_("Level %d")},
    {"Page", N_("Page %1$d of %2$d")},
    {"Grade", N_("Grade")},
    {"Correct", N_("Correct (of %d)")},
    {"Solve", N_("Solve each equation.")},
    {"each", N_("Solve each equation.")},
    {"Equations", N_("Linear Equations")},
    {"Roots", N_("Whole Roots")},
    {"multiply", N_("multiply the first equation by %s")},
    {"subtract", N_("subtract %s from both sides")},
    {"divide", N_("divide both sides by %s")},
    {"add", N_("add %s to both sides")},
    {"sides", N_("add %s to both sides")},
    {"factor", N_("factor")},
    {"equation", N_("multiply the first equation by %s")},
    {"put", N_("put %s into the first equation")},
    {"slope", N_("parallel lines have the same slope")},
    {"line", N_("a vertical line x = c")},
    {"through", N_("through %1$s and %2$s")},
    {"solution", N_("no solution")},
    {"number", N_("every real number")},
    {"the", N_("set each factor to zero")},
    {"and", N_("%1$s and %2$s")},
    {"or", NC_("between alternatives", "or")},
    // The spoken forms'.
    {"equals", NC_("spoken", "equals")},
    {"squared", NC_("spoken", "squared")},
    {"negative", NC_("spoken", "negative")},
    {"over", NC_("spoken", "over")},
    {"times", NC_("spoken", "times")},
    {"root", NC_("spoken", "the square root of")},
    {"quantity", NC_("spoken", "the quantity")},
    {"less", NC_("spoken", "is less than")},
    {"interval", NC_("spoken", "the interval from")},
};

// The translations of po/LANG.po that are words of the language's own (not
// the English kept as it is), as one text.
std::string OwnTranslations(const std::string& language) {
  const std::string po = ReadWholeFile(std::string(VORDANE_SOURCE_DIR) + "/po/" + language + ".po");
  static const std::regex kEntry(
      R"re(msgid "((?:[^"\\]|\\.)*)"\n(?:msgid_plural "(?:[^"\\]|\\.)*"\n)?)re"
      R"re(msgstr(?:\[0\])? "((?:[^"\\]|\\.)*)")re");
  std::string own;
  for (auto it = std::sregex_iterator(po.begin(), po.end(), kEntry); it != std::sregex_iterator();
       ++it) {
    if ((*it)[1] != (*it)[2]) own += std::string((*it)[2]) + "\n";
  }
  return own;
}

class SheetLanguageTest : public ::testing::TestWithParam<SheetCase> {};

TEST_P(SheetLanguageTest, TheSheetAndKeySpeakTheLanguageWithTheEnglishSheetsProblems) {
  const SheetCase& c = GetParam();
  std::string error;
  const std::optional<Language> loaded = LoadLanguage(c.language, std::nullopt, error);
  ASSERT_TRUE(loaded) << error;
  const Language& language = *loaded;
  const KindInfo& info = c.kind->info();
  const Choice choice = RichestChoice(*c.kind);
  TempFolder folder;
  // The sheet and its key with the worked steps.
  const std::string sheet = MadeText(folder, c, c.language, {"--key-steps"});
  std::string all = Collapsed(sheet);

  // The language's words: the title, the sheet's lines, the fields, the
  // directions, the grade table, the page numbers, the steps' words.
  const JobOptions options{choice.root_type, choice.level, choice.places, false};
  std::vector<std::string> words = {
      language.Format(
          N_("%1$s \u2014 %2$s"),
          {language.Text(info.words),
           language.Text(info.root_types[static_cast<size_t>(choice.root_type - 1)].words)}),
      language.Format(N_("Sheet %d"), {"537"}),
      language.Format(N_("Level %d"), {std::to_string(choice.level)}),
      language.Text(N_("Answer Key")),
      language.Text(N_("Name")),
      language.Text(N_("Date")),
      language.Text(N_("Period")),
      language.Text(N_("Grade")),
      language.Format(N_("Correct (of %d)"), {"12"}),
      Collapsed(language.Text(c.kind->Directions(options))),
  };
  EXPECT_TRUE(std::regex_search(all, MessagePattern(language, N_("Page %1$d of %2$d"))));
  for (const std::string& word : words) {
    EXPECT_NE(all.find(word), std::string::npos) << "\"" << word << "\" missing:\n" << all;
  }
  // The steps' words of the first problems, as the key prints them.
  Random random;
  const std::string number = SheetNumberField(537);
  const SheetModel model =
      SheetModelFor(*c.kind, options, 12, number, "",
                    MakeSheetProblems(*c.kind, random, options, 12, number), language);
  // The PDF names its language, and speaks its formulas in it: every
  // answer's and step's spoken form, said in the language.
  const std::string steps_pdf = PdfOf(folder, c.language);
  const std::string meta = RunCommand({"pdfinfo", "-meta", steps_pdf}).output;
  const std::string tag = c.language == "en" ? "en-US" : c.language;
  EXPECT_NE(meta.find("<rdf:li>" + tag + "</rdf:li>"), std::string::npos) << meta;
  const std::vector<std::string> spoken = SpokenForms(steps_pdf);
  EXPECT_FALSE(spoken.empty());
  const auto spoken_has = [&](const std::string& form) {
    return std::find(spoken.begin(), spoken.end(), form) != spoken.end();
  };
  EXPECT_TRUE(spoken_has(SpokenText(model.problems[0].answer, language)))
      << SpokenText(model.problems[0].answer, language);
  for (size_t p = 0; p < 3; ++p) {
    for (const Step& step : c.kind->Steps(model.problems[p])) {
      if (!step.has_words()) continue;
      EXPECT_TRUE(spoken_has(SpokenText(step, language))) << SpokenText(step, language);
      const std::string said = Collapsed(WordsText(step.words, language));
      EXPECT_NE(all.find(said), std::string::npos) << "the step \"" << said << "\" missing";
    }
  }
  // No English in the words, nor in what the PDF says aloud.
  for (const std::string& form : spoken) all += " " + form;
  const std::string own = c.language == "en" ? "" : OwnTranslations(c.language);
  for (const EnglishWord& english : kEnglishWords) {
    if (c.language == "en") break;
    if (HasWord(own, english.word) || language.Text(english.message) == english.word) continue;
    EXPECT_FALSE(HasWord(all, english.word))
        << "the English \"" << english.word << "\" on a sheet in " << c.language << ":\n"
        << all;
  }

  // The problems, answers and steps are the English sheet's of the same
  // number: the same numbers, read alike.
  const std::string english =
      c.language == "en" ? sheet : MadeText(folder, c, "en", {"--key-steps"});
  EXPECT_EQ(Numbers(sheet, language), Numbers(english, Language::English())) << sheet << "\n---\n"
                                                                             << english;

  // Decimals with the language's mark, and no other.
  if (choice.roots == "decimal") {
    const bool comma = language.numbers().decimal_mark == ",";
    static const std::regex kPoint(R"(\d\.\d)");
    static const std::regex kComma(R"(\d,\d)");
    EXPECT_TRUE(std::regex_search(sheet, comma ? kComma : kPoint)) << sheet;
    EXPECT_FALSE(std::regex_search(sheet, comma ? kPoint : kComma)) << sheet;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryLanguageAndKind, SheetLanguageTest,
                         ::testing::ValuesIn(EveryLanguageAndKind()), CaseName);

std::vector<std::string> Make(const std::vector<std::string>& more) {
  std::vector<std::string> args = {VORDANE_BINARY, "make",    "linear",    "--roots",  "decimal",
                                   "--level",      "3",       "--count",   "6",        "--sheet",
                                   "537",          "--quiet", "--heading", "Hillcrest"};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// The classic page is English with decimal points: another language, or
// decimal commas, is typeset by default and refused the classic look and
// the printer stream, each in one line with status 2.
TEST(SheetLanguageCommandTest, WhatTheClassicPageCannotPrintIsRefusedInOneLine) {
  TempFolder folder;
  struct Case {
    std::vector<std::string> options;
    const char* message;
  };
  const Case cases[] = {
      {{"--language", "es", "--look", "classic", "-o", folder / "a.pdf"},
       "vordane make: --language es takes --look typeset: the classic page is English, with "
       "decimal points\n"},
      {{"--decimal-mark", "comma", "--look", "classic", "-o", folder / "a.pdf"},
       "vordane make: --decimal-mark comma takes --look typeset: the classic page is English, "
       "with decimal points\n"},
      {{"--language", "fr", "-o", folder / "a.prn"},
       "vordane make: --language fr has no printer stream (.prn): the classic page is English, "
       "with decimal points\n"},
      {{"--language", "de", "-o", folder / "a.pdf"}, "vordane make: --language must be "},
  };
  for (const Case& c : cases) {
    const CommandResult result = RunCommand(Make(c.options));
    EXPECT_EQ(result.status, 2) << result.output;
    EXPECT_TRUE(result.output.starts_with(c.message)) << result.output;
    EXPECT_NE(result.output.find("Usage: vordane make"), std::string::npos) << result.output;
    EXPECT_FALSE(std::filesystem::exists(folder / "a.pdf"));
  }
  // By default, typeset.
  const CommandResult made = RunCommand(Make({"--language", "es", "-o", folder / "es.pdf"}));
  EXPECT_EQ(made.status, 0) << made.output;
  const std::string text = RunCommand({"pdftotext", folder / "es.pdf", "-"}).output;
  EXPECT_NE(text.find("Ecuaciones lineales"), std::string::npos) << text;
}

// The text form in another language is made from the model, in its words
// and marks; --decimal-mark point gives points; the data files keep their
// machine forms, the same in every language.
TEST(SheetLanguageCommandTest, TheTextAndDataFormsSpeakTheLanguageAndKeepTheMachineForms) {
  TempFolder folder;
  for (const char* form : {"txt", "json"}) {
    for (const char* language : {"en", "es", "fr"}) {
      std::vector<std::string> options = {"--language", language, "-o",
                                          folder / (std::string(language) + "." + form)};
      if (std::string(form) == "txt") options.push_back("--key-steps");
      const CommandResult made = RunCommand(Make(options));
      EXPECT_EQ(made.status, 0) << made.output;
    }
  }
  const std::string spanish = ReadWholeFile(folder / "es.txt");
  for (const char* words :
       {"Ecuaciones lineales \u2014 Soluciones decimales", "Hoja 537 \u00b7 Nivel 3", "Nombre ",
        "Resuelve cada ecuación.", "Respuestas \u00b7 Hoja 537",
        "Escala de notas (aciertos de 6):", "divide los dos miembros entre"}) {
    EXPECT_NE(spanish.find(words), std::string::npos) << words << ":\n" << spanish;
  }
  static const std::regex kPoint(R"(\d\.\d)");
  static const std::regex kComma(R"(\d,\d)");
  EXPECT_TRUE(std::regex_search(spanish, kComma)) << spanish;
  EXPECT_FALSE(std::regex_search(spanish, kPoint)) << spanish;
  const CommandResult points = RunCommand(
      Make({"--language", "es", "--decimal-mark", "point", "-o", folder / "points.txt"}));
  EXPECT_EQ(points.status, 0) << points.output;
  const std::string pointed = ReadWholeFile(folder / "points.txt");
  EXPECT_TRUE(std::regex_search(pointed, kPoint)) << pointed;
  EXPECT_FALSE(std::regex_search(pointed, kComma)) << pointed;
  // The JSON: the language named, the words and shown values its own, the
  // exact values and the machine form as in English.
  const auto machine = [](const std::string& json) {
    static const std::regex kMachine(R"re("(?:ascii|exact|numerator|denominator)": "?[^",}]*)re");
    std::string found;
    for (auto it = std::sregex_iterator(json.begin(), json.end(), kMachine);
         it != std::sregex_iterator(); ++it) {
      found += std::string((*it)[0]) + "\n";
    }
    return found;
  };
  const std::string english = ReadWholeFile(folder / "en.json");
  for (const char* language : {"es", "fr"}) {
    const std::string json = ReadWholeFile(folder / (std::string(language) + ".json"));
    EXPECT_NE(json.find("\"language\": \"" + std::string(language) + "\""), std::string::npos);
    EXPECT_EQ(machine(json), machine(english)) << language;
    EXPECT_NE(json, english);
  }
}

}  // namespace
}  // namespace vordane
