// How a command line of the program becomes a program and its arguments on
// a POSIX system, where there is no command interpreter in between: the
// editor stands in for Notepad, and Windows-style program paths are turned
// round.
#ifndef ARRASTO_PLATFORM_POSIX_LAUNCH_POSIX_H_
#define ARRASTO_PLATFORM_POSIX_LAUNCH_POSIX_H_

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace arrasto::platform::posix {

// The command held in a field of `n` characters: up to its first zero byte,
// without trailing blanks.
std::string_view command_text(const char* text, std::size_t n);

// The words of a line, separated by blanks and tabs.
std::vector<std::string> split_words(std::string_view line);

// Whether a command's first word asks for the text editor ("Notepad" in any
// case of letters).
bool names_text_editor(std::string_view first_word);

// The user's editor as program and arguments: $VISUAL, else $EDITOR (split
// on blanks), else the first of editor, nano and vi that `on_path` finds.
// Empty when there is none.
std::vector<std::string> choose_editor(const char* visual, const char* editor,
                                       const std::function<bool(const std::string&)>& on_path);

// The program and its arguments for a command line (already UTF-8, without
// trailing blanks). A "Notepad" command opens the rest of the line as one
// file name in `editor()`; any other command runs its first word, with
// backslashes turned into slashes, on the other words. Empty when there is
// nothing to run.
std::vector<std::string> command_argv(std::string_view line,
                                      const std::function<std::vector<std::string>()>& editor);

}  // namespace arrasto::platform::posix

#endif  // ARRASTO_PLATFORM_POSIX_LAUNCH_POSIX_H_
