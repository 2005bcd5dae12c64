// The faces of the kinds the classic page does not print, through the real
// binary: the typeset look by default, the sheet as text made from the
// model, the catalogue of `vordane kinds`, the quiz files read by their
// parsers, and --sheet, --versions and --distinct.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/support/run_command.h"
#include "worksheets/kinds.h"

namespace vordane {
namespace {

namespace fs = std::filesystem;
using testing::CommandResult;
using testing::ReadWholeFile;
using testing::RunCommand;
using testing::TempFolder;

// Runs the built program the way a user would and checks what it writes, mostly with outside
// tools: pdffonts, jq, xmllint, unzip and node. Make builds an argument list for twenty problems,
// MustRun runs it and expects status 0, and the test then reads the file named by -o from its own
// temporary folder. Statements takes the problems out of a JSON file so that versions and repeats
// can be compared. The first two tests go through the kinds listed here, the others through
// AllKinds() or a table of cases.
const char* const kNewKinds[] = {"multistep", "inequality", "absolute", "systems3", "line"};

// The count is fixed at 20, and the tests rely on it when they look for item 20, the grade scale
// and 60 problems in three versions. The output path comes in through `more`.
std::vector<std::string> Make(const std::string& kind, const std::string& roots, int level,
                              const std::vector<std::string>& more) {
  std::vector<std::string> args = {
      VORDANE_BINARY,        "make",    kind, "--roots",   roots,       "--level",
      std::to_string(level), "--count", "20", "--heading", "Hillcrest", "--quiet"};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// A failed command is recorded with its whole command line, but the test goes on with whatever was
// printed: gtest's ASSERT macros cannot be used in a function that returns a value.
std::string MustRun(const std::vector<std::string>& args) {
  const CommandResult result = RunCommand(args);
  std::string line;
  for (const std::string& a : args) line += a + " ";
  EXPECT_EQ(result.status, 0) << line << "\n" << result.output;
  return result.output;
}

// Every problem's machine form in a JSON file, in order.
std::vector<std::string> Statements(const std::string& json) {
  std::vector<std::string> found;
  // Matches the first entry of each "equations" list and captures its "ascii" field, so a system
  // is represented by its first equation. The four fields must come in this order. The latex and
  // mathml parts step over escaped characters, so an escaped quote does not end them early.
  static const std::regex kProblem(
      R"re("equations": \[\s*\{"text": "[^"]*", "latex": "(?:[^"\\]|\\.)*", "mathml": "(?:[^"\\]|\\.)*", "ascii": "([^"]*)")re");
  for (auto it = std::sregex_iterator(json.begin(), json.end(), kProblem);
       it != std::sregex_iterator(); ++it) {
    found.push_back((*it)[1]);
  }
  return found;
}

TEST(NewKindsTest, TheTypesetLookIsTheDefaultAndTheTextIsMadeFromTheModel) {
  TempFolder folder;
  for (const char* kind : kNewKinds) {
    const std::string pdf = folder.path() + "/" + kind + ".pdf";
    MustRun(Make(kind, "integer", 2, {"--sheet", "41", "-o", pdf}));
    const std::string fonts = MustRun({"pdffonts", pdf});
    // No look was asked for, so this font shows which one is the default. A substring search is
    // enough because pdffonts may print a subset prefix before the name.
    EXPECT_NE(fonts.find("TeXGyreTermes"), std::string::npos) << kind << "\n" << fonts;
    const std::string text = folder.path() + "/" + kind + ".txt";
    MustRun(Make(kind, "integer", 2, {"--sheet", "41", "--key-steps", "-o", text}));
    const std::string sheet = ReadWholeFile(text);
    const Kind& info = *FindKind(kind);
    // The worksheet, a form feed, the key with the steps under each answer.
    const size_t feed = sheet.find('\f');
    // The test must stop here without a form feed: npos + 1 wraps to 0, and the key would be the
    // whole sheet.
    ASSERT_NE(feed, std::string::npos) << kind;
    const std::string worksheet = sheet.substr(0, feed);
    const std::string key = sheet.substr(feed + 1);
    EXPECT_TRUE(worksheet.starts_with("Hillcrest\n" + std::string(info.info().words.msgid)))
        << worksheet;
    EXPECT_NE(worksheet.find("Sheet 41 \u00b7 Level 2"), std::string::npos) << worksheet;
    EXPECT_NE(worksheet.find("\n20. "), std::string::npos) << worksheet;
    EXPECT_NE(key.find("Answer Key \u00b7 Sheet 41"), std::string::npos) << key;
    // Out of 20 problems these marks are 90, 80, 70 and 60 percent: 18, 16, 14 and 12.
    EXPECT_NE(key.find("A = 18  B = 16  C = 14  D = 12"), std::string::npos) << key;
    EXPECT_NE(key.find("\n20. "), std::string::npos) << key;
    EXPECT_NE(key.find("      "), std::string::npos) << "no steps: " << key;
  }
}

TEST(NewKindsTest, SheetNumbersVersionsAndDistinctProblems) {
  TempFolder folder;
  for (const char* kind : kNewKinds) {
    const std::string one = folder.path() + "/one.json";
    const std::string again = folder.path() + "/again.json";
    MustRun(Make(kind, "integer", 3, {"--versions", "3", "--sheet", "500", "-o", one}));
    MustRun(Make(kind, "integer", 3, {"--versions", "3", "--sheet", "500", "-o", again}));
    // The two runs differ only in the output name, so the same sheet number must give the same
    // bytes.
    EXPECT_EQ(ReadWholeFile(one), ReadWholeFile(again)) << kind;
    const std::vector<std::string> three = Statements(ReadWholeFile(one));
    // Three versions of 20 problems. The slices below reach up to index 40, so a shorter list has
    // to end the test first.
    ASSERT_EQ(three.size(), 60u) << kind;
    // The three versions differ.
    EXPECT_NE(std::vector(three.begin(), three.begin() + 20),
              std::vector(three.begin() + 20, three.begin() + 40))
        << kind;
    const std::string distinct = folder.path() + "/distinct.json";
    MustRun(Make(kind, "integer", 1, {"--distinct", "--sheet", "9", "-o", distinct}));
    const std::vector<std::string> problems = Statements(ReadWholeFile(distinct));
    ASSERT_EQ(problems.size(), 20u) << kind;
    // The set drops repeats, so it keeps 20 entries only if no two problems share their first
    // equation.
    EXPECT_EQ(std::set(problems.begin(), problems.end()).size(), 20u) << kind;
  }
}

TEST(NewKindsTest, TheCatalogueListsEveryKindWithItsLevelsAndLooks) {
  const std::string text = MustRun({VORDANE_BINARY, "kinds"});
  const std::string json = MustRun({VORDANE_BINARY, "kinds", "--json"});
  TempFolder folder;
  const std::string file = folder.path() + "/kinds.json";
  { std::ofstream(file) << json; }
  // Prints one row for each kind: its name, the number of root types, the number of levels and the
  // looks joined by commas. The rows are later compared as one string, so the order of the kinds
  // counts too.
  const std::string rows = MustRun(
      {"jq", "-r",
       R"jq(.[] | "\(.name) \(.root_types | length) \(.levels | length) \(.looks | join(","))")jq",
       file});
  std::string want;
  for (const Kind* kind : AllKinds()) {
    const KindInfo& info = kind->info();
    const bool classic = std::string(info.name) == "linear" ||
                         std::string(info.name) == "quadratic" ||
                         std::string(info.name) == "systems";
    want += std::string(info.name) + " " + std::to_string(info.root_types.size()) + " " +
            std::to_string(info.levels.size()) + (classic ? " classic,typeset\n" : " typeset\n");
    for (const std::string_view level : info.levels) {
      EXPECT_NE(text.find(std::string(level)), std::string::npos) << level;
    }
  }
  EXPECT_EQ(rows, want);
}

TEST(NewKindsTest, QuizFilesAskForBoundariesRelationsAndChoices) {
  TempFolder folder;
  struct Case {
    const char* kind;
    const char* roots;
    int level;
    const char* in_xml;  // what the Moodle XML must hold
  };
  const Case cases[] = {
      {"inequality", "fractional", 4, "{1:MULTICHOICE:"},
      {"multistep", "integer", 5, "every real number"},
      {"absolute", "whole", 3, "no solution"},
      {"systems3", "integer", 2, "z = ?"},
      {"line", "fractional", 1, "the slope is undefined"},
      {"line", "integer", 5, "Ax + By = C: A = ?"},
  };
  std::vector<std::string> node = {"node",
                                   std::string(VORDANE_SOURCE_DIR) + "/tests/node/parse_gift.js"};
  for (const Case& c : cases) {
    // The level is part of the name because "line" appears twice: its files start with line1 and
    // line5 and do not overwrite each other.
    const std::string stem = folder.path() + "/" + c.kind + std::to_string(c.level);
    MustRun(Make(c.kind, c.roots, c.level, {"--sheet", "12", "-o", stem + ".xml"}));
    MustRun(Make(c.kind, c.roots, c.level, {"--sheet", "12", "-o", stem + ".gift"}));
    MustRun(Make(c.kind, c.roots, c.level, {"--sheet", "12", "-o", stem + ".qti.zip"}));
    MustRun({"xmllint", "--noout", stem + ".xml"});
    EXPECT_NE(ReadWholeFile(stem + ".xml").find(c.in_xml), std::string::npos) << c.kind;
    MustRun({"unzip", "-q", stem + ".qti.zip", "-d", stem + "-qti"});
    for (const auto& entry : fs::recursive_directory_iterator(stem + "-qti")) {
      // Each file in the unpacked package has to be well-formed XML, whatever its name.
      if (entry.is_regular_file()) MustRun({"xmllint", "--noout", entry.path().string()});
    }
    node.push_back(stem + ".gift");
    node.push_back(stem + ".parsed.json");
  }
  // The parser runs once, after the loop, on six pairs of paths: a GIFT file and the JSON file
  // that goes with it.
  const std::string parsed = MustRun(node);
  EXPECT_EQ(parsed.find("parse error"), std::string::npos) << parsed;
}

}  // namespace
}  // namespace vordane
