// Fixed-length text fields: texts of a set number of characters, filled with
// blanks after the text. Every name and command of a run is composed of them.
#ifndef ARRASTO_CASE_TEXT_FIELD_H_
#define ARRASTO_CASE_TEXT_FIELD_H_

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace arrasto {

// The field with its leading blanks moved to its end; the length stays.
std::string left_adjust(std::string_view field);

// The field without its trailing blanks (empty for an all-blank field).
std::string_view trim(std::string_view field);

// The pieces put end to end into a field of `length` characters: filled with
// blanks when they are shorter, cut at `length` when they are longer.
std::string compose(std::size_t length, std::initializer_list<std::string_view> pieces);

// The pieces put end to end, exactly as long as they are together.
std::string concatenate(std::initializer_list<std::string_view> pieces);

// The text without any of the characters `blanks` at either end.
std::string_view strip(std::string_view text, std::string_view blanks);

// trim(left_adjust(field)): the text of a field without blanks around it.
std::string trimmed_text(std::string_view field);

// Whether Windows opens a file of this name as a device (CON, nul.txt,
// COM1, CONIN$...), whatever follows a first point and in any letter case.
bool is_windows_device_name(std::string_view name);

// NUL, the other bytes below 32 (tab, CR, ESC...) and DEL: never part of a
// name, and on a console they move the cursor or change colours.
bool is_control_character(char c);

// The text with each control character shown as "?", for a console line.
std::string with_control_characters_shown(std::string_view text);

}  // namespace arrasto

#endif  // ARRASTO_CASE_TEXT_FIELD_H_
