// The kinds of linear problems (multistep, inequality, absolute, systems3,
// line) proved from the files the real binary writes: every problem, answer
// and worked step of every answer type and level read back from the JSON's
// machine forms and solved by tests/kinds/prove_kinds.py (SymPy, and exact
// sets of its own), and every number line and grid of the typeset keys read
// back from the PDF (pdftotext -bbox for the labels, the page contents
// through qpdf --qdf for the drawn circles and lines) and checked against the
// answer. VORDANE_KIND_PROOF_PROBLEMS sets how many problems each kind
// proves (make soak: 10,000); each kind is a test of its own, so that ctest
// runs them side by side.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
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

const std::string kProver = std::string(VORDANE_SOURCE_DIR) + "/tests/kinds/prove_kinds.py";

// The problems each kind proves: 400 in make test, more when asked.
int ProblemsPerKind() {
  const char* asked = std::getenv("VORDANE_KIND_PROOF_PROBLEMS");
  return asked != nullptr ? std::max(1, std::atoi(asked)) : 400;
}

// Debian's python3, where python3-sympy installs SymPy, when it has it;
// else the python3 on PATH.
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

class KindProofTest : public ::testing::TestWithParam<std::string> {};

TEST_P(KindProofTest, EveryAnswerStepAndFigureIsProvedFromTheFiles) {
  const Kind* kind = FindKind(GetParam());
  ASSERT_NE(kind, nullptr);
  const KindInfo& info = kind->info();
  const int settings = static_cast<int>(info.root_types.size()) * info.max_level();
  // Sheets of up to 100 problems, an even count, as many as the share of
  // each setting takes.
  const int share = std::max(2, (ProblemsPerKind() + settings - 1) / settings);
  const int versions = (share + 99) / 100;
  const int count = std::min(100, ((share + versions - 1) / versions + 1) / 2 * 2);
  const bool figures = info.name == "inequality" || info.name == "line";
  TempFolder folder;
  struct Made {
    std::string json, pdf;
    std::vector<CommandResult> runs;
    std::vector<std::string> lines;
  };
  std::vector<std::pair<std::string, int>> all;
  for (const RootType& root : info.root_types) {
    for (int level = 1; level <= info.max_level(); ++level) all.emplace_back(root.name, level);
  }
  const std::vector<Made> made = testing::ParallelMap(all.size(), [&](size_t i) {
    const auto& [roots, level] = all[i];
    Made m;
    const std::string stem = folder.path() + "/" + roots + "-" + std::to_string(level);
    m.json = stem + ".json";
    const std::vector<std::string> base = {VORDANE_BINARY,
                                           "make",
                                           std::string(info.name),
                                           "--roots",
                                           roots,
                                           "--level",
                                           std::to_string(level),
                                           "--count",
                                           std::to_string(count),
                                           "--versions",
                                           std::to_string(versions),
                                           "--sheet",
                                           std::to_string(100 + 37 * static_cast<int>(i)),
                                           "--heading",
                                           "Hillcrest",
                                           "--quiet"};
    std::vector<std::string> json = base;
    json.insert(json.end(), {"-o", m.json});
    m.lines.push_back(LineOf(json));
    m.runs.push_back(RunCommand(json));
    if (figures) {
      m.pdf = stem + "-key.pdf";
      std::vector<std::string> pdf = base;
      pdf.insert(pdf.end(), {"--key-only", "-o", m.pdf});
      m.lines.push_back(LineOf(pdf));
      m.runs.push_back(RunCommand(pdf));
    }
    return m;
  });
  std::vector<std::string> prove = {Python(), kProver, "json"};
  std::vector<std::string> prove_figures = {Python(), kProver, "figures"};
  for (const Made& m : made) {
    for (size_t r = 0; r < m.runs.size(); ++r) {
      ASSERT_EQ(m.runs[r].status, 0) << m.lines[r] << "\n" << m.runs[r].output;
    }
    prove.push_back(m.json);
    if (figures) prove_figures.insert(prove_figures.end(), {m.json, m.pdf});
  }
  const CommandResult proved = RunCommand(prove);
  EXPECT_EQ(proved.status, 0) << proved.output;
  const int problems = static_cast<int>(all.size()) * count * versions;
  EXPECT_NE(proved.output.find("proved " + std::to_string(problems) + " problems"),
            std::string::npos)
      << proved.output;
  std::printf("%s: %s", std::string(info.name).c_str(), proved.output.c_str());
  if (figures) {
    const CommandResult drawn = RunCommand(prove_figures);
    EXPECT_EQ(drawn.status, 0) << drawn.output;
    EXPECT_NE(drawn.output.find("proved " + std::to_string(problems) + " figures"),
              std::string::npos)
        << drawn.output;
    std::printf("%s: %s", std::string(info.name).c_str(), drawn.output.c_str());
  }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, KindProofTest,
                         ::testing::Values("multistep", "inequality", "absolute", "systems3",
                                           "line"),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                           return param.param;
                         });

}  // namespace
}  // namespace vordane
