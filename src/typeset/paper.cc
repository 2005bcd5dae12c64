/*
 * Maps each paper to its size in points and its name, and a name back to its paper.
 */
#include "typeset/paper.h"

#include "services/ascii_case.h"

namespace vordane {

PaperSize SizeOf(Paper paper) {
  switch (paper) {
    case Paper::kA4:
      // Millimetres to points: about 595.28 × 841.89.
      return PaperSize{210 / 25.4 * 72, 297 / 25.4 * 72};
    case Paper::kLetter:
      break;
  }
  return PaperSize{612, 792};
}

std::string_view PaperName(Paper paper) { return paper == Paper::kA4 ? "a4" : "letter"; }

std::optional<Paper> PaperNamed(std::string_view name) {
  // Matching against PaperName keeps both directions on one spelling.
  for (const Paper paper : {Paper::kLetter, Paper::kA4}) {
    if (EqualIgnoringAsciiCase(name, PaperName(paper))) return paper;
  }
  return std::nullopt;
}

}  // namespace vordane
