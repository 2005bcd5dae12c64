/*
 * Keeps fractions in one reduced form and rounds them to decimals. Sums, products and quotients go
 * through Rational::Of unless both operands are whole, so the memberwise == of the header can
 * compare values. Decimal writing scales a value by a power of ten and rounds it to an integer.
 */
#include "worksheets/math/number.h"

#include <cstdlib>
#include <numeric>

namespace vordane {

Rational Rational::Of(int64_t n, int64_t d) {
  if (d == 1) return Rational{n, 1};
  if (d < 0) {
    n = -n;
    d = -d;
  }
  // std::gcd ignores the sign of n, and gcd(0, d) is d, so 0/5 becomes 0/1.
  const int64_t divisor = std::gcd(n, d);
  if (divisor > 1) {
    n /= divisor;
    d /= divisor;
  }
  return Rational{n, d};
}

Rational operator+(const Rational& a, const Rational& b) {
  if (a.denominator == 1 && b.denominator == 1) return Rational{a.numerator + b.numerator, 1};
  return Rational::Of(a.numerator * b.denominator + b.numerator * a.denominator,
                      a.denominator * b.denominator);
}

Rational operator-(const Rational& a, const Rational& b) { return a + b.Negated(); }

Rational operator*(const Rational& a, const Rational& b) {
  if (a.denominator == 1 && b.denominator == 1) return Rational{a.numerator * b.numerator, 1};
  return Rational::Of(a.numerator * b.numerator, a.denominator * b.denominator);
}

Rational operator/(const Rational& a, const Rational& b) {
  return Rational::Of(a.numerator * b.denominator, a.denominator * b.numerator);
}

bool operator<(const Rational& a, const Rational& b) {
  // Cross-multiplying keeps the order because both denominators are positive.
  return a.numerator * b.denominator < b.numerator * a.denominator;
}

namespace {

int64_t PowerOfTen(int places) {
  int64_t power = 1;
  for (int i = 0; i < places; ++i) power *= 10;
  return power;
}

// n/d rounded half away from zero, for d > 0.
int64_t RoundedQuotient(int64_t n, int64_t d) {
  // Adding half of d before dividing rounds the magnitude: −5/2 gives (10 + 2) / 4 = 3, then −3.
  const int64_t magnitude = (std::llabs(n) * 2 + d) / (2 * d);
  return n < 0 ? -magnitude : magnitude;
}

}  // namespace

Number Number::Decimal(Rational value, int places) {
  Number number{value, places, false};
  // 7/3 to 2 places scales to 233, and 233/100 is not 7/3, so it is approximate.
  number.approximate = !(Rational::Of(number.ScaledDecimal(), PowerOfTen(places)) == value);
  return number;
}

int64_t Number::ScaledDecimal() const {
  return RoundedQuotient(value.numerator * PowerOfTen(places < 0 ? 0 : places), value.denominator);
}

}  // namespace vordane
