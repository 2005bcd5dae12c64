// The typeset answer key, packed: `vordane make --key-only` PDFs read back
// with poppler. Each problem stands with its answer beside it or under it,
// no work space, in columns read down one after another, on few pages in
// type a teacher can read; with --key-steps the columns flow as a
// newspaper's.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
using testing::KeyItem;
using testing::PdfPage;
using testing::PdfWord;
using testing::RunCommand;

// The least type size of a key's problems and answers, and of their
// mathematics' scripts.
constexpr double kLegible = 10;
constexpr double kLegibleScript = 8;

struct PackedCase {
  const char* name;
  std::vector<std::string> args;  // after "make"
  size_t most_pages;              // as measured, on Letter unless the row says A4
};

const PackedCase kCases[] = {
    {"linear_20", {"linear", "--roots", "whole", "--level", "1", "--count", "20"}, 1},
    {"linear_100", {"linear", "--roots", "whole", "--level", "1", "--count", "100"}, 2},
    {"linear_fractional_100",
     {"linear", "--roots", "fractional", "--level", "5", "--count", "100"},
     3},
    {"linear_decimal_100_a4",
     {"linear", "--roots", "decimal", "--level", "4", "--count", "100", "--paper", "a4"},
     2},
    {"quadratic_fractional_100",
     {"quadratic", "--roots", "fractional", "--level", "5", "--count", "100"},
     4},
    {"systems_fractional_100",
     {"systems", "--roots", "fractional", "--level", "3", "--count", "100"},
     4},
    {"radical_fractional_100",
     {"radical", "--roots", "fractional", "--level", "5", "--count", "100"},
     2},
    {"quadratic_steps_12",
     {"quadratic", "--roots", "whole", "--level", "3", "--count", "12", "--key-steps"},
     1},
    {"quadratic_fractional_steps_12",
     {"quadratic", "--roots", "fractional", "--level", "5", "--count", "12", "--key-steps"},
     2},
    {"systems_decimal_steps_22",
     {"systems", "--roots", "decimal", "--places", "2", "--level", "3", "--count", "22",
      "--key-steps"},
     5},
    {"linear_steps_40",
     {"linear", "--roots", "fractional", "--level", "5", "--count", "40", "--key-steps"},
     3},
    {"multistep_steps_30",
     {"multistep", "--roots", "fractional", "--level", "5", "--count", "30", "--key-steps"},
     6},
};

bool WithSteps(const PackedCase& c) {
  return std::find(c.args.begin(), c.args.end(), "--key-steps") != c.args.end();
}

class PackedKeyTest : public ::testing::TestWithParam<PackedCase> {
 protected:
  // The case's command with `more`; for a file of another form than the
  // typeset PDF, without what only that look takes (the same problems).
  std::vector<std::string> Make(const std::vector<std::string>& more, bool typeset) const {
    std::vector<std::string> args{VORDANE_BINARY, "make"};
    const std::vector<std::string>& own = GetParam().args;
    for (size_t i = 0; i < own.size(); ++i) {
      if (!typeset && own[i] == "--key-steps") continue;
      if (!typeset && own[i] == "--paper") {
        ++i;
        continue;
      }
      args.push_back(own[i]);
    }
    args.insert(args.end(), {"--sheet", "314", "--heading", "Hillcrest Middle School", "--quiet"});
    args.insert(args.end(), more.begin(), more.end());
    return args;
  }
  testing::TempFolder folder_;
};

// The lowest word of each item.
double ItemFoot(const KeyItem& item) {
  double foot = item.label.y1;
  for (const PdfWord& w : item.words) foot = std::max(foot, w.y1);
  return foot;
}

TEST_P(PackedKeyTest, EachProblemHasItsAnswerBesideItOnFewLegiblePages) {
  const PackedCase& c = GetParam();
  const std::string pdf = folder_ / "key.pdf";
  const std::string json = folder_ / "sheet.json";
  const testing::CommandResult made =
      RunCommand(Make({"--look", "typeset", "--key-only", "-o", pdf}, true));
  ASSERT_EQ(made.status, 0) << made.output;
  ASSERT_EQ(RunCommand(Make({"-o", json}, false)).status, 0);
  // Each problem's text and its answer's, as the JSON has them.
  const testing::CommandResult texts =
      RunCommand({"jq", "-r", ".sheets[0].problems[] | .text, .answer.text", json});
  ASSERT_EQ(texts.status, 0) << texts.output;
  std::vector<std::string> lines;
  std::istringstream in(texts.output);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size() % 2, 0u);

  const std::vector<PdfPage> pages = testing::ReadPdfPages(pdf);
  EXPECT_LE(pages.size(), c.most_pages) << c.name;
  const std::vector<KeyItem> items = testing::KeyItems(pages);
  ASSERT_EQ(items.size(), lines.size() / 2) << c.name;
  for (size_t i = 0; i < items.size(); ++i) {
    // Down each column in the problems' order, the answer with its own
    // problem.
    EXPECT_EQ(items[i].number, static_cast<int>(i) + 1) << c.name;
    EXPECT_EQ(testing::AnswerPlaced(items[i], lines[2 * i], lines[2 * i + 1]), "") << c.name;
  }

  if (!WithSteps(c)) {
    // Every run of type but the page's running header and number
    // (decoration) is legible; a formula's scripts (an exponent, a stacked
    // fraction's parts) a little smaller, as they always are.
    const std::string title = RunCommand({"jq", "-j", ".sheets[0].title", json}).output;
    static const std::regex kScript("[0-9\u2212+ ]+");
    for (const testing::PdfTextRun& run : testing::PdfTextRuns(pdf)) {
      if (run.text == title || run.text == "Answer Key \u00b7 Sheet 314" ||
          run.text.starts_with("Page ")) {
        continue;
      }
      const double least = std::regex_match(run.text, kScript) ? kLegibleScript : kLegible;
      EXPECT_GE(run.size, least - 0.5 / testing::kTextRunZoom) << c.name << ": " << run.text;
    }
    return;
  }
  // Newspaper columns: on every page but the last, no column ends so far
  // above the page's lowest column that the problem heading the next
  // column would have fitted under it.
  struct Column {
    size_t page;
    double right_end;  // of its labels
    double top = 1e9, foot = 0;
    double first_height = 0;  // the problem heading it, with its steps
  };
  std::vector<Column> columns;
  for (const KeyItem& item : items) {
    if (columns.empty() || columns.back().page != item.page ||
        std::abs(columns.back().right_end - item.label.x1) > 2) {
      columns.push_back(Column{item.page, item.label.x1});
      columns.back().first_height = ItemFoot(item) - item.top;
    }
    columns.back().top = std::min(columns.back().top, item.top);
    columns.back().foot = std::max(columns.back().foot, ItemFoot(item));
  }
  const size_t last_page = pages.size() - 1;
  for (size_t i = 0; i + 1 < columns.size(); ++i) {
    if (columns[i].page == last_page) break;
    double lowest = 0;
    for (const Column& other : columns) {
      if (other.page == columns[i].page) lowest = std::max(lowest, other.foot);
    }
    const Column& next = columns[i + 1];
    // The next column's problem needs its height and the gap above it.
    EXPECT_LT(lowest - columns[i].foot, next.first_height + 16)
        << c.name << ": page " << columns[i].page + 1 << ", the column ending at "
        << columns[i].foot << " under one ending at " << lowest;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryShape, PackedKeyTest, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace vordane
