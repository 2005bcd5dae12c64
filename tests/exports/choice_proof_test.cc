// Multiple choice proved from the files the real binary writes, for every
// kind × answer type × level (× decimal places): sheets with --choices 4 as
// JSON and as typeset worksheets and keys, the same sheets without
// --choices, and their GIFT, Moodle XML, QTI and CSV files. tests/kinds/
// prove_choices.py reads them back (the JSON's machine forms, the PDFs'
// words and circles through pdftotext -bbox and qpdf, the GIFT as gift-pegjs
// parses it, the XML files with xmllint's blessing, the QTI package
// unpacked) and proves, for every problem, that exactly one choice is its
// answer, that every other one differs from it and from the others as a
// value, and that each wrong choice is what its named mistake (or the
// near-miss rule) gives, applied by the prover's own code; that the PDFs
// show those choices, the keys their letters and the table of mistakes, the
// bubble grids every number and letter in its place with its circle; that
// the quiz files mark the right choice and give each its feedback; and that
// the problems are those of the same sheets without choices.
//
// VORDANE_CHOICE_SHEETS sets how many sheets each setting proves (2 in make
// test; make soak: 1,000); each kind is a ctest case of its own, so that
// they run side by side.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/parallel_map.h"
#include "tests/support/run_command.h"
#include "worksheets/kinds.h"

namespace vordane {
namespace {

namespace fs = std::filesystem;
using testing::CommandResult;
using testing::RunCommand;
using testing::TempFolder;

const std::string kProver = std::string(VORDANE_SOURCE_DIR) + "/tests/kinds/prove_choices.py";
const std::string kGiftParser = std::string(VORDANE_SOURCE_DIR) + "/tests/node/parse_gift.js";
constexpr int kProblemsPerSheet = 10;
// Sheet numbers run to 999: more sheets of a setting are sheets of another
// count.
constexpr int kMostVersions = 999;

int SheetsPerSetting() {
  const char* asked = std::getenv("VORDANE_CHOICE_SHEETS");
  return asked != nullptr ? std::max(1, std::atoi(asked)) : 2;
}

// Debian's python3, where python3-sympy installs SymPy (the prover reads
// drawn circles with prove_kinds.py), when it has it; else the python3 on
// PATH.
std::string Python() {
  static const std::string python = [] {
    if (fs::exists("/usr/bin/python3") &&
        RunCommand({"/usr/bin/python3", "-c", "import sympy"}).status == 0) {
      return std::string("/usr/bin/python3");
    }
    return std::string("python3");
  }();
  return python;
}

std::string LineOf(const std::vector<std::string>& args) {
  std::string line;
  for (const std::string& a : args) line += a + " ";
  return line;
}

// One setting of a kind, and one run of its sheets (at most 999 sheets of
// one count).
struct SheetRun {
  std::string roots;
  int level = 1;
  int places = 0;
  int count = kProblemsPerSheet;
  int versions = 1;
  bool answer_grid = false;  // the bubble grid on a page of its own
  bool quiz = false;         // also as GIFT, Moodle XML and QTI
  std::string stem;          // the files' path without ending
};

std::vector<SheetRun> RunsOf(const KindInfo& info, const std::string& folder) {
  std::vector<SheetRun> runs;
  const int sheets = SheetsPerSetting();
  for (const RootType& root : info.root_types) {
    for (int places = root.max_places > 0 ? 1 : 0; places <= root.max_places; ++places) {
      for (int level = 1; level <= info.max_level(); ++level) {
        for (int done = 0, r = 0; done < sheets; ++r) {
          SheetRun run;
          run.roots = std::string(root.name);
          run.level = level;
          run.places = places;
          run.count = kProblemsPerSheet + 2 * r;
          run.versions = std::min(kMostVersions, sheets - done);
          // The last level's first run has its grid on a page of its own.
          run.answer_grid = level == info.max_level() && r == 0;
          // The quiz files of every other level (of every level in a long
          // run): their writers do not change with the level.
          run.quiz = r == 0 && (level % 2 == 1 || sheets > 2);
          run.stem = folder + "/" + run.roots + "-p" + std::to_string(places) + "-l" +
                     std::to_string(level) + "-r" + std::to_string(r);
          done += run.versions;
          runs.push_back(run);
        }
      }
    }
  }
  return runs;
}

class ChoiceProofTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ChoiceProofTest, EveryChoiceProvesInEveryFile) {
  const Kind* kind = FindKind(GetParam());
  ASSERT_NE(kind, nullptr);
  const KindInfo& info = kind->info();
  TempFolder folder;
  const std::vector<SheetRun> runs = RunsOf(info, folder.path());
  struct Made {
    std::vector<std::string> lines;
    std::vector<CommandResult> results;
  };
  const std::vector<Made> made = testing::ParallelMap(runs.size(), [&](size_t i) {
    const SheetRun& run = runs[i];
    std::vector<std::string> base = {VORDANE_BINARY,
                                     "make",
                                     std::string(info.name),
                                     "--roots",
                                     run.roots,
                                     "--level",
                                     std::to_string(run.level),
                                     "--count",
                                     std::to_string(run.count),
                                     "--versions",
                                     std::to_string(run.versions),
                                     "--sheet",
                                     "1",
                                     "--heading",
                                     "Hillcrest",
                                     "--quiet"};
    if (run.places > 0) base.insert(base.end(), {"--places", std::to_string(run.places)});
    std::vector<std::vector<std::string>> commands;
    const auto with = [&](std::vector<std::string> more) {
      std::vector<std::string> command = base;
      command.insert(command.end(), more.begin(), more.end());
      commands.push_back(std::move(command));
    };
    with({"--choices", "4", "-o", run.stem + ".json"});
    with({"-o", run.stem + "-plain.json"});
    std::vector<std::string> pdf = {
        "--choices", "4", "-o", run.stem + ".pdf", "--key-output", run.stem + "-key.pdf"};
    if (run.answer_grid) pdf.push_back("--answer-grid");
    with(pdf);
    if (run.quiz) {
      for (const char* ending : {".gift", ".xml", ".qti.zip", ".csv"}) {
        with({"--choices", "4", "-o", run.stem + ending});
      }
    }
    Made m;
    for (const auto& command : commands) {
      m.lines.push_back(LineOf(command));
      m.results.push_back(RunCommand(command));
    }
    if (run.quiz) {
      fs::create_directory(run.stem + "-qti");
      m.lines.push_back("unzip " + run.stem + ".qti.zip");
      m.results.push_back(
          RunCommand({"unzip", "-q", "-d", run.stem + "-qti", run.stem + ".qti.zip"}));
      // The Moodle XML and the package's files, well formed.
      std::vector<std::string> lint = {"xmllint", "--noout", run.stem + ".xml"};
      for (const fs::directory_entry& entry : fs::recursive_directory_iterator(run.stem + "-qti")) {
        if (entry.path().extension() == ".xml") lint.push_back(entry.path().string());
      }
      m.lines.push_back("xmllint " + run.stem + ".xml and the package");
      m.results.push_back(RunCommand(lint));
    }
    return m;
  });
  for (const Made& m : made) {
    for (size_t r = 0; r < m.results.size(); ++r) {
      ASSERT_EQ(m.results[r].status, 0) << m.lines[r] << "\n" << m.results[r].output;
    }
  }
  // The GIFT files through gift-pegjs, all in one start of node.
  std::vector<std::string> parse_gift = {"node", kGiftParser};
  for (const SheetRun& run : runs) {
    if (run.quiz)
      parse_gift.insert(parse_gift.end(), {run.stem + ".gift", run.stem + ".parsed.json"});
  }
  const CommandResult parsed = RunCommand(parse_gift);
  ASSERT_EQ(parsed.status, 0) << parsed.output;

  // The proofs in parts of about kProblemsPerProof problems, side by side.
  constexpr int kProblemsPerProof = 4000;
  std::vector<std::string> jobs;
  std::vector<int> shares;
  int problems = 0;
  for (const SheetRun& run : runs) {
    const std::string json = run.stem + ".json";
    std::string lines = "json\t" + json + "\n";
    lines += "same\t" + json + "\t" + run.stem + "-plain.json\n";
    lines += "pdf\t" + json + "\t" + run.stem + ".pdf\t" + run.stem + "-key.pdf\t" +
             (run.answer_grid ? "page" : "end") + "\n";
    if (run.quiz) {
      lines += "gift\t" + run.stem + ".parsed.json\t" + json + "\n";
      lines += "xml\t" + run.stem + ".xml\t" + json + "\n";
      lines += "qti\t" + run.stem + "-qti\t" + json + "\n";
      lines += "csv\t" + run.stem + ".csv\t" + json + "\n";
    }
    const int sheet_problems = run.count * run.versions;
    if (jobs.empty() || shares.back() + sheet_problems > kProblemsPerProof) {
      jobs.emplace_back();
      shares.push_back(0);
    }
    jobs.back() += lines;
    shares.back() += sheet_problems;
    problems += sheet_problems;
  }
  // (A part of a thousand sheets takes the prover about 600 MB: a few at
  // a time.)
  constexpr size_t kMostProofsAtOnce = 4;
  const std::vector<CommandResult> proofs = testing::ParallelMap(
      jobs.size(),
      [&](size_t i) {
        const std::string path = folder.path() + "/jobs" + std::to_string(i);
        std::ofstream(path) << jobs[i];
        return RunCommand({Python(), kProver, "run", path});
      },
      kMostProofsAtOnce);
  int proved = 0;
  int typeset = 0;
  int grid_rows = 0;
  for (const CommandResult& proof : proofs) {
    EXPECT_EQ(proof.status, 0) << proof.output;
    std::smatch m;
    if (std::regex_search(
            proof.output, m,
            std::regex(R"(proved (\d+) problems.* (\d+) typeset problems, (\d+) grid)"))) {
      proved += std::stoi(m[1]);
      typeset += std::stoi(m[2]);
      grid_rows += std::stoi(m[3]);
    }
    std::printf("%s: %s", std::string(info.name).c_str(), proof.output.c_str());
  }
  EXPECT_EQ(proved, problems);
  EXPECT_EQ(typeset, problems);
  EXPECT_EQ(grid_rows, problems);
}

std::vector<std::string> KindNamesOfRegistry() {
  std::vector<std::string> names;
  for (const Kind* kind : AllKinds()) names.emplace_back(kind->info().name);
  return names;
}

INSTANTIATE_TEST_SUITE_P(EveryKind, ChoiceProofTest, ::testing::ValuesIn(KindNamesOfRegistry()),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                           return param.param;
                         });

}  // namespace
}  // namespace vordane
