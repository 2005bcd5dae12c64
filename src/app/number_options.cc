#include "app/number_options.h"

#include <charconv>
#include <limits>
#include <string>
#include <string_view>

namespace vordane {
namespace {

// The digits of `text` when it is "[-]DIGITS", else empty; `negative` says
// whether there was a sign.
std::string_view DigitsOf(std::string_view text, bool& negative) {
  negative = text.starts_with('-');
  if (negative) text.remove_prefix(1);
  // A lone "-" ends here, as does an empty text.
  if (text.empty()) return {};
  for (char c : text) {
    if (c < '0' || c > '9') return {};
  }
  return text;
}

// The digits without leading zeros (CLI11 would read "010" as octal).
std::string Canonical(std::string_view digits, bool negative) {
  const size_t first = digits.find_first_not_of('0');
  // All zeros give "0" without a sign, so "-0" becomes "0". Empty digits give "0" as well, so
  // callers must test for them separately.
  if (first == std::string_view::npos) return "0";
  return (negative ? "-" : "") + std::string(digits.substr(first));
}

}  // namespace

std::optional<int> DecimalIntegerValue(std::string_view text) {
  bool negative = false;
  const std::string_view digits = DigitsOf(text, negative);
  const std::string canonical = Canonical(digits, negative);
  long long value = 0;
  const char* end = canonical.data() + canonical.size();
  const auto [stop, error] = std::from_chars(canonical.data(), end, value);
  // 3000000000 fits the long long and is refused by the int limits; a number too long even for
  // long long sets `error`.
  if (digits.empty() || error != std::errc() || stop != end ||
      value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
    return std::nullopt;
  }
  return static_cast<int>(value);
}

}  // namespace vordane
