/*
 * Gives each paper choice its page size in points and matches exact names to choices.
 */
#include "typeset/paper.h"

namespace vordane {

PaperSize SizeOf(Paper paper) {
  switch (paper) {
    case Paper::kA4:
      // Millimetres become points: 210 gives about 595.28.
      return PaperSize{210 / 25.4 * 72, 297 / 25.4 * 72};
    case Paper::kLetter:
      break;
  }
  return PaperSize{612, 792};
}

std::optional<Paper> PaperNamed(std::string_view name) {
  if (name == "letter") return Paper::kLetter;
  if (name == "a4") return Paper::kA4;
  return std::nullopt;
}

}  // namespace vordane
