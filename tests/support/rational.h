/*
 * Gives the tests exact fraction arithmetic on 64-bit integers. Results that may need reducing go
 * through the constructor, which normalizes them, and the comparisons rely on that single form.
 */
#ifndef VORDANE_TESTS_SUPPORT_RATIONAL_H_
#define VORDANE_TESTS_SUPPORT_RATIONAL_H_

#include <cstdint>
#include <numeric>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace vordane::testing {

// An exact fraction in lowest terms with a positive denominator, for
// checking answers independently of the generators' arithmetic.
class Rational {
 public:
  // Not explicit, so a plain integer converts to a fraction over 1.
  Rational(int64_t numerator = 0, int64_t denominator = 1) : n_(numerator), d_(denominator) {
    Normalize();
  }

  int64_t numerator() const { return n_; }
  int64_t denominator() const { return d_; }
  bool is_integer() const { return d_ == 1; }

  friend Rational operator+(Rational x, Rational y) {
    return Rational(x.n_ * y.d_ + y.n_ * x.d_, x.d_ * y.d_);
  }
  friend Rational operator-(Rational x, Rational y) {
    return Rational(x.n_ * y.d_ - y.n_ * x.d_, x.d_ * y.d_);
  }
  friend Rational operator*(Rational x, Rational y) { return Rational(x.n_ * y.n_, x.d_ * y.d_); }
  // A negative divisor leaves a negative denominator for the constructor to turn round: 1/2 over
  // -3/4 gives 4/-6, then -2/3.
  friend Rational operator/(Rational x, Rational y) { return Rational(x.n_ * y.d_, x.d_ * y.n_); }
  friend Rational operator-(Rational x) { return Rational(-x.n_, x.d_); }
  // Comparing the fields is enough because equal values have the same reduced form.
  friend bool operator==(Rational x, Rational y) { return x.n_ == y.n_ && x.d_ == y.d_; }
  // Cross-multiplying keeps the direction of the inequality only because denominators are
  // positive.
  friend bool operator<(Rational x, Rational y) { return x.n_ * y.d_ < y.n_ * x.d_; }
  friend bool operator<=(Rational x, Rational y) { return !(y < x); }

  double ToDouble() const { return static_cast<double>(n_) / static_cast<double>(d_); }
  std::string ToString() const {
    return d_ == 1 ? std::to_string(n_) : std::to_string(n_) + "/" + std::to_string(d_);
  }
  friend std::ostream& operator<<(std::ostream& out, Rational x) { return out << x.ToString(); }

  // A decimal text such as "-2.333333", ".5", "12" or "6.122449E-02";
  // nothing when it is not one.
  static std::optional<Rational> FromDecimal(std::string_view text);

 private:
  void Normalize() {
    if (d_ < 0) {
      n_ = -n_;
      d_ = -d_;
    }
    // The sign is moved before reducing: 6/-4 becomes -6/4, then -3/2. Zero over 5 has gcd 5 and
    // becomes 0/1.
    const int64_t g = std::gcd(n_ < 0 ? -n_ : n_, d_);
    if (g > 1) {
      n_ /= g;
      d_ /= g;
    }
  }

  int64_t n_;
  int64_t d_;
};

Rational Abs(Rational x);

}  // namespace vordane::testing

#endif  // VORDANE_TESTS_SUPPORT_RATIONAL_H_
