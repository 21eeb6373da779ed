// Reading the run's input: dados.txt, which names the case file, and the
// case file itself, 32 values one per line.
#ifndef ARRASTO_CASE_CASE_FILE_H_
#define ARRASTO_CASE_CASE_FILE_H_

#include <string>
#include <string_view>
#include <vector>

#include "case/case_input.h"
#include "services/diagnostics.h"
#include "services/file_units.h"
#include "sweep/sweep.h"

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

// The 32 values of the case file at `path_field` (unit 1), in file order,
// then the extras (`chave = valor` lines) after them.
// The air state of `geometry` is derived as soon as mach_steps is read. A
// missing file is created empty, or (kFail) fails with 29.
void read_case(std::string_view path_field, CaseInput& in, CaseGeometry& geometry,
               MissingFile missing = MissingFile::kCreate);

// The hint line of a bad `chave = valor` line of the case file `file`, whose
// first line after value 32 is line lines_before + 1.
ReadHint case_extras_hint(std::string_view file, int lines_before,
                          const CaseExtrasReader::Failure& failure);

// Feet (length_unit 2) or inches (3) to millimetres for the 15 lengths given
// in length_unit; any other unit leaves them as millimetres.
void convert_lengths_to_millimetres(CaseInput& in);

// Why the case cannot be run, one notice line per refused field (plain
// ASCII, so that it reads right on any console); empty when it can run. A
// case name holding / \ : or ' would put a result file outside ./Saida/ or
// end a quoted name of the plot script early; a Windows device name (CON,
// PRN, AUX, NUL, COM1-9, LPT1-9, before any point, in any case) would make
// the report a device; the codes must be known ones; and no value may be
// one that no air or rocket can have (a temperature at or below absolute
// zero, a pressure or a largest Mach number not above 0, a negative or
// non-finite length, count or Reynolds number of a part the rocket has).
// Values of parts the rocket does not have are not looked at.
std::vector<std::string> case_refusal_notices(const CaseInput& in);

}  // namespace arrasto

#endif  // ARRASTO_CASE_CASE_FILE_H_
