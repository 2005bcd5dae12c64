// Multiple choice in the faces a file's text shows: the sheet as text (the
// classic kinds too, whose text is otherwise the printed page), and the
// look a multiple-choice PDF takes when none is asked for.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/make_command.h"
#include "services/random.h"
#include "tests/support/run_command.h"
#include "tests/support/test_files.h"
#include "worksheets/choices.h"
#include "worksheets/math/plain_text.h"
#include "worksheets/sheet.h"

namespace vordane {
namespace {

namespace fs = std::filesystem;
using testing::RunCommand;
using testing::TempFolder;

// The sheet `vordane make` makes with these options, made in this process.
SheetModel ModelOf(const MakeCommand& make) {
  CheckedMake checked = CheckMakeCommand(make);
  EXPECT_TRUE(checked.request) << checked.error;
  BatchRequest request = *checked.request;
  request.site_heading = "H";
  request.sheet_numbers = {SheetNumberField(314)};
  Random random;
  return BatchSheetModels(request, random).at(0);
}

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(ChoiceFacesTest, TheTextGivesTheChoicesTheGridTheLettersAndTheMistakes) {
  TempFolder folder;
  for (const char* kind : {"linear", "inequality"}) {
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
    ASSERT_EQ(made.status, 0) << made.output;
    const std::string text = testing::ReadWholeFile(path);
    const size_t key = text.find('\f');
    ASSERT_NE(key, std::string::npos) << kind;
    const std::vector<std::string> sheet = LinesOf(text.substr(0, key));
    const std::vector<std::string> answers = LinesOf(text.substr(key + 1));
    const SheetModel model = ModelOf(make);
    ASSERT_EQ(model.problems.size(), 6u);
    for (const MathProblem& problem : model.problems) {
      const std::string number = std::to_string(problem.number) + ".";
      std::string choices = "  ";
      std::string grid = number;
      std::string table = number;
      for (size_t i = 0; i < problem.choices.size(); ++i) {
        const Choice& choice = problem.choices[i];
        choices += "  " + ChoiceLabel(i) + ". " + PlainText(choice.answer) + "  ";
        grid += "  (" + ChoiceLabel(i) + ")";
        if (choice.mistake)
          table += "  " + ChoiceLabel(i) + ": " + std::string(choice.mistake->name);
      }
      choices.erase(choices.find_last_not_of(' ') + 1);
      EXPECT_TRUE(Has(sheet, number + " " + PlainText(problem))) << kind << " " << number;
      EXPECT_TRUE(Has(sheet, choices)) << kind << " " << choices;
      EXPECT_TRUE(Has(sheet, grid)) << kind << " " << grid;
      EXPECT_TRUE(
          Has(answers, number + " " + RightLabel(problem) + ". " + PlainText(problem.answer)))
          << kind << " " << number;
      EXPECT_TRUE(Has(answers, table)) << kind << " " << table;
    }
    EXPECT_TRUE(Has(sheet, std::string(kAnswerGridTitle))) << kind;
    EXPECT_TRUE(Has(answers, std::string(kMistakeTableTitle))) << kind;
    for (const Mistake& mistake : SheetMistakes(model)) {
      EXPECT_TRUE(Has(answers, std::string(mistake.name) + ": " + std::string(mistake.description)))
          << kind << " " << mistake.name;
    }
  }
}

// Without --look a multiple-choice sheet is typeset, whatever its kind's own
// look; its text is the typeset page's words, with the bubble grid.
TEST(ChoiceFacesTest, AMultipleChoicePdfIsTypesetWithItsGrid) {
  TempFolder folder;
  const std::string pdf = folder.path() + "/x.pdf";
  const auto made = RunCommand({VORDANE_BINARY, "make", "systems", "--roots", "integer", "--level",
                                "2", "--count", "4", "--choices", "3", "--heading", "H", "--quiet",
                                "--no-key", "-o", pdf});
  ASSERT_EQ(made.status, 0) << made.output;
  const auto fonts = RunCommand({"pdffonts", pdf});
  EXPECT_NE(fonts.output.find("TeXGyreTermes"), std::string::npos) << fonts.output;
  const auto text = RunCommand({"pdftotext", pdf, "-"});
  EXPECT_NE(text.output.find(std::string(kAnswerGridTitle)), std::string::npos) << text.output;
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
  const auto made = [&](std::vector<std::string> more) {
    const std::string path = folder.path() + "/x" + more.back();
    std::vector<std::string> args = {
        VORDANE_BINARY, "make", "product",   "--roots", "integer", "--level", "2",
        "--count",      "4",    "--heading", "H",       "--quiet"};
    more.pop_back();
    args.insert(args.end(), more.begin(), more.end());
    args.insert(args.end(), {"-o", path});
    const auto result = RunCommand(args);
    EXPECT_EQ(result.status, 0) << result.output;
    return testing::ReadWholeFile(path);
  };
  const auto count = [](const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  };
  // Four problems of four choices: one right (=) and three wrong (~) each.
  const std::string gift = made({".gift"});
  EXPECT_EQ(count(gift, "\n="), 4u) << gift;
  EXPECT_EQ(count(gift, "\n~"), 12u) << gift;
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
