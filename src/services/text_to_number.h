#ifndef VORDANE_SERVICES_TEXT_TO_NUMBER_H_
#define VORDANE_SERVICES_TEXT_TO_NUMBER_H_

#include <cstddef>
#include <string_view>

namespace vordane {

// What reading a number from the front of a text found.
struct NumberPrefix {
  double value = 0;        // the number read (0 when there are no digits)
  float single_value = 0;  // the same digits read straight into single precision
  size_t consumed = 0;     // characters read, leading blanks included
  bool has_digits = false;
};

// Reads a number from the front of `text`: blanks at the start are skipped,
// then an optional sign, digits and one decimal point are read; reading stops
// at the first character that cannot continue the number (a second point, a
// letter, a blank). The digits are converted correctly rounded, however many
// there are; a number beyond the range gives an infinity of its sign, one
// too small to hold gives zero. Without digits, `consumed` counts only the
// leading blanks.
NumberPrefix ReadNumberPrefix(std::string_view text);

// The numeric value of a text by that rule; a text without digits gives 0.
double Val(std::string_view text);

}  // namespace vordane

#endif  // VORDANE_SERVICES_TEXT_TO_NUMBER_H_
