// Only the program's own functions have quick evaluations; a build that
// forwards to the C library (ARRASTO_ELEMENTARY_LIBC) has nothing to test here.
#ifndef ARRASTO_ELEMENTARY_LIBC

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "elementary/elementary_internal.h"

namespace arrasto::elementary::internal {
namespace {

// The rounding test after each quick evaluation assumes a relative error of
// at most 2^-63 (for pow: 2^-64 + 2^-66 |y ln x|). These tests hold the quick
// evaluations to 2^-65 against the double-double ones, on many arguments
// across their ranges, so that assumption keeps a margin.
constexpr double kQuickBound = 0x1p-65;
constexpr int kSamples = 100000;

double relative_difference(DoubleDouble quick, DoubleDouble accurate) {
  double difference = (quick.hi - accurate.hi) + (quick.lo - accurate.lo);
  return std::fabs(difference / accurate.hi);
}

class QuickEvaluation : public ::testing::Test {
 protected:
  double uniform(double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(rng_);
  }
  // a double-double with a low part of its own, as reductions produce
  DoubleDouble with_low_part(double hi) { return {hi, hi * 0x1p-55 * uniform(-1.0, 1.0)}; }

 private:
  std::mt19937_64 rng_{20261215};
};

TEST_F(QuickEvaluation, LogarithmWithinBound) {
  double worst = 0;
  for (int i = 0; i < kSamples; ++i) {
    double x = (i % 3 == 0) ? 1.0 + uniform(-0x1p-7, 0x1p-7)
             : (i % 3 == 1) ? std::exp(uniform(-700.0, 700.0))
                            : uniform(0.5, 2.0);
    worst = std::fmax(worst, relative_difference(quick_log(x), accurate_log(x)));
  }
  for (double x : {0x1p-1074, 0x1.8p-1060, 0x1.fffffffffffffp+1023, 1.0 + 0x1p-52,
                   1.0 - 0x1p-53, 0x1.6a09e667f3bcdp+0, 0x1.6a09e667f3bcep+0}) {
    worst = std::fmax(worst, relative_difference(quick_log(x), accurate_log(x)));
  }
  EXPECT_LT(worst, kQuickBound) << "log2 of worst: " << std::log2(worst);
}

// The edges of every table interval, m = (i +- 1/2) / 128, where the reduced
// argument is largest, and where the evaluation changes its reduction next
// to x = 1; in three binades.
TEST_F(QuickEvaluation, LogarithmWithinBoundAtTableEdges) {
  double worst = 0;
  for (int i = 91; i <= 182; ++i) {
    double edge = (i - 0.5) / 128;
    for (double m : {std::nextafter(edge, 0.0), edge, std::nextafter(edge, 2.0)}) {
      if (m < 0x1.6a09e667f3bccp-1 || m > 0x1.6a09e667f3bcdp+0) continue;
      for (double scale : {0.5, 1.0, 2.0}) {
        double x = m * scale;
        worst = std::fmax(worst, relative_difference(quick_log(x), accurate_log(x)));
      }
    }
  }
  EXPECT_LT(worst, kQuickBound) << "log2 of worst: " << std::log2(worst);
}

TEST_F(QuickEvaluation, ExponentialWithinBound) {
  double worst = 0;
  for (int i = 0; i < kSamples; ++i) {
    double r = (i % 2 == 0) ? uniform(-700.0, 700.0) : uniform(-0x1p-6, 0x1p-6);
    DoubleDouble argument = with_low_part(r);
    ScaledDoubleDouble quick = quick_exp(argument);
    ScaledDoubleDouble accurate = accurate_exp(argument);
    ASSERT_EQ(quick.exponent, accurate.exponent) << "r = " << r;
    worst = std::fmax(worst, relative_difference(quick.value, accurate.value));
  }
  EXPECT_LT(worst, kQuickBound) << "log2 of worst: " << std::log2(worst);
}

TEST_F(QuickEvaluation, ArctangentWithinBound) {
  double worst = 0;
  for (int i = 0; i < kSamples; ++i) {
    double u = (i % 3 == 0) ? uniform(0x1p-27, 1.0 / 128) : uniform(0.0, 1.0);
    if (u < 0x1p-27) continue;
    DoubleDouble argument = with_low_part(u);
    worst = std::fmax(worst, relative_difference(quick_atan_unit(argument),
                                                 accurate_atan_unit(argument)));
  }
  EXPECT_LT(worst, kQuickBound) << "log2 of worst: " << std::log2(worst);
}

TEST_F(QuickEvaluation, SineAndCosineWithinBound) {
  double worst = 0;
  constexpr double kQuarterPi = 0x1.921fb54442d18p-1;
  for (int i = 0; i < kSamples; ++i) {
    double t = (i % 3 == 0) ? uniform(-1.0 / 128, 1.0 / 128) : uniform(-kQuarterPi, kQuarterPi);
    if (std::fabs(t) < 0x1p-26) continue;
    DoubleDouble argument = with_low_part(t);
    SineCosine accurate = accurate_sin_cos(argument);
    worst = std::fmax(worst, relative_difference(quick_sin_or_cos(argument, false), accurate.sine));
    worst = std::fmax(worst, relative_difference(quick_sin_or_cos(argument, true), accurate.cosine));
  }
  EXPECT_LT(worst, kQuickBound) << "log2 of worst: " << std::log2(worst);
}

}  // namespace
}  // namespace arrasto::elementary::internal

#endif  // ARRASTO_ELEMENTARY_LIBC
