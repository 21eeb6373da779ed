#include "services/diagnostics.h"

#include <cstdlib>
#include <mutex>

#include "platform/platform.h"
#include "services/file_units.h"
#include "services/traceback.h"

namespace arrasto {
namespace {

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
    {200, kError, "program aborting due to %s event"},
};

// A number outside the catalog cannot come from this program's services;
// should one appear, it still ends the run.
constexpr CatalogEntry kUnknownEntry{0, kSevere, "unknown diagnostic"};

// Message and traceback together are cut to this many bytes.
constexpr std::size_t kMaxBlock = 16384;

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

// Diagnostics may come from two threads (a console control event); each is
// written in one piece.
std::mutex& diagnostic_lock() {
  static std::mutex lock;
  return lock;
}

void issue(int number, int unit) {
  std::string block;
  if (const int system_error = take_unit_system_error(unit); system_error != 0) {
    block += kRunTimePrefix;
    block += ": ";
    block += platform::system_error_text(system_error);
  }
  const std::size_t message_start = block.size();
  block += diagnostic_message_line(number, unit, unit_file_name(unit));
  if (catalog_entry(number).severity >= kError) append_traceback(block);
  if (block.size() - message_start > kMaxBlock) block.resize(message_start + kMaxBlock);

  const std::lock_guard<std::mutex> hold(diagnostic_lock());
  const platform::FileHandle error = platform::standard_error();
  // Without a standard error the diagnostic is lost; the run still ends.
  if (platform::handle_usable(error)) {
    platform::write_bytes(error, block.data(), block.size());
  }
}

}  // namespace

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
  issue(number, unit);
  // Every diagnostic a unit raises is severe: the run ends here. A unit that
  // fails to close raises its own diagnostic from within and ends the run
  // with that number instead.
  close_all_units();
  std::_Exit(number);
}

void finish_run() {
  close_all_units();
  std::_Exit(0);
}

}  // namespace arrasto
