#include "services/text_to_number.h"

#include <charconv>
#include <string>

namespace vordane {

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
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      digits += c;
      result.has_digits = true;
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
  double magnitude = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
  result.value = negative ? -magnitude : magnitude;
  return result;
}

double Val(std::string_view text) { return ReadNumberPrefix(text).value; }

}  // namespace vordane
