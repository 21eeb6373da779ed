// The command launcher: runs one command and waits until it has ended.
#ifndef ARRASTO_SERVICES_COMMAND_LAUNCHER_H_
#define ARRASTO_SERVICES_COMMAND_LAUNCHER_H_

#include <cstdint>
#include <string_view>

namespace arrasto {

// Runs the command held in a fixed-length field (trailing blanks are not part
// of it) and waits for it. Returns its exit code, or -1 when it could not be
// started or waited for.
std::int32_t launch_command(std::string_view command_field);

// Whether text taken from a file may go into a command line: it must hold
// none of the characters the command interpreter treats specially
// (& | < > ^ % and the double quote).
bool safe_for_command_line(std::string_view text);

}  // namespace arrasto

#endif  // ARRASTO_SERVICES_COMMAND_LAUNCHER_H_
