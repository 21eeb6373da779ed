// The leading decimal digits of a double, correctly rounded (ties to even),
// computed from one 128-bit product with a tabulated power of ten. The value
// writer asks for these first and turns to std::to_chars only when this
// cannot decide the last digit.
#ifndef ARRASTO_SERVICES_DECIMAL_DIGITS_H_
#define ARRASTO_SERVICES_DECIMAL_DIGITS_H_

#include <cstdint>

namespace arrasto {

// The most significant digits round_significant works with.
inline constexpr int kMaxQuickDigits = 17;

// A magnitude rounded to `count` significant digits: digits * 10^(exponent -
// count + 1), digits in [10^(count-1), 10^count).
struct RoundedDecimal {
  std::uint64_t digits;
  int exponent;  // decimal exponent of the first digit
};

// `magnitude` (finite, > 0) rounded to `count` significant digits, 1 <= count
// <= kMaxQuickDigits. False, leaving `result` alone, in the rare case that
// the value lies so near the midpoint between two roundings that the
// product's error could put it on either side (exact ties included, unless
// the power of ten is exact).
bool round_significant(double magnitude, int count, RoundedDecimal& result);

// The `count` decimal digits of n, leading zeros included, at out[0, count).
void write_decimal_digits(std::uint64_t n, int count, char* out);

}  // namespace arrasto

#endif  // ARRASTO_SERVICES_DECIMAL_DIGITS_H_
