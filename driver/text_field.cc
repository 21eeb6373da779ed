#include "driver/text_field.h"

namespace arrasto {

std::string left_adjust(std::string_view field) {
  const std::size_t first = field.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::string(field);
  std::string adjusted(field.substr(first));
  adjusted.append(first, ' ');
  return adjusted;
}

std::string_view trim(std::string_view field) {
  const std::size_t last = field.find_last_not_of(' ');
  if (last == std::string_view::npos) return field.substr(0, 0);
  return field.substr(0, last + 1);
}

std::string compose(std::size_t length, std::initializer_list<std::string_view> pieces) {
  std::string field = concatenate(pieces);
  field.resize(length, ' ');
  return field;
}

std::string concatenate(std::initializer_list<std::string_view> pieces) {
  std::string text;
  for (std::string_view piece : pieces) text.append(piece);
  return text;
}

std::string trimmed_text(std::string_view field) {
  return std::string(trim(left_adjust(field)));
}

}  // namespace arrasto
