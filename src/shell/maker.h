#ifndef VORDANE_SHELL_MAKER_H_
#define VORDANE_SHELL_MAKER_H_

#include <string>
#include <string_view>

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

}  // namespace vordane

#endif  // VORDANE_SHELL_MAKER_H_
