#ifndef VORDANE_SHELL_MAKER_H_
#define VORDANE_SHELL_MAKER_H_

#include <string>
#include <string_view>

#include "services/console.h"

namespace vordane {

// The maker's name and postal address, shown in the grey boxes of the title
// and closing screens.
inline constexpr std::string_view kMakerName = "TALVORIN";
inline constexpr std::string_view kMakerAddress[] = {
    "P.O. Box 4172",
    "Santa Rosa, CA 95402",
};

// `text` in a field of `width` blanks, half the spare blanks before it
// (rounded down) and the rest after. A text as wide as the field or wider
// is cut to it.
inline std::string CentredInField(std::string_view text, size_t width) {
  if (text.size() >= width) return std::string(text.substr(0, width));
  const size_t before = (width - text.size()) / 2;
  std::string field(before, ' ');
  field += text;
  field.resize(width, ' ');
  return field;
}

// How the shadow blanks of a maker box are written.
enum class ShadowLineEnds { kNone, kAfterEachShadow };

// The grey box with the maker's name and address: five rows of `width`
// characters from `top_row`, `column` in BlueOnGrey (a blank row, `name`,
// the two address lines, a blank row, each centred in the field), and its
// black drop shadow: one shadow blank after rows 2-5 and a row of `width`
// shadow blanks one column to the right below the box. A shadow blank is a
// blank in red on black; BlueOnGrey is selected again after each on the
// box's rows.
void DrawMakerBox(Console& console, int top_row, int column, size_t width, std::string_view name,
                  ShadowLineEnds line_ends);

}  // namespace vordane

#endif  // VORDANE_SHELL_MAKER_H_
