// Tests of the quick rounding to significant digits. Expected digits were
// checked with python3, e.g.
//   python3 -c "from decimal import Decimal as D; print(D(0.3))"
//   -> 0.299999999999999988897769753748434595763683319091796875
#include "services/decimal_digits.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace arrasto {
namespace {

struct RoundCase {
  double value;
  int count;
  std::uint64_t digits;
  int exponent;
};

TEST(RoundSignificantTest, KnownRoundings) {
  const RoundCase cases[] = {
      {1.0, 15, 100000000000000u, 0},
      {0.3, 17, 29999999999999999u, -1},
      {0.3, 16, 3000000000000000u, -1},
      {2.5, 1, 2u, 0},     // exact tie: to even, down
      {3.5, 1, 4u, 0},     // exact tie: to even, up
      {0.125, 2, 12u, -1},  // exact tie below one, down to even
      {9.9999999999999995, 15, 100000000000000u, 1},  // carries into a new digit
      {999999999999999.4, 15, 999999999999999u, 14},
      {1e23, 17, 99999999999999992u, 22},  // the double below 10^23
      {123456.0, 3, 123u, 5},
      {1e-5, 7, 1000000u, -5},
      {5e-324, 1, 5u, -324},  // the smallest subnormal
      {5e-324, 17, 49406564584124654u, -324},
      {1.7976931348623157e308, 17, 17976931348623157u, 308},
      {static_cast<double>(1e-5f), 8, 99999997u, -6},
  };
  for (const RoundCase& c : cases) {
    RoundedDecimal r{0, 0};
    ASSERT_TRUE(round_significant(c.value, c.count, r)) << c.value << " to " << c.count;
    EXPECT_EQ(r.digits, c.digits) << c.value << " to " << c.count;
    EXPECT_EQ(r.exponent, c.exponent) << c.value << " to " << c.count;
  }
}

TEST(RoundSignificantTest, RefusesWhatItCannotDo) {
  RoundedDecimal r{7, 7};
  const double refused[][2] = {{0.0, 15}, {-1.0, 15}, {1.0, 0}, {1.0, 18},
                               {std::numeric_limits<double>::infinity(), 15},
                               {std::numeric_limits<double>::quiet_NaN(), 15}};
  for (const auto& c : refused) {
    EXPECT_FALSE(round_significant(c[0], static_cast<int>(c[1]), r)) << c[0] << " " << c[1];
  }
  EXPECT_EQ(r.digits, 7u);
  EXPECT_EQ(r.exponent, 7);
}

// The digits and exponent of std::to_chars, the exact reference.
RoundedDecimal by_to_chars(double value, int count) {
  char text[64];
  auto [end, error] = std::to_chars(text, text + sizeof text, value,
                                    std::chars_format::scientific, count - 1);
  EXPECT_EQ(error, std::errc());
  std::string s(text, end);
  const std::size_t e = s.find('e');
  std::string digits = s.substr(0, e);
  if (digits.size() > 1) digits.erase(1, 1);  // the point
  return {std::stoull(digits), std::stoi(s.substr(e + 1))};
}

// Random bit patterns over every exponent, and values like the program's:
// whenever the quick rounding answers it agrees with to_chars, and it
// answers nearly always.
TEST(RoundSignificantTest, AgreesWithToCharsAndRarelyRefuses) {
  std::mt19937_64 random(20261215);
  std::uniform_real_distribution<double> log_scale(-3.0, 4.0);
  int tried = 0;
  int refused = 0;
  for (int i = 0; i < 200000; ++i) {
    double value;
    if (i % 2 == 0) {
      const std::uint64_t bits = random() & 0x7FFFFFFFFFFFFFFFu;
      std::memcpy(&value, &bits, sizeof value);
      if (!std::isfinite(value) || value == 0.0) continue;
    } else {
      value = std::pow(10.0, log_scale(random));
      if (i % 6 == 1) value = static_cast<float>(value);
    }
    for (int count : {1, 2, 7, 8, 15, 16, 17}) {
      RoundedDecimal r{0, 0};
      if (!round_significant(value, count, r)) {
        if (count <= 16) ++refused;
        continue;
      }
      ++tried;
      const RoundedDecimal expected = by_to_chars(value, count);
      ASSERT_EQ(r.digits, expected.digits) << value << " (" << std::hexfloat << value << ") to " << count;
      ASSERT_EQ(r.exponent, expected.exponent) << value << " to " << count;
    }
  }
  EXPECT_GT(tried, 1000000);
  // The error band is below 2^-9 of a unit for 16 digits, far less for fewer.
  EXPECT_LT(refused, tried / 200);
}

TEST(WriteDecimalDigitsTest, KeepsLeadingZerosAndEveryDigit) {
  struct Case {
    std::uint64_t n;
    int count;
    const char* text;
  };
  const Case cases[] = {{0, 1, "0"},
                        {7, 3, "007"},
                        {12345, 5, "12345"},
                        {123456, 6, "123456"},
                        {99999999999999999u, 17, "99999999999999999"},
                        {10000000000000000u, 17, "10000000000000000"}};
  for (const Case& c : cases) {
    char out[20];
    std::memset(out, '#', sizeof out);
    write_decimal_digits(c.n, c.count, out);
    EXPECT_EQ(std::string(out, static_cast<std::size_t>(c.count)), c.text);
    EXPECT_EQ(out[c.count], '#') << "wrote past its digits";
  }
}

}  // namespace
}  // namespace arrasto
