#include "services/c_library_reals.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cctype>
#include <cstring>

namespace arrasto::c_library_reals {
namespace {

// Significant digits that always read back as the same double.
constexpr int kRoundTripDigits = 17;

// A decimal number d1.d2...dn * 10^exponent, n digits without the point.
struct Decimal {
  char digits[kRoundTripDigits + 2];
  int count = 0;
  int exponent = 0;
};

// `magnitude` (finite, > 0) correctly rounded to `count` significant digits.
Decimal rounded(double magnitude, int count) {
  char text[40];
  std::snprintf(text, sizeof text, "%.*e", count - 1, magnitude);
  Decimal decimal;
  const char* p = text;
  for (; *p != 'e'; ++p) {
    if (*p != '.') decimal.digits[decimal.count++] = *p;
  }
  decimal.exponent = std::atoi(p + 1);
  return decimal;
}

double value_of(const Decimal& decimal) {
  char text[48];
  std::snprintf(text, sizeof text, "%.*se%d", decimal.count, decimal.digits,
                decimal.exponent - decimal.count + 1);
  return std::strtod(text, nullptr);
}

// The same number of digits, one unit of the last digit up or down; false
// when that would change the number of digits (a shorter text then exists
// and was found before).
bool neighbour(const Decimal& decimal, int step, Decimal& result) {
  result = decimal;
  int i = result.count - 1;
  if (step > 0) {
    while (i >= 0 && result.digits[i] == '9') result.digits[i--] = '0';
    if (i < 0) return false;
    ++result.digits[i];
  } else {
    while (i >= 0 && result.digits[i] == '0') result.digits[i--] = '9';
    if (i < 0 || (i == 0 && result.digits[0] == '1' && result.count > 1)) return false;
    --result.digits[i];
  }
  return true;
}

// The `count`-digit decimal nearest `magnitude` that reads back as it, if
// one does. The nearest rounding nearly always does; next to a power of two
// the gap to the next double is twice as wide on one side, and there a
// neighbour of the rounding may read back when the rounding itself does not.
bool round_trip(double magnitude, int count, Decimal& result) {
  result = rounded(magnitude, count);
  if (value_of(result) == magnitude) return true;
  for (const int step : {1, -1}) {
    Decimal other;
    if (neighbour(result, step, other) && value_of(other) == magnitude) {
      result = other;
      return true;
    }
  }
  return false;
}

// The fewest significant digits that read back as `magnitude`, trailing
// zeros dropped. Reading back at n digits implies reading back at n + 1, so
// the count is found by bisection.
Decimal shortest_digits(double magnitude) {
  int low = 1;
  int high = kRoundTripDigits;
  Decimal best;
  round_trip(magnitude, high, best);
  while (low < high) {
    const int middle = (low + high) / 2;
    Decimal candidate;
    if (round_trip(magnitude, middle, candidate)) {
      best = candidate;
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  while (best.count > 1 && best.digits[best.count - 1] == '0') --best.count;
  return best;
}

int decimal_length(int n) {
  int length = 1;
  for (; n >= 10; n /= 10) ++length;
  return length;
}

std::string exponent_form(const Decimal& d) {
  std::string text(1, d.digits[0]);
  if (d.count > 1) {
    text += '.';
    text.append(d.digits + 1, d.count - 1);
  }
  text += d.exponent < 0 ? "e-" : "e+";
  const int magnitude = std::abs(d.exponent);
  if (magnitude < 10) text += '0';
  return text + std::to_string(magnitude);
}

// A whole number is written with all its digits, as the exact value of the
// double (2^60 is "1152921504606846976", not "1152921504606847000").
std::string fixed_form(const Decimal& d, double magnitude) {
  if (d.exponent < 0) {
    return "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') +
           std::string(d.digits, d.count);
  }
  const int integer_digits = d.exponent + 1;
  if (d.count <= integer_digits) {
    char text[320];
    std::snprintf(text, sizeof text, "%.0f", magnitude);
    return text;
  }
  return std::string(d.digits, integer_digits) + '.' +
         std::string(d.digits + integer_digits, d.count - integer_digits);
}

}  // namespace

char* scientific(char* first, char* last, double value, int precision) {
  char text[64];
  const int length = std::snprintf(text, sizeof text, "%.*e", precision, value);
  if (length < 0 || length >= static_cast<int>(sizeof text) || length > last - first) {
    return nullptr;
  }
  std::memcpy(first, text, static_cast<std::size_t>(length));
  return first + length;
}

char* fixed(char* first, char* last, double value, int precision) {
  const int length = std::snprintf(nullptr, 0, "%.*f", precision, value);
  if (length < 0 || length > last - first) return nullptr;
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  std::snprintf(text.data(), text.size(), "%.*f", precision, value);
  std::memcpy(first, text.data(), static_cast<std::size_t>(length));
  return first + length;
}

std::string shortest(double value) {
  const std::string sign = std::signbit(value) ? "-" : "";
  if (std::isnan(value)) return sign + "nan";
  if (std::isinf(value)) return sign + "inf";
  if (value == 0) return sign + "0";
  const Decimal d = shortest_digits(std::fabs(value));
  const int exponent_length = (d.count > 1 ? d.count + 1 : 1) + 2 +
                              std::max(2, decimal_length(std::abs(d.exponent)));
  int fixed_length;
  if (d.exponent < 0) {
    fixed_length = 2 + (-d.exponent - 1) + d.count;
  } else {
    fixed_length = d.count <= d.exponent + 1 ? d.exponent + 1 : d.count + 1;
  }
  return sign + (fixed_length <= exponent_length ? fixed_form(d, std::fabs(value)) : exponent_form(d));
}

std::from_chars_result parse_prefix(const char* first, const char* last, double& value) {
  // What strtod takes and std::from_chars does not: a leading blank or plus
  // sign, and the hexadecimal form (of which from_chars reads the "0").
  const char* p = first;
  if (p != last && *p == '-') ++p;
  if (p == last || *p == '+' || std::isspace(static_cast<unsigned char>(*p))) {
    return {first, std::errc::invalid_argument};
  }
  const std::string text(first, last);
  const char* const start = text.c_str();
  const bool hexadecimal = last - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X');
  std::string zero;
  if (hexadecimal) zero.assign(first, p + 1);
  const char* const source = hexadecimal ? zero.c_str() : start;
  char* end = nullptr;
  errno = 0;
  const double result = std::strtod(source, &end);
  if (end == source) return {first, std::errc::invalid_argument};
  const char* const stop = first + (end - source);
  if (errno == ERANGE && (std::isinf(result) || result == 0)) {
    return {stop, std::errc::result_out_of_range};
  }
  value = result;
  return {stop, std::errc{}};
}

}  // namespace arrasto::c_library_reals
