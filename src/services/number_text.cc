#include "services/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "services/exact_decimal.h"
#include "services/failure.h"

namespace vordane {
namespace {

constexpr int kSingleDigits = 7;
constexpr int kDoubleDigits = 16;

// A rounded magnitude in fixed notation: no zero before the point.
std::string FixedNotation(const DecimalDigits& number) {
  if (number.exponent >= 0) return IntegerPart(number);
  const int integer_digits = number.IntegerDigitCount();
  if (integer_digits > 0) {
    return number.digits.substr(0, integer_digits) + "." + number.digits.substr(integer_digits);
  }
  return "." + std::string(-integer_digits, '0') + number.digits;
}

// A rounded, nonzero magnitude in exponent notation: 1E+07, 1.234567E-08.
std::string ExponentNotation(const DecimalDigits& number, char letter) {
  std::string text(1, number.digits[0]);
  if (number.digits.size() > 1) text += "." + number.digits.substr(1);
  const int exponent = number.IntegerDigitCount() - 1;
  text += letter;
  text += exponent < 0 ? '-' : '+';
  const std::string exponent_digits = std::to_string(exponent < 0 ? -exponent : exponent);
  if (exponent_digits.size() < 2) text += '0';
  return text + exponent_digits;
}

// The plain text form with `precision` significant digits; fixed notation
// reaches 10^precision - 1 and 10^-precision.
std::string PlainForm(double value, int precision, char letter) {
  if (std::isnan(value)) return " NaN";
  std::string text(1, value < 0 ? '-' : ' ');
  if (std::isinf(value)) return text + "Inf";
  // A whole number of at most `precision` digits is its digits: the common
  // case, without the exact expansion.
  const double magnitude = std::fabs(value);
  const double limit = precision == kSingleDigits ? 1e7 : 1e16;
  if (magnitude < limit && magnitude == static_cast<double>(static_cast<uint64_t>(magnitude))) {
    char digits[24];
    const auto end =
        std::to_chars(digits, digits + sizeof digits, static_cast<unsigned long long>(magnitude))
            .ptr;
    return text.append(digits, end);
  }
  const DecimalDigits number = RoundToSignificant(ExactDecimal(value), precision);
  if (number.IsZero()) return text + "0";
  const int digit_count = static_cast<int>(number.digits.size());
  const bool fixed =
      std::abs(number.exponent) <= precision && digit_count + number.exponent <= precision;
  return text + (fixed ? FixedNotation(number) : ExponentNotation(number, letter));
}

// A result stored into an int, held to its range (NaN gives 0).
int ClampToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<int>::max())) {
    return std::numeric_limits<int>::max();
  }
  if (value <= static_cast<double>(std::numeric_limits<int>::min())) {
    return std::numeric_limits<int>::min();
  }
  return static_cast<int>(value);
}

// The positions of a number template before and after its point.
struct TemplateShape {
  int integer_positions = 0;
  int decimals = 0;
  bool has_point = false;
};

TemplateShape ShapeOf(std::string_view pattern) {
  TemplateShape shape;
  for (const char c : pattern) {
    if (c == '.') {
      shape.has_point = true;
    } else if (c == '#') {
      ++(shape.has_point ? shape.decimals : shape.integer_positions);
    }
  }
  return shape;
}

// ---- Short decimals, for the appended texts ----

// A decimal of at most two places, below 1000 in magnitude.
struct ShortDecimal {
  bool negative = false;
  int whole = 0;       // the integer part of the magnitude
  int hundredths = 0;  // the two decimals of the magnitude, 0-99
};

// Whether `value` is the nearest single-precision real to a short decimal,
// and which. Below 1000 a float is within 3.1e-5 of the decimal it was made
// from, less than half a unit of the seventh significant digit (5e-5 at the
// least), so the general text's rounding to seven digits gives that decimal
// exactly.
bool ShortDecimalOf(float value, ShortDecimal& d) {
  if (!(std::abs(value) < 1000)) return false;
  const long scaled = std::lround(static_cast<double>(value) * 100);
  if (static_cast<float>(scaled) / 100.0f != value) return false;
  const long magnitude = std::labs(scaled);
  d.negative = scaled < 0;
  d.whole = static_cast<int>(magnitude / 100);
  d.hundredths = static_cast<int>(magnitude % 100);
  return true;
}

// Appends the digits of a whole number 0-999.
void AppendSmallDigits(std::string& out, int n) {
  if (n >= 100) out += static_cast<char>('0' + n / 100);
  if (n >= 10) out += static_cast<char>('0' + n / 10 % 10);
  out += static_cast<char>('0' + n % 10);
}

// Appends the plain form without its sign: no 0 before the point, no
// trailing zeros, zero as 0.
void AppendMagnitude(std::string& out, const ShortDecimal& d) {
  if (d.whole != 0 || d.hundredths == 0) AppendSmallDigits(out, d.whole);
  if (d.hundredths != 0) {
    out += '.';
    out += static_cast<char>('0' + d.hundredths / 10);
    if (d.hundredths % 10 != 0) out += static_cast<char>('0' + d.hundredths % 10);
  }
}

}  // namespace

std::string PlainText(float value) { return PlainForm(value, kSingleDigits, 'E'); }

std::string PlainTextDouble(double value) { return PlainForm(value, kDoubleDigits, 'D'); }

std::string NumberItem(float value) { return PlainText(value) + " "; }

std::string NumText(float value) {
  std::string text = PlainText(value);
  if (value > 0) text.erase(0, 1);
  return text;
}

std::string FormatUsing(std::string_view pattern, double value) {
  if (!std::isfinite(value)) {
    std::string text = PlainForm(value, kSingleDigits, 'E');
    if (text[0] == ' ') text.erase(0, 1);
    if (text.size() < pattern.size()) text.insert(0, pattern.size() - text.size(), ' ');
    return text;
  }
  const TemplateShape shape = ShapeOf(pattern);
  const bool negative = value < 0;
  const DecimalDigits rounded = RoundToDecimals(ExactDecimal(value), shape.decimals);
  std::string integer_digits = IntegerPart(rounded);
  const std::string sign = negative ? "-" : "";
  std::string decimals;
  if (shape.has_point) decimals = "." + FractionPart(rounded, shape.decimals);

  const int needed = static_cast<int>(integer_digits.size() + sign.size());
  if (needed <= shape.integer_positions) {
    // A free position before the point takes a 0 for a value below 1; a
    // template without decimals always shows at least the digit 0.
    if (integer_digits.empty() && (needed < shape.integer_positions || !shape.has_point)) {
      integer_digits = "0";
    }
    const std::string body = sign + integer_digits + decimals;
    return std::string(pattern.size() > body.size() ? pattern.size() - body.size() : 0, ' ') + body;
  }
  // Too wide for the template: the number in full, the field growing by
  // what it needs; far too wide, in exponent notation.
  if (needed - shape.integer_positions > 4) {
    return sign + ExponentNotation(RoundToSignificant(ExactDecimal(value), kSingleDigits), 'E');
  }
  return sign + integer_digits + decimals;
}

void AppendDigits(std::string& out, long n) {
  char digits[24];
  const auto end =
      std::to_chars(digits, digits + sizeof digits, static_cast<unsigned long>(n < 0 ? -n : n)).ptr;
  out.append(digits, static_cast<size_t>(end - digits));
}

void AppendNumText(std::string& out, float value) {
  ShortDecimal d;
  if (!ShortDecimalOf(value, d)) {
    out += NumText(value);
    return;
  }
  if (d.negative) {
    out += '-';
  } else if (!(value > 0)) {
    out += ' ';
  }
  AppendMagnitude(out, d);
}

void AppendNumberItem(std::string& out, float value) {
  ShortDecimal d;
  if (!ShortDecimalOf(value, d)) {
    out += NumberItem(value);
    return;
  }
  out += d.negative ? '-' : ' ';
  AppendMagnitude(out, d);
  out += ' ';
}

void AppendFormatUsing(std::string& out, std::string_view pattern, float value) {
  ShortDecimal d;
  if (pattern != "###.##" || !ShortDecimalOf(value, d)) {
    out += FormatUsing(pattern, value);
    return;
  }
  // Three positions before the point; a number needing more is written in
  // full and the field grows.
  const int before_point = (d.negative ? 1 : 0) + (d.whole >= 100 ? 3 : d.whole >= 10 ? 2 : 1);
  if (before_point < 3) out.append(static_cast<size_t>(3 - before_point), ' ');
  if (d.negative) out += '-';
  AppendSmallDigits(out, d.whole);
  out += '.';
  out += static_cast<char>('0' + d.hundredths / 10);
  out += static_cast<char>('0' + d.hundredths % 10);
}

std::string FixedField(std::string_view text, size_t width) {
  std::string field(text.substr(0, width));
  field.resize(width, ' ');
  return field;
}

int RandomInt(RandomSource& random, int n) { return RandomIntOf(random.Next(), n); }

int RandomIntOf(double r, int n) {
  // The program's generator gives multiples of 2^-53, for which r × n is an
  // exact integer product: the common case, without floating point.
  const double units = r * 0x1p53;
  const auto k = r >= 0 && r < 1 ? static_cast<uint64_t>(units) : 0;
  if (n > 0 && r >= 0 && r < 1 && static_cast<double>(k) == units) {
    return RandomIntOfUnits(k, n);
  }
  const auto scale = static_cast<double>(n);
  double whole = std::floor(r * scale);
  // r × n can round up onto a whole number it lies just below.
  if (std::fma(r, scale, -whole) < 0) whole -= 1;
  return ClampToInt(whole) + 1;
}

void ReduceFraction(int16_t& numerator, int16_t& denominator) {
  if (denominator == 0 || denominator == 1 || numerator == 0) return;
  const auto fits = [](int value) {
    return value >= std::numeric_limits<int16_t>::min() &&
           value <= std::numeric_limits<int16_t>::max();
  };
  const int difference = numerator - denominator;
  if (!fits(difference)) {
    Fail(kOverflow,
         std::to_string(numerator) + " - " + std::to_string(denominator) + " is beyond 16 bits");
  }
  if (difference == 0) {
    numerator = 1;
    denominator = 1;
    return;
  }
  // Euclid on the signed values; the divisor keeps the sign of the smaller.
  int a = numerator > denominator ? numerator : denominator;
  int b = numerator > denominator ? denominator : numerator;
  int divisor = b;
  for (;;) {
    const int remainder = a % b;
    a = b;
    divisor = b;
    b = remainder;
    if (remainder == 0) break;
  }
  const int reduced_numerator = numerator / divisor;
  const int reduced_denominator = denominator / divisor;
  if (!fits(reduced_numerator) || !fits(reduced_denominator)) {
    Fail(kOverflow, std::to_string(numerator) + "/" + std::to_string(denominator) +
                        " reduced is beyond 16 bits");
  }
  numerator = static_cast<int16_t>(reduced_numerator);
  denominator = static_cast<int16_t>(reduced_denominator);
}

int WholeSecondsTimes(int n, float factor) {
  const double a = std::fabs(static_cast<double>(n));
  const double b = std::fabs(static_cast<double>(factor));
  double whole = std::trunc(a * b);
  // The rounded product can land on a whole number the exact one is below.
  if (std::fma(a, b, -whole) < 0) whole -= 1;
  return ClampToInt(((n < 0) != (factor < 0)) ? -whole : whole);
}

int WholeSecondsDividedBy(int n, float divisor) {
  const double a = std::fabs(static_cast<double>(n));
  const double b = std::fabs(static_cast<double>(divisor));
  double whole = std::trunc(a / b);
  // The rounded quotient can land on a whole number the exact one is below.
  if (std::isfinite(whole) && std::fma(whole, b, -a) > 0) whole -= 1;
  return ClampToInt(((n < 0) != (divisor < 0)) ? -whole : whole);
}

int RoundedTimes(int n, float factor) {
  const auto a = static_cast<double>(n);
  const auto b = static_cast<double>(factor);
  const double product = a * b;
  if (!std::isfinite(product)) return ClampToInt(product);
  // The rounded product decides, except when it is exactly a half: then the
  // sign of the rounding error says which way the exact product lies.
  const double below = std::floor(product);
  if (product - below == 0.5) {
    const double error = std::fma(a, b, -product);
    if (error > 0) return ClampToInt(below + 1);
    if (error < 0) return ClampToInt(below);
  }
  const long rounded = RoundHalfEven(product);
  return ClampToInt(static_cast<double>(rounded));
}

long RoundHalfEven(double value) {
  if (std::isnan(value)) return 0;
  constexpr double kLimit = 9223372036854775808.0;  // 2^63
  if (value >= kLimit) return std::numeric_limits<long>::max();
  if (value < -kLimit) return std::numeric_limits<long>::min();
  const double below = std::floor(value);
  const double above_by = value - below;
  const auto whole = static_cast<long>(below);
  if (above_by > 0.5) return whole + 1;
  if (above_by < 0.5) return whole;
  return whole % 2 == 0 ? whole : whole + 1;
}

}  // namespace vordane
