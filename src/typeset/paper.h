#ifndef VORDANE_TYPESET_PAPER_H_
#define VORDANE_TYPESET_PAPER_H_

#include <optional>
#include <string_view>

namespace vordane {

// The paper a PDF's pages are made for.
enum class Paper { kLetter, kA4 };

// A page's size in points.
struct PaperSize {
  double width = 612;
  double height = 792;
};

// US Letter 612 × 792 pt; A4 210 × 297 mm.
PaperSize SizeOf(Paper paper);

// "letter" or "a4", as the command line and the web name the paper.
std::string_view PaperName(Paper paper);

// The paper `name` names, compared without regard to ASCII case; nullopt for
// any other name.
std::optional<Paper> PaperNamed(std::string_view name);

}  // namespace vordane

#endif  // VORDANE_TYPESET_PAPER_H_
