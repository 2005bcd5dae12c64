// Provisional number text: enough for the rest of the program to run while
// the exact implementation is written. Replaced wholesale by it.
#include "services/number_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "services/failure.h"

namespace vordane {
namespace {

std::string Plain(double value, int digits, char exponent_letter) {
  if (value == 0) return " 0";
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, std::fabs(value));
  std::string text(buffer);
  const size_t e = text.find('e');
  std::string mantissa = text.substr(0, e);
  const int exponent = std::atoi(text.c_str() + e + 1);
  std::string all_digits;
  for (char c : mantissa) {
    if (c != '.') all_digits += c;
  }
  while (all_digits.size() > 1 && all_digits.back() == '0') all_digits.pop_back();
  const int n = static_cast<int>(all_digits.size());
  const int e10 = exponent - (n - 1);
  std::string body;
  if (std::abs(e10) <= digits && n + e10 <= digits) {
    if (e10 >= 0) {
      body = all_digits + std::string(static_cast<size_t>(e10), '0');
    } else if (-e10 >= n) {
      body = "." + std::string(static_cast<size_t>(-e10 - n), '0') + all_digits;
    } else {
      body = all_digits.substr(0, static_cast<size_t>(n + e10)) + "." +
             all_digits.substr(static_cast<size_t>(n + e10));
    }
  } else {
    body = all_digits.substr(0, 1);
    if (n > 1) body += "." + all_digits.substr(1);
    char exp[16];
    std::snprintf(exp, sizeof exp, "%c%c%02d", exponent_letter, exponent < 0 ? '-' : '+',
                  std::abs(exponent));
    body += exp;
  }
  return (value < 0 ? "-" : " ") + body;
}

}  // namespace

std::string PlainText(float value) { return Plain(value, 7, 'E'); }
std::string PlainTextDouble(double value) { return Plain(value, 16, 'D'); }
std::string NumberItem(float value) { return PlainText(value) + " "; }

std::string NumText(float value) {
  const std::string text = PlainText(value);
  return value > 0 ? text.substr(1) : text;
}

std::string FormatUsing(std::string_view pattern, double value) {
  const size_t point = pattern.find('.');
  const int decimals = point == std::string_view::npos
                           ? 0
                           : static_cast<int>(pattern.size() - point - 1);
  const int before = static_cast<int>(point == std::string_view::npos ? pattern.size() : point);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  std::string text(buffer);
  if (std::fabs(value) < 1 && decimals > 0 && text.starts_with("-0.")) text = "-0" + text.substr(2);
  const size_t text_point = text.find('.');
  const int integer_part = static_cast<int>(text_point == std::string::npos ? text.size() : text_point);
  if (integer_part > before) return "%" + text;
  return std::string(static_cast<size_t>(before - integer_part), ' ') + text;
}

std::string FixedField(std::string_view text, size_t width) {
  std::string field(text.substr(0, width));
  field.resize(width, ' ');
  return field;
}

int RandomInt(RandomSource& random, int n) {
  const double r = random.Next();
  double f = std::floor(r * n);
  if (std::fma(r, n, -f) < 0) f -= 1;
  return static_cast<int>(f) + 1;
}

int RandomSign(RandomSource& random) { return RandomInt(random, 10) % 2 == 1 ? -1 : 1; }

void ReduceFraction(int16_t& numerator, int16_t& denominator) {
  const int difference = numerator - denominator;
  if (difference < -32768 || difference > 32767) Fail(kOverflow, "reducing a fraction");
  if (denominator == 0 || denominator == 1 || numerator == 0) return;
  if (numerator == denominator) {
    numerator = denominator = 1;
    return;
  }
  int a = std::max(numerator, denominator);
  int b = std::min(numerator, denominator);
  int g = b;
  for (;;) {
    const int r = a % b;
    a = b;
    g = b;
    b = r;
    if (r == 0) break;
  }
  numerator = static_cast<int16_t>(numerator / g);
  denominator = static_cast<int16_t>(denominator / g);
}

int WholeSecondsTimes(int n, float factor) {
  return static_cast<int>(std::floor(n * static_cast<double>(factor)));
}

int WholeSecondsDividedBy(int n, float divisor) {
  return static_cast<int>(std::floor(n / static_cast<double>(divisor)));
}

int RoundedTimes(int n, float factor) {
  return static_cast<int>(RoundHalfEven(n * static_cast<double>(factor)));
}

long RoundHalfEven(double value) { return std::lrint(value); }

}  // namespace vordane
