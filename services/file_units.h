// File units: numbered connections between the program and its files.
//
// Every open uses the file if it exists and creates it otherwise, reading and
// writing text records from its start; an existing file is cut to what the
// run writes only when the run writes to it. Failures end the run with a
// diagnostic naming the unit and the file's full path.
#ifndef ARRASTO_SERVICES_FILE_UNITS_H_
#define ARRASTO_SERVICES_FILE_UNITS_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace arrasto {

// Standard output: never opened or closed, named "CONOUT$" in diagnostics.
inline constexpr int kConsoleUnit = -1;

// What an open does with a file that does not exist.
enum class MissingFile { kCreate, kFail };

// Connects `unit` to the file named by `name_field` (a fixed-length field:
// leading blanks skipped, trailing blanks and zero bytes dropped), opened by
// that name as given (its full path is what the diagnostics show). A missing
// file is created, or (kFail) the open fails with 29 and creates nothing;
// with kFail the file is opened for reading only, so that input that another
// program is still writing (a pipe) ends when the writer closes it.
void open_unit(int unit, std::string_view name_field,
               MissingFile missing = MissingFile::kCreate);

// Connects `unit` to a new file beside the one `name_field` names, which
// takes that file's place when the unit is closed: whoever reads the name
// finds a whole file, the earlier one or the new one, and an earlier file is
// replaced even when nothing is written. A unit that fails, is dropped or
// is still open when the run ends removes its new file and leaves the
// earlier one as it was. A second such unit for the same name writes
// nothing (47 at its first write).
void open_unit_replacing(int unit, std::string_view name_field);

// A new name beside `name` (the same directory) for a file that is to take
// its place when complete: `name` and a random suffix such as ".~1a2b3c4d".
std::string staged_name_beside(const std::string& name);

// Disconnects `unit`, keeping the file. Does nothing for an unconnected unit.
void close_unit(int unit);

// Closes every connected unit (the end of a run, normal or not).
void close_all_units();

// Disconnects `unit` after a failure that the run survives: its handle is
// released whatever the system says about it. Does nothing for an
// unconnected unit.
void drop_unit(int unit);

// Writes one record, ending it with CR LF, at once. On the console unit the
// record goes to standard output, or nowhere when there is none.
void write_record(int unit, std::string_view record);

// Writes `bytes` to a file unit as they are, without adding a line end: for
// text whose lines end as its own format says (CSV with LF). Fails as
// write_record does.
void write_bytes_to_unit(int unit, std::string_view bytes);

// The same for a record at line[0, length) followed by room for two more
// bytes, which take its line end: the record is written where it lies,
// without a copy. line[length, length + 2) is overwritten.
void write_record_in_place(int unit, char* line, std::size_t length);

// The longest record a unit reads: far above any line of an input file
// (a case line with a long comment), far below what would exhaust memory.
inline constexpr std::size_t kMaxRecordLength = std::size_t{16} << 20;  // 16 MiB

// The next record of `unit` (without its line end and the carriage returns
// before it, nor a UTF-8 byte-order mark at the file's start); false at the
// end of the file. Valid until the next call. A record longer than
// kMaxRecordLength (/dev/zero, a binary file) ends the run with 41, after a
// line naming the file and the line.
bool read_record(int unit, std::string_view& record);

// The file name a diagnostic shows for `unit`: the full path it was opened
// with, "CONOUT$" for the console.
std::string unit_file_name(int unit);

// The name `unit` was opened with, as the run gave it (blanks dropped, no
// full path); empty for an unconnected unit.
std::string unit_given_name(int unit);

// The file of `unit` as the user knows it, for the line before a
// diagnostic: the given name without the run's "./", its folders split as
// the system shows them ("Entrada\caso.txt" on Windows).
std::string unit_shown_name(int unit);

// How many records of `unit` have been read since it was opened: the line
// number of the last one handed out, counting every line from 1.
int unit_records_read(int unit);

// The system error number kept with `unit` for the next diagnostic, then
// forgotten (0 when none is kept).
int take_unit_system_error(int unit);

}  // namespace arrasto

#endif  // ARRASTO_SERVICES_FILE_UNITS_H_
