// Correctly rounded pow, log10, asin, atan, sin and cos.
//
// Each function reduces its argument exactly and evaluates twice at most:
//
// - a quick evaluation, mostly in doubles around a few exact products, with
//   a relative error below 2^-66. If its result with that error lies wholly
//   on one side of the nearest midpoint between two doubles, its rounding is
//   the correct one; this holds for all but one or two arguments in a
//   thousand.
// - otherwise a double-double evaluation (an unevaluated sum hi + lo of two
//   doubles, about 106 bits) with a relative error below about 2^-100,
//   rounded once. It is wrong only if the exact value lies within 2^-100 of
//   a midpoint, which no argument is known to do by chance (the chance is
//   about 2^-46 per argument).
//
// Exact results and exact midpoints, which only pow has, are found in
// integers (exact_small_power); x^y next to 1 keeps x^y - 1 to full
// precision, since there x^y can lie closer to a midpoint than the
// double-double error around 1.
//
// sin and cos reduce |x| < 2^20 by pi/2 in five pieces (Cody and Waite) and
// larger |x| by the bits of 2/pi in integers (Payne and Hanek), so every
// finite argument is handled. One limit: pow results in the subnormal range
// are rounded correctly, but an exact subnormal midpoint is not looked for.
//
// Only additions and multiplications of doubles are used, with products made
// exact by Dekker's splitting rather than a fused multiply-add, so that every
// compiler and C library computes the same bits. The build forbids
// contraction of a * b + c, which this file depends on.
#ifndef ARRASTO_ELEMENTARY_LIBC

#include "elementary/elementary.h"
#include "elementary/elementary_internal.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace arrasto::elementary {
namespace {

using internal::DoubleDouble;
using internal::ScaledDoubleDouble;
using internal::SineCosine;

#include "elementary/elementary_constants.inc"

// Coefficients of the short tails that the quick evaluations carry in
// doubles (their own rounding is far below the error those tolerate).
constexpr double kLogQuickTail[] = {1.0 / 3, -1.0 / 4, 1.0 / 5, -1.0 / 6,
                                    1.0 / 7, -1.0 / 8, 1.0 / 9, -1.0 / 10};
constexpr double kAtanQuickTail[] = {-1.0 / 3, 1.0 / 5, -1.0 / 7, 1.0 / 9, -1.0 / 11};
constexpr double kSinQuickTail[] = {-1.0 / 6, 1.0 / 120, -1.0 / 5040};
constexpr double kCosQuickTail[] = {1.0 / 24, -1.0 / 720, 1.0 / 40320};

// ---------------------------------------------------------------------------
// Error-free transformations and double-double arithmetic.

// a + b exactly, provided |a| >= |b| or a is zero.
inline DoubleDouble fast_two_sum(double a, double b) {
  double s = a + b;
  return {s, b - (s - a)};
}

// a + b exactly, for any a and b.
inline DoubleDouble two_sum(double a, double b) {
  double s = a + b;
  double b_part = s - a;
  double a_part = s - b_part;
  return {s, (a - a_part) + (b - b_part)};
}

// a as hi + lo with each half at most 26 significant bits (|a| < 2^995).
inline DoubleDouble split(double a) {
  constexpr double kSplitter = 134217729.0;  // 2^27 + 1
  double c = kSplitter * a;
  double hi = c - (c - a);
  return {hi, a - hi};
}

// a * b exactly (no overflow or underflow in the pieces).
inline DoubleDouble two_prod(double a, double b) {
  double p = a * b;
  DoubleDouble as = split(a);
  DoubleDouble bs = split(b);
  double err = ((as.hi * bs.hi - p) + as.hi * bs.lo + as.lo * bs.hi) + as.lo * bs.lo;
  return {p, err};
}

inline DoubleDouble neg(DoubleDouble a) { return {-a.hi, -a.lo}; }

inline DoubleDouble add(DoubleDouble a, DoubleDouble b) {
  DoubleDouble s = two_sum(a.hi, b.hi);
  DoubleDouble t = two_sum(a.lo, b.lo);
  s = fast_two_sum(s.hi, s.lo + t.hi);
  return fast_two_sum(s.hi, s.lo + t.lo);
}

inline DoubleDouble add(DoubleDouble a, double b) {
  DoubleDouble s = two_sum(a.hi, b);
  return fast_two_sum(s.hi, s.lo + a.lo);
}

inline DoubleDouble mul(DoubleDouble a, DoubleDouble b) {
  DoubleDouble p = two_prod(a.hi, b.hi);
  return fast_two_sum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

inline DoubleDouble mul(DoubleDouble a, double b) {
  DoubleDouble p = two_prod(a.hi, b);
  return fast_two_sum(p.hi, p.lo + a.lo * b);
}

// a / b by three steps of long division.
DoubleDouble div(DoubleDouble a, DoubleDouble b) {
  double q1 = a.hi / b.hi;
  DoubleDouble r = add(a, neg(mul(b, q1)));
  double q2 = r.hi / b.hi;
  r = add(r, neg(mul(b, q2)));
  double q3 = r.hi / b.hi;
  return add(fast_two_sum(q1, q2), q3);
}

// Square root of a positive double-double, by one Newton step from the
// double square root.
DoubleDouble sqrt_dd(DoubleDouble a) {
  double s = std::sqrt(a.hi);
  DoubleDouble square = two_prod(s, s);
  double residual = ((a.hi - square.hi) - square.lo) + a.lo;
  return fast_two_sum(s, residual / (2.0 * s));
}

// ---------------------------------------------------------------------------
// Bits of doubles.

inline std::uint64_t bits_of(double x) {
  std::uint64_t b;
  std::memcpy(&b, &x, sizeof b);
  return b;
}

inline double double_of(std::uint64_t b) {
  double x;
  std::memcpy(&x, &b, sizeof x);
  return x;
}

// 2^e for -1022 <= e <= 1023.
inline double power_of_two(int e) {
  return double_of(static_cast<std::uint64_t>(e + 1023) << 52);
}

// The integer nearest to v (ties to even), for |v| < 2^51: adding and
// taking away 1.5 * 2^52 leaves no fraction bits.
inline double nearest_integer(double v) {
  constexpr double kShifter = 0x1.8p52;
  return (v + kShifter) - kShifter;
}

// y is a whole number (every double from 2^52 up is); false for NaN.
inline bool is_integer(double y) {
  if (std::fabs(y) >= 0x1p52) return true;
  return nearest_integer(y) == y;
}

// y is an odd whole number (every double from 2^53 up is even).
inline bool is_odd_integer(double y) {
  if (!is_integer(y) || std::fabs(y) >= 0x1p53) return false;
  return !is_integer(y * 0.5);
}

inline double quiet_nan() { return std::numeric_limits<double>::quiet_NaN(); }
inline double infinity() { return std::numeric_limits<double>::infinity(); }

// ---------------------------------------------------------------------------
// Natural logarithm in double-double, for finite x > 0.
//
// x = 2^k * m with m in [sqrt(1/2), sqrt(2)); m times a tabulated r close to
// 1/m is 1 + z with |z| < 2^-7.4, exactly as a double-double; then
// ln x = k ln 2 - ln r + ln(1 + z), the last by its series.

// ln(1 + z) for |z| < 2^-7.4, relative error below 2^-104.
DoubleDouble log1p_series(DoubleDouble z) {
  // ln(1 + z) = z * sum (-1)^(n+1) z^(n-1) / n. Terms from z^8 on are below
  // 2^-52 of z, so doubles carry them; the series stops after z^14.
  double tail = -1.0 / 14.0;
  for (int n = 13; n >= 8; --n) {
    double coefficient = (n % 2 == 1) ? 1.0 / n : -1.0 / n;
    tail = coefficient + z.hi * tail;
  }
  DoubleDouble acc = {tail, 0.0};
  for (int n = 7; n >= 1; --n) {
    DoubleDouble coefficient = (n % 2 == 1) ? kInverse[n] : neg(kInverse[n]);
    acc = add(mul(z, acc), coefficient);
  }
  return mul(z, acc);
}

DoubleDouble log_dd(double x) {
  int k = 0;
  if (x < 0x1p-1022) {  // subnormal: scale into the normal range
    x *= 0x1p54;
    k = -54;
  }
  std::uint64_t b = bits_of(x);
  k += static_cast<int>(b >> 52) - 1023;
  double m = double_of((b & 0x000FFFFFFFFFFFFFull) | 0x3FF0000000000000ull);
  if (m > 0x1.6a09e667f3bcdp+0) {  // sqrt(2)
    m *= 0.5;
    k += 1;
  }
  int i = static_cast<int>(m * 128.0 + 0.5);
  DoubleDouble p = two_prod(m, kLogReciprocal[i - kLogTableFirst]);
  DoubleDouble z = two_sum(p.hi - 1.0, p.lo);  // p.hi - 1 is exact

  DoubleDouble log1p_z = log1p_series(z);
  DoubleDouble sum = add(kLogMinusLogReciprocal[i - kLogTableFirst], log1p_z);
  if (k == 0) return sum;
  double kd = k;
  DoubleDouble k_ln2 = two_prod(kd, kLn2Mid);
  k_ln2.lo += kd * kLn2Tail;
  k_ln2 = add(k_ln2, kd * kLn2Head);  // kd * kLn2Head is exact
  return add(k_ln2, sum);
}

// ---------------------------------------------------------------------------
// Exponential in double-double, for the power.
//
// e^r = 2^k * 2^(j/64) * e^t with N = 64k + j the integer nearest to
// r * 64 / ln 2 and t = r - N ln2/64, |t| <= 2^-7.4.

// (ScaledDoubleDouble: value in [0.98, 2.03) times 2^exponent.)

// e^t for |t| < 2^-7.4, relative error below 2^-104.
DoubleDouble exp_series(DoubleDouble t) {
  // Terms from t^6/6! on are below 2^-54: doubles carry them; the series
  // stops after t^10/10!.
  double tail = kInverseFactorial[10].hi;
  for (int n = 9; n >= 6; --n) tail = kInverseFactorial[n].hi + t.hi * tail;
  DoubleDouble acc = {tail, 0.0};
  for (int n = 5; n >= 0; --n) acc = add(mul(t, acc), kInverseFactorial[n]);
  return acc;
}

// e^r - 1 for |r| < 2^-10, relative error below 2^-104.
DoubleDouble expm1_series(DoubleDouble r) {
  // r * sum r^(n-1) / n! for n = 1 .. 10; from r^6/6! on the terms are
  // below 2^-59 of r: doubles carry them.
  double tail = kInverseFactorial[10].hi;
  for (int n = 9; n >= 6; --n) tail = kInverseFactorial[n].hi + r.hi * tail;
  DoubleDouble acc = {tail, 0.0};
  for (int n = 5; n >= 1; --n) acc = add(mul(r, acc), kInverseFactorial[n]);
  return mul(r, acc);
}

// a + b + c rounded once to the nearest double, for a > 0 much larger than
// b, and b larger than c.
double round_sum_of_three(double a, double b, double c) {
  DoubleDouble head = fast_two_sum(a, b);
  DoubleDouble rest = two_sum(head.lo, c);  // a + b + c = head.hi + rest, exactly
  double r = head.hi;
  if (rest.hi == 0.0) return r;
  bool upward = rest.hi > 0.0;
  double neighbour = double_of(bits_of(r) + (upward ? 1 : -1));  // r > 0
  double half_gap = 0.5 * (neighbour - r);  // exact: a power of two
  if (rest.hi == half_gap) {
    // halfway by rest.hi alone: rest.lo decides, or it is a true tie
    if (rest.lo == 0.0) return (bits_of(r) & 1u) == 0 ? r : neighbour;
    return ((rest.lo > 0.0) == upward) ? neighbour : r;
  }
  bool beyond_half = upward ? rest.hi > half_gap : rest.hi < half_gap;
  return beyond_half ? neighbour : r;
}

// e^r for |r.hi| < 746.
ScaledDoubleDouble exp_dd(DoubleDouble r) {
  double nd = nearest_integer(r.hi * k64ByLn2);
  int n = static_cast<int>(nd);
  DoubleDouble t = add(two_sum(r.hi, -nd * kLn2By64Head), r.lo);  // nd * head is exact
  t = add(t, neg(two_prod(nd, kLn2By64Mid)));
  t = add(t, -nd * kLn2By64Tail);
  int j = n & 63;
  int k = n >> 6;  // floor(n / 64)
  return {mul(kExp2Table[j], exp_series(t)), k};
}

// value * 2^exponent rounded once to the nearest double, value a normalised
// positive double-double.
double round_scaled(DoubleDouble value, int exponent) {
  if (exponent > 1023) {  // may overflow: scale in two exact steps
    return value.hi * power_of_two(exponent - 1023) * 0x1p1023;
  }
  if (exponent >= -1021) return value.hi * power_of_two(exponent);
  // The result may be subnormal. Scale to the smallest normal exponent
  // exactly, then make the one rounding step into the subnormal range.
  if (exponent < -1200) return 0.0;
  double up = power_of_two(exponent + 600);
  double scaled = value.hi * up;                 // exact, normal
  double result = scaled * 0x1p-600;             // the rounding step
  // The rounding above saw only value.hi; when value.hi sat exactly halfway
  // between two subnormals, value.lo decides the side, unless it is within
  // the evaluation error of zero (then the exact value is the tie itself,
  // as for 2^-1075, and stays rounded to even).
  double back = result * 0x1p600;  // exact
  double gap = scaled - back;      // exact
  double half_step = 0x1p-475;     // half a subnormal step (2^-1075), scaled by 2^600
  bool lo_matters = std::fabs(value.lo) > 0x1p-90 * value.hi;
  if (std::fabs(gap) == half_step && lo_matters && (gap > 0) == (value.lo > 0)) {
    result += (gap > 0) ? 0x1p-1074 : -0x1p-1074;
  }
  return result;
}

// x^y when it is a number of at most 54 significant bits, worked out in
// integers; otherwise false. Such a result may lie exactly halfway between
// two doubles, where the double-double value, off by its small error, could
// fall on either side; here it is rounded once, to even.
//
// With x = a 2^e, a odd, and y = n / 2^k in lowest terms, x^y has a finite
// binary expansion only if a is a perfect 2^k-th power t^(2^k) and 2^k
// divides e; then x^y = t^n 2^(e n / 2^k). A midpoint needs t^n of 54 bits
// with t >= 3 and t^(2^k) < 2^53, so y > 1, and y < 34.
bool exact_small_power(double x, double y, double& result) {
  if (!(y > 1.0 && y < 64.0) || !is_integer(y * 32.0)) return false;
  int k = 0;
  double numerator = y;
  while (!is_integer(numerator)) {
    numerator *= 2.0;
    ++k;
  }
  auto n = static_cast<std::uint64_t>(numerator);
  // x = a 2^e with a odd
  std::uint64_t b = bits_of(x);
  int biased = static_cast<int>(b >> 52);
  if (biased == 0) return false;  // subnormal bases: left to the general path
  std::uint64_t a = (b & 0x000FFFFFFFFFFFFFull) | 0x0010000000000000ull;
  int e = biased - 1075;
  while ((a & 1u) == 0) {
    a >>= 1;
    ++e;
  }
  // t = a^(1/2^k), e / 2^k
  std::uint64_t t = a;
  for (int i = 0; i < k; ++i) {
    auto root = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(t)));
    if (root * root != t) return false;
    if (e % 2 != 0) return false;
    t = root;
    e /= 2;
  }
  // p = t^n, giving up beyond 54 bits
  constexpr std::uint64_t kLimit = std::uint64_t{1} << 54;
  std::uint64_t p = 1;
  for (std::uint64_t i = 0; i < n && t != 1; ++i) {
    if (p > kLimit / t) return false;
    p *= t;
    if (p >= kLimit) return false;
  }
  // p 2^(e n) rounded once
  int bit_length = 0;
  while ((p >> bit_length) > 1) ++bit_length;
  double hi = static_cast<double>(p);  // nearest, ties to even
  double lo = static_cast<double>(static_cast<std::int64_t>(p) -
                                  static_cast<std::int64_t>(hi));  // exact
  double scale = power_of_two(-bit_length);
  long long exponent = static_cast<long long>(e) * static_cast<long long>(n) + bit_length;
  if (exponent > 1100 || exponent < -1200) return false;  // general path saturates
  result = round_scaled({hi * scale, lo * scale}, static_cast<int>(exponent));
  return true;
}

// ---------------------------------------------------------------------------
// Arctangent in double-double of u in [0, 1] (a little above 1 is fine).
//
// With c = j/64 nearest to u, atan u = atan c + atan v, v = (u - c)/(1 + uc),
// |v| <= 2^-7; atan v by its series.

DoubleDouble atan_series(DoubleDouble v) {
  // atan v = v * sum (-1)^n w^n / (2n + 1), w = v^2 <= 2^-14. Terms from
  // w^4 on are below 2^-56: doubles carry them; the series stops at w^7.
  DoubleDouble w = mul(v, v);
  double tail = -1.0 / 15.0;
  for (int n = 6; n >= 4; --n) {
    double coefficient = (n % 2 == 0) ? 1.0 / (2 * n + 1) : -1.0 / (2 * n + 1);
    tail = coefficient + w.hi * tail;
  }
  DoubleDouble acc = {tail, 0.0};
  for (int n = 3; n >= 0; --n) {
    DoubleDouble coefficient = (n % 2 == 0) ? kInverse[2 * n + 1] : neg(kInverse[2 * n + 1]);
    acc = add(mul(w, acc), coefficient);
  }
  return mul(v, acc);
}

DoubleDouble atan_unit(DoubleDouble u) {
  int j = static_cast<int>(u.hi * 64.0 + 0.5);
  if (j == 0) return atan_series(u);
  double c = j / 64.0;
  DoubleDouble numerator = add(two_sum(u.hi, -c), u.lo);
  DoubleDouble denominator = add(mul(u, c), 1.0);
  return add(kAtanTable[j], atan_series(div(numerator, denominator)));
}

// ---------------------------------------------------------------------------
// Sine and cosine.
//
// x = n pi/2 + t with |t| <= pi/4 (a little more after rounding n); with
// c = j/64 nearest to |t| and u = |t| - c, |u| <= 2^-7, the sine and cosine
// of |t| come from the tabulated sin c, cos c and the series of sin u, cos u.

struct Reduced {
  int quadrant;  // n mod 4
  DoubleDouble t;
};

// Cody-Waite reduction for |x| < 2^20: n * piece is exact for the three
// 32-bit pieces of pi/2, so the leading cancellation loses nothing.
Reduced reduce_moderate(double x) {
  double nd = nearest_integer(x * kTwoOverPi);
  DoubleDouble t = two_sum(x, -nd * kHalfPiPieces[0]);
  t = add(t, -nd * kHalfPiPieces[1]);
  t = add(t, -nd * kHalfPiPieces[2]);
  t = add(t, neg(two_prod(nd, kHalfPiPieces[3])));
  t = add(t, -nd * kHalfPiPieces[4]);
  return {static_cast<int>(static_cast<std::int64_t>(nd) & 3), t};
}

// Reduction of a large positive x by the bits of 2/pi, in integers.
//
// x = m 2^e with m a 53-bit integer. Words of 2/pi whose product with x is a
// multiple of 4 change neither the quadrant nor the remainder and are
// skipped; the next nine words (288 bits) times m give x * 2/pi mod 4 with
// 255 or more bits after the binary point, exactly; the words left out add
// less than 2^-200. That is enough for a remainder with 106 correct bits,
// since no double lies closer than about 2^-61 to a multiple of pi/2.

// Big integer of 32-bit limbs, least significant first.
constexpr int kReductionWords = 9;
constexpr int kProductLimbs = kReductionWords + 2;
using Limbs = std::uint32_t[kProductLimbs];

// limbs += value * 2^(32 position)
void add_at(Limbs& limbs, int position, std::uint64_t value) {
  std::uint64_t carry = value;
  for (int i = position; i < kProductLimbs && carry != 0; ++i) {
    std::uint64_t sum = static_cast<std::uint64_t>(limbs[i]) + (carry & 0xFFFFFFFFu);
    limbs[i] = static_cast<std::uint32_t>(sum);
    carry = (carry >> 32) + (sum >> 32);
  }
}

int bit_of(const Limbs& limbs, int bit) {
  return static_cast<int>((limbs[bit / 32] >> (bit % 32)) & 1u);
}

// The `count` (<= 63) bits of limbs just below bit `top` (exclusive), as an
// integer; bits below 0 read as zero.
std::uint64_t bits_below(const Limbs& limbs, int top, int count) {
  std::uint64_t v = 0;
  for (int bit = top - 1; bit >= top - count; --bit) {
    v = (v << 1) | static_cast<std::uint64_t>(bit >= 0 ? bit_of(limbs, bit) : 0);
  }
  return v;
}

Reduced reduce_large(double x) {
  std::uint64_t b = bits_of(x);
  int e = static_cast<int>(b >> 52) - 1075;
  std::uint64_t m = (b & 0x000FFFFFFFFFFFFFull) | 0x0010000000000000ull;
  // word k is scaled by 2^(e - 32(k+1)); skip while that is 4 or more
  int first = 0;
  while (e - 32 * (first + 1) >= 2) ++first;

  Limbs product = {};
  std::uint64_t m_lo = m & 0xFFFFFFFFu;
  std::uint64_t m_hi = m >> 32;
  for (int w = 0; w < kReductionWords; ++w) {
    std::uint64_t word = kTwoOverPiWords[first + kReductionWords - 1 - w];
    add_at(product, w, m_lo * word);
    add_at(product, w + 1, m_hi * word);
  }
  // product * 2^-fraction_bits = x * 2/pi mod 4 (plus multiples of 4)
  int fraction_bits = 32 * (first + kReductionWords) - e;
  int quadrant = bit_of(product, fraction_bits) + 2 * bit_of(product, fraction_bits + 1);

  // Fraction to the nearest integer: from [1/2, 1) take away 1.
  bool round_up = bit_of(product, fraction_bits - 1) != 0;
  if (round_up) {
    quadrant = (quadrant + 1) & 3;
    // |fraction - 1| = two's complement of the fraction bits
    for (std::uint32_t& limb : product) limb = ~limb;
    add_at(product, 0, 1);
  }
  int top = fraction_bits;  // clear the integer bits
  for (int bit = top; bit < 32 * kProductLimbs; ++bit) {
    product[bit / 32] &= ~(std::uint32_t{1} << (bit % 32));
  }
  while (top > 0 && bit_of(product, top - 1) == 0) --top;
  if (top == 0) return {quadrant, {0.0, 0.0}};
  // The leading 106 bits as two 53-bit integers.
  double hi = static_cast<double>(bits_below(product, top, 53));
  double lo = static_cast<double>(bits_below(product, top - 53, 53));
  DoubleDouble fraction = fast_two_sum(hi * power_of_two(top - 53 - fraction_bits),
                                       lo * power_of_two(top - 106 - fraction_bits));
  if (round_up) fraction = neg(fraction);
  return {quadrant, mul(fraction, kHalfPi)};
}

Reduced reduce(double x) {
  double a = std::fabs(x);
  if (a <= 0x1.921fb54442d18p-1) return {0, {x, 0.0}};  // pi/4
  if (a < 0x1p20) return reduce_moderate(x);
  Reduced r = reduce_large(a);
  if (x < 0) return {(4 - r.quadrant) & 3, neg(r.t)};
  return r;
}

// sin u and cos u for |u| <= 2^-7.
SineCosine sin_cos_series(DoubleDouble u) {
  DoubleDouble w = mul(u, u);
  // sin u = u * sum (-1)^n w^n / (2n+1)!, to w^5; from w^3 on in doubles.
  double sine_tail = -kInverseFactorial[11].hi;
  sine_tail = kInverseFactorial[9].hi + w.hi * sine_tail;
  sine_tail = -kInverseFactorial[7].hi + w.hi * sine_tail;
  DoubleDouble sine = {sine_tail, 0.0};
  sine = add(mul(w, sine), kInverseFactorial[5]);
  sine = add(mul(w, sine), neg(kInverseFactorial[3]));
  sine = add(mul(w, sine), 1.0);
  sine = mul(u, sine);
  // cos u = sum (-1)^n w^n / (2n)!, to w^5; from w^4 on in doubles.
  double cosine_tail = -kInverseFactorial[10].hi;
  cosine_tail = kInverseFactorial[8].hi + w.hi * cosine_tail;
  DoubleDouble cosine = {cosine_tail, 0.0};
  cosine = add(mul(w, cosine), neg(kInverseFactorial[6]));
  cosine = add(mul(w, cosine), kInverseFactorial[4]);
  cosine = add(mul(w, cosine), neg(kInverseFactorial[2]));
  cosine = add(mul(w, cosine), 1.0);
  return {sine, cosine};
}

// sin t and cos t for |t| <= pi/4 + a little.
SineCosine sin_cos_reduced(DoubleDouble t) {
  bool negative = t.hi < 0;
  DoubleDouble a = negative ? neg(t) : t;
  int j = static_cast<int>(a.hi * 64.0 + 0.5);
  double c = j / 64.0;
  SineCosine s = sin_cos_series(add(two_sum(a.hi, -c), a.lo));
  if (j != 0) {
    DoubleDouble sine = add(mul(kSinTable[j], s.cosine), mul(kCosTable[j], s.sine));
    DoubleDouble cosine = add(mul(kCosTable[j], s.cosine), neg(mul(kSinTable[j], s.sine)));
    s = {sine, cosine};
  }
  if (negative) s.sine = neg(s.sine);
  return s;
}

// ---------------------------------------------------------------------------
// Quick evaluations.
//
// Each function first evaluates with a relative error below about 2^-66,
// mostly in doubles around a few exact products. When that result, with its
// error bound, lies wholly on one side of the midpoint next to it, its
// rounding is the correct one; otherwise (one or two times in a thousand) the
// double-double evaluation above decides.

// The nearest double to v.hi + v.lo is v.hi, and stays v.hi for every value
// within `error` of v.hi + v.lo.
bool rounds_safely(DoubleDouble v, double error) {
  double magnitude = std::fabs(v.hi);
  // Toward zero when v.lo is zero: the smaller gap below a power of two.
  bool away_from_zero = v.lo != 0.0 && ((v.lo > 0.0) == (v.hi > 0.0));
  std::uint64_t b = bits_of(magnitude);
  double neighbour = double_of(away_from_zero ? b + 1 : b - 1);
  double half_gap = 0.5 * std::fabs(neighbour - magnitude);
  return std::fabs(v.lo) + error < half_gap;
}

constexpr double kQuickError = 0x1p-63;  // relative, with a wide margin

// n / d to about 2^-100, by one correction of the double quotient.
DoubleDouble divide_quick(DoubleDouble n, DoubleDouble d) {
  double q = n.hi / d.hi;
  DoubleDouble back = two_prod(q, d.hi);
  double q_lo = (((n.hi - back.hi) - back.lo) + n.lo - q * d.lo) / d.hi;
  return fast_two_sum(q, q_lo);
}

// a - b for b up to about a (no cancellation below a/2), to about 2^-104.
DoubleDouble subtract_quick(DoubleDouble a, DoubleDouble b) {
  DoubleDouble d = two_sum(a.hi, -b.hi);
  return fast_two_sum(d.hi, d.lo + (a.lo - b.lo));
}

// x = 2^k * m, m in [sqrt(1/2), sqrt(2)), and i = m * 128 rounded, the
// index of the logarithm tables.
struct LogReduction {
  int k;
  double m;
  int i;
};

LogReduction reduce_for_log(double x) {
  int k = 0;
  if (x < 0x1p-1022) {
    x *= 0x1p54;
    k = -54;
  }
  std::uint64_t b = bits_of(x);
  k += static_cast<int>(b >> 52) - 1023;
  double m = double_of((b & 0x000FFFFFFFFFFFFFull) | 0x3FF0000000000000ull);
  if (m > 0x1.6a09e667f3bcdp+0) {
    m *= 0.5;
    k += 1;
  }
  return {k, m, static_cast<int>(m * 128.0 + 0.5)};
}

// k ln 2 + table + (series + series_lo), to about 2^-106 of the sum besides
// the error series_lo brings.
inline DoubleDouble log_sum(int k, const DoubleDouble& table, DoubleDouble series, double series_lo) {
  double kd = k;
  DoubleDouble head = two_sum(kd * kLn2Head, table.hi);  // kd * kLn2Head is exact
  DoubleDouble sum = two_sum(head.hi, series.hi);
  double lo = sum.lo + head.lo + table.lo + series_lo + kd * kLn2Mid;
  return fast_two_sum(sum.hi, lo);
}

// ln(1 + zh) - zh + zh^2/2 = zh^3 (1/3 - zh/4 + ...) for |zh| < 2^-7.2, in
// doubles; its rounding is below 2^-68 of zh.
inline double log1p_cubic_tail(double zh, double z2) {
  const double* c = kLogQuickTail;
  // in pairs (Estrin's scheme), for a shorter chain of dependent operations
  double z4 = z2 * z2;
  double low = (c[0] + zh * c[1]) + z2 * (c[2] + zh * c[3]);
  double high = (c[4] + zh * c[5]) + z2 * (c[6] + zh * c[7]);
  return zh * z2 * (low + z4 * high);
}

// ln x for m near 1 (the result may be far smaller than z), with the
// reciprocal in full: x * r is 1 + z with z = zh + zl as an exact
// double-double.
DoubleDouble log_quick_full_reciprocal(const LogReduction& reduced) {
  const int t = reduced.i - kLogTableFirst;
  DoubleDouble p = two_prod(reduced.m, kLogReciprocal[t]);
  double zh = p.hi - 1.0;  // exact
  double zl = p.lo;
  // ln(1 + z) = z - z^2/2 + z^3 (1/3 - z/4 + ...), |z| < 2^-7.4, z = zh + zl:
  // zh^2 exactly, the cubic tail in doubles, and zl times the derivative
  // 1/(1 + zh).
  DoubleDouble square = two_prod(zh, zh);
  double cubic = log1p_cubic_tail(zh, square.hi);
  double zl_term = zl * (1.0 - zh + square.hi - zh * square.hi);
  DoubleDouble series = fast_two_sum(zh, -0.5 * square.hi);
  double series_lo = series.lo + (zl_term - 0.5 * square.lo + cubic);
  return log_sum(reduced.k, kLogMinusLogReciprocal[t], series, series_lo);
}

// ln x for finite x > 0, relative error below 2^-67.
//
// Away from x = 1 the reduction needs no exact product: m is split into
// mh, its first 24 significant bits, and ml; with the 10-bit reciprocal r,
// mh r and ml r are exact, and zh = mh r - 1 (|zh| < 2^-7) lies on the grid
// 2^-33, so it has at most 26 bits and zh^2 is exact too. Then
// ln(m r) = ln(1 + zh) + ln(1 + w), w = ml r / (1 + zh), |w| < 2^-22.9.
// The result is at least 2^-5.7 there, so the few roundings near 2^-76
// stay below 2^-68 of it.
DoubleDouble log_quick(double x) {
  const LogReduction reduced = reduce_for_log(x);
  if (reduced.k == 0 && reduced.i >= 126 && reduced.i <= 130) {
    return log_quick_full_reciprocal(reduced);
  }
  const int t = reduced.i - kLogTableFirst;
  const double r = kLogShortReciprocal[t];
  const double mh = double_of(bits_of(reduced.m) & ~((std::uint64_t{1} << 29) - 1));
  double zh = mh * r - 1.0;               // exact
  double zl = (reduced.m - mh) * r;       // exact
  double square = zh * zh;                // exact
  double cubic = log1p_cubic_tail(zh, square);
  double w = zl / (1.0 + zh);             // 1 + zh is exact
  double log1p_w = w - w * w * (0.5 - w * (1.0 / 3));
  DoubleDouble series = fast_two_sum(zh, -0.5 * square);
  double series_lo = series.lo + (log1p_w + cubic);
  return log_sum(reduced.k, kLogMinusLogShortReciprocal[t], series, series_lo);
}

// e^r = value * 2^exponent for |r.hi| < 709, relative error below 2^-67
// (besides the error r carries in).
ScaledDoubleDouble exp_quick(DoubleDouble r) {
  double nd = nearest_integer(r.hi * k64ByLn2);
  int n = static_cast<int>(nd);
  DoubleDouble t = two_sum(r.hi, -nd * kLn2By64Head);  // nd * head is exact
  t = two_sum(t.hi, t.lo + r.lo - nd * kLn2By64Mid);
  // e^t - 1 = t + t^2 (1/2 + t/6 + ...), |t| < 2^-7.4
  double th = t.hi;
  const DoubleDouble* f = kInverseFactorial;
  double t2 = th * th;
  double q = t2 * ((f[2].hi + th * f[3].hi) +
                   t2 * ((f[4].hi + th * f[5].hi) + t2 * (f[6].hi + th * f[7].hi)));
  double pl = t.lo + (q + th * t.lo);  // e^t - 1 = th + pl
  const DoubleDouble& table = kExp2Table[n & 63];
  DoubleDouble product = two_prod(table.hi, th);
  DoubleDouble sum = fast_two_sum(table.hi, product.hi);
  double lo = sum.lo + product.lo + table.hi * pl + table.lo + table.lo * th;
  return {fast_two_sum(sum.hi, lo), n >> 6};
}

// atan u for a double-double u in [0, 1] (a little above 1 is fine),
// relative error below 2^-66.
DoubleDouble atan_unit_quick(DoubleDouble u) {
  int j = static_cast<int>(u.hi * 64.0 + 0.5);
  double vh = u.hi;
  double vl = u.lo;
  if (j != 0) {
    // v = (u - c) / (1 + u c), to about 2^-100 of v
    double c = j / 64.0;
    DoubleDouble numerator = two_sum(u.hi, -c);
    numerator.lo += u.lo;
    DoubleDouble uc = two_prod(u.hi, c);
    DoubleDouble denominator = fast_two_sum(1.0, uc.hi);
    denominator.lo += uc.lo + u.lo * c;
    vh = numerator.hi / denominator.hi;
    DoubleDouble back = two_prod(vh, denominator.hi);
    vl = (((numerator.hi - back.hi) - back.lo) + numerator.lo - vh * denominator.lo) /
         denominator.hi;
  }
  // atan v = v + v^3 (-1/3 + w/5 - ...), w = v^2 <= 2^-14
  double w = vh * vh;
  double cubic = vh * w *
                 (kAtanQuickTail[0] + w * (kAtanQuickTail[1] + w * (kAtanQuickTail[2] +
                 w * (kAtanQuickTail[3] + w * kAtanQuickTail[4]))));
  double vl_term = vl - w * vl;  // vl times the derivative 1/(1 + v^2)
  if (j == 0) return fast_two_sum(vh, vl_term + cubic);
  const DoubleDouble& table = kAtanTable[j];
  DoubleDouble sum = two_sum(table.hi, vh);
  return fast_two_sum(sum.hi, sum.lo + table.lo + vl_term + cubic);
}

// sin t (or cos t when `cosine`) for |t| <= pi/4 + a little, relative
// error below 2^-66.
DoubleDouble sin_or_cos_quick(DoubleDouble t, bool cosine) {
  bool negative = t.hi < 0;
  DoubleDouble a = negative ? neg(t) : t;
  int j = static_cast<int>(a.hi * 64.0 + 0.5);
  double c = j / 64.0;
  DoubleDouble u = two_sum(a.hi, -c);
  u.lo += a.lo;
  double uh = u.hi;
  double w = uh * uh;
  // sin u = u + u^3 (-1/6 + w/120 - ...); cos u = 1 - u^2/2 + u^4 (1/24 - ...)
  double sin_u_lo = (u.lo - 0.5 * w * u.lo) +
                    uh * w * (kSinQuickTail[0] + w * (kSinQuickTail[1] + w * kSinQuickTail[2]));
  DoubleDouble square = two_prod(uh, uh);
  DoubleDouble cos_u = fast_two_sum(1.0, -0.5 * square.hi);
  double cos_u_lo = cos_u.lo - 0.5 * square.lo - uh * u.lo +
                    w * w * (kCosQuickTail[0] + w * (kCosQuickTail[1] + w * kCosQuickTail[2]));
  DoubleDouble result;
  if (j == 0) {
    result = cosine ? fast_two_sum(cos_u.hi, cos_u_lo) : fast_two_sum(uh, sin_u_lo);
  } else if (!cosine) {
    // sin(c + u) = sin c cos u + cos c sin u
    const DoubleDouble& sc = kSinTable[j];
    const DoubleDouble& cc = kCosTable[j];
    DoubleDouble p1 = two_prod(sc.hi, cos_u.hi);
    DoubleDouble p2 = two_prod(cc.hi, uh);
    DoubleDouble sum = two_sum(p1.hi, p2.hi);
    double lo = sum.lo + p1.lo + p2.lo + sc.hi * cos_u_lo + sc.lo * cos_u.hi +
                cc.hi * sin_u_lo + cc.lo * uh;
    result = fast_two_sum(sum.hi, lo);
  } else {
    // cos(c + u) = cos c cos u - sin c sin u
    const DoubleDouble& sc = kSinTable[j];
    const DoubleDouble& cc = kCosTable[j];
    DoubleDouble p1 = two_prod(cc.hi, cos_u.hi);
    DoubleDouble p2 = two_prod(sc.hi, uh);
    DoubleDouble difference = two_sum(p1.hi, -p2.hi);
    double lo = difference.lo + p1.lo - p2.lo + cc.hi * cos_u_lo + cc.lo * cos_u.hi -
                sc.hi * sin_u_lo - sc.lo * uh;
    result = fast_two_sum(difference.hi, lo);
  }
  return (negative && !cosine) ? neg(result) : result;
}

// The reduction of reduce_moderate, shortened: t to within 2^-98, which is
// within 2^-78 of t when |t| >= 2^-20; false when it is not, or |x| is large.
bool reduce_quick(double x, Reduced& r) {
  if (std::fabs(x) <= 0x1.921fb54442d18p-1) {
    r = {0, {x, 0.0}};
    return true;
  }
  if (std::fabs(x) >= 0x1p20) return false;
  double nd = nearest_integer(x * kTwoOverPi);
  double a = x - nd * kHalfPiPieces[0];  // exact: nd * piece exact, a and x close
  DoubleDouble t = two_sum(a, -nd * kHalfPiPieces[1]);
  if (std::fabs(t.hi) < 0x1p-20) return false;
  double tail = t.lo - (nd * kHalfPiPieces[2] + nd * kHalfPiPieces[3]);
  r = {static_cast<int>(static_cast<std::int64_t>(nd) & 3), fast_two_sum(t.hi, tail)};
  return true;
}

// sin or cos of x = n pi/2 + t: of t, in the quadrant n mod 4.
double sin_or_cos(double x, bool cosine) {
  Reduced r;
  bool reduced = reduce_quick(x, r);
  // cos x = sin(x + pi/2): one quadrant on
  int shift = cosine ? 1 : 0;
  if (reduced) {
    int quadrant = (r.quadrant + shift) & 3;
    bool of_cosine = (quadrant & 1) != 0;  // quadrants 1, 3: cos t; 0, 2: sin t
    DoubleDouble value = sin_or_cos_quick(r.t, of_cosine);
    if (rounds_safely(value, kQuickError * std::fabs(value.hi))) {
      return (quadrant & 2) ? -value.hi : value.hi;
    }
  }
  r = reduce(x);
  int quadrant = (r.quadrant + shift) & 3;
  SineCosine s = sin_cos_reduced(r.t);
  double value = (quadrant & 1) ? s.cosine.hi : s.sine.hi;
  return (quadrant & 2) ? -value : value;
}

// |x|^y for finite x != 0, 1 and finite y != 0.
double pow_positive(double x, double y) {
  DoubleDouble quick_log = log_quick(x);
  double estimate = y * quick_log.hi;
  if (estimate > 710.0) return infinity();
  if (estimate < -746.0) return 0.0;
  if (std::fabs(estimate) < 700.0) {
    DoubleDouble quick_r = mul(quick_log, y);
    ScaledDoubleDouble quick = exp_quick(quick_r);
    // the exponential's own error and that of ln x, magnified by |y ln x|
    double error = (0x1p-64 + 0x1p-66 * std::fabs(quick_r.hi)) * quick.value.hi;
    if (quick.exponent > -1021 && quick.exponent < 1023 && rounds_safely(quick.value, error)) {
      return quick.value.hi * power_of_two(quick.exponent);
    }
  }
  DoubleDouble r = mul(log_dd(x), y);
  if (std::fabs(r.hi) < 0x1p-10) {
    // x^y next to 1: keep x^y - 1 to full relative precision, since x^y may
    // lie closer to a midpoint than the double-double error around 1
    // (as for x = 1 - 2^-53, y = 1/2).
    DoubleDouble m = expm1_series(r);
    return round_sum_of_three(1.0, m.hi, m.lo);
  }
  ScaledDoubleDouble e = exp_dd(r);
  return round_scaled(e.value, e.exponent);
}

}  // namespace

namespace internal {

DoubleDouble quick_log(double x) { return log_quick(x); }
DoubleDouble accurate_log(double x) { return log_dd(x); }
ScaledDoubleDouble quick_exp(DoubleDouble r) { return exp_quick(r); }
ScaledDoubleDouble accurate_exp(DoubleDouble r) { return exp_dd(r); }
DoubleDouble quick_atan_unit(DoubleDouble u) { return atan_unit_quick(u); }
DoubleDouble accurate_atan_unit(DoubleDouble u) { return atan_unit(u); }
DoubleDouble quick_sin_or_cos(DoubleDouble t, bool cosine) { return sin_or_cos_quick(t, cosine); }
SineCosine accurate_sin_cos(DoubleDouble t) { return sin_cos_reduced(t); }

}  // namespace internal

double pow(double x, double y) {
  // The usual case first, with few tests: x positive, normal and not 1, y
  // finite and neither 0, 1 nor 2.
  const std::uint64_t x_bits = bits_of(x);
  const std::uint64_t y_magnitude_bits = bits_of(y) << 1;  // without the sign
  constexpr std::uint64_t kSmallestNormal = 0x0010000000000000u;
  constexpr std::uint64_t kInfinity = 0x7FF0000000000000u;
  if (x_bits - kSmallestNormal < kInfinity - kSmallestNormal &&
      y_magnitude_bits - 1 < (kInfinity << 1) - 1 && x != 1.0 && y != 1.0 && y != 2.0) {
    double magnitude;
    if (!exact_small_power(x, y, magnitude)) magnitude = pow_positive(x, y);
    return magnitude;
  }
  if (y == 0.0 || x == 1.0) return 1.0;
  if (std::isnan(x) || std::isnan(y)) return x + y;
  double ax = std::fabs(x);
  if (std::isinf(y)) {
    if (ax == 1.0) return 1.0;
    return ((ax < 1.0) == (y < 0.0)) ? infinity() : 0.0;
  }
  bool odd = is_odd_integer(y);
  if (x == 0.0 || std::isinf(x)) {
    // 0^y and inf^y: the magnitude is 0 or inf, the sign that of x for odd y.
    bool huge = (x == 0.0) == (y < 0.0);
    double magnitude = huge ? infinity() : 0.0;
    return (odd && std::signbit(x)) ? -magnitude : magnitude;
  }
  if (y == 1.0) return x;
  if (y == 2.0) return x * x;  // one correctly rounded product
  if (x < 0.0 && !is_integer(y)) return quiet_nan();
  if (ax == 1.0) return odd ? -1.0 : 1.0;  // x = -1 here, y a whole number
  double magnitude;
  if (!exact_small_power(ax, y, magnitude)) magnitude = pow_positive(ax, y);
  return (x < 0.0 && odd) ? -magnitude : magnitude;
}

double log10(double x) {
  if (std::isnan(x)) return x + x;
  if (x < 0.0) return quiet_nan();
  if (x == 0.0) return -infinity();
  if (std::isinf(x)) return x;
  if (x == 1.0) return 0.0;
  DoubleDouble quick = mul(log_quick(x), kInvLn10);
  if (rounds_safely(quick, kQuickError * std::fabs(quick.hi))) return quick.hi;
  return mul(log_dd(x), kInvLn10).hi;
}

double atan(double x) {
  if (std::isnan(x)) return x + x;
  double a = std::fabs(x);
  // Below 2^-27, x^3/3 is under half an ulp of x: the result rounds to x.
  if (a < 0x1p-27) return x;
  if (a >= 0x1p60) return std::copysign(kHalfPi.hi, x);  // 1/a is far below half an ulp
  DoubleDouble result;
  if (a <= 1.0) {
    result = atan_unit_quick({a, 0.0});
  } else {
    result = subtract_quick(kHalfPi, atan_unit_quick(divide_quick({1.0, 0.0}, {a, 0.0})));
  }
  if (rounds_safely(result, kQuickError * std::fabs(result.hi))) {
    return std::copysign(result.hi, x);
  }
  if (a <= 1.0) {
    result = atan_unit({a, 0.0});
  } else {
    // atan a = pi/2 - atan(1/a), 1/a as a double-double
    double q = 1.0 / a;
    DoubleDouble qa = two_prod(q, a);
    double q_lo = ((1.0 - qa.hi) - qa.lo) / a;  // 1 - qa.hi is exact
    result = add(kHalfPi, neg(atan_unit(fast_two_sum(q, q_lo))));
  }
  return std::copysign(result.hi, x);
}

double asin(double x) {
  if (std::isnan(x)) return x + x;
  double a = std::fabs(x);
  if (a > 1.0) return quiet_nan();
  // Below 2^-26, x^3/6 is under half an ulp of x: the result rounds to x.
  if (a < 0x1p-26) return x;
  if (a == 1.0) return std::copysign(kHalfPi.hi, x);
  // asin a = atan(a / s) = pi/2 - atan(s / a), s = sqrt(1 - a^2), with
  // 1 - a^2 exact as a double-double even next to 1.
  DoubleDouble square = two_prod(a, a);
  DoubleDouble one_minus_square = add(two_sum(1.0, -square.hi), -square.lo);
  DoubleDouble s = sqrt_dd(one_minus_square);
  bool below_diagonal = a <= s.hi;  // a <= 1/sqrt(2)
  DoubleDouble result;
  if (below_diagonal) {
    result = atan_unit_quick(divide_quick({a, 0.0}, s));
  } else {
    result = subtract_quick(kHalfPi, atan_unit_quick(divide_quick(s, {a, 0.0})));
  }
  if (rounds_safely(result, kQuickError * result.hi)) return std::copysign(result.hi, x);
  if (below_diagonal) {
    result = atan_unit(div({a, 0.0}, s));
  } else {
    result = add(kHalfPi, neg(atan_unit(div(s, {a, 0.0}))));
  }
  return std::copysign(result.hi, x);
}

double sin(double x) {
  if (!std::isfinite(x)) return x - x;  // NaN for NaN and infinities
  // Below 2^-26, x^3/6 is under half an ulp of x: the result rounds to x.
  if (std::fabs(x) < 0x1p-26) return x;
  return sin_or_cos(x, false);
}

double cos(double x) {
  if (!std::isfinite(x)) return x - x;
  // Below 2^-27, x^2/2 is under half an ulp of 1 (on its lower side).
  if (std::fabs(x) < 0x1p-27) return 1.0;
  return sin_or_cos(x, true);
}

}  // namespace arrasto::elementary

#endif  // ARRASTO_ELEMENTARY_LIBC
