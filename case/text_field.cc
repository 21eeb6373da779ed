#include "case/text_field.h"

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

std::string_view strip(std::string_view text, std::string_view blanks) {
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string trimmed_text(std::string_view field) {
  return std::string(trim(left_adjust(field)));
}

// Windows opens these names as devices, whatever follows a first point and
// in any letter case: a report named "CON.txt" or "nul.x.txt" would go to
// the console, nowhere or a printer. Refused on every system, so that a case
// file has the same outcome everywhere.
bool is_windows_device_name(std::string_view name) {
  std::string stem(name.substr(0, name.find('.')));
  // Windows drops the blanks before the point as well.
  stem.erase(stem.find_last_not_of(' ') + 1);
  for (char& c : stem) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  for (const std::string_view device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"}) {
    if (stem == device) return true;
  }
  if (!stem.starts_with("COM") && !stem.starts_with("LPT")) return false;
  // A digit 0 to 9 (COM0 and LPT0 too, on current Windows), or a
  // superscript 1, 2 or 3, which Windows also takes for a port: as a
  // Windows-1252 byte or in UTF-8.
  const std::string_view number = std::string_view(stem).substr(3);
  if (number.size() == 1 && number[0] >= '0' && number[0] <= '9') return true;
  for (const std::string_view port : {"\xB9", "\xB2", "\xB3", "\xC2\xB9", "\xC2\xB2", "\xC2\xB3"}) {
    if (number == port) return true;
  }
  return false;
}

bool is_control_character(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

std::string with_control_characters_shown(std::string_view text) {
  std::string shown(text);
  for (char& c : shown) {
    if (is_control_character(c)) c = '?';
  }
  return shown;
}

}  // namespace arrasto
