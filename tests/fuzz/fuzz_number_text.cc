// Text to number never fails on any bytes, and the plain text form of every
// finite float and double taken from the bytes reads back to within half a
// unit of its last significant digit (the 7th, or the 16th). The digits are
// checked against the C library's exact expansion ("%.800e" prints every
// digit of a double), rounded half-up here, and so is the choice of fixed or
// exponent notation. Number templates are run on the same values.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "services/number_text.h"
#include "services/text_to_number.h"

namespace {

using vordane::FormatUsing;
using vordane::PlainText;
using vordane::PlainTextDouble;
using vordane::ReadNumberPrefix;
using vordane::Val;

void Require(bool condition, const char* what, std::string_view detail) {
  if (condition) return;
  std::fprintf(stderr, "%s: \"%.*s\"\n", what, static_cast<int>(detail.size()), detail.data());
  std::abort();
}

// A decimal number as its significant digits and the power of ten of the
// last one.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

void Normalise(Decimal& number) {
  size_t first = number.digits.find_first_not_of('0');
  if (first == std::string::npos) {
    number = {};
    return;
  }
  number.digits.erase(0, first);
  while (number.digits.back() == '0') {
    number.digits.pop_back();
    ++number.exponent;
  }
}

// The exact expansion of |value| from the C library, and the power of ten
// of its first digit.
Decimal LibraryExpansion(double value, int& leading_exponent) {
  char buffer[1024];
  std::snprintf(buffer, sizeof buffer, "%.800e", std::fabs(value));
  const std::string text = buffer;
  const size_t e = text.find('e');
  leading_exponent = std::atoi(text.c_str() + e + 1);
  Decimal number{text.substr(0, 1) + text.substr(2, e - 2), leading_exponent - 800};
  Normalise(number);
  return number;
}

// Half-up to `count` significant digits, on the digit string alone.
Decimal RoundHalfUp(Decimal number, int count) {
  if (static_cast<int>(number.digits.size()) <= count) return number;
  const bool up = number.digits[count] >= '5';
  number.exponent += static_cast<int>(number.digits.size()) - count;
  number.digits.resize(count);
  if (up) {
    int i = count - 1;
    while (i >= 0 && number.digits[i] == '9') number.digits[i--] = '0';
    if (i < 0) {
      number.digits.insert(number.digits.begin(), '1');
    } else {
      ++number.digits[i];
    }
  }
  Normalise(number);
  return number;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads a plain text form back: checks its shape and returns its digits.
// `mantissa` receives the text before the exponent letter, `power` the
// exponent (0 in fixed notation).
Decimal ParsePlain(const std::string& text, char letter, bool& exponent_form, std::string& mantissa,
                   int& power) {
  Require(text.size() >= 2 && (text[0] == ' ' || text[0] == '-'), "sign character", text);
  const size_t letter_at = text.find(letter);
  exponent_form = letter_at != std::string::npos;
  mantissa = text.substr(1, exponent_form ? letter_at - 1 : std::string::npos);
  power = 0;
  if (exponent_form) {
    const std::string exponent = text.substr(letter_at + 1);
    Require(exponent.size() >= 3 && (exponent[0] == '+' || exponent[0] == '-'), "exponent", text);
    for (size_t i = 1; i < exponent.size(); ++i) Require(IsDigit(exponent[i]), "exponent", text);
    Require(exponent.size() == 3 || exponent[1] != '0', "exponent digits", text);
    power = std::atoi(exponent.c_str());
    Require(mantissa.size() == 1 || (mantissa.size() >= 3 && mantissa[1] == '.'), "mantissa", text);
    Require(mantissa[0] != '0', "leading digit", text);
  }
  const size_t point = mantissa.find('.');
  Require(point != 0 || mantissa.size() > 1, "lone point", text);
  Require(point == std::string::npos || point + 1 < mantissa.size(), "trailing point", text);
  if (point != std::string::npos) Require(mantissa.back() != '0', "trailing zero", text);
  Require(mantissa == "0" || mantissa[0] != '0', "zero before the point", text);
  Decimal number;
  for (size_t i = 0; i < mantissa.size(); ++i) {
    if (i == point) continue;
    Require(IsDigit(mantissa[i]), "digit", text);
    number.digits += mantissa[i];
  }
  number.exponent = power;
  if (point != std::string::npos) {
    number.exponent -= static_cast<int>(mantissa.size() - point - 1);
  }
  Normalise(number);
  return number;
}

void CheckPlain(double value, const std::string& text, int precision, char letter) {
  bool exponent_form = false;
  std::string mantissa;
  int power = 0;
  const Decimal written = ParsePlain(text, letter, exponent_form, mantissa, power);
  Require((text[0] == '-') == (value < 0), "sign", text);

  int leading_exponent = 0;
  const Decimal expected = RoundHalfUp(LibraryExpansion(value, leading_exponent), precision);
  Require(written.digits == expected.digits && written.exponent == expected.exponent, "digits",
          text);
  if (!expected.digits.empty()) {
    const int n = static_cast<int>(expected.digits.size());
    const int e = expected.exponent;
    const bool fixed = std::abs(e) <= precision && n + e <= precision;
    Require(fixed != exponent_form, "notation", text);
  }

  // Read back: the mantissa through Val, scaled by the exponent.
  const long double back = std::fabs(static_cast<long double>(Val(mantissa))) *
                           std::pow(10.0L, static_cast<long double>(power));
  const long double half_unit = 0.5L * std::pow(10.0L, leading_exponent - (precision - 1));
  // Val's own rounding to double (and the scaling) may add a unit or two of
  // the double's last place.
  const double magnitude = std::fabs(value);
  const long double slack = 2.0L * (std::nextafter(magnitude, INFINITY) - magnitude) +
                            static_cast<long double>(magnitude) * 1e-18L;
  Require(std::fabs(back - static_cast<long double>(magnitude)) <= half_unit + slack, "read back",
          text);
}

void CheckTemplate(std::string_view pattern, double value) {
  const std::string text = FormatUsing(pattern, value);
  Require(text.size() >= pattern.size(), "field width", text);
  // A number too wide is written in full, with no mark and no blank before
  // it: the field grows by what it needs.
  Require(text.find('%') == std::string::npos, "no overflow mark", text);
  if (text.size() > pattern.size()) Require(text[0] != ' ', "grown field width", text);
  if (!std::isfinite(value) || text.find('E') != std::string::npos) return;
  const size_t point = pattern.find('.');
  const int decimals =
      point == std::string_view::npos ? 0 : static_cast<int>(pattern.size() - point - 1);
  const size_t text_point = text.find('.');
  Require(decimals == 0 ? text_point == std::string::npos
                        : text_point != std::string::npos &&
                              static_cast<int>(text.size() - text_point - 1) == decimals,
          "decimals", text);
  const long double back = Val(text);
  const long double half_unit = 0.5L * std::pow(10.0L, -decimals);
  Require(std::fabs(back - static_cast<long double>(value)) <=
              half_unit * (1 + 1e-12L) + std::fabs(value) * 1e-15L,
          "template value", text);
}

void CheckTextToNumber(std::string_view text) {
  const vordane::NumberPrefix number = ReadNumberPrefix(text);
  Require(number.consumed <= text.size(), "consumed", text);
  Require(Val(text) == number.value || (std::isnan(Val(text)) && std::isnan(number.value)), "Val",
          text);
  size_t start = 0;
  while (start < text.size() && text[start] == ' ') ++start;
  if (!number.has_digits) {
    Require(number.value == 0 && number.consumed == start, "no digits", text);
    return;
  }
  const std::string read(text.substr(start, number.consumed - start));
  const bool has_point = read.find('.') != std::string::npos;
  if (number.consumed < text.size()) {
    const char next = text[number.consumed];
    Require(!IsDigit(next) && (next != '.' || has_point), "stopped early", text);
  }
  const double library = std::strtod(read.c_str(), nullptr);
  const float library_single = std::strtof(read.c_str(), nullptr);
  Require(number.value == library, "value", text);
  Require(number.single_value == library_single, "single value", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CheckTextToNumber(std::string_view(reinterpret_cast<const char*>(data), size));

  static constexpr std::string_view kTemplates[] = {"##",     "###", "####", "##.####",
                                                    "###.##", ".##", "#.#"};
  const std::string_view pattern = kTemplates[size % std::size(kTemplates)];
  if (size >= 4) {
    float single = 0;
    std::memcpy(&single, data, sizeof single);
    const std::string text = PlainText(single);
    if (std::isfinite(single)) {
      CheckPlain(single, text, 7, 'E');
      CheckTemplate(pattern, single);
    }
  }
  if (size >= 8) {
    double value = 0;
    std::memcpy(&value, data, sizeof value);
    const std::string text = PlainTextDouble(value);
    if (std::isfinite(value)) {
      CheckPlain(value, text, 16, 'D');
      CheckTemplate(pattern, value);
    }
  }
  return 0;
}
