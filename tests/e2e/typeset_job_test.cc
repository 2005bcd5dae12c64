// The interactive program with --look typeset: the PDFs its jobs write are
// typeset from the job's sheet; without the option they stay classic.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/terminal_session.h"
#include "tests/support/run_command.h"

namespace vordane::e2e {
namespace {

namespace fs = std::filesystem;

// Matches only a last extension of exactly ".pdf". The order is whatever the directory gives, so
// callers may rely on it only when there is a single file.
std::vector<fs::path> PdfsIn(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() == ".pdf") files.push_back(entry.path());
  }
  return files;
}

// Runs one quadratic fractional job (level 3, 12 problems) and prints it.
fs::path RunOneJob(const fs::path& folder, std::vector<std::string> options) {
  // `options` is this function's own copy, so the insertion doesn't reach the caller. The fixed
  // seed keeps the problems the same from run to run.
  options.insert(options.begin(), {"--seed", "7", "--time-scale", "0"});
  TerminalSession session(StartIn(folder, options));
  // The checks here are EXPECT because gtest's ASSERT macros return without a value and need a
  // void function.
  EXPECT_TRUE(ReachMenu(session)) << session.ScreenText();
  session.Type("2");
  EXPECT_TRUE(session.WaitForText(1, 2, "Roots are:")) << session.ScreenText();
  // The keys split as in the job's prompts: 3 for fractional roots, 3 for the level, then 12 and
  // RETURN for the count.
  session.Type("3312\r");
  EXPECT_TRUE(session.WaitForText(20, 28, " then press SPACE BAR ")) << session.ScreenText();
  session.Type(" ");
  EXPECT_TRUE(session.WaitUntil([&] { return MenuIsShown(session); })) << session.ScreenText();
  EXPECT_EQ(QuitFromMenu(session), ExitStatus::Exited(0));
  const std::vector<fs::path> pdfs = PdfsIn(folder);
  EXPECT_EQ(pdfs.size(), 1u);
  // With no PDF the result is an empty path, which the tests assert against before they hand it to
  // any tool.
  return pdfs.empty() ? fs::path() : pdfs[0];
}

// A job's PDF is tagged: one Formula for each of the 12 problems of the
// worksheet and for each answer of the key (the typeset key's items hold
// their problem's formula too), each item's number its label.
void ExpectTaggedJob(const fs::path& pdf, size_t key_formulas_an_item) {
  // qpdf exits with a nonzero status for warnings as well as errors, so either one fails the
  // check.
  const auto check = testing::RunCommand({"qpdf", "--check", pdf.string()});
  EXPECT_EQ(check.status, 0) << check.output;
  const auto info = testing::RunCommand({"pdfinfo", pdf.string()});
  EXPECT_NE(info.output.find("Tagged:          yes"), std::string::npos) << info.output;
  const std::string tree = testing::RunCommand({"pdfinfo", "-struct-text", pdf.string()}).output;
  size_t formulas = 0;
  size_t labels = 0;
  // Plain substring counting over the whole dump; stepping `at` one past each hit keeps find from
  // returning the same one again.
  for (size_t at = 0; (at = tree.find("Formula", at)) != std::string::npos; ++at) ++formulas;
  for (size_t at = 0; (at = tree.find("Lbl", at)) != std::string::npos; ++at) ++labels;
  // With 2 formulas a key item this is 12 + 24 = 36; with 1 it is 12 + 12 = 24.
  EXPECT_EQ(formulas, 12 + 12 * key_formulas_an_item) << tree;
  // One label for each of the 12 worksheet items and 12 key items, whatever the look.
  EXPECT_EQ(labels, 24u) << tree;
}

TEST(TypesetJobTest, TheLookOptionTypesetsTheJobsPdfOnItsPaper) {
  TempFolder folder;
  const fs::path pdf = RunOneJob(folder.path(), {"--look", "typeset", "--paper", "a4"});
  ASSERT_FALSE(pdf.empty());
  EXPECT_TRUE(pdf.filename().string().starts_with("worksheet-"));
  const auto info = testing::RunCommand({"pdfinfo", pdf.string()});
  EXPECT_NE(info.output.find("(A4)"), std::string::npos) << info.output;
  EXPECT_NE(info.output.find("Author:          Hillcrest Middle School"), std::string::npos)
      << info.output;
  const auto text = testing::RunCommand({"pdftotext", pdf.string(), "-"});
  EXPECT_NE(text.output.find("Quadratic Equations \u2014 Fractional Roots"), std::string::npos)
      << text.output;
  EXPECT_NE(text.output.find("Answer Key"), std::string::npos);
  // The search is case-sensitive, so the mixed-case title found above doesn't match; only the
  // classic heading in capitals would.
  EXPECT_EQ(text.output.find("QUADRATIC EQUATIONS"), std::string::npos);
  const auto fonts = testing::RunCommand({"pdffonts", pdf.string()});
  EXPECT_NE(fonts.output.find("TeXGyreTermes"), std::string::npos) << fonts.output;
  ExpectTaggedJob(pdf, 2);
}

TEST(TypesetJobTest, WithoutTheOptionTheJobsPdfIsTheClassicPage) {
  TempFolder folder;
  const fs::path pdf = RunOneJob(folder.path(), {});
  ASSERT_FALSE(pdf.empty());
  const auto info = testing::RunCommand({"pdfinfo", pdf.string()});
  // 612 by 792 points is 8.5 by 11 inches at 72 points an inch, the size used here with no --paper
  // option.
  EXPECT_NE(info.output.find("612 x 792 pts (letter)"), std::string::npos) << info.output;
  const auto text = testing::RunCommand({"pdftotext", pdf.string(), "-"});
  EXPECT_NE(text.output.find("QUADRATIC EQUATIONS - FRACTIONAL ROOTS"), std::string::npos)
      << text.output;
  const auto fonts = testing::RunCommand({"pdffonts", pdf.string()});
  EXPECT_NE(fonts.output.find("DejaVuSansMono"), std::string::npos) << fonts.output;
  // The shorter name covers the whole font family, not just the face the typeset test looks for.
  EXPECT_EQ(fonts.output.find("TeXGyre"), std::string::npos) << fonts.output;
  ExpectTaggedJob(pdf, 1);
}

}  // namespace
}  // namespace vordane::e2e
