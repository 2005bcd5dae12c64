// Multiple choice in the faces a file's text shows: the sheet as text (the
// classic kinds too, whose text is otherwise the printed page), and the
// look a multiple-choice PDF takes when none is asked for.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/make_command.h"
#include "platform/files/catalogs.h"
#include "services/random.h"
#include "services/sheet_languages.h"
#include "tests/support/run_command.h"
#include "tests/support/test_files.h"
#include "worksheets/choices.h"
#include "worksheets/kinds.h"
#include "worksheets/math/plain_text.h"
#include "worksheets/sheet.h"

namespace vordane {
namespace {

namespace fs = std::filesystem;
using testing::RunCommand;
using testing::TempFolder;

// The sheet `vordane make` makes with these options, made in this process.
SheetModel ModelOf(const MakeCommand& make) {
  // The checks compare this model with a file written by a separate process, so the problems have
  // to follow from the sheet number and the options, not from the state of the generator made
  // below.
  CheckedMake checked = CheckMakeCommand(make);
  EXPECT_TRUE(checked.request) << checked.error;
  BatchRequest request = *checked.request;
  // The heading and the number 314 repeat the --heading H and --sheet 314 that the tests pass to
  // the binary. Changing the number on one side only would compare two different sheets.
  request.site_heading = "H";
  request.sheet_numbers = {SheetNumberField(314)};
  Random random;
  // One sheet number was requested, so the first model is the one wanted; at() throws if the batch
  // comes back empty.
  return BatchSheetModels(request, random).at(0);
}

// Splits at newlines and drops them, so "a\nb\n" gives "a" and "b" with no empty last line. Other
// control characters stay in the lines: a form feed remains at the start of whatever text follows
// it.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Matches a whole line exactly, so a changed indent or a trailing space counts as a miss, unlike a
// search of the full text.
bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(ChoiceFacesTest, TheTextGivesTheChoicesTheGridTheLettersAndTheMistakes) {
  TempFolder folder;
  for (const char* kind : {"linear", "inequality"}) {
    // These fields and the argument list further down describe the same sheet twice, once for
    // ModelOf and once for the binary, and must be changed together.
    MakeCommand make;
    make.kind = kind;
    make.roots = "integer";
    make.level = 3;
    make.count = 6;
    make.choices = 5;
    make.output = "x.txt";
    const std::string path = folder.path() + "/" + kind + ".txt";
    const auto made = RunCommand({VORDANE_BINARY, "make", kind, "--roots", "integer", "--level",
                                  "3", "--count", "6", "--choices", "5", "--sheet", "314",
                                  "--heading", "H", "--quiet", "-o", path});
    // A failed ASSERT leaves the whole test, so a kind later in the list is not tried after it.
    ASSERT_EQ(made.status, 0) << made.output;
    const std::string text = testing::ReadWholeFile(path);
    // A form feed divides the sheet from its answer key. Each half is searched by itself, so a
    // line printed on the wrong side fails; skipping the form feed itself keeps the key's first
    // line clean for exact matching.
    const size_t key = text.find('\f');
    ASSERT_NE(key, std::string::npos) << kind;
    const std::vector<std::string> sheet = LinesOf(text.substr(0, key));
    const std::vector<std::string> answers = LinesOf(text.substr(key + 1));
    const SheetModel model = ModelOf(make);
    ASSERT_EQ(model.problems.size(), 6u);
    for (const MathProblem& problem : model.problems) {
      const std::string number = std::to_string(problem.number) + ".";
      // Builds the three expected lines side by side. With labels A and B and answers 3 and 5,
      // problem 1 gives choices "    A. 3    B. 5", with four spaces before each label, and grid
      // "1.  (A)  (B)".
      std::string choices = "  ";
      std::string grid = number;
      std::string table = number;
      for (size_t i = 0; i < problem.choices.size(); ++i) {
        const Choice& choice = problem.choices[i];
        choices += "  " + ChoiceLabel(i) + ". " + PlainText(choice.answer) + "  ";
        grid += "  (" + ChoiceLabel(i) + ")";
        // A choice that carries no mistake adds nothing here, so the key's table row names only
        // the labels that have one, as in "1.  B: " and the mistake's name.
        if (choice.mistake)
          table += "  " + ChoiceLabel(i) + ": " + std::string(choice.mistake->name.msgid);
      }
      // Each choice ends with two spaces that part it from the next; after the last one they have
      // to go, since the line is matched exactly. With no choices at all, npos + 1 wraps to 0 and
      // the string becomes empty.
      choices.erase(choices.find_last_not_of(' ') + 1);
      EXPECT_TRUE(Has(sheet, number + " " + PlainText(problem))) << kind << " " << number;
      EXPECT_TRUE(Has(sheet, choices)) << kind << " " << choices;
      EXPECT_TRUE(Has(sheet, grid)) << kind << " " << grid;
      // The number already ends in a period, so the expected key line reads like "1. B. 5".
      EXPECT_TRUE(
          Has(answers, number + " " + RightLabel(problem) + ". " + PlainText(problem.answer)))
          << kind << " " << number;
      EXPECT_TRUE(Has(answers, table)) << kind << " " << table;
    }
    EXPECT_TRUE(Has(sheet, std::string(kAnswerGridTitle.msgid))) << kind;
    EXPECT_TRUE(Has(answers, std::string(kMistakeTableTitle.msgid))) << kind;
    for (const Mistake& mistake : SheetMistakes(model)) {
      EXPECT_TRUE(Has(
          answers, std::string(mistake.name.msgid) + ": " + std::string(mistake.description.msgid)))
          << kind << " " << mistake.name.msgid;
    }
  }
}

// Without --look a multiple-choice sheet is typeset, whatever its kind's own
// look; its text is the typeset page's words, with the bubble grid.
TEST(ChoiceFacesTest, AMultipleChoicePdfIsTypesetWithItsGrid) {
  TempFolder folder;
  // Neither check below depends on which problems come out, so no sheet number is fixed. With
  // --no-key, the grid's title can only come from the sheet itself.
  const std::string pdf = folder.path() + "/x.pdf";
  const auto made = RunCommand({VORDANE_BINARY, "make", "systems", "--roots", "integer", "--level",
                                "2", "--count", "4", "--choices", "3", "--heading", "H", "--quiet",
                                "--no-key", "-o", pdf});
  ASSERT_EQ(made.status, 0) << made.output;
  // pdffonts lists the fonts a PDF uses, and this font's name is taken as the sign of a typeset
  // page. If the tool does not run, the name is absent and the check fails.
  const auto fonts = RunCommand({"pdffonts", pdf});
  EXPECT_NE(fonts.output.find("TeXGyreTermes"), std::string::npos) << fonts.output;
  const auto text = RunCommand({"pdftotext", pdf, "-"});
  EXPECT_NE(text.output.find(std::string(kAnswerGridTitle.msgid)), std::string::npos)
      << text.output;
}

}  // namespace
}  // namespace vordane

namespace vordane {
namespace {

// The expression kinds' quiz files are multiple choice with four choices
// unless --choices says how many or --typed-answers asks for short
// answers; the JSON is data and has no choices unless asked.
TEST(ChoiceFacesTest, ExpressionQuizzesAreMultipleChoiceByDefault) {
  TempFolder folder;
  // The last element of `more` is the file's extension and the ones before it are extra options:
  // {"--choices", "5", ".gift"} writes x.gift with five choices. The list must not be empty. Calls
  // with the same extension share one path, so the text is read back before the next call.
  const auto made = [&](std::vector<std::string> more) {
    const std::string path = folder.path() + "/x" + more.back();
    std::vector<std::string> args = {
        VORDANE_BINARY, "make", "product",   "--roots", "integer", "--level", "2",
        "--count",      "4",    "--heading", "H",       "--quiet"};
    // The path has already taken the extension, which must be removed before the rest goes to the
    // command as options.
    more.pop_back();
    args.insert(args.end(), more.begin(), more.end());
    args.insert(args.end(), {"-o", path});
    const auto result = RunCommand(args);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns a string.
    EXPECT_EQ(result.status, 0) << result.output;
    return testing::ReadWholeFile(path);
  };
  // Counts every occurrence, moving on one character after each hit. The patterns beginning with a
  // newline count only marks that start a line, and not one on the file's very first line.
  const auto count = [](const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  };
  // Four problems of four choices: one right (=) and three wrong (~) each.
  const std::string gift = made({".gift"});
  EXPECT_EQ(count(gift, "\n="), 4u) << gift;
  EXPECT_EQ(count(gift, "\n~"), 12u) << gift;
  // Five choices leave four wrong ones for each of the four problems, hence 16.
  EXPECT_EQ(count(made({"--choices", "5", ".gift"}), "\n~"), 16u);
  EXPECT_EQ(count(made({"--typed-answers", ".gift"}), "\n~"), 0u);
  EXPECT_EQ(count(made({".xml"}), "type=\"multichoice\""), 4u);
  EXPECT_EQ(count(made({"--typed-answers", ".xml"}), "type=\"multichoice\""), 0u);
  EXPECT_EQ(count(made({".json"}), "\"choices\""), 0u);
  const auto refused =
      RunCommand({VORDANE_BINARY, "make", "linear", "--roots", "whole", "--level", "1", "--count",
                  "2", "--typed-answers", "--heading", "H", "-o", folder.path() + "/x.gift"});
  EXPECT_EQ(refused.status, 2);
  EXPECT_TRUE(refused.output.starts_with(
      "vordane make: --typed-answers is only for factoring, product and radical sheets"))
      << refused.output;
}

}  // namespace
}  // namespace vordane

namespace vordane {
namespace {

// A multiple-choice sheet in another language says its choices' words in
// it: the grid, the key's table and every mistake's name and description,
// none of them in English, in the text form of every kind and in one
// typeset PDF per language.
TEST(ChoiceFacesTest, TheChoicesWordsAreInTheSheetsLanguage) {
  TempFolder folder;
  for (const SheetLanguage& sheet_language : SheetLanguages()) {
    const std::string code(sheet_language.code);
    // English is left out because the checks below require the English words to be absent.
    if (code == "en") continue;
    std::string error;
    const std::optional<Language> loaded = LoadLanguage(code, std::nullopt, error);
    ASSERT_TRUE(loaded) << error;
    const Language& language = *loaded;
    for (const Kind* kind : AllKinds()) {
      const KindInfo& info = kind->info();
      MakeCommand make;
      make.kind = std::string(info.name);
      make.roots = std::string(info.root_types.back().name);
      // Places are set only when the root type takes them; otherwise the field stays empty and
      // --places is left off the command line too, so both sides agree.
      make.places = info.root_types.back().max_places > 0
                        ? std::optional<int>(info.root_types.back().max_places)
                        : std::nullopt;
      make.level = info.max_level();
      make.count = 12;
      make.choices = 4;
      make.language = code;
      make.output = "x.txt";
      const std::string path = folder.path() + "/" + make.kind + "-" + code + ".txt";
      std::vector<std::string> args = {VORDANE_BINARY,
                                       "make",
                                       make.kind,
                                       "--roots",
                                       make.roots,
                                       "--level",
                                       std::to_string(make.level),
                                       "--count",
                                       "12",
                                       "--choices",
                                       "4",
                                       "--language",
                                       code,
                                       "--sheet",
                                       "314",
                                       "--heading",
                                       "H",
                                       "--quiet",
                                       "-o",
                                       path};
      if (make.places) args.insert(args.end(), {"--places", std::to_string(*make.places)});
      const auto made = RunCommand(args);
      ASSERT_EQ(made.status, 0) << made.output;
      const std::string text = testing::ReadWholeFile(path);
      // Here sheet and key are searched together, so these checks do not tell on which side of the
      // form feed a line stands.
      const std::vector<std::string> lines = LinesOf(text);
      const SheetModel model = ModelOf(make);
      const std::string where = make.kind + " --language " + code;
      // The choices and their places are the English sheet's.
      MakeCommand in_english = make;
      in_english.language = "en";
      const SheetModel english_model = ModelOf(in_english);
      ASSERT_EQ(model.problems.size(), english_model.problems.size()) << where;
      for (size_t i = 0; i < model.problems.size(); ++i) {
        EXPECT_EQ(model.problems[i].choices, english_model.problems[i].choices)
            << where << " " << i;
      }
      EXPECT_TRUE(Has(lines, language.Text(kAnswerGridTitle))) << where;
      EXPECT_TRUE(Has(lines, language.Text(kAnswerGridDirections))) << where;
      EXPECT_TRUE(Has(lines, language.Text(kMistakeTableTitle))) << where;
      EXPECT_TRUE(Has(lines, language.Text(kMistakeLegendTitle))) << where;
      for (const Mistake& mistake : SheetMistakes(model)) {
        // The language's own pattern joins the name to what follows, so its punctuation may differ
        // from the plain ": " expected of the English text.
        const std::string said = language.Format(kMistakeNamed, {language.Text(mistake.name)}) +
                                 " " + language.Text(mistake.description);
        EXPECT_TRUE(Has(lines, said)) << where << ": " << said;
      }
      // No English words of a mistake where the language has its own.
      for (const Mistake& mistake : kind->Mistakes()) {
        for (const Message message : {mistake.name, mistake.description}) {
          // Where the translation is spelled like the English, the text may rightly contain it,
          // and searching for it would fail a correct sheet.
          if (language.Text(message) == message.msgid) continue;
          EXPECT_EQ(text.find(message.msgid), std::string::npos)
              << where << ": the English \"" << message.msgid << "\"";
        }
      }
      // These four have no such exception: a language whose title equals the English one would
      // fail here.
      for (const Message english :
           {kAnswerGridTitle, kAnswerGridDirections, kMistakeTableTitle, kMistakeLegendTitle}) {
        EXPECT_EQ(text.find(english.msgid), std::string::npos) << where << ": " << english.msgid;
      }
    }
    // The typeset sheet and key say the same words.
    const std::string pdf = folder.path() + "/quadratic-" + code + ".pdf";
    const auto made = RunCommand(
        {VORDANE_BINARY, "make",      "quadratic", "--roots", "fractional", "--level", "3",
         "--count",      "8",         "--choices", "4",       "--language", code,      "--sheet",
         "314",          "--heading", "H",         "--quiet", "-o",         pdf});
    ASSERT_EQ(made.status, 0) << made.output;
    const std::string text = RunCommand({"pdftotext", pdf, "-"}).output;
    // The search needs the title unbroken in the extracted text; one split over two lines would
    // not be found.
    for (const Message words : {kAnswerGridTitle, kMistakeTableTitle, kMistakeLegendTitle}) {
      EXPECT_NE(text.find(language.Text(words)), std::string::npos) << code << ": " << text;
      EXPECT_EQ(text.find(words.msgid), std::string::npos) << code << ": " << text;
    }
  }
}

}  // namespace
}  // namespace vordane
