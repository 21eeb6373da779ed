// Doubles to decimal text and back through the C library's snprintf and
// strtod, for builds whose C++ library has no floating-point <charconv> (the
// WebAssembly build's). The results equal std::to_chars and std::from_chars
// wherever the C library converts exactly, as glibc and musl do (the
// WebAssembly build's C library is musl's); Windows' msvcrt does not, which is
// why the other builds keep <charconv>.
#ifndef ARRASTO_SERVICES_C_LIBRARY_REALS_H_
#define ARRASTO_SERVICES_C_LIBRARY_REALS_H_

#include <charconv>
#include <string>
#include <system_error>

namespace arrasto::c_library_reals {

// As std::to_chars(first, last, magnitude, std::chars_format::scientific,
// precision): "D.DDDe+XX". Returns the end of the text, or null (and writes
// nothing meaningful) when it does not fit.
char* scientific(char* first, char* last, double value, int precision);

// As std::to_chars(first, last, value, std::chars_format::fixed, precision).
char* fixed(char* first, char* last, double value, int precision);

// As std::to_chars(first, last, value) without a format: the shortest digits
// that read back as `value`, in fixed or exponent form, whichever is shorter
// (fixed on a tie): "0.8", "1e-05", "1e+22", "inf", "-nan".
std::string shortest(double value);

// As std::from_chars(first, last, value): the longest number at `first` (a
// minus sign, digits with a point and an exponent, inf, infinity, nan), no
// leading blank or plus sign, no hexadecimal form; `value` is left alone
// on a failure. result_out_of_range when the value overflows or is so small
// that it reads as zero; a subnormal result is taken as it is.
std::from_chars_result parse_prefix(const char* first, const char* last, double& value);

}  // namespace arrasto::c_library_reals

#endif  // ARRASTO_SERVICES_C_LIBRARY_REALS_H_
