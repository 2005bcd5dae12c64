#include "services/exact_decimal.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace vordane {
namespace {

// An unsigned integer in base 10^9 limbs, least significant first: just
// enough to multiply by small factors and write the result out.
class BigDecimalInteger {
 public:
  explicit BigDecimalInteger(uint64_t value) {
    do {
      limbs_.push_back(static_cast<uint32_t>(value % kBase));
      value /= kBase;
    } while (value != 0);
  }

  // Multiplies by factor^count, in steps of `step` = factor^k < 2^32.
  void MultiplyByPower(uint32_t factor, int count) {
    while (count > 0) {
      uint32_t step = 1;
      int taken = 0;
      while (taken < count && static_cast<uint64_t>(step) * factor <= UINT32_MAX) {
        step *= factor;
        ++taken;
      }
      Multiply(step);
      count -= taken;
    }
  }

  std::string ToString() const {
    std::string text = std::to_string(limbs_.back());
    for (size_t i = limbs_.size() - 1; i-- > 0;) {
      const std::string limb = std::to_string(limbs_[i]);
      text.append(kLimbDigits - limb.size(), '0');
      text += limb;
    }
    return text;
  }

 private:
  static constexpr uint32_t kBase = 1'000'000'000;
  static constexpr size_t kLimbDigits = 9;

  void Multiply(uint32_t factor) {
    uint64_t carry = 0;
    for (uint32_t& limb : limbs_) {
      const uint64_t product = static_cast<uint64_t>(limb) * factor + carry;
      limb = static_cast<uint32_t>(product % kBase);
      carry = product / kBase;
    }
    while (carry != 0) {
      limbs_.push_back(static_cast<uint32_t>(carry % kBase));
      carry /= kBase;
    }
  }

  std::vector<uint32_t> limbs_;
};

// Moves trailing zeros of the digits into the exponent.
void StripTrailingZeros(DecimalDigits& number) {
  size_t end = number.digits.size();
  while (end > 0 && number.digits[end - 1] == '0') --end;
  number.exponent += static_cast<int>(number.digits.size() - end);
  number.digits.resize(end);
  if (number.digits.empty()) number.exponent = 0;
}

// Keeps the first `keep` digits, rounding half-up on the digit after them.
DecimalDigits KeepLeadingDigits(const DecimalDigits& number, int keep) {
  const int size = static_cast<int>(number.digits.size());
  if (keep >= size) return number;
  if (keep < 0) return {};
  DecimalDigits kept{number.digits.substr(0, keep), number.exponent + (size - keep)};
  if (number.digits[keep] < '5') {
    StripTrailingZeros(kept);
    return kept;
  }
  // Round up: trailing nines become zeros (moved into the exponent), the
  // digit before them goes up by one.
  while (!kept.digits.empty() && kept.digits.back() == '9') {
    kept.digits.pop_back();
    ++kept.exponent;
  }
  if (kept.digits.empty()) {
    kept.digits = "1";
  } else {
    ++kept.digits.back();
  }
  return kept;
}

}  // namespace

namespace {

__extension__ typedef unsigned __int128 Unsigned128;

// The digits of m × 2^k (k >= 0) or of m × 5^-k (k < 0) when they fit in
// 128 bits, as they do for every value a worksheet prints: the common case,
// without the big integer.
std::optional<std::string> SmallExpansion(uint64_t mantissa, int binary_exponent) {
  const int mantissa_bits = 64 - __builtin_clzll(mantissa);
  Unsigned128 value = mantissa;
  if (binary_exponent >= 0) {
    if (mantissa_bits + binary_exponent > 127) return std::nullopt;
    value <<= binary_exponent;
  } else {
    // 5^n has fewer than 2.33 n + 1 bits.
    const int fives = -binary_exponent;
    if (mantissa_bits + (fives * 233 + 99) / 100 + 1 > 127) return std::nullopt;
    for (int i = 0; i < fives; ++i) value *= 5;
  }
  char buffer[40];
  char* end = buffer + sizeof buffer;
  char* at = end;
  do {
    *--at = static_cast<char>('0' + static_cast<int>(value % 10));
    value /= 10;
  } while (value != 0);
  return std::string(at, end);
}

}  // namespace

DecimalDigits ExactDecimal(double value) {
  value = std::fabs(value);
  if (value == 0 || !std::isfinite(value)) return {};
  // value = mantissa × 2^binary_exponent with an odd whole mantissa.
  int frexp_exponent = 0;
  const double fraction = std::frexp(value, &frexp_exponent);
  auto mantissa = static_cast<uint64_t>(std::ldexp(fraction, 53));
  int binary_exponent = frexp_exponent - 53;
  while ((mantissa & 1) == 0) {
    mantissa >>= 1;
    ++binary_exponent;
  }
  // m × 2^k for k >= 0 is a whole number; for k < 0 it is m × 5^-k × 10^k.
  DecimalDigits number;
  if (auto small = SmallExpansion(mantissa, binary_exponent)) {
    number.digits = std::move(*small);
    number.exponent = binary_exponent < 0 ? binary_exponent : 0;
    StripTrailingZeros(number);
    return number;
  }
  BigDecimalInteger whole(mantissa);
  if (binary_exponent >= 0) {
    whole.MultiplyByPower(2, binary_exponent);
  } else {
    whole.MultiplyByPower(5, -binary_exponent);
    number.exponent = binary_exponent;
  }
  number.digits = whole.ToString();
  StripTrailingZeros(number);
  return number;
}

DecimalDigits RoundToSignificant(const DecimalDigits& number, int count) {
  return KeepLeadingDigits(number, count);
}

DecimalDigits RoundToDecimals(const DecimalDigits& number, int decimals) {
  return KeepLeadingDigits(number, number.IntegerDigitCount() + decimals);
}

std::string IntegerPart(const DecimalDigits& number) {
  const int count = number.IntegerDigitCount();
  if (number.IsZero() || count <= 0) return {};
  if (number.exponent >= 0) return number.digits + std::string(number.exponent, '0');
  return number.digits.substr(0, count);
}

std::string FractionPart(const DecimalDigits& number, int decimals) {
  std::string fraction(decimals > 0 ? decimals : 0, '0');
  const int size = static_cast<int>(number.digits.size());
  for (int place = 1; place <= decimals; ++place) {
    // The digit worth 10^-place.
    const int index = size - 1 + place + number.exponent;
    if (index >= 0 && index < size) fraction[place - 1] = number.digits[index];
  }
  return fraction;
}

}  // namespace vordane
