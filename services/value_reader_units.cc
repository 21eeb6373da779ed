// Reads on connected units. Kept apart from the reader core so that code
// which reads from its own record sources links without the file units and
// the diagnostics.
#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>

#include "services/diagnostics.h"
#include "services/file_units.h"
#include "services/value_reader.h"

namespace arrasto {
namespace {

// The records of a unit open for reading.
class UnitRecordSource final : public RecordSource {
 public:
  explicit UnitRecordSource(int unit) : unit_(unit) {}
  bool next_record(std::string_view& record) override { return read_record(unit_, record); }

 private:
  int unit_;
};

// A read that fails ends the run with its diagnostic on the unit, after the
// line that says where it stood.
template <typename Destination>
void read_or_end_run(int unit, Destination& destination, const ValueLabel& label,
                     ReadTrace& trace) {
  UnitRecordSource source(unit);
  const ReadOutcome outcome = read_value(source, destination, &trace);
  if (outcome != ReadOutcome::kDone) {
    raise_diagnostic(static_cast<int>(outcome), unit,
                     read_hint(unit_shown_name(unit), unit_records_read(unit), label,
                               outcome, trace));
  }
}

// A read of a later value that met the end of the file or a `chave = valor`
// line: the usual cause is a value left out above, which moved every value
// after it up one line; the blame then falls on a line that is fine.
bool ran_past_the_values(const ValueLabel& label, ReadOutcome outcome, const ReadTrace& trace) {
  if (label.number <= 1) return false;
  return outcome == ReadOutcome::kEndOfFile ||
         trace.line_from_value.find('=') != std::string::npos;
}

}  // namespace

ReadHint read_hint(std::string_view file, int line, const ValueLabel& label,
                   ReadOutcome outcome, const ReadTrace& trace) {
  ReadHint hint;
  hint.file = std::string(file);
  // An empty file still has a first line to point at.
  hint.line = std::max(line, 1);
  hint.value_number = label.number;
  hint.value_name = label.name;
  hint.end_of_file = outcome == ReadOutcome::kEndOfFile;
  hint.found = trace.found;
  if (!trace.with_decimal_point.empty()) {
    hint.advice = "use ponto decimal: " + trace.with_decimal_point;
  } else if (ran_past_the_values(label, outcome, trace)) {
    hint.advice = "talvez falte um valor acima: " + std::to_string(label.number - 1) +
                  " valores lidos antes deste, confira-os linha a linha";
  }
  return hint;
}

void read_value(int unit, std::span<char> text, const ValueLabel& label) {
  ReadTrace trace;
  read_or_end_run(unit, text, label, trace);
}

void read_value(int unit, std::span<char> text, const ValueLabel& label, ReadTrace& found) {
  read_or_end_run(unit, text, label, found);
}

void read_value(int unit, std::int32_t& integer, const ValueLabel& label) {
  ReadTrace trace;
  read_or_end_run(unit, integer, label, trace);
}

void read_value(int unit, double& real, const ValueLabel& label) {
  ReadTrace trace;
  read_or_end_run(unit, real, label, trace);
}

}  // namespace arrasto
