#ifndef VORDANE_WORKSHEETS_MATH_NUMBER_H_
#define VORDANE_WORKSHEETS_MATH_NUMBER_H_

#include <cstdint>

namespace vordane {

// The numbers of the problem model: exact rationals, and numbers as a sheet
// writes them (exactly, or as a decimal with its places). Pure data.

// An exact rational number, always in lowest terms with a positive
// denominator (0 is 0/1).
struct Rational {
  int64_t numerator = 0;
  int64_t denominator = 1;

  // n/d reduced, the sign carried by the numerator. `d` must not be 0.
  static Rational Of(int64_t n, int64_t d = 1);

  bool is_integer() const { return denominator == 1; }
  bool is_zero() const { return numerator == 0; }
  bool is_negative() const { return numerator < 0; }
  Rational Negated() const { return Rational{-numerator, denominator}; }
  Rational Abs() const { return Rational{numerator < 0 ? -numerator : numerator, denominator}; }

  friend bool operator==(const Rational&, const Rational&) = default;
};

// Exact arithmetic on rationals (the values of a sheet are small; the
// products stay far inside 64 bits).
Rational operator+(const Rational& a, const Rational& b);
Rational operator-(const Rational& a, const Rational& b);
Rational operator*(const Rational& a, const Rational& b);
Rational operator/(const Rational& a, const Rational& b);  // b must not be 0
bool operator<(const Rational& a, const Rational& b);

// A number as a sheet writes it: its exact value, and whether it is written
// exactly (a whole number or a fraction a/b) or as a decimal with a fixed
// number of places. A decimal that is not the exact value is its value
// rounded half away from zero to `places`, and is marked `approximate`
// (written with ≈ where it is an answer).
struct Number {
  Rational value;
  int places = -1;  // -1: exact form; 0 or more: a decimal with this many places
  bool approximate = false;

  static Number Exact(Rational value) { return Number{value, -1, false}; }
  static Number Integer(int64_t value) { return Exact(Rational::Of(value)); }
  // `value` written with `places` decimal places; approximate when the
  // rounded decimal differs from it.
  static Number Decimal(Rational value, int places);

  bool is_decimal() const { return places >= 0; }
  // Whether the number is written with a minus sign: a decimal by its
  // written digits (−0.001 to two places is written 0.00), else by its value.
  bool is_written_negative() const {
    return is_decimal() ? ScaledDecimal() < 0 : value.is_negative();
  }
  // The written decimal scaled by 10^places (rounded half away from zero),
  // for a decimal number: 2.3333 with 4 places is 23333.
  int64_t ScaledDecimal() const;

  friend bool operator==(const Number&, const Number&) = default;
};

// The unknowns of the problems.
enum class Variable : char { kNone = 0, kX = 'x', kY = 'y', kZ = 'z', kM = 'm' };

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_MATH_NUMBER_H_
