#include "services/diagnostics.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <string>

#include "platform/platform.h"
#include "services/closing_prompt.h"
#include "services/file_units.h"
#include "services/standard_streams.h"
#include "services/traceback.h"

namespace arrasto {
namespace {

constexpr int kConsoleEvent = 200;

enum Severity { kNoSeverity = 0, kInfo = 1, kWarning = 2, kError = 3, kSevere = 4 };

struct CatalogEntry {
  int number;
  Severity severity;
  std::string_view text;
};

// Every diagnostic this program can reach.
constexpr CatalogEntry kCatalog[] = {
    {9, kSevere, "permission to access file denied, unit %d, file %s"},
    {10, kSevere, "cannot overwrite existing file, unit %d, file %s"},
    {24, kSevere, "end-of-file during read, unit %d, file %s"},
    {28, kSevere, "CLOSE error, unit %d, file %s"},
    {29, kSevere, "file not found, unit %d, file %s"},
    {30, kSevere, "open failure, unit %d, file %s"},
    {38, kSevere, "error during write, unit %d, file %s"},
    {39, kSevere, "error during read, unit %d, file %s"},
    {41, kSevere, "insufficient virtual memory"},
    {42, kSevere, "no such device, unit %d, file %s"},
    {43, kSevere, "file name specification error, unit %d, file %s"},
    {47, kSevere, "write to READONLY file, unit %d, file %s"},
    {59, kSevere, "list-directed I/O syntax error, unit %d, file %s"},
    {64, kSevere, "input conversion error, unit %d, file %s"},
    {kConsoleEvent, kError, "program aborting due to %s event"},
};

// A number outside the catalog cannot come from this program's services;
// should one appear, it still ends the run.
constexpr CatalogEntry kUnknownEntry{0, kSevere, "unknown diagnostic"};

const CatalogEntry& catalog_entry(int number) {
  for (const CatalogEntry& entry : kCatalog) {
    if (entry.number == number) return entry;
  }
  return kUnknownEntry;
}

std::string_view severity_word(Severity severity) {
  switch (severity) {
    case kInfo: return "info";
    case kWarning: return "warning";
    case kError: return "error";
    case kSevere: return "severe";
    case kNoSeverity: break;
  }
  return {};
}

std::string filled_text(std::string_view text, int unit, std::string_view fill) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == 'd') {
      out += std::to_string(unit);
      ++i;
    } else if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == 's') {
      out.append(fill);
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Diagnostics may come from two threads (a console control event during a
// failing write). The first to take this lock writes its diagnostic and ends
// the process; it never gives the lock back, so the other one never prints.
// Unit operations hold it too (UnitOperationLock), and raise their
// diagnostics holding it, so the lock is taken again by the same thread; so
// it is when a unit fails to close while the run ends.
std::recursive_mutex& diagnostic_lock() {
  static std::recursive_mutex lock;
  return lock;
}

// Takes the lock for the rest of the process's life.
void hold_diagnostic_lock() { diagnostic_lock().lock(); }

// The line that gives the system's own text for `system_error`, ending in a
// line end; empty when no system error is kept.
std::string system_error_line(int system_error) {
  if (system_error == 0) return {};
  std::string line(kRunTimePrefix);
  line += ": ";
  line += platform::system_error_text(system_error);
  return line;
}

// Writes the system error line (when `system_error` is set), the message
// line and, for severities 3 and 4, the traceback to standard error as one
// block. Called with the lock held: the frame walk is serialised as well.
void issue(int number, int unit, std::string_view fill, int system_error,
           const ReadHint* hint = nullptr) {
  std::string block;
  if (hint != nullptr) {
    block += read_hint_line(*hint);
    block += "\r\n";
  }
  block += system_error_line(system_error);
  const std::size_t message_start = block.size();
  block += diagnostic_message_line(number, unit, fill);
  if (catalog_entry(number).severity >= kError) append_traceback(block);
  cut_to_diagnostic_limit(block, message_start);

  // Without a standard error the diagnostic is lost; the run still ends.
  write_standard_error(block);
}

// How many FailureTraps live on this thread: while one does, a diagnostic
// becomes a RunFailure for the caller.
thread_local int failure_traps = 0;

// The diagnostic as the failure of one case: the lines it would have shown
// before its traceback, the unit it failed on closed, nothing written, no
// lock kept.
[[noreturn]] void throw_run_failure(int number, int unit, const ReadHint* hint) {
  RunFailure failure = run_failure(number, unit, unit_file_name(unit));
  failure.message.insert(0, system_error_line(take_unit_system_error(unit)));
  if (hint != nullptr) failure.hint = *hint;
  drop_unit(unit);
  throw failure;
}

}  // namespace

FailureTrap::FailureTrap() { ++failure_traps; }

FailureTrap::~FailureTrap() { --failure_traps; }

namespace {
std::atomic<void (*)()> unit_lock_wait_observer = nullptr;
}  // namespace

void set_unit_lock_wait_observer(void (*observer)()) { unit_lock_wait_observer = observer; }

UnitOperationLock::UnitOperationLock() {
  if (diagnostic_lock().try_lock()) return;
  if (const auto observer = unit_lock_wait_observer.load(); observer != nullptr) observer();
  diagnostic_lock().lock();
}

UnitOperationLock::~UnitOperationLock() { diagnostic_lock().unlock(); }

RunFailure run_failure(int number, int unit, std::string_view file_name) {
  RunFailure failure;
  failure.status = number;
  failure.unit = unit;
  failure.message = diagnostic_message_line(number, unit, file_name);
  return failure;
}

std::string diagnostic_message_line(int number, int unit, std::string_view fill) {
  const CatalogEntry& entry = catalog_entry(number);
  std::string line(kRunTimePrefix);
  line += ": ";
  if (entry.severity != kNoSeverity) {
    line += severity_word(entry.severity);
    line += " (";
    line += std::to_string(number);
    line += "): ";
  }
  line += filled_text(entry.text, unit, fill);
  line += "\r\n";
  return line;
}

namespace {

// The longest found text a hint shows.
constexpr std::size_t kFoundShown = 40;

// Printable ASCII stays; anything else (Windows-1252 or UTF-8 letters,
// control bytes) would depend on the console's code page.
std::string ascii_text(std::string_view text) {
  std::string out;
  for (const char c : text) out += (c >= ' ' && c <= '~') ? c : '?';
  return out;
}

[[noreturn]] void raise_with(int number, int unit, const ReadHint* hint) {
  if (failure_traps > 0) throw_run_failure(number, unit, hint);
  hold_diagnostic_lock();
  issue(number, unit, unit_file_name(unit), take_unit_system_error(unit), hint);
  // Every diagnostic a unit raises is severe: the run ends here. A unit that
  // fails to close raises its own diagnostic from within and ends the run
  // with that number instead.
  end_process(number);
}

}  // namespace

std::string read_hint_line(const ReadHint& hint) {
  std::string line(kRunTimePrefix);
  line += ": " + ascii_text(hint.file);
  if (hint.line == 0) return line + ": " + ascii_text(hint.advice);
  line += ", linha " + std::to_string(hint.line);
  if (hint.value_number > 0) {
    line += ", valor " + std::to_string(hint.value_number) + " (" +
            ascii_text(hint.value_name) + ")";
  }
  if (hint.end_of_file) {
    line += ": fim do arquivo";
    if (!hint.advice.empty()) line += " - " + ascii_text(hint.advice);
    return line;
  }
  std::string found = ascii_text(hint.found.substr(0, kFoundShown));
  if (hint.found.size() > kFoundShown) found += "...";
  line += ": \"" + found + "\"";
  if (!hint.advice.empty()) line += " - " + ascii_text(hint.advice);
  return line;
}

void raise_diagnostic(int number, int unit) { raise_with(number, unit, nullptr); }

void raise_diagnostic(int number, int unit, const ReadHint& hint) {
  raise_with(number, unit, &hint);
}

void end_run_for_console_event(std::string_view event_name, int exit_status) {
  // The run is over and only waits for Enter: Ctrl+C or closing the window
  // just closes it, with the run's own status. A console event never waits
  // for Enter itself: the user asked for the end, or the window is gone.
  if (const std::optional<int> status = status_of_run_held_open()) std::_Exit(*status);
  withdraw_closing_prompt();
  hold_diagnostic_lock();
  issue(kConsoleEvent, kConsoleUnit, event_name, 0);
  end_process(exit_status);
}

void write_error_line(std::string_view line) {
  const UnitOperationLock hold;  // not in the middle of a diagnostic
  std::string text(line);
  text += "\r\n";
  write_standard_error(text);
}

void finish_run() { end_process(0); }

void end_process(int status) {
  // A console event that came first ends the run with its own status.
  hold_diagnostic_lock();
  close_all_units();
  // A console window opened for this run alone stays until Enter, so that
  // its last lines can be read.
  hold_console_open_if_alone(status);
  std::_Exit(status);
}

}  // namespace arrasto
