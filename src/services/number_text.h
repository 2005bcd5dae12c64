#ifndef VORDANE_SERVICES_NUMBER_TEXT_H_
#define VORDANE_SERVICES_NUMBER_TEXT_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "services/random.h"
#include "services/random_source.h"

namespace vordane {

// ---- Number text ---------------------------------------------------------
//
// The plain text form of a number, as the screen and the printer show it:
// the sign character ("-" for a negative value, otherwise one blank), then
// the magnitude's exact decimal expansion rounded half-up to 7 significant
// digits (16 for double precision) with trailing zeros dropped. With n
// digits left and the value n digits × 10^e, the form is fixed notation
// when |e| <= 7 and n + e <= 7 (16 and 16 for double precision): no zero
// before the point (.5, -.25, .05, .0000001), zeros appended to a whole
// number (1000000), zero is " 0". Otherwise it is exponent notation: the
// first digit, the point and the other digits if any, "E" ("D" for double
// precision), the exponent's sign and at least two digits (1E+07,
// 1.234567E+07, 1.5E-08).
//
// Negative zero is not negative: it is written " 0". Infinities and NaN,
// which no worksheet value reaches, are written " Inf", "-Inf" and " NaN".

// Single precision.
std::string PlainText(float value);
// Double precision.
std::string PlainTextDouble(double value);

// A number written as an item: its plain text followed by one blank.
std::string NumberItem(float value);

// The plain text form without the sign blank for a positive value:
// NumText(7) is "7", NumText(0) is " 0", NumText(-3) is "-3".
std::string NumText(float value);

// A value through a number template: each '#' is a digit position and one
// '.' places the point ("##", "###", "####", "##.####", "###.##"). The value
// is rounded half-up on its exact decimal expansion to as many decimals as
// there are '#' after the point, always filled with zeros; right-aligned in
// a field as wide as the template, the minus sign directly before the first
// digit, a 0 before the point when the value is below 1 and a position is
// still free (0.5 through "##.####" is " 0.5000"). A value whose sign and
// integer digits need more positions than stand before the point is
// written in full, without blanks before it, and the field grows by the
// characters it needs ("100" through "##", "-150.50" through "###.##");
// when it is short by more than four positions, in exponent notation of
// the plain form, without the sign blank ("1E+06" through "##"). No mark
// is put before an overflowing number, so it can stand in an equation on
// paper. Infinities and NaN are "Inf", "-Inf" and "NaN", right-aligned in
// the field. A negative value that rounds to zero keeps its sign (-0.001
// through "###.##" is " -0.00"); negative zero is written as zero.
std::string FormatUsing(std::string_view pattern, double value);

// ---- Appended number texts ----------------------------------------------
//
// The same texts appended to the end of `out`, for lines built in memory.
// A sheet prints about a thousand numbers, nearly all whole numbers or
// decimals of at most two places below 1000 in magnitude; for those (a value
// that is the nearest single-precision real to such a decimal) the text is
// built straight from its hundredths, since rounding it to seven
// significant digits gives that decimal back. Any other value goes through
// the general forms above.

// The decimal digits of |n|: 7 gives "7", -12 gives "12", 0 gives "0".
void AppendDigits(std::string& out, long n);

// NumText(value): "7", "-3", " 0", ".4", "-.35".
void AppendNumText(std::string& out, float value);

// NumberItem(value): " 7 ", "-3 ", " 0 ", " .4 ".
void AppendNumberItem(std::string& out, float value);

// FormatUsing(pattern, value): through "###.##", "  6.04", "  0.00",
// " -0.35", "%-150.50".
void AppendFormatUsing(std::string& out, std::string_view pattern, float value);

// ---- Text fields ---------------------------------------------------------

// A text in a field of `width` characters: left-aligned, padded with
// blanks, cut when longer. Both the "\  \" fields (width = blanks + 2) and
// the fixed four-character SheetNumber field follow this rule.
std::string FixedField(std::string_view text, size_t width);

// The width of the SheetNumber field.
inline constexpr size_t kSheetNumberWidth = 4;

// ---- Helpers -------------------------------------------------------------

// A uniform whole number 1 to n (n >= 1): floor(r × n) + 1 for the next
// random real r, computed exactly (a product that rounds up to a whole
// number is corrected), so every r in [0, 1) gives a result in 1 … n.
int RandomInt(RandomSource& random, int n);

// RandomInt's result for the random real r already drawn.
int RandomIntOf(double r, int n);

// RandomInt's result for r = units × 2^-53 (units < 2^53, n >= 1), the
// values the program's generator gives: floor(units × n / 2^53) + 1 in
// 64-bit integer pieces, units = high × 2^32 + low.
inline int RandomIntOfUnits(uint64_t units, int n) {
  const uint64_t high = units >> 32;
  const uint64_t low = units & 0xFFFFFFFFu;
  const auto m = static_cast<uint64_t>(n);
  return static_cast<int>((high * m + ((low * m) >> 32)) >> 21) + 1;
}

// RandomInt drawn from the program's own generator, inline and without a
// virtual call: the same draw and the same result as through RandomSource.
inline int RandomInt(Random& random, int n) {
  const uint64_t units = random.NextUnits();
  if (n > 0) [[likely]] {
    return RandomIntOfUnits(units, n);
  }
  return RandomIntOf(static_cast<double>(units) * 0x1p-53, n);
}

// −1 raised to the power RandomInt(10): −1 for an odd draw, +1 for an even
// one, each with probability 1/2. A template, so that a Random draws inline.
template <class Source>
int RandomSign(Source& random) {
  // 1 − 2 × (draw mod 2), without a branch on the unpredictable draw.
  return 1 - 2 * (RandomInt(random, 10) & 1);
}

// Reduces the fraction numerator / denominator in place by the greatest
// common divisor found by Euclid's method on signed values, so signs can
// move: (4, −6) gives (−2, 3), (−6, −4) gives (3, 2). Leaves (N, 0), (N, 1)
// and (0, D) unchanged; N = D gives (1, 1). Forms N − D as a 16-bit
// integer; a difference outside −32768 … 32767 is the failure "Overflow",
// and so is a reduced part outside that range ((−32768, −1) would give
// 32768).
void ReduceFraction(int16_t& numerator, int16_t& denominator);

// The integer part (towards zero) of n × factor, computed exactly from the
// single-precision factor: 0.8f is slightly above 0.8 (n = 10 gives 8),
// 0.7f slightly below 0.7 (n = 10 gives 6, n = 100 gives 69).
int WholeSecondsTimes(int n, float factor);

// The integer part (towards zero) of n / divisor, computed exactly from the
// single-precision divisor (nonzero): 2.4f is slightly above 2.4, so n = 12
// gives 4 and every multiple of 12 one less than the exact quotient.
int WholeSecondsDividedBy(int n, float divisor);

// n × factor rounded to the nearest whole number, halves to even, computed
// exactly from the single-precision factor: the grade scale's thresholds
// (n = 36 with 0.9f, 0.8f, 0.7f, 0.6f gives 32, 29, 25, 22).
int RoundedTimes(int n, float factor);

// A real stored into an integer: the nearest whole number, halves to even
// (2.5 gives 2, 3.5 gives 4, -2.5 gives -2). NaN gives 0; values beyond the
// range of long give its nearest end.
long RoundHalfEven(double value);

}  // namespace vordane

#endif  // VORDANE_SERVICES_NUMBER_TEXT_H_
