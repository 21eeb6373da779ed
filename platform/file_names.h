// File names between the program and the system: the program's names are
// bytes read from files, Windows-1252 or UTF-8 (Notepad saves either); the
// system's names are UTF-8 on POSIX and UTF-16 on Windows, made from the
// UTF-8 form. On POSIX a full path is made without asking the file system.
// Pure functions, kept apart so they can be tested alone.
#ifndef ARRASTO_PLATFORM_FILE_NAMES_H_
#define ARRASTO_PLATFORM_FILE_NAMES_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace arrasto::platform {

// The Unicode code point of a Windows-1252 byte. The five bytes the code
// page leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) keep their own value.
char32_t windows1252_code_point(unsigned char byte);

// The Windows-1252 byte of a code point, the reverse of the above; false
// when the code page has no byte for it.
bool windows1252_byte(char32_t code_point, unsigned char& byte);

// Appends the UTF-8 form of `code_point` (at most U+10FFFF) to `out`.
void append_utf8(std::string& out, char32_t code_point);

// `name` as UTF-8: every well-formed UTF-8 sequence passes unchanged, every
// other byte is read as a Windows-1252 character. A name that is already
// UTF-8 therefore comes back unchanged, so converting twice does no harm.
std::string utf8_file_name(std::string_view name);

// The absolute path of `name` joined to `working_directory` (itself
// absolute): "." and ".." are resolved by the text alone, links are not
// followed and the file need not exist. A trailing slash is kept, repeated
// slashes become one.
std::string lexical_full_path(std::string_view working_directory,
                              std::string_view name);

// The number of characters of UTF-8 text (bytes that do not continue a
// sequence).
std::size_t utf8_length(std::string_view text);

}  // namespace arrasto::platform

#endif  // ARRASTO_PLATFORM_FILE_NAMES_H_
