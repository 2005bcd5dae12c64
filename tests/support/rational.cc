/*
 * Reads decimal text into exact fractions with integer arithmetic alone, so no binary rounding
 * creeps in. The exponent is cut off first, the mantissa is read as a plain decimal, and powers of
 * ten then scale it.
 */
#include "tests/support/rational.h"

#include <cstdlib>

namespace vordane::testing {
namespace {

std::optional<Rational> FromPlainDecimal(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  int64_t numerator = 0;
  int64_t denominator = 1;
  bool point = false;
  bool digits = false;
  for (char c : text) {
    if (c == '.' && !point) {
      point = true;
    } else if (c >= '0' && c <= '9') {
      // Digits pile up in the numerator as if there were no point, and those after it also grow
      // the denominator: "-2.5" gives 25 over 10, stored as -5/2.
      numerator = numerator * 10 + (c - '0');
      if (point) denominator *= 10;
      digits = true;
    } else {
      return std::nullopt;
    }
  }
  if (!digits) return std::nullopt;
  return Rational(negative ? -numerator : numerator, denominator);
}

}  // namespace

std::optional<Rational> Rational::FromDecimal(std::string_view text) {
  // An exponent part: E or D, a sign and digits.
  const size_t exponent_at = text.find_first_of("ED");
  int exponent = 0;
  if (exponent_at != std::string_view::npos) {
    std::string_view e = text.substr(exponent_at + 1);
    // The sign is mandatory and a digit must follow, so "E5" and "E+" are both refused.
    if (e.size() < 2 || (e[0] != '+' && e[0] != '-')) return std::nullopt;
    for (char c : e.substr(1)) {
      if (c < '0' || c > '9') return std::nullopt;
      exponent = exponent * 10 + (c - '0');
    }
    if (e[0] == '-') exponent = -exponent;
    text = text.substr(0, exponent_at);
  }
  auto mantissa = FromPlainDecimal(text);
  if (!mantissa || exponent == 0) return mantissa;
  Rational scale(1);
  // "6.122449E-02" divides 6122449/1000000 by 100.
  for (int i = 0; i < std::abs(exponent); ++i) scale = scale * Rational(10);
  return exponent > 0 ? *mantissa * scale : *mantissa / scale;
}

Rational Abs(Rational x) { return x.numerator() < 0 ? -x : x; }

}  // namespace vordane::testing
