#include "worksheets/systems/systems_number_text.h"

#include <cmath>
#include <cstdlib>

#include "services/number_text.h"

namespace vordane {
namespace {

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
void AppendDigits(std::string& out, int n) {
  if (n >= 100) out += static_cast<char>('0' + n / 100);
  if (n >= 10) out += static_cast<char>('0' + n / 10 % 10);
  out += static_cast<char>('0' + n % 10);
}

// Appends the plain form without its sign: no 0 before the point, no
// trailing zeros, zero as 0.
void AppendMagnitude(std::string& out, const ShortDecimal& d) {
  if (d.whole != 0 || d.hundredths == 0) AppendDigits(out, d.whole);
  if (d.hundredths != 0) {
    out += '.';
    out += static_cast<char>('0' + d.hundredths / 10);
    if (d.hundredths % 10 != 0) out += static_cast<char>('0' + d.hundredths % 10);
  }
}

}  // namespace

void AppendSheetNumText(std::string& out, float value) {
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

void AppendSheetNumberItem(std::string& out, float value) {
  ShortDecimal d;
  if (!ShortDecimalOf(value, d)) {
    out += NumberItem(value);
    return;
  }
  out += d.negative ? '-' : ' ';
  AppendMagnitude(out, d);
  out += ' ';
}

void AppendSheetTemplateText(std::string& out, float value) {
  ShortDecimal d;
  if (!ShortDecimalOf(value, d)) {
    out += FormatUsing("###.##", value);
    return;
  }
  // Three positions before the point; a number needing more is written in
  // full and the field grows.
  const int before_point = (d.negative ? 1 : 0) + (d.whole >= 100 ? 3 : d.whole >= 10 ? 2 : 1);
  if (before_point < 3) out.append(static_cast<size_t>(3 - before_point), ' ');
  if (d.negative) out += '-';
  AppendDigits(out, d.whole);
  out += '.';
  out += static_cast<char>('0' + d.hundredths / 10);
  out += static_cast<char>('0' + d.hundredths % 10);
}

std::string SheetNumText(float value) {
  std::string text;
  AppendSheetNumText(text, value);
  return text;
}

std::string SheetNumberItem(float value) {
  std::string text;
  AppendSheetNumberItem(text, value);
  return text;
}

std::string SheetTemplateText(float value) {
  std::string text;
  AppendSheetTemplateText(text, value);
  return text;
}

}  // namespace vordane
