// Run-time diagnostics: how a failed run is reported and how every run ends.
#ifndef ARRASTO_SERVICES_DIAGNOSTICS_H_
#define ARRASTO_SERVICES_DIAGNOSTICS_H_

#include <optional>
#include <string>
#include <string_view>

namespace arrasto {

// The word that opens every diagnostic line.
inline constexpr std::string_view kRunTimePrefix = "arrasto";

// Issues diagnostic `number` for a failure on `unit`: the system error line
// when the unit keeps one, the message line and the traceback on standard
// error, every unit closed, exit status `number`. Every diagnostic a unit can
// raise is severe, so this never returns.
[[noreturn]] void raise_diagnostic(int number, int unit);

struct ReadHint;
// The same for a failed read of an input file: the hint line (read_hint_line,
// ending in CR LF like the diagnostic) comes first, in the same block.
[[noreturn]] void raise_diagnostic(int number, int unit, const ReadHint& hint);

// The message line of a diagnostic, ending in CR LF, for example
// "arrasto: severe (29): file not found, unit 7, file /x/Saida/Curva_a.txt".
// `fill` replaces %s (a file name or an event name); the unit replaces %d.
std::string diagnostic_message_line(int number, int unit, std::string_view fill);

// Ends the run for a console control event (Ctrl+C, Ctrl+Break, the console
// window closed): diagnostic 200 naming the event, with the traceback of the
// calling thread, every unit closed, then the process ends with
// `exit_status`.
[[noreturn]] void end_run_for_console_event(std::string_view event_name, int exit_status);

// Held while a unit is opened, used or closed. Every diagnostic takes the
// same lock and keeps it until the process ends: a console event, taken on
// a thread of its own, waits until the unit operation under way is done,
// and afterwards the program's thread touches no unit any more.
class UnitOperationLock {
 public:
  UnitOperationLock();
  ~UnitOperationLock();
  UnitOperationLock(const UnitOperationLock&) = delete;
  UnitOperationLock& operator=(const UnitOperationLock&) = delete;
};

// Called by a thread that finds the lock held by another thread, just before
// it waits; lets a test see that an operation waits without timing it. Null
// (the default) calls nothing.
void set_unit_lock_wait_observer(void (*observer)());

// Writes `line` and a CR LF on standard error (nowhere when there is none),
// the way the diagnostics end their lines; for notices that do not end the
// run, such as the model-limit warnings.
void write_error_line(std::string_view line);

// The normal end of a run: closes every unit still connected and ends the
// process with exit status 0.
[[noreturn]] void finish_run();

// The one way out of the process, whatever its status: takes the diagnostics
// lock (a console event that came first keeps its own status), closes every
// unit still connected and ends the process with `status`.
[[noreturn]] void end_process(int status);

// Where a failed read of an input file stood. Shown as one line on standard
// error before the numbered diagnostic, e.g.
// arrasto: Entrada/foguete_mm.txt, linha 10, valor 10 (comprimento do nariz): "41,6" - use ponto decimal: 41.6
struct ReadHint {
  std::string file;         // as the run named it
  int line = 0;             // from 1, blank lines included; 0: the file as a whole
  int value_number = 0;     // 1 to 32 in a case file, 1 in dados.txt
  std::string value_name;   // the value's Portuguese name
  bool end_of_file = false; // nothing found: "fim do arquivo"
  std::string found;        // the value's text as written
  std::string advice;       // e.g. "use ponto decimal: 41.6"; may be empty
};

// The hint as one ASCII line, without its line end: "arrasto: FILE, linha N,
// valor V (NAME): "FOUND"" then " - ADVICE" when there is one, or
// ": fim do arquivo" when nothing was found; without a line, "arrasto: FILE:
// ADVICE" (a folder named as a file, say). Bytes a console may show
// otherwise (outside printable ASCII) read as "?", and a long found text is
// cut to its first 40 characters and "...".
std::string read_hint_line(const ReadHint& hint);

// A failure of one case in a run that survives it (batch runs, the Python
// module): what the interactive run would have ended the process with.
struct RunFailure {
  int status = 0;               // the diagnostic number (3 for a refused case)
  int unit = 0;
  std::string message;          // the lines shown before the traceback, CR LF ends
  std::optional<ReadHint> hint; // set for a failed read of an input file
};

// The failure diagnostic `number` gives on `unit` for `file_name`, its
// message line alone.
RunFailure run_failure(int number, int unit, std::string_view file_name);

// While a FailureTrap lives on the calling thread, a diagnostic raised on that
// thread throws RunFailure instead of ending the process; the lines it would
// have written are in the exception, nothing is written to standard error,
// and the unit it failed on is closed.
class FailureTrap {
 public:
  FailureTrap();
  ~FailureTrap();
  FailureTrap(const FailureTrap&) = delete;
  FailureTrap& operator=(const FailureTrap&) = delete;
};

}  // namespace arrasto

#endif  // ARRASTO_SERVICES_DIAGNOSTICS_H_
