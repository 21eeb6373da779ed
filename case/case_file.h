// Reading a case file, 32 values one per line and the extras after them;
// the unit conversion and the checks a case must pass before it runs.
#ifndef ARRASTO_CASE_CASE_FILE_H_
#define ARRASTO_CASE_CASE_FILE_H_

#include <string>
#include <string_view>
#include <vector>

#include "case/case_input.h"
#include "services/diagnostics.h"
#include "services/file_units.h"

namespace arrasto {

// The unit a case file is read on (the diagnostics name it).
inline constexpr int kCaseUnit = 1;

// The 32 values of the case file at `path_field` (unit 1), in file order,
// then the extras (`chave = valor` lines) after them, read as `use` says
// (CaseExtrasReader); the lines passed over with a word go to
// in.read_warnings. A missing file is created empty, or (kFail) fails with 29.
void read_case(std::string_view path_field, CaseInput& in,
               MissingFile missing = MissingFile::kCreate, ExtrasUse use = ExtrasUse::kRead);

// The warning line for a line after value 32 that was passed over.
std::string passed_over_warning(std::string_view file, int lines_before,
                                const CaseExtrasReader::Failure& passed);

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
// end a quoted name of the plot script early, one holding * ? " < > | names
// no Windows file, and a control character (NUL above all, which would cut
// the file names) belongs in no name; a Windows device name (CON, PRN, AUX,
// NUL, COM0-9, LPT0-9, before any point, in any case) would make
// the report a device; the codes must be known ones; and no value may be
// one that no air or rocket can have (a temperature at or below absolute
// zero, a pressure or a largest Mach number not above 0, a negative or
// non-finite length, count or Reynolds number of a part the rocket has).
// Values of parts the rocket does not have are not looked at.
std::vector<std::string> case_refusal_notices(const CaseInput& in);

}  // namespace arrasto

#endif  // ARRASTO_CASE_CASE_FILE_H_
