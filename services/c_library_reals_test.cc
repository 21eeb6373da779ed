// The C library's conversions against <charconv>'s, which this build has:
// the WebAssembly build takes its digits from the former.
#include "services/c_library_reals.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace arrasto {
namespace {

std::string charconv_shortest(double value) {
  char text[64];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

std::string charconv_scientific(double value, int precision) {
  char text[64];
  return std::string(
      text, std::to_chars(text, text + sizeof text, value, std::chars_format::scientific,
                          precision).ptr);
}

// Values that test the edges: both forms' lengths, powers of two (where the
// gap to the next double differs on each side), subnormals, the extremes.
std::vector<double> edge_values() {
  std::vector<double> values{0.0, -0.0, 0.8, 0.1, 0.3, 1.0, 100.0, 1e-5, 1e-4, 0.001,
                             123456.0, 1e15, 1e16, 1e21, 1e22, 1e23, 9007199254740993.0,
                             5e-324, 2.2250738585072014e-308, 1.7976931348623157e308,
                             1224.0, 0.0123, 979.2, 1e100, 1.5e-300, 2.5, -7.25,
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN(),
                             -std::numeric_limits<double>::quiet_NaN()};
  for (int e = -1074; e <= 1023; e += 7) {
    const double power = std::ldexp(1.0, e);
    values.push_back(power);
    values.push_back(std::nextafter(power, 0.0));
    values.push_back(std::nextafter(power, INFINITY));
  }
  return values;
}

std::vector<double> random_values(int count) {
  std::mt19937_64 bits(20260515);
  std::vector<double> values;
  while (static_cast<int>(values.size()) < count) {
    const double value = std::bit_cast<double>(bits());
    if (std::isfinite(value)) values.push_back(value);
  }
  // Values of the size a drag curve holds, from sums of a few terms.
  std::uniform_real_distribution<double> drag(0.0, 3.0);
  for (int i = 0; i < count; ++i) values.push_back(drag(bits));
  return values;
}

// Windows' C library does not convert exactly, and no build there uses
// these conversions: they stand in for <charconv> where C++ lacks it.
#ifdef _WIN32
#define SKIP_WITHOUT_EXACT_C_LIBRARY() GTEST_SKIP() << "msvcrt's conversions are not exact"
#else
#define SKIP_WITHOUT_EXACT_C_LIBRARY() static_cast<void>(0)
#endif

TEST(CLibraryRealsTest, ShortestTextIsCharconvs) {
  SKIP_WITHOUT_EXACT_C_LIBRARY();
  for (const std::vector<double>& values : {edge_values(), random_values(20000)}) {
    for (const double value : values) {
      ASSERT_EQ(c_library_reals::shortest(value), charconv_shortest(value))
          << std::bit_cast<std::uint64_t>(value);
    }
  }
}

TEST(CLibraryRealsTest, ScientificTextIsCharconvs) {
  SKIP_WITHOUT_EXACT_C_LIBRARY();
  for (const double value : random_values(3000)) {
    for (const int precision : {0, 6, 14, 15, 16}) {
      char text[64];
      char* end = c_library_reals::scientific(text, text + sizeof text,
                                                    std::fabs(value), precision);
      ASSERT_NE(end, nullptr);
      ASSERT_EQ(std::string(text, end), charconv_scientific(std::fabs(value), precision));
    }
  }
  char small[4];
  EXPECT_EQ(c_library_reals::scientific(small, small + sizeof small, 0.5, 6), nullptr);
}

TEST(CLibraryRealsTest, ParseIsCharconvs) {
  SKIP_WITHOUT_EXACT_C_LIBRARY();
  // The reader's texts, and what a design file may hold: signs, words,
  // trailing text, and the forms strtod takes but from_chars does not.
  const char* texts[] = {"1", "0.8", "41.6e0", "5e5", "123e-4", "17976931348623157e292",
                         "2e308", "1e-400", "5e-324", "3e-324", "2e-324", "9007199254740993",
                         "0.1000000000000000055511151231257827", "-1.5", "-0", ".5", "5.",
                         "1e", "1e+", "12abc", "inf", "-infinity", "nan", "nan(12)", "",
                         "-", "+1", " 1", "0x10", "-0X1p3", "e5", ".", "1.5.2"};
  for (const std::string text : texts) {
    double mine = -7.0;
    double theirs = -7.0;
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [my_stop, my_error] = c_library_reals::parse_prefix(first, last, mine);
    const auto [their_stop, their_error] = std::from_chars(first, last, theirs);
    EXPECT_EQ(my_error, their_error) << '"' << text << '"';
    EXPECT_EQ(my_stop - first, their_stop - first) << '"' << text << '"';
    if (std::isnan(theirs)) {
      EXPECT_TRUE(std::isnan(mine)) << text;
    } else {
      EXPECT_EQ(std::bit_cast<std::uint64_t>(mine), std::bit_cast<std::uint64_t>(theirs)) << text;
    }
  }
}

TEST(CLibraryRealsTest, FixedTextIsCharconvs) {
  SKIP_WITHOUT_EXACT_C_LIBRARY();
  for (const double value : random_values(2000)) {
    for (const int precision : {0, 6}) {
      if (std::fabs(value) > 1e30) continue;  // long texts are tested by the digits above
      char mine[400];
      char theirs[400];
      char* my_end = c_library_reals::fixed(mine, mine + sizeof mine, value, precision);
      const auto their_end = std::to_chars(theirs, theirs + sizeof theirs, value,
                                           std::chars_format::fixed, precision).ptr;
      ASSERT_NE(my_end, nullptr);
      ASSERT_EQ(std::string(mine, my_end), std::string(theirs, their_end));
    }
  }
}

}  // namespace
}  // namespace arrasto
