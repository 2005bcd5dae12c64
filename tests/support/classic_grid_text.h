#ifndef VORDANE_TESTS_SUPPORT_CLASSIC_GRID_TEXT_H_
#define VORDANE_TESTS_SUPPORT_CLASSIC_GRID_TEXT_H_

#include <cmath>
#include <string>
#include <vector>

#include "platform/pdf_renderer.h"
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

}  // namespace vordane::testing

#endif  // VORDANE_TESTS_SUPPORT_CLASSIC_GRID_TEXT_H_
