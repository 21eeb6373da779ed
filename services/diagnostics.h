// Run-time diagnostics: how a failed run is reported and how every run ends.
#ifndef ARRASTO_SERVICES_DIAGNOSTICS_H_
#define ARRASTO_SERVICES_DIAGNOSTICS_H_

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

// The normal end of a run: closes every unit still connected and ends the
// process with exit status 0.
[[noreturn]] void finish_run();

}  // namespace arrasto

#endif  // ARRASTO_SERVICES_DIAGNOSTICS_H_
