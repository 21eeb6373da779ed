#include "services/diagnostics.h"

#include <cstdlib>
#include <mutex>
#include <string>

#include "platform/platform.h"
#include "services/file_units.h"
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

// Writes the system error line (when `system_error` is set), the message
// line and, for severities 3 and 4, the traceback to standard error as one
// block. Called with the lock held: the frame walk is serialised as well.
void issue(int number, int unit, std::string_view fill, int system_error) {
  std::string block;
  if (system_error != 0) {
    block += kRunTimePrefix;
    block += ": ";
    block += platform::system_error_text(system_error);
  }
  const std::size_t message_start = block.size();
  block += diagnostic_message_line(number, unit, fill);
  if (catalog_entry(number).severity >= kError) append_traceback(block);
  cut_to_diagnostic_limit(block, message_start);

  const platform::FileHandle error = platform::standard_error();
  // Without a standard error the diagnostic is lost; the run still ends.
  if (platform::handle_usable(error)) {
    platform::write_bytes(error, block.data(), block.size());
  }
}

// How many FailureTraps live on this thread: while one does, a diagnostic
// becomes a RunFailure for the caller.
thread_local int failure_traps = 0;

// The diagnostic as the failure of one case: the lines it would have shown
// before its traceback, the unit it failed on closed, nothing written, no
// lock kept.
[[noreturn]] void throw_run_failure(int number, int unit, const ReadHint* hint) {
  RunFailure failure;
  failure.status = number;
  failure.unit = unit;
  if (const int system_error = take_unit_system_error(unit); system_error != 0) {
    failure.message += kRunTimePrefix;
    failure.message += ": ";
    failure.message += platform::system_error_text(system_error);
  }
  failure.message += diagnostic_message_line(number, unit, unit_file_name(unit));
  if (hint != nullptr) failure.hint = *hint;
  drop_unit(unit);
  throw failure;
}

}  // namespace

FailureTrap::FailureTrap() { ++failure_traps; }

FailureTrap::~FailureTrap() { --failure_traps; }

UnitOperationLock::UnitOperationLock() { diagnostic_lock().lock(); }

UnitOperationLock::~UnitOperationLock() { diagnostic_lock().unlock(); }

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

void raise_diagnostic(int number, int unit) {
  if (failure_traps > 0) throw_run_failure(number, unit, nullptr);
  hold_diagnostic_lock();
  issue(number, unit, unit_file_name(unit), take_unit_system_error(unit));
  // Every diagnostic a unit raises is severe: the run ends here. A unit that
  // fails to close raises its own diagnostic from within and ends the run
  // with that number instead.
  close_all_units();
  std::_Exit(number);
}

void end_run_for_console_event(std::string_view event_name, int exit_status) {
  hold_diagnostic_lock();
  issue(kConsoleEvent, kConsoleUnit, event_name, 0);
  close_all_units();
  std::_Exit(exit_status);
}

void finish_run() { end_process(0); }

void end_process(int status) {
  // A console event that came first ends the run with its own status.
  hold_diagnostic_lock();
  close_all_units();
  std::_Exit(status);
}

}  // namespace arrasto
