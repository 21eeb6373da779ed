// Values like the ones arrasto writes, drawn with a fixed seed so that every
// run of the benchmarks formats the same numbers.
#ifndef ARRASTO_BENCH_VALUE_MIX_H_
#define ARRASTO_BENCH_VALUE_MIX_H_

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace arrasto::bench {

// A power of two, so that the benchmarks can wrap their index with a mask.
inline constexpr std::size_t kMixSize = 4096;
inline constexpr std::uint64_t kMixSeed = 20261215;

// A uniform number in [0, 1) from the top 53 bits of the engine's output, the
// same on every standard library (the library's distributions are not).
inline double unit_interval(std::mt19937_64& engine) {
  return static_cast<double>(engine() >> 11) * 0x1.0p-53;
}

// Mostly magnitudes spread evenly on a log scale between 1e-3 and 1e4 (Mach
// numbers, speeds in km/h, drag coefficients), a tenth of them negative (the
// pressure terms can be), 5 % zeros (the M-section terms of a rocket without
// one) and 1 % NaN (a case that divides by zero).
inline std::vector<double> value_mix() {
  std::mt19937_64 engine(kMixSeed);
  std::vector<double> values;
  values.reserve(kMixSize);
  while (values.size() < kMixSize) {
    const double kind = unit_interval(engine);
    if (kind < 0.01) {
      values.push_back(std::numeric_limits<double>::quiet_NaN());
    } else if (kind < 0.06) {
      values.push_back(0.0);
    } else {
      const double magnitude = std::pow(10.0, -3.0 + 7.0 * unit_interval(engine));
      const bool negative = unit_interval(engine) < 0.1;
      values.push_back(negative ? -magnitude : magnitude);
    }
  }
  return values;
}

// The same mix as 4-byte reals.
inline std::vector<float> value_mix_float() {
  std::vector<float> values;
  values.reserve(kMixSize);
  for (double v : value_mix()) values.push_back(static_cast<float>(v));
  return values;
}

}  // namespace arrasto::bench

#endif  // ARRASTO_BENCH_VALUE_MIX_H_
