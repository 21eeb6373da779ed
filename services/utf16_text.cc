#include "services/utf16_text.h"

#include <vector>

#include "platform/file_names.h"

namespace arrasto {
namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

char16_t code_unit_at(std::string_view bytes, std::size_t at, Utf16Order order) {
  const auto first = static_cast<unsigned char>(bytes[at]);
  const auto second = static_cast<unsigned char>(bytes[at + 1]);
  return order == Utf16Order::kLittleEndian ? static_cast<char16_t>(first | (second << 8))
                                            : static_cast<char16_t>((first << 8) | second);
}

bool is_high_surrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool is_low_surrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

std::vector<char32_t> code_points(std::string_view bytes, Utf16Order order) {
  std::vector<char32_t> points;
  std::size_t at = 0;
  while (at + 1 < bytes.size()) {
    const char16_t unit = code_unit_at(bytes, at, order);
    at += 2;
    if (is_high_surrogate(unit) && at + 1 < bytes.size() &&
        is_low_surrogate(code_unit_at(bytes, at, order))) {
      const char16_t low = code_unit_at(bytes, at, order);
      at += 2;
      points.push_back(0x10000 + ((char32_t{unit} - 0xD800) << 10) + (low - 0xDC00));
    } else if (is_high_surrogate(unit) || is_low_surrogate(unit)) {
      points.push_back(kReplacementCharacter);
    } else {
      points.push_back(unit);
    }
  }
  if (at < bytes.size()) points.push_back(kReplacementCharacter);  // half a code unit
  return points;
}

}  // namespace

Utf16Order utf16_order_of(std::string_view bytes) {
  if (bytes.starts_with("\xFF\xFE")) return Utf16Order::kLittleEndian;
  if (bytes.starts_with("\xFE\xFF")) return Utf16Order::kBigEndian;
  return Utf16Order::kNone;
}

std::size_t find_utf16_line_feed(std::string_view bytes, Utf16Order order) {
  for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
    if (code_unit_at(bytes, at, order) == u'\n') return at;
  }
  return std::string_view::npos;
}

std::string utf16_line_text(std::string_view bytes, Utf16Order order) {
  const std::vector<char32_t> points = code_points(bytes, order);
  std::string text;
  text.reserve(points.size());
  for (const char32_t point : points) {
    unsigned char byte = 0;
    if (!platform::windows1252_byte(point, byte)) {
      text.clear();
      for (const char32_t each : points) platform::append_utf8(text, each);
      return text;
    }
    text += static_cast<char>(byte);
  }
  return text;
}

std::string utf16_text(std::string_view bytes, Utf16Order order) {
  std::string text;
  for (;;) {
    const std::size_t line_feed = find_utf16_line_feed(bytes, order);
    text += utf16_line_text(bytes.substr(0, line_feed), order);
    if (line_feed == std::string_view::npos) return text;
    text += '\n';
    bytes.remove_prefix(line_feed + 2);
  }
}

}  // namespace arrasto
