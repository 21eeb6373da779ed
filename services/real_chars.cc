#include "services/real_chars.h"

#include <cstring>
#include <string>

#include "services/c_library_reals.h"

namespace arrasto {

#ifdef ARRASTO_C_LIBRARY_REALS

std::to_chars_result real_to_chars(char* first, char* last, double value) {
  const std::string text = c_library_reals::shortest(value);
  if (static_cast<std::ptrdiff_t>(text.size()) > last - first) {
    return {last, std::errc::value_too_large};
  }
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc{}};
}

std::to_chars_result real_to_chars(char* first, char* last, double value,
                                   std::chars_format format, int precision) {
  char* end = format == std::chars_format::fixed
                  ? c_library_reals::fixed(first, last, value, precision)
                  : c_library_reals::scientific(first, last, value, precision);
  if (end == nullptr) return {last, std::errc::value_too_large};
  return {end, std::errc{}};
}

std::from_chars_result real_from_chars(const char* first, const char* last, double& value) {
  return c_library_reals::parse_prefix(first, last, value);
}

#else

std::to_chars_result real_to_chars(char* first, char* last, double value) {
  return std::to_chars(first, last, value);
}

std::to_chars_result real_to_chars(char* first, char* last, double value,
                                   std::chars_format format, int precision) {
  return std::to_chars(first, last, value, format, precision);
}

std::from_chars_result real_from_chars(const char* first, const char* last, double& value) {
  return std::from_chars(first, last, value);
}

#endif

}  // namespace arrasto
