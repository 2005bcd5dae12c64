/*
 * Makes large-print worksheets by running the program itself and measures the PDF that comes out.
 * A table of command lines feeds one parameterized test, which reads each file twice: once as text
 * runs for the type size, once as pages of word boxes for height, page edges and overlaps. Two
 * plain tests add a limit on the number of pages and the refusal of the classic look. Sheet
 * numbers are fixed where a file is made, so the same problems are measured each time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/pdf_words.h"
#include "tests/support/run_command.h"
#include "tests/support/test_files.h"

namespace vordane {
namespace {

namespace fs = std::filesystem;
using testing::RunCommand;

// In points; the limit for both the type size and the height of a word's box.
constexpr double kLeast = 18;

using Box = testing::PdfWord;
using Page = testing::PdfPage;

using TextRun = testing::PdfTextRun;
constexpr double kZoom = testing::kTextRunZoom;
std::vector<TextRun> TextSizes(const fs::path& pdf) { return testing::PdfTextRuns(pdf.string()); }

// Boxes overlap when their spans cross on both axes. The slack lets neighbours touch: with a
// ending at 10 and b starting at 9.995, 9.995 < 9.99 is false and the pair counts as apart.
bool Overlap(const Box& a, const Box& b) {
  constexpr double kSlack = 0.01;
  return a.x0 < b.x1 - kSlack && b.x0 < a.x1 - kSlack && a.y0 < b.y1 - kSlack &&
         b.y0 < a.y1 - kSlack;
}

struct LargeCase {
  // Becomes the last part of the test's name, so it must be unique here and hold only letters,
  // digits and underscores.
  const char* name;
  std::vector<std::string> args;  // after "make"
};

// One row a kind; steps, choices and the bubble grid in some.
const LargeCase kCases[] = {
    {"linear", {"linear", "--roots", "fractional", "--level", "5", "--count", "20"}},
    {"linear_choices_grid",
     {"linear", "--roots", "integer", "--level", "3", "--count", "12", "--choices", "5",
      "--answer-grid"}},
    {"quadratic_steps",
     {"quadratic", "--roots", "complex", "--level", "5", "--count", "8", "--key-steps"}},
    {"quadratic", {"quadratic", "--roots", "fractional", "--level", "5", "--count", "16"}},
    {"systems_steps",
     {"systems", "--roots", "decimal", "--places", "2", "--level", "3", "--count", "6",
      "--key-steps"}},
    {"multistep", {"multistep", "--roots", "fractional", "--level", "3", "--count", "12"}},
    {"inequality_choices",
     {"inequality", "--roots", "fractional", "--level", "3", "--count", "8", "--choices", "4"}},
    {"absolute", {"absolute", "--roots", "integer", "--level", "3", "--count", "10"}},
    {"systems3_steps",
     {"systems3", "--roots", "integer", "--level", "2", "--count", "4", "--key-steps"}},
    {"line", {"line", "--roots", "fractional", "--level", "3", "--count", "6"}},
    {"factoring_choices",
     {"factoring", "--roots", "integer", "--level", "3", "--count", "10", "--choices", "3"}},
    {"product", {"product", "--roots", "integer", "--level", "3", "--count", "10"}},
    {"radical_steps",
     {"radical", "--roots", "integer", "--level", "3", "--count", "10", "--key-steps"}},
};

class LargePrintTest : public ::testing::TestWithParam<LargeCase> {
 protected:
  // GoogleTest builds a new fixture for each case, so cases run at the same time do not write over
  // each other's large.pdf.
  testing::TempFolder folder_;
};

// Every word of the worksheet and key is set in 18 pt or more, its box at
// least 18 pt tall, inside the page and clear of every other word.
TEST_P(LargePrintTest, EveryWordIsLargePrintInsideThePageAndClearOfTheOthers) {
  const LargeCase& c = GetParam();
  const fs::path pdf = fs::path(folder_.path()) / "large.pdf";
  std::vector<std::string> args{VORDANE_BINARY, "make"};
  args.insert(args.end(), c.args.begin(), c.args.end());
  args.insert(args.end(), {"--sheet", "314", "--heading",
                           "Hillcrest Middle School, Mathematics Department, Room 12",
                           "--large-print", "-o", pdf.string()});
  const testing::CommandResult made = RunCommand(args);
  ASSERT_EQ(made.status, 0) << made.output;
  for (const TextRun& run : TextSizes(pdf)) {
    // Half a unit at the zoom of the text runs is allowed below 18; at a zoom of 10, for example,
    // 17.95 would still pass.
    EXPECT_GE(run.size, kLeast - 0.5 / kZoom) << c.name << ": " << run.text;
  }
  const std::vector<Page> pages = testing::ReadPdfPages(pdf.string());
  // Without pages the loops below would check nothing and pass.
  ASSERT_FALSE(pages.empty());
  for (size_t p = 0; p < pages.size(); ++p) {
    const Page& page = pages[p];
    const std::string where = std::string(c.name) + " page " + std::to_string(p + 1) + ": ";
    for (size_t i = 0; i < page.words.size(); ++i) {
      const Box& w = page.words[i];
      EXPECT_GE(w.y1 - w.y0, kLeast) << where << w.text;
      EXPECT_TRUE(w.x0 >= 0 && w.y0 >= 0 && w.x1 <= page.width && w.y1 <= page.height)
          << where << w.text << " crosses the page's edge";
      // Starting after i compares each pair once: four words make six comparisons.
      for (size_t j = i + 1; j < page.words.size(); ++j) {
        EXPECT_FALSE(Overlap(w, page.words[j]))
            << where << "\"" << w.text << "\" overlaps \"" << page.words[j].text << "\"";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, LargePrintTest, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

// The worksheet of the kinds whose keys draw a figure keeps only its own
// work space in large print, not room for the key's figures, which are
// drawn larger there and set on the key's own pages: 20 lines took 20
// pages of one problem each.
TEST(LargePrintPagesTest, AWorksheetHoldsSeveralProblemsAPageWhateverItsKeyDraws) {
  for (const char* kind : {"line", "inequality"}) {
    testing::TempFolder folder;
    const std::string sheet = folder.path() + "/sheet.pdf";
    // The key goes to a file of its own, so the count below is of worksheet pages alone. Seven
    // pages for 20 problems means about three a page.
    const testing::CommandResult made =
        RunCommand({VORDANE_BINARY, "make", kind, "--roots", "fractional", "--level", "3",
                    "--count", "20", "--sheet", "7", "--heading", "H", "--large-print", "-o", sheet,
                    "--key-output", folder.path() + "/key.pdf", "--quiet"});
    ASSERT_EQ(made.status, 0) << made.output;
    EXPECT_LE(testing::ReadPdfPages(sheet).size(), 7u) << kind;
  }
}

TEST(LargePrintRefusalTest, TheClassicLookRefusesLargePrintInOneLine) {
  const testing::CommandResult refused =
      RunCommand({VORDANE_BINARY, "make", "linear", "--roots", "whole", "--level", "1", "--count",
                  "20", "--heading", "H", "--look", "classic", "--large-print", "-o", "never.pdf"});
  EXPECT_EQ(refused.status, 2);
  // The first line is compared whole; whatever follows it in the output does not matter here.
  EXPECT_EQ(refused.output.substr(0, refused.output.find('\n')),
            "vordane make: --large-print takes --look typeset only, with a .pdf output: the "
            "classic page prints in the printer's one size");
  // A relative name, so a never.pdf already lying in the current folder would fail this too.
  EXPECT_FALSE(fs::exists("never.pdf"));
}

}  // namespace
}  // namespace vordane
