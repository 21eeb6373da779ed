// Reads on connected units. Kept apart from the reader core so that code
// which reads from its own record sources links without the file units and
// the diagnostics.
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

// A read that fails ends the run with its diagnostic on the unit.
template <typename Destination>
void read_or_end_run(int unit, Destination& destination) {
  UnitRecordSource source(unit);
  const ReadOutcome outcome = read_value(source, destination);
  if (outcome != ReadOutcome::kDone) raise_diagnostic(static_cast<int>(outcome), unit);
}

}  // namespace

void read_value(int unit, std::span<char> text) { read_or_end_run(unit, text); }

void read_value(int unit, std::int32_t& integer) { read_or_end_run(unit, integer); }

void read_value(int unit, double& real) { read_or_end_run(unit, real); }

}  // namespace arrasto
