// The guided run's own input: dados.txt, which names the case file, and the
// hints for a name that stopped at a blank and for a run started where its
// folders are not.
#ifndef ARRASTO_DRIVER_CASE_LIST_H_
#define ARRASTO_DRIVER_CASE_LIST_H_

#include <string>
#include <string_view>

namespace arrasto {

inline constexpr int kCaseFileNameLength = 100;

// The case file name: the one text value of dados.txt (unit 2), as a
// 100-character field; all blanks when the value is null. `line`, when
// given, receives dados.txt's line from the name on (the name and what
// follows it).
std::string read_case_file_name(std::string* line = nullptr);

// The hint for a case file name that stopped at a blank: when `line` (the
// line of dados.txt from the name on) holds more than the unquoted name, and
// no file of that name is there, one ASCII line that says so; empty
// otherwise.
std::string unquoted_name_hint(std::string_view line, bool file_exists);

// The hint for a guided run started where its folders are not: one line
// naming the first of Entrada/ and Saida/ that is missing; empty when both
// are there.
std::string missing_folder_hint();

}  // namespace arrasto

#endif  // ARRASTO_DRIVER_CASE_LIST_H_
