#ifndef VORDANE_SERVICES_EXACT_DECIMAL_H_
#define VORDANE_SERVICES_EXACT_DECIMAL_H_

#include <string>

namespace vordane {

// A non-negative decimal number held digit by digit: its value is
// digits × 10^exponent. The digits have no leading and no trailing zeros,
// so every value has exactly one form; zero has no digits (and exponent 0).
struct DecimalDigits {
  std::string digits;  // '1'...'9' first and last, most significant first
  int exponent = 0;    // the power of ten of the last digit

  bool IsZero() const { return digits.empty(); }
  // The number of digits before the point (zero or negative for a value
  // below 1: .05 gives -1).
  int IntegerDigitCount() const { return static_cast<int>(digits.size()) + exponent; }

  bool operator==(const DecimalDigits&) const = default;
};

// The exact decimal expansion of |value|. Every finite double (and so every
// float) is an integer times a power of two, which has a finite expansion:
// at most 767 significant digits. `value` must be finite.
DecimalDigits ExactDecimal(double value);

// `number` rounded half-up to `count` significant digits (count >= 1).
DecimalDigits RoundToSignificant(const DecimalDigits& number, int count);

// `number` rounded half-up to `decimals` places after the point (decimals
// may be negative: -1 rounds to whole tens).
DecimalDigits RoundToDecimals(const DecimalDigits& number, int decimals);

// The digits before the point ("" for a value below 1) and the first
// `decimals` digits after it, zeros filled in.
std::string IntegerPart(const DecimalDigits& number);
std::string FractionPart(const DecimalDigits& number, int decimals);

}  // namespace vordane

#endif  // VORDANE_SERVICES_EXACT_DECIMAL_H_
