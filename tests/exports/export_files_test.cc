// The export files as the real binary writes them, read back by real
// parsers: gift-pegjs (node) for GIFT, xmllint for Moodle XML and QTI, unzip
// for the QTI package, python's csv and json modules for the data; every
// answer proved against its equation by tests/exports/prove_exports.py, an
// exact checker that reads only the files.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/support/run_command.h"

namespace vordane {
namespace {

namespace fs = std::filesystem;
using testing::CommandResult;
using testing::ReadWholeFile;
using testing::RunCommand;
using testing::TempFolder;

const std::string kProver = std::string(VORDANE_SOURCE_DIR) + "/tests/exports/prove_exports.py";
const std::string kGiftParser = std::string(VORDANE_SOURCE_DIR) + "/tests/node/parse_gift.js";
const std::string kNodeModules =
    std::string(VORDANE_SOURCE_DIR) + "/tests/node/node_modules/gift-pegjs";

// A heading full of GIFT's, HTML's and XML's special characters.
const std::string kAwkwardHeading = R"(Room {14}: #1 ~ =A & <b> "B" \ 'C' 50% / end)";

struct Setting {
  std::string kind;
  std::string roots;
  int level;
  int places;  // 0: not asked
};

std::vector<Setting> EverySetting() {
  std::vector<Setting> settings;
  for (const char* roots : {"whole", "integer", "fractional", "decimal"}) {
    for (int level = 1; level <= 5; ++level) settings.push_back({"linear", roots, level, 0});
  }
  for (const char* roots : {"whole", "integer", "fractional", "complex"}) {
    for (int level = 1; level <= 5; ++level) settings.push_back({"quadratic", roots, level, 0});
  }
  for (const char* roots : {"integer", "fractional"}) {
    for (int level = 1; level <= 3; ++level) settings.push_back({"systems", roots, level, 0});
  }
  for (int places = 1; places <= 2; ++places) {
    for (int level = 1; level <= 3; ++level) {
      settings.push_back({"systems", "decimal", level, places});
    }
  }
  return settings;
}

// Names the setting in the test's messages.
void PrintTo(const Setting& s, std::ostream* out) {
  *out << s.kind << " --roots " << s.roots << " --level " << s.level;
  if (s.places > 0) *out << " --places " << s.places;
}

std::string SettingName(const ::testing::TestParamInfo<Setting>& info) {
  const Setting& s = info.param;
  return s.kind + "_" + s.roots + "_level" + std::to_string(s.level) +
         (s.places > 0 ? "_places" + std::to_string(s.places) : "");
}

std::vector<std::string> MakeArgs(const Setting& s, const std::vector<std::string>& more) {
  std::vector<std::string> args = {
      VORDANE_BINARY,          "make",      s.kind,         "--roots", s.roots, "--level",
      std::to_string(s.level), "--heading", kAwkwardHeading};
  if (s.places > 0) {
    args.push_back("--places");
    args.push_back(std::to_string(s.places));
  }
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// Runs a command that must succeed; its output.
std::string MustRun(const std::vector<std::string>& args) {
  const CommandResult result = RunCommand(args);
  std::string line;
  for (const std::string& arg : args) line += arg + " ";
  EXPECT_EQ(result.status, 0) << line << "\n" << result.output;
  return result.output;
}

std::string Count(const std::string& file, const std::string& xpath) {
  std::string count = MustRun({"xmllint", "--xpath", "count(" + xpath + ")", file});
  while (!count.empty() && count.back() == '\n') count.pop_back();
  return count;
}

class ExportProofTest : public ::testing::TestWithParam<Setting> {};

// Every form of every kind, root type and level: three sheets of 100
// problems each, every answer proved through the file.
TEST_P(ExportProofTest, EveryAnswerInEveryFormIsProvedFromTheFileAlone) {
  ASSERT_TRUE(fs::exists(kNodeModules))
      << "gift-pegjs is missing: run scripts/install-deps.sh (npm ci in tests/node)";
  TempFolder folder;
  const Setting& s = GetParam();
  const std::vector<std::string> sheets = {"--count", "100", "--versions", "3", "--sheet", "314"};
  const auto make = [&](const std::string& name) {
    std::vector<std::string> more = sheets;
    more.push_back("-o");
    more.push_back(folder / name);
    MustRun(MakeArgs(s, more));
    return folder / name;
  };

  EXPECT_NE(MustRun({"python3", kProver, "csv", make("sheets.csv")}).find("proved 300 problems"),
            std::string::npos);
  EXPECT_NE(MustRun({"python3", kProver, "json", make("sheets.json")}).find("proved 300 problems"),
            std::string::npos);
  MustRun({"jq", "-e", "--arg", "heading", kAwkwardHeading,
           ".format == \"vordane-sheets\" and .version == 1 and (.sheets | length) == 3 and "
           "([.sheets[].problems[]] | length) == 300 and all(.sheets[]; .heading == $heading and "
           ".count == 100 and (.sheet_number | type) == \"number\")",
           folder / "sheets.json"});

  const std::string gift = make("sheets.gift");
  const CommandResult parsed = RunCommand({"node", kGiftParser, gift});
  ASSERT_EQ(parsed.status, 0) << parsed.output;
  { std::ofstream(folder / "parsed.json") << parsed.output; }
  const std::string gift_proof = MustRun({"python3", kProver, "gift", folder / "parsed.json"});
  EXPECT_NE(gift_proof.find("proved 300 problems"), std::string::npos) << gift_proof;
  // The heading comes back from the parser as it was given (HTML-escaped).
  EXPECT_NE(gift_proof.find(
                R"(Room {14}: #1 ~ =A &amp; &lt;b&gt; &quot;B&quot; \\ &apos;C&apos; 50% / end)"),
            std::string::npos)
      << gift_proof;

  const std::string xml = make("sheets.xml");
  MustRun({"xmllint", "--noout", xml});
  EXPECT_EQ(Count(xml, "/quiz/question[@type='category']/category/text"), "3");
  EXPECT_EQ(Count(xml, "/quiz/question[@type='cloze']/name/text"), "300");
  EXPECT_EQ(Count(xml, "/quiz/question[@type='cloze']/questiontext[@format='html']/text"), "300");
  EXPECT_NE(MustRun({"python3", kProver, "xml", xml}).find("proved 300 problems"),
            std::string::npos);

  const std::string qti = make("sheets.qti.zip");
  const std::string listing = MustRun({"unzip", "-l", qti});
  EXPECT_NE(listing.find(" imsmanifest.xml"), std::string::npos) << listing;
  const std::string unpacked = folder / "qti";
  MustRun({"unzip", "-q", qti, "-d", unpacked});
  const std::string manifest = unpacked + "/imsmanifest.xml";
  MustRun({"xmllint", "--noout", manifest});
  EXPECT_EQ(Count(manifest, "//*[local-name()='resource'][@type='imsqti_xmlv1p2']"), "3");
  int assessments = 0;
  for (const auto& entry : fs::recursive_directory_iterator(unpacked)) {
    if (entry.path().filename() == "imsmanifest.xml" || !entry.is_regular_file()) continue;
    ++assessments;
    const std::string file = entry.path().string();
    EXPECT_NE(listing.find(fs::relative(entry.path(), unpacked).string()), std::string::npos);
    MustRun({"xmllint", "--noout", file});
    EXPECT_EQ(Count(file, "/*[local-name()='questestinterop']/*[local-name()='assessment']"), "1");
    const std::string blanks_per_problem = s.kind == "linear"                              ? "100"
                                           : (s.kind == "systems" || s.roots == "complex") ? "200"
                                                                                           : "";
    const std::string items = Count(file, "//*[local-name()='item']");
    if (!blanks_per_problem.empty()) {
      EXPECT_EQ(items, blanks_per_problem) << file;
    }
    EXPECT_EQ(Count(file, "//*[local-name()='item']//*[local-name()='varequal']"), items);
    EXPECT_EQ(Count(file, "//*[local-name()='item']//*[local-name()='render_fib']"), items);
  }
  EXPECT_EQ(assessments, 3);
  EXPECT_NE(MustRun({"python3", kProver, "qti", unpacked}).find("proved 300 problems"),
            std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(EverySetting, ExportProofTest, ::testing::ValuesIn(EverySetting()),
                         SettingName);

class ExportMatchesPdfTest : public ::testing::TestWithParam<Setting> {};

// The exported problems are the PDF's, problem by problem, for the same
// settings and sheet number.
TEST_P(ExportMatchesPdfTest, TheExportedProblemsAreThoseOfThePdf) {
  TempFolder folder;
  const Setting& s = GetParam();
  for (const char* sheet : {"314", "1000"}) {
    MustRun(MakeArgs(s, {"--count", "100", "--sheet", sheet, "-o", folder / "sheet.pdf"}));
    MustRun(MakeArgs(s, {"--count", "100", "--sheet", sheet, "-o", folder / "sheet.json"}));
    const CommandResult text =
        RunCommand({"pdftotext", "-fixed", "7.2", "-x", "18", "-y", "0", "-W", "576", "-H", "792",
                    folder / "sheet.pdf", folder / "sheet.txt"});
    ASSERT_EQ(text.status, 0) << text.output;
    const std::string compared =
        MustRun({"python3", kProver, "pdf", folder / "sheet.txt", folder / "sheet.json"});
    EXPECT_NE(compared.find("proved 100 problems"), std::string::npos) << compared;
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryRootType, ExportMatchesPdfTest,
    ::testing::Values(Setting{"linear", "whole", 5, 0}, Setting{"linear", "integer", 5, 0},
                      Setting{"linear", "fractional", 5, 0}, Setting{"linear", "decimal", 5, 0},
                      Setting{"quadratic", "whole", 5, 0}, Setting{"quadratic", "integer", 5, 0},
                      Setting{"quadratic", "fractional", 5, 0},
                      Setting{"quadratic", "complex", 5, 0}, Setting{"systems", "integer", 3, 0},
                      Setting{"systems", "fractional", 3, 0}, Setting{"systems", "decimal", 3, 1},
                      Setting{"systems", "decimal", 3, 2}),
    SettingName);

TEST(ExportCommandTest, AFormTheOptionsCannotMakeIsOneLineAndStatusTwo) {
  TempFolder folder;
  const Setting linear{"linear", "whole", 2, 0};
  struct Case {
    std::string option;
    std::string file;
    std::string message;
  };
  const Case cases[] = {
      {"--key-only", "quiz.gift",
       "vordane make: a GIFT file holds every problem with its "
       "answer: --key-only does not apply to it\n"},
      {"--no-key", "quiz.xml",
       "vordane make: a Moodle XML file holds every problem with its "
       "answer: --no-key does not apply to it\n"},
      {"--keys-last", "quiz.qti.zip",
       "vordane make: a QTI 1.2 file holds every problem with "
       "its answer: --keys-last does not apply to it\n"},
      {"--key-only", "data.csv",
       "vordane make: a CSV file holds every problem with its "
       "answer: --key-only does not apply to it\n"},
      {"--no-key", "data.json",
       "vordane make: a JSON file holds every problem with its "
       "answer: --no-key does not apply to it\n"},
  };
  for (const Case& c : cases) {
    const CommandResult result =
        RunCommand(MakeArgs(linear, {"--count", "10", c.option, "-o", folder / c.file}));
    EXPECT_EQ(result.status, 2) << c.file;
    // The one line, then the subcommand's usage.
    EXPECT_TRUE(result.output.starts_with(c.message)) << result.output;
    EXPECT_NE(result.output.find("Usage: vordane make"), std::string::npos) << result.output;
    EXPECT_FALSE(fs::exists(folder / c.file)) << c.file;
  }
  const CommandResult bad = RunCommand(MakeArgs(linear, {"--count", "10", "-o", folder / "a.zip"}));
  EXPECT_EQ(bad.status, 2);
  EXPECT_TRUE(bad.output.starts_with("vordane make: ")) << bad.output;
  EXPECT_NE(bad.output.find("Usage: vordane make"), std::string::npos) << bad.output;
}

TEST(ExportCommandTest, TheSameSheetGivesTheSameBytesAndIdentifiers) {
  TempFolder folder;
  const Setting quadratic{"quadratic", "fractional", 3, 0};
  for (const char* name : {"a.qti.zip", "b.qti.zip", "a.gift", "b.gift", "a.json", "b.json"}) {
    MustRun(MakeArgs(quadratic, {"--count", "20", "--sheet", "537", "-o", folder / name}));
  }
  EXPECT_EQ(ReadWholeFile(folder / "a.qti.zip"), ReadWholeFile(folder / "b.qti.zip"));
  EXPECT_EQ(ReadWholeFile(folder / "a.gift"), ReadWholeFile(folder / "b.gift"));
  EXPECT_EQ(ReadWholeFile(folder / "a.json"), ReadWholeFile(folder / "b.json"));
  const std::string listing = MustRun({"unzip", "-l", folder / "a.qti.zip"});
  EXPECT_NE(listing.find("vordane_quadratic_fractional_l3_n20_s537/"
                         "vordane_quadratic_fractional_l3_n20_s537.xml"),
            std::string::npos)
      << listing;
}

TEST(ExportCommandTest, VersionsGiveOneCategoryAndOneSheetNumberEach) {
  TempFolder folder;
  const Setting systems{"systems", "integer", 2, 0};
  MustRun(MakeArgs(systems,
                   {"--count", "4", "--versions", "5", "--sheet", "998", "-o", folder / "v.gift"}));
  MustRun(MakeArgs(systems,
                   {"--count", "4", "--versions", "5", "--sheet", "998", "-o", folder / "v.csv"}));
  const std::string gift = ReadWholeFile(folder / "v.gift");
  const std::regex category(R"(\$CATEGORY: \$course\$/Vordane/Systems of Equations — Integer )"
                            R"(Roots, level 2, 4 problems/Sheet (\d+)\n)");
  std::set<std::string> gift_sheets;
  for (auto it = std::sregex_iterator(gift.begin(), gift.end(), category);
       it != std::sregex_iterator(); ++it) {
    gift_sheets.insert((*it)[1]);
  }
  EXPECT_EQ(gift_sheets.size(), 5u) << gift;
  // The CSV's sheet column names the same five sheets, four rows each.
  const std::string sheets = MustRun(
      {"python3", "-c",
       "import csv,sys,collections;"
       "rows=list(csv.DictReader(open(sys.argv[1],newline='',encoding='utf-8')));"
       "print(' '.join(f'{k}:{v}' for k,v in sorted(collections.Counter(r['sheet'] for r in "
       "rows).items())))",
       folder / "v.csv"});
  std::string expected;
  for (const std::string& number : gift_sheets) expected += number + ":4 ";
  expected.back() = '\n';
  EXPECT_EQ(sheets, expected);
}

}  // namespace
}  // namespace vordane
