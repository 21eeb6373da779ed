// Rounding to significant digits by one multiplication.
//
// magnitude = m * 2^a with m a 64-bit integer whose top bit is set. With q =
// count - 1 - k, k the decimal exponent of the magnitude, X = magnitude *
// 10^q lies in [10^(count-1), 10^count); its integer part and fraction come
// from the 128-bit product of m and the 64-bit significand of 10^q. That
// significand is cut toward zero, so the product falls short of the exact
// X by less than X * 2^-63: whenever the fraction, raised by that much, stays
// on one side of one half, the side is certain. Otherwise the caller uses a
// conversion that is exact.
#include "services/decimal_digits.h"

#include <bit>
#include <cstring>

namespace arrasto {
namespace {

__extension__ typedef unsigned __int128 UInt128;

struct DecimalPower {
  std::uint64_t significand;
  int exponent;
};

#include "services/decimal_powers.inc"

constexpr std::uint64_t kPowersOfTen[] = {1u,
                                          10u,
                                          100u,
                                          1000u,
                                          10000u,
                                          100000u,
                                          1000000u,
                                          10000000u,
                                          100000000u,
                                          1000000000u,
                                          10000000000u,
                                          100000000000u,
                                          1000000000000u,
                                          10000000000000u,
                                          100000000000000u,
                                          1000000000000000u,
                                          10000000000000000u,
                                          100000000000000000u};

// "00", "01", ..., "99" one after the other.
struct DigitPairs {
  char text[200];
  constexpr DigitPairs() : text() {
    for (int i = 0; i < 100; ++i) {
      text[2 * i] = static_cast<char>('0' + i / 10);
      text[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
  }
};
constexpr DigitPairs kDigitPairs;

void write_two_digits(std::uint32_t n, char* out) {
  std::memcpy(out, kDigitPairs.text + 2 * n, 2);
}

// n < 10^8 as eight digits.
void write_eight_digits(std::uint32_t n, char* out) {
  const std::uint32_t high = n / 10000u;
  const std::uint32_t low = n % 10000u;
  write_two_digits(high / 100u, out);
  write_two_digits(high % 100u, out + 2);
  write_two_digits(low / 100u, out + 4);
  write_two_digits(low % 100u, out + 6);
}

// floor(log10(2^e)) for |e| < 1700: log10(2) is about 78913 / 2^18.
constexpr int floor_log10_of_power_of_two(int e) { return (e * 78913) >> 18; }

enum class Outcome { kRounded, kTooLarge, kTooSmall, kUndecided };

// magnitude = m * 2^a rounded to `count` digits, taking its decimal exponent
// to be k.
Outcome round_with_exponent(std::uint64_t m, int a, int count, int k, RoundedDecimal& result) {
  const int q = count - 1 - k;
  if (q < kDecimalPowerFirst || q > kDecimalPowerLast) return Outcome::kUndecided;
  const DecimalPower& power = kDecimalPowers[q - kDecimalPowerFirst];
  // X = product * 2^-shift; X < 10^17 < 2^57 and product >= 2^126 keep the
  // shift within (69, 128) whenever k is right or off by one.
  const int shift = -(a + power.exponent);
  if (shift <= 64 || shift >= 128) return Outcome::kUndecided;
  const UInt128 product = static_cast<UInt128>(m) * power.significand;
  std::uint64_t integer = static_cast<std::uint64_t>(product >> shift);
  if (integer >= kPowersOfTen[count]) return Outcome::kTooLarge;
  // An exact product (10^q exact in 64 bits) can sit on 10^(count-1) from
  // below only if it is truly below it.
  if (integer < kPowersOfTen[count - 1] && integer + 1 < kPowersOfTen[count - 1]) {
    return Outcome::kTooSmall;
  }
  const UInt128 one = static_cast<UInt128>(1) << shift;
  const UInt128 fraction = product & (one - 1);
  const UInt128 half = one >> 1;
  const bool exact = q >= 0 && q <= 27;
  // What the cut significand leaves out: m * (exact - cut) < m <= product / 2^63.
  const UInt128 shortfall = exact ? 0 : (product >> 63) + 1;
  bool up;
  if (fraction + shortfall < half) {
    up = false;
  } else if (fraction > half) {
    up = true;
  } else if (exact && fraction == half) {
    up = (integer & 1u) != 0;  // a true tie: to even
  } else {
    return Outcome::kUndecided;
  }
  if (up) ++integer;
  if (integer < kPowersOfTen[count - 1]) return Outcome::kUndecided;  // cannot happen
  if (integer == kPowersOfTen[count]) {  // 99...9 rounded up
    integer = kPowersOfTen[count - 1];
    ++k;
  }
  result = {integer, k};
  return Outcome::kRounded;
}

}  // namespace

bool round_significant(double magnitude, int count, RoundedDecimal& result) {
  if (count < 1 || count > kMaxQuickDigits || !(magnitude > 0.0)) return false;
  std::uint64_t bits;
  std::memcpy(&bits, &magnitude, sizeof bits);
  const int biased = static_cast<int>(bits >> 52);
  if (biased >= 0x7FF) return false;  // infinity or NaN
  std::uint64_t m = bits & 0x000FFFFFFFFFFFFFu;
  int a;
  if (biased == 0) {  // subnormal
    const int lead = std::countl_zero(m);
    m <<= lead;
    a = -1074 - lead;
  } else {
    m = (m | 0x0010000000000000u) << 11;
    a = biased - 1075 - 11;
  }
  // 2^(a+63) <= magnitude < 2^(a+64): k is this estimate or one more.
  int k = floor_log10_of_power_of_two(a + 63);
  for (int attempt = 0; attempt < 3; ++attempt) {
    switch (round_with_exponent(m, a, count, k, result)) {
      case Outcome::kRounded:
        return true;
      case Outcome::kTooLarge:
        ++k;
        break;
      case Outcome::kTooSmall:
        --k;
        break;
      case Outcome::kUndecided:
        return false;
    }
  }
  return false;
}

void write_decimal_digits(std::uint64_t n, int count, char* out) {
  char* p = out + count;
  // Eight digits at a time in 64 bits, the rest two at a time in 32 bits.
  while (p - out >= 8) {
    p -= 8;
    write_eight_digits(static_cast<std::uint32_t>(n % 100000000u), p);
    n /= 100000000u;
  }
  auto rest = static_cast<std::uint32_t>(n);
  while (p - out >= 2) {
    p -= 2;
    write_two_digits(rest % 100u, p);
    rest /= 100u;
  }
  if (p != out) *--p = static_cast<char>('0' + rest % 10u);
}

}  // namespace arrasto
