// Fuzz target for the general form of reals: arbitrary 8-byte and 4-byte bit
// patterns through format_real.
//
// Each field must be exactly as wide as its kind asks, all of it written;
// NaN, the infinities and zero must give their fixed texts; any other value
// must show the digits of the C library's correctly rounded conversion: d
// significant digits in the fixed form (which leaves the last e + 2 columns
// blank) when those digits lie in [0.1, 10^d), otherwise d + 1 digits in the
// exponent form with exactly e exponent digits. The printed text must also
// read back to the value within half a unit of its last digit.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "services/value_writer.h"

namespace {

using arrasto::RealField;

[[noreturn]] void fail(const char* what, double value, std::string_view field) {
  std::fprintf(stderr, "format fuzz: %s\n  value %.17g (%a)\n  field [%.*s]\n", what, value, value,
               static_cast<int>(field.size()), field.data());
  std::abort();
}

// What the field must hold for a special value: one blank, the name, blanks.
std::string named_field(const char* name, int width) {
  std::string field = " ";
  field += name;
  field.resize(static_cast<std::size_t>(width), ' ');
  return field;
}

std::string zero_field(RealField field) {
  std::string text = "0." + std::string(static_cast<std::size_t>(field.digits), '0') + "E+" +
                     std::string(static_cast<std::size_t>(field.exponent_digits), '0');
  return std::string(static_cast<std::size_t>(field.width) - text.size(), ' ') + text;
}

// The magnitude rounded to `significant` digits by the C library: the digits
// without the point, and the decimal exponent of the first one.
struct Rounded {
  std::string digits;
  int exponent = 0;
};

Rounded round_by_printf(double magnitude, int significant) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*e", significant - 1, magnitude);
  Rounded rounded;
  const char* p = text;
  for (; *p != 'e'; ++p) {
    if (*p != '.') rounded.digits += *p;
  }
  rounded.exponent = std::atoi(p + 1);
  return rounded;
}

std::string exponent_text(int exponent, int width) {
  std::string digits = std::to_string(std::abs(exponent));
  if (digits.size() < static_cast<std::size_t>(width)) {
    digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
  }
  return (exponent < 0 ? "-" : "+") + digits;
}

// The field built from the reference digits by the rules of the two forms.
std::string expected_field(double value, RealField field) {
  const bool negative = std::signbit(value);
  const double magnitude = std::fabs(value);
  const Rounded fixed = round_by_printf(magnitude, field.digits);
  std::string text = negative ? "-" : "";
  if (fixed.exponent >= -1 && fixed.exponent <= field.digits - 1) {
    const std::size_t integer_digits = static_cast<std::size_t>(fixed.exponent + 1);
    text += integer_digits == 0 ? std::string("0") : fixed.digits.substr(0, integer_digits);
    text += '.';
    text += fixed.digits.substr(integer_digits);
    const std::size_t end = static_cast<std::size_t>(field.width - (field.exponent_digits + 2));
    if (text.size() > end) return {};
    return std::string(end - text.size(), ' ') + text +
           std::string(static_cast<std::size_t>(field.exponent_digits + 2), ' ');
  }
  const Rounded wide = round_by_printf(magnitude, field.digits + 1);
  text += wide.digits.substr(0, 1) + "." + wide.digits.substr(1) + "E" +
          exponent_text(wide.exponent, field.exponent_digits);
  if (text.size() > static_cast<std::size_t>(field.width)) return {};
  return std::string(static_cast<std::size_t>(field.width) - text.size(), ' ') + text;
}

// The shown number reads back to the value within half a unit of its last
// digit, give or take the rounding of long double itself (64-bit mantissa),
// which keeps the units of subnormal values' last digits away from zero.
void check_reads_back(double value, std::string_view shown) {
  const std::string text(shown);
  char* end = nullptr;
  const long double read = std::strtold(text.c_str(), &end);
  while (*end == ' ') ++end;
  if (*end != '\0') fail("the field does not read back as one number", value, shown);

  const std::size_t point = text.find('.');
  const std::size_t letter = text.find('E');
  int last_digit_exponent = 0;
  if (letter == std::string::npos) {
    const std::size_t last_digit = text.find_last_not_of(' ');
    last_digit_exponent = -static_cast<int>(last_digit - point);
  } else {
    last_digit_exponent = std::atoi(text.c_str() + letter + 1) - static_cast<int>(letter - point - 1);
  }
  const long double half_unit = 0.5L * std::pow(10.0L, last_digit_exponent);
  const long double slack = std::fabs(static_cast<long double>(value)) * 0x1p-62L;
  if (!(std::fabs(read - static_cast<long double>(value)) <= half_unit + slack)) {
    fail("the field is farther from the value than half its last digit", value, shown);
  }
}

void check_field(double value, RealField field) {
  const std::size_t width = static_cast<std::size_t>(field.width);
  // A heap block of the exact width, filled with a byte the writer never
  // writes: a write past the field is caught, and so is a column left out.
  auto out = std::make_unique<char[]>(width);
  std::memset(out.get(), '\x01', width);
  arrasto::format_real(value, field, out.get());
  const std::string_view shown(out.get(), width);
  if (shown.find('\x01') != std::string_view::npos) fail("a column of the field is not written", value, shown);
  if (shown.find('*') != std::string_view::npos) fail("the number overflows its field", value, shown);

  std::string expected;
  if (std::isnan(value)) {
    expected = named_field("NaN", field.width);
  } else if (std::isinf(value)) {
    expected = named_field(value < 0 ? "-Infinity" : "Infinity", field.width);
  } else if (value == 0.0) {
    expected = zero_field(field);
  } else {
    expected = expected_field(value, field);
    if (expected.empty()) fail("the reference text does not fit the field", value, shown);
    check_reads_back(value, shown);
  }
  if (shown != expected) {
    std::fprintf(stderr, "  expected [%s]\n", expected.c_str());
    fail("the field differs from the correctly rounded one", value, shown);
  }
}

}  // namespace

// The first 8 bytes as an 8-byte real; the first 4 and the next 4 as 4-byte
// reals. Short inputs are padded with zero bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  unsigned char bytes[8] = {};
  std::memcpy(bytes, data, size < 8 ? size : 8);

  double real8 = 0;
  std::memcpy(&real8, bytes, sizeof real8);
  check_field(real8, arrasto::kReal8Field);

  for (int half = 0; half < 2; ++half) {
    float real4 = 0;
    std::memcpy(&real4, bytes + 4 * half, sizeof real4);
    check_field(static_cast<double>(real4), arrasto::kReal4Field);
  }
  return 0;
}
