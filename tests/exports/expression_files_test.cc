// The files of the kinds whose answers are expressions, as the real binary
// writes them, read back by real tools and proved by
// tests/exports/prove_expressions.py, which knows only the files: the JSON,
// the typeset PDF traced by mutool (glyphs, fraction bars, root signs),
// GIFT parsed by gift-pegjs, Moodle XML and the QTI package (xmllint,
// unzip).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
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

const std::string kProver = std::string(VORDANE_SOURCE_DIR) + "/tests/exports/prove_expressions.py";
const std::string kGiftParser = std::string(VORDANE_SOURCE_DIR) + "/tests/node/parse_gift.js";

// GIFT's, HTML's and XML's special characters, around a Moodle wildcard.
const std::string kHeading = R"(Room {14}: #1 ~ =A & <b> * \ end)";

const char* const kKinds[] = {"factoring", "product", "radical"};

// Problems per sheet and sheets per level: VORDANE_EXPRESSION_FILE_SHEETS
// sheets of 100 (`make soak`: 7, over 10,000 problems of each kind), else
// one sheet of 16.
std::pair<int, int> CountAndSheets() {
  const char* set = std::getenv("VORDANE_EXPRESSION_FILE_SHEETS");
  if (set != nullptr) return {100, std::atoi(set)};
  return {16, 1};
}

std::string Line(const std::vector<std::string>& args) {
  std::string line;
  for (const std::string& arg : args) line += arg + " ";
  return line;
}

void MustRun(const std::vector<std::string>& args) {
  const CommandResult result = RunCommand(args);
  ASSERT_EQ(result.status, 0) << Line(args) << "\n" << result.output;
}

class ExpressionFilesTest : public ::testing::TestWithParam<const char*> {
 protected:
  // Writes one setting's files into their own folder and unpacks, parses
  // and traces them for the prover.
  fs::path WriteSetting(const std::string& roots, int level) {
    const fs::path dir = fs::path(folder_.path()) / (roots + "_level" + std::to_string(level));
    fs::create_directories(dir);
    const auto [count, sheets] = CountAndSheets();
    const std::vector<std::string> args = {VORDANE_BINARY,
                                           "make",
                                           GetParam(),
                                           "--roots",
                                           roots,
                                           "--level",
                                           std::to_string(level),
                                           "--count",
                                           std::to_string(count),
                                           "--sheet",
                                           "314",
                                           "--heading",
                                           kHeading,
                                           "--quiet"};
    const auto make = [&](std::vector<std::string> more) {
      std::vector<std::string> all = args;
      all.insert(all.end(), more.begin(), more.end());
      MustRun(all);
    };
    const std::string versions = std::to_string(sheets);
    // The quiz files with typed answers: multiple choice is their default
    // (ChoiceProofTest proves it).
    make({"--versions", versions, "-o", dir / "sheets.json"});
    for (const char* name : {"sheets.gift", "sheets.xml", "sheets.qti.zip"}) {
      make({"--versions", versions, "--typed-answers", "-o", dir / name});
    }
    make({"--look", "typeset", "-o", dir / "sheet.pdf"});
    MustRun({"unzip", "-q", "-d", dir / "qti", dir / "sheets.qti.zip"});
    MustRun({"xmllint", "--noout", dir / "sheets.xml"});
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(dir / "qti")) {
      if (e.path().extension() == ".xml") MustRun({"xmllint", "--noout", e.path()});
    }
    MustRun(
        {"sh", "-c", "mutool trace \"$1\" > \"$2\"", "sh", dir / "sheet.pdf", dir / "sheet.trace"});
    gift_files_.push_back(dir / "sheets.gift");
    gift_files_.push_back(dir / "sheets.gift.json");
    return dir;
  }

  TempFolder folder_;
  std::vector<std::string> gift_files_;
};

// Every answer of every answer type and level of the kind, in every form
// (one start of node and of the prover for all of them).
TEST_P(ExpressionFilesTest, EveryAnswerInEveryFormIsProvedFromTheFiles) {
  const KindInfo& info = FindKind(GetParam())->info();
  std::vector<std::string> folders;
  for (const RootType& root : info.root_types) {
    for (int level = 1; level <= info.max_level(); ++level) {
      folders.push_back(WriteSetting(std::string(root.name), level));
      if (HasFatalFailure()) return;
    }
  }
  std::vector<std::string> parse = {"node", kGiftParser};
  parse.insert(parse.end(), gift_files_.begin(), gift_files_.end());
  const CommandResult parsed = RunCommand(parse);
  ASSERT_EQ(parsed.status, 0) << parsed.output;
  std::vector<std::string> prove = {"python3", kProver};
  prove.insert(prove.end(), folders.begin(), folders.end());
  const CommandResult proof = RunCommand(prove);
  EXPECT_EQ(proof.status, 0) << proof.output;
  const auto [count, sheets] = CountAndSheets();
  const std::string problems = std::to_string(count * sheets);
  // Read off the PDF: each problem on the worksheet, and on the key the
  // problem and its answer beside or under it.
  const std::regex line(": ok: " + problems +
                        " problems proved from the JSON with their [1-9]\\d* steps, " +
                        std::to_string(3 * count) + " read off the PDF, " +
                        std::to_string(3 * count * sheets) + " quiz questions");
  EXPECT_EQ(std::distance(std::sregex_iterator(proof.output.begin(), proof.output.end(), line),
                          std::sregex_iterator()),
            static_cast<long>(folders.size()))
      << proof.output;
  std::cout << proof.output;
}

INSTANTIATE_TEST_SUITE_P(EveryKind, ExpressionFilesTest, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                           return std::string(param.param);
                         });

// --sheet, --versions and --distinct for these kinds, through the binary:
// the same number makes the same sheet, versions are different sheets, and
// a level that cannot give enough different problems is refused.
TEST(ExpressionFilesOptionsTest, SheetVersionsAndDistinct) {
  TempFolder folder;
  const fs::path dir = folder.path();
  const auto make = [&](std::vector<std::string> more) {
    std::vector<std::string> args = {VORDANE_BINARY, "make",      "radical", "--roots",
                                     "integer",      "--level",   "4",       "--count",
                                     "20",           "--heading", "H",       "--quiet"};
    args.insert(args.end(), more.begin(), more.end());
    return RunCommand(args);
  };
  ASSERT_EQ(make({"--sheet", "42", "-o", dir / "a.json"}).status, 0);
  ASSERT_EQ(make({"--sheet", "42", "-o", dir / "b.json"}).status, 0);
  EXPECT_EQ(ReadWholeFile(dir / "a.json"), ReadWholeFile(dir / "b.json"));
  ASSERT_EQ(make({"--versions", "3", "--distinct", "-o", dir / "v.json"}).status, 0);
  const CommandResult numbers =
      RunCommand({"jq", "-r", "[.sheets[].sheet_number] | unique | length", dir / "v.json"});
  EXPECT_EQ(numbers.output, "3\n");
  const CommandResult refused =
      RunCommand({VORDANE_BINARY, "make", "factoring", "--roots", "whole", "--level", "4",
                  "--count", "100", "--distinct", "--heading", "H", "-o", dir / "d.pdf"});
  EXPECT_EQ(refused.status, 2) << refused.output;
  EXPECT_NE(refused.output.find("--distinct: factoring whole"), std::string::npos)
      << refused.output;
  EXPECT_FALSE(fs::exists(dir / "d.pdf"));
}

// The prover is no rubber stamp: files with a wrong answer in each form are
// refused, each for its own fault.
TEST(ExpressionFilesProverTest, RefusesFilesWithWrongAnswers) {
  TempFolder folder;
  const fs::path dir = folder.path();
  const std::vector<std::string> args = {
      VORDANE_BINARY, "make", "factoring", "--roots", "integer",   "--level", "5",
      "--count",      "24",   "--sheet",   "314",     "--heading", "H",       "--quiet"};
  for (const char* name : {"sheets.json", "sheets.gift", "sheets.xml", "sheets.qti.zip"}) {
    std::vector<std::string> all = args;
    if (std::string(name) != "sheets.json") all.push_back("--typed-answers");
    all.insert(all.end(), {"-o", dir / name});
    MustRun(all);
  }
  std::vector<std::string> all = args;
  all.insert(all.end(), {"--look", "typeset", "-o", dir / "sheet.pdf"});
  MustRun(all);
  MustRun({"unzip", "-q", "-d", dir / "qti", dir / "sheets.qti.zip"});
  MustRun(
      {"sh", "-c", "mutool trace \"$1\" > \"$2\"", "sh", dir / "sheet.pdf", dir / "sheet.trace"});
  const auto tamper = [](const fs::path& file, const std::regex& what, const std::string& with) {
    const std::string text = ReadWholeFile(file);
    const std::string changed =
        std::regex_replace(text, what, with, std::regex_constants::format_first_only);
    EXPECT_NE(text, changed) << file << " has nothing to change";
    std::ofstream(file, std::ios::binary) << changed;
  };
  // The JSON's answer made incomplete (2x(x − 3)(x + 3) → 2x(x^2 - 3^2)),
  // and so no longer what the PDF's key shows; a short answer that is
  // another expression; a Moodle answer with a bare *.
  tamper(
      dir / "sheets.json",
      std::regex(R"((\n +"ascii": "-?\d*\*?x?\*?)\((\w) - (\d+)\)\*\(\w \+ \3\)(",\n +"mathml"))"),
      "$1($2^2 - $3^2)$4");
  tamper(dir / "sheets.gift", std::regex(R"((\{=[^}=]*?) \+ )"), "$1 - ");
  tamper(dir / "sheets.xml", std::regex(R"(\\\*)"), "*");
  MustRun({"node", kGiftParser, dir / "sheets.gift", dir / "sheets.gift.json"});
  const CommandResult proof = RunCommand({"python3", kProver, dir});
  EXPECT_EQ(proof.status, 1) << proof.output;
  for (const char* expected : {"not the complete factorisation", "which is not",
                               "that Moodle reads as any text", "the JSON"}) {
    EXPECT_NE(proof.output.find(expected), std::string::npos) << expected << "\n" << proof.output;
  }
}

}  // namespace
}  // namespace vordane
