// The floating-point conversions of <charconv> for every build: the C++
// library's std::to_chars and std::from_chars, or, where that library has
// none (the WebAssembly build's), the C library's exact conversions
// (services/c_library_reals.h). Same text, same doubles.
#ifndef ARRASTO_SERVICES_REAL_CHARS_H_
#define ARRASTO_SERVICES_REAL_CHARS_H_

#include <charconv>

namespace arrasto {

// As std::to_chars(first, last, value): the shortest text that reads back.
std::to_chars_result real_to_chars(char* first, char* last, double value);

// As std::to_chars(first, last, value, format, precision), for
// std::chars_format::scientific and std::chars_format::fixed.
std::to_chars_result real_to_chars(char* first, char* last, double value,
                                   std::chars_format format, int precision);

// As std::from_chars(first, last, value) (std::chars_format::general).
std::from_chars_result real_from_chars(const char* first, const char* last, double& value);

}  // namespace arrasto

#endif  // ARRASTO_SERVICES_REAL_CHARS_H_
