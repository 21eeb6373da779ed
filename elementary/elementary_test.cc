#include "elementary/elementary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace arrasto::elementary {
namespace {

enum class OracleFunction { kPow, kLog10, kAsin, kAtan, kSin, kCos };

struct OracleCase {
  OracleFunction function;
  std::uint64_t x;
  std::uint64_t y;
  std::uint64_t expected;
};

// Correctly rounded results from mpmath (elementary/make_elementary_oracle.py).
constexpr OracleCase kOracle[] = {
#include "elementary/elementary_oracle.inc"
};

double from_bits(std::uint64_t b) {
  double x;
  std::memcpy(&x, &b, sizeof x);
  return x;
}

std::uint64_t to_bits(double x) {
  std::uint64_t b;
  std::memcpy(&b, &x, sizeof b);
  return b;
}

double evaluate(OracleFunction function, double x, double y) {
  switch (function) {
    case OracleFunction::kPow: return arrasto::elementary::pow(x, y);
    case OracleFunction::kLog10: return arrasto::elementary::log10(x);
    case OracleFunction::kAsin: return arrasto::elementary::asin(x);
    case OracleFunction::kAtan: return arrasto::elementary::atan(x);
    case OracleFunction::kSin: return arrasto::elementary::sin(x);
    case OracleFunction::kCos: return arrasto::elementary::cos(x);
  }
  return 0.0;
}

std::string describe(const OracleCase& c, double got) {
  char text[200];
  std::snprintf(text, sizeof text, "x = %a, y = %a: got %a, expected %a",
                from_bits(c.x), from_bits(c.y), got, from_bits(c.expected));
  return text;
}

// Every oracle value of one function, bit for bit; reports each miss.
void expect_oracle_exact(OracleFunction function) {
#ifdef ARRASTO_ELEMENTARY_LIBC
  GTEST_SKIP() << "built with the C library's functions, which are not correctly rounded";
#endif
  int checked = 0;
  for (const OracleCase& c : kOracle) {
    if (c.function != function) continue;
    ++checked;
    double got = evaluate(function, from_bits(c.x), from_bits(c.y));
    EXPECT_EQ(to_bits(got), c.expected) << describe(c, got);
  }
  EXPECT_GT(checked, 100);
}

TEST(ElementaryOracle, PowIsCorrectlyRounded) { expect_oracle_exact(OracleFunction::kPow); }
TEST(ElementaryOracle, Log10IsCorrectlyRounded) { expect_oracle_exact(OracleFunction::kLog10); }
TEST(ElementaryOracle, AsinIsCorrectlyRounded) { expect_oracle_exact(OracleFunction::kAsin); }
TEST(ElementaryOracle, AtanIsCorrectlyRounded) { expect_oracle_exact(OracleFunction::kAtan); }
TEST(ElementaryOracle, SinIsCorrectlyRounded) { expect_oracle_exact(OracleFunction::kSin); }
TEST(ElementaryOracle, CosIsCorrectlyRounded) { expect_oracle_exact(OracleFunction::kCos); }

// Special values, as the C library's rules give them.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kHalfPi = 0x1.921fb54442d18p+0;  // pi/2 rounded to nearest

struct SpecialCase {
  const char* name;
  OracleFunction function;
  double x;
  double y;
  double expected;  // NaN: any NaN; otherwise bit for bit (signed zeros too)
};

constexpr SpecialCase kSpecial[] = {
    // pow: exponent zero and base one win over NaN
    {"pow(NaN, 0)", OracleFunction::kPow, kNaN, 0.0, 1.0},
    {"pow(NaN, -0)", OracleFunction::kPow, kNaN, -0.0, 1.0},
    {"pow(1, NaN)", OracleFunction::kPow, 1.0, kNaN, 1.0},
    {"pow(1, inf)", OracleFunction::kPow, 1.0, kInf, 1.0},
    {"pow(-1, inf)", OracleFunction::kPow, -1.0, kInf, 1.0},
    {"pow(-1, -inf)", OracleFunction::kPow, -1.0, -kInf, 1.0},
    {"pow(NaN, 1)", OracleFunction::kPow, kNaN, 1.0, kNaN},
    {"pow(2, NaN)", OracleFunction::kPow, 2.0, kNaN, kNaN},
    // pow: negative base
    {"pow(-8, 1/3)", OracleFunction::kPow, -8.0, 1.0 / 3.0, kNaN},
    {"pow(-2, 2.64)", OracleFunction::kPow, -2.0, 2.64, kNaN},
    {"pow(-0.5, -0.417)", OracleFunction::kPow, -0.5, -0.417, kNaN},
    {"pow(-2, 3)", OracleFunction::kPow, -2.0, 3.0, -8.0},
    {"pow(-2, -3)", OracleFunction::kPow, -2.0, -3.0, -0.125},
    {"pow(-2, 4)", OracleFunction::kPow, -2.0, 4.0, 16.0},
    {"pow(-1, 3)", OracleFunction::kPow, -1.0, 3.0, -1.0},
    {"pow(-1, -3)", OracleFunction::kPow, -1.0, -3.0, -1.0},
    {"pow(-1, 1e300)", OracleFunction::kPow, -1.0, 1e300, 1.0},
    {"pow(-1, max)", OracleFunction::kPow, -1.0, 0x1.fffffffffffffp+1023, 1.0},
    {"pow(-1, 2^53 + 2)", OracleFunction::kPow, -1.0, 0x1p53 + 2.0, 1.0},
    {"pow(-1, 2^53 - 1)", OracleFunction::kPow, -1.0, 0x1p53 - 1.0, -1.0},
    {"pow(-2, 2^60)", OracleFunction::kPow, -2.0, 0x1p60, kInf},
    {"pow(-0.5, 2^60 + 2^8)", OracleFunction::kPow, -0.5, 0x1p60 + 0x1p8, 0.0},
    // pow: zero base
    {"pow(+0, 3)", OracleFunction::kPow, 0.0, 3.0, 0.0},
    {"pow(-0, 3)", OracleFunction::kPow, -0.0, 3.0, -0.0},
    {"pow(-0, 4)", OracleFunction::kPow, -0.0, 4.0, 0.0},
    {"pow(-0, 0.5)", OracleFunction::kPow, -0.0, 0.5, 0.0},
    {"pow(+0, -3)", OracleFunction::kPow, 0.0, -3.0, kInf},
    {"pow(-0, -3)", OracleFunction::kPow, -0.0, -3.0, -kInf},
    {"pow(-0, -4)", OracleFunction::kPow, -0.0, -4.0, kInf},
    {"pow(-0, -0.5)", OracleFunction::kPow, -0.0, -0.5, kInf},
    {"pow(+0, -inf)", OracleFunction::kPow, 0.0, -kInf, kInf},
    {"pow(-0, inf)", OracleFunction::kPow, -0.0, kInf, 0.0},
    // pow: infinite exponent
    {"pow(0.5, inf)", OracleFunction::kPow, 0.5, kInf, 0.0},
    {"pow(0.5, -inf)", OracleFunction::kPow, 0.5, -kInf, kInf},
    {"pow(-0.5, -inf)", OracleFunction::kPow, -0.5, -kInf, kInf},
    {"pow(2, inf)", OracleFunction::kPow, 2.0, kInf, kInf},
    {"pow(-2, inf)", OracleFunction::kPow, -2.0, kInf, kInf},
    {"pow(2, -inf)", OracleFunction::kPow, 2.0, -kInf, 0.0},
    // pow: infinite base
    {"pow(inf, 2.64)", OracleFunction::kPow, kInf, 2.64, kInf},
    {"pow(inf, -1.26)", OracleFunction::kPow, kInf, -1.26, 0.0},
    {"pow(-inf, 3)", OracleFunction::kPow, -kInf, 3.0, -kInf},
    {"pow(-inf, 4)", OracleFunction::kPow, -kInf, 4.0, kInf},
    {"pow(-inf, 2.5)", OracleFunction::kPow, -kInf, 2.5, kInf},
    {"pow(-inf, -3)", OracleFunction::kPow, -kInf, -3.0, -0.0},
    {"pow(-inf, -4)", OracleFunction::kPow, -kInf, -4.0, 0.0},
    // pow: overflow and underflow
    {"pow(10, 400)", OracleFunction::kPow, 10.0, 400.0, kInf},
    {"pow(-10, 401)", OracleFunction::kPow, -10.0, 401.0, -kInf},
    {"pow(10, -400)", OracleFunction::kPow, 10.0, -400.0, 0.0},
    {"pow(-10, -401)", OracleFunction::kPow, -10.0, -401.0, -0.0},
    {"pow(1e300, 1e300)", OracleFunction::kPow, 1e300, 1e300, kInf},
    {"pow(1e-300, 1e300)", OracleFunction::kPow, 1e-300, 1e300, 0.0},
    {"pow(1 + ulp, max)", OracleFunction::kPow, 0x1.0000000000001p+0, 0x1.fffffffffffffp+1023, kInf},
    {"pow(1 - ulp, max)", OracleFunction::kPow, 0x1.fffffffffffffp-1, 0x1.fffffffffffffp+1023, 0.0},
    {"pow(1 - ulp, -max)", OracleFunction::kPow, 0x1.fffffffffffffp-1, -0x1.fffffffffffffp+1023, kInf},
    {"pow(max, 0.5)", OracleFunction::kPow, 0x1.fffffffffffffp+1023, 0.5, 0x1.fffffffffffffp+511},
    // log10
    {"log10(NaN)", OracleFunction::kLog10, kNaN, 0.0, kNaN},
    {"log10(+0)", OracleFunction::kLog10, 0.0, 0.0, -kInf},
    {"log10(-0)", OracleFunction::kLog10, -0.0, 0.0, -kInf},
    {"log10(-1)", OracleFunction::kLog10, -1.0, 0.0, kNaN},
    {"log10(-min)", OracleFunction::kLog10, -5e-324, 0.0, kNaN},
    {"log10(-inf)", OracleFunction::kLog10, -kInf, 0.0, kNaN},
    {"log10(inf)", OracleFunction::kLog10, kInf, 0.0, kInf},
    {"log10(1)", OracleFunction::kLog10, 1.0, 0.0, 0.0},
    // asin
    {"asin(NaN)", OracleFunction::kAsin, kNaN, 0.0, kNaN},
    {"asin(+0)", OracleFunction::kAsin, 0.0, 0.0, 0.0},
    {"asin(-0)", OracleFunction::kAsin, -0.0, 0.0, -0.0},
    {"asin(1)", OracleFunction::kAsin, 1.0, 0.0, kHalfPi},
    {"asin(-1)", OracleFunction::kAsin, -1.0, 0.0, -kHalfPi},
    {"asin(1 + ulp)", OracleFunction::kAsin, 0x1.0000000000001p+0, 0.0, kNaN},
    {"asin(-2)", OracleFunction::kAsin, -2.0, 0.0, kNaN},
    {"asin(inf)", OracleFunction::kAsin, kInf, 0.0, kNaN},
    {"asin(-inf)", OracleFunction::kAsin, -kInf, 0.0, kNaN},
    // atan
    {"atan(NaN)", OracleFunction::kAtan, kNaN, 0.0, kNaN},
    {"atan(+0)", OracleFunction::kAtan, 0.0, 0.0, 0.0},
    {"atan(-0)", OracleFunction::kAtan, -0.0, 0.0, -0.0},
    {"atan(inf)", OracleFunction::kAtan, kInf, 0.0, kHalfPi},
    {"atan(-inf)", OracleFunction::kAtan, -kInf, 0.0, -kHalfPi},
    // sin and cos
    {"sin(NaN)", OracleFunction::kSin, kNaN, 0.0, kNaN},
    {"sin(+0)", OracleFunction::kSin, 0.0, 0.0, 0.0},
    {"sin(-0)", OracleFunction::kSin, -0.0, 0.0, -0.0},
    {"sin(inf)", OracleFunction::kSin, kInf, 0.0, kNaN},
    {"sin(-inf)", OracleFunction::kSin, -kInf, 0.0, kNaN},
    {"cos(NaN)", OracleFunction::kCos, kNaN, 0.0, kNaN},
    {"cos(+0)", OracleFunction::kCos, 0.0, 0.0, 1.0},
    {"cos(-0)", OracleFunction::kCos, -0.0, 0.0, 1.0},
    {"cos(inf)", OracleFunction::kCos, kInf, 0.0, kNaN},
    {"cos(-inf)", OracleFunction::kCos, -kInf, 0.0, kNaN},
};

TEST(ElementarySpecialValues, FollowTheCLibraryRules) {
  for (const SpecialCase& c : kSpecial) {
    double got = evaluate(c.function, c.x, c.y);
    if (std::isnan(c.expected)) {
      EXPECT_TRUE(std::isnan(got)) << c.name << ": got " << got;
    } else {
      EXPECT_EQ(to_bits(got), to_bits(c.expected))
          << c.name << ": got " << got << ", expected " << c.expected;
    }
  }
}

}  // namespace
}  // namespace arrasto::elementary
