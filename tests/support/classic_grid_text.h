#ifndef VORDANE_TESTS_SUPPORT_CLASSIC_GRID_TEXT_H_
#define VORDANE_TESTS_SUPPORT_CLASSIC_GRID_TEXT_H_

#include <cmath>
#include <string>
#include <vector>

#include "platform/pdf/pdf_renderer.h"
#include "services/printed_pages.h"

namespace vordane::testing {

// The arguments that make pdftotext read a classic PDF's pages back on
// their printer grid (one character a column, one text line a line),
// wherever the grid stands on `paper`.
inline std::vector<std::string> ClassicGridTextCommand(const std::string& pdf,
                                                       Paper paper = Paper::kLetter) {
  const ClassicGrid grid = ClassicGridFor(paper);
  const auto text = [](double value) { return std::to_string(value); };
  const auto whole = [](double value) { return std::to_string(static_cast<int>(value)); };
  return {"pdftotext",
          "-fixed",
          text(kColumnPoints * grid.scale),
          "-x",
          whole(std::floor(grid.left)),
          "-y",
          whole(std::floor(grid.top)),
          "-W",
          whole(std::ceil(kPageColumns * kColumnPoints * grid.scale) + 1),
          "-H",
          whole(std::ceil(kPageLines * kLinePoints * grid.scale) + 1),
          pdf,
          "-"};
}

// The printed lines of pages read back as text, blank lines and trailing
// blanks left out, page breaks (form feeds) ignored: for comparing the
// classic text in forms that end their lines and pages differently.
inline std::vector<std::string> NonEmptyLines(const std::string& pages) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : pages) {
    if (c == '\n' || c == '\f') {
      while (!line.empty() && line.back() == ' ') line.pop_back();
      if (!line.empty()) lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  return lines;
}

}  // namespace vordane::testing

#endif  // VORDANE_TESTS_SUPPORT_CLASSIC_GRID_TEXT_H_
