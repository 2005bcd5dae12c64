#ifndef VORDANE_SERVICES_NUMBER_TEXT_H_
#define VORDANE_SERVICES_NUMBER_TEXT_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "services/random_source.h"

namespace vordane {

// ---- Number text ---------------------------------------------------------
//
// The plain text form of a number, as the screen and the printer show it:
// the sign character ("-" for a negative value, otherwise one blank), then
// the magnitude's exact decimal expansion rounded half-up to 7 significant
// digits (16 for double precision) with trailing zeros dropped, written in
// fixed notation without a zero before the point (.5, -.25, 0) when the
// exponent allows, otherwise in exponent notation (1E+07, 1.234567E-08;
// "D" in place of "E" for double precision).

// Single precision.
std::string PlainText(float value);
// Double precision.
std::string PlainTextDouble(double value);

// A number written as an item: its plain text followed by one blank.
std::string NumberItem(float value);

// The plain text form without the sign blank for a positive value:
// NumText(7) is "7", NumText(0) is " 0", NumText(-3) is "-3".
std::string NumText(float value);

// A value through a number template such as "##", "###", "####", "##.####"
// or "###.##": rounded half-up to the template's decimals, right-aligned,
// the minus sign inside the field, a 0 before the point when a position is
// free; a value too wide for the template is written in full after "%"
// (in exponent notation when short by more than four positions).
std::string FormatUsing(std::string_view pattern, double value);

// ---- Text fields ---------------------------------------------------------

// A text in a field of `width` characters: left-aligned, padded with
// blanks, cut when longer. Both the "\  \" fields (width = blanks + 2) and
// the fixed four-character SheetNumber field follow this rule.
std::string FixedField(std::string_view text, size_t width);

// ---- Helpers -------------------------------------------------------------

// A uniform whole number 1 to n: floor(r × n) + 1 for the next random real
// r, computed without intermediate rounding.
int RandomInt(RandomSource& random, int n);

// −1 raised to the power RandomInt(10): −1 or +1, each with probability 1/2.
int RandomSign(RandomSource& random);

// Reduces the fraction numerator / denominator in place by the greatest
// common divisor found by Euclid's method on signed values, so signs can
// move: (4, −6) gives (−2, 3), (−6, −4) gives (3, 2). Leaves (N, 0), (N, 1)
// and (0, D) unchanged; N = D gives (1, 1). Forms N − D as a 16-bit
// integer; a difference outside −32768 … 32767 is the failure "Overflow".
void ReduceFraction(int16_t& numerator, int16_t& denominator);

// The integer part of n × factor, computed exactly from the single-precision
// factor (0.8f is slightly above 0.8: n = 10 gives 8).
int WholeSecondsTimes(int n, float factor);

// The integer part of n / divisor, computed exactly from the single-precision
// divisor (2.4f is slightly above 2.4: n = 12 gives 4).
int WholeSecondsDividedBy(int n, float divisor);

// n × factor rounded to the nearest whole number, halves to even, computed
// exactly from the single-precision factor: the grade scale's thresholds.
int RoundedTimes(int n, float factor);

// A real stored into an integer: the nearest whole number, halves to even.
long RoundHalfEven(double value);

}  // namespace vordane

#endif  // VORDANE_SERVICES_NUMBER_TEXT_H_
