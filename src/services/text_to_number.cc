#include "services/text_to_number.h"

#include <charconv>
#include <limits>
#include <string>
#include <system_error>

namespace vordane {
namespace {

// Converts digits with at most one point ("12", "1.5", ".5", "5."), correctly
// rounded. A value beyond the range of T becomes infinity; one too small
// becomes zero (from_chars leaves its output alone in both cases).
template <typename T>
T ConvertDigits(const std::string& digits, bool has_nonzero_integer_digit) {
  T magnitude = 0;
  const auto [end, error] =
      std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
  (void)end;
  if (error == std::errc::result_out_of_range) {
    // Only a number of 1 or more can be too large.
    return has_nonzero_integer_digit ? std::numeric_limits<T>::infinity() : T{0};
  }
  return magnitude;
}

}  // namespace

NumberPrefix ReadNumberPrefix(std::string_view text) {
  NumberPrefix result;
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  const size_t start = i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  std::string digits;
  bool seen_point = false;
  bool has_nonzero_integer_digit = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      digits += c;
      result.has_digits = true;
      if (c != '0' && !seen_point) has_nonzero_integer_digit = true;
    } else if (c == '.' && !seen_point) {
      digits += c;
      seen_point = true;
    } else {
      break;
    }
  }
  if (!result.has_digits) {
    result.consumed = start;
    return result;
  }
  result.consumed = i;
  const auto value = ConvertDigits<double>(digits, has_nonzero_integer_digit);
  const auto single_value = ConvertDigits<float>(digits, has_nonzero_integer_digit);
  result.value = negative ? -value : value;
  result.single_value = negative ? -single_value : single_value;
  return result;
}

double Val(std::string_view text) { return ReadNumberPrefix(text).value; }

}  // namespace vordane
