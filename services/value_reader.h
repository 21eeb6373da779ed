// The value reader: one free-form value per read, taken from the next record
// of a unit open for reading. A read assigns its destination, leaves it as it
// was (null value, slash) or ends the run with diagnostic 24, 59 or 64.
#ifndef ARRASTO_SERVICES_VALUE_READER_H_
#define ARRASTO_SERVICES_VALUE_READER_H_

#include <cstdint>
#include <span>
#include <string_view>

namespace arrasto {

// A stream of records (lines without their line end).
class RecordSource {
 public:
  virtual ~RecordSource() = default;
  // The next record, or false at the end of the file.
  virtual bool next_record(std::string_view& record) = 0;
};

// How one read ended: 0 when the destination was assigned or left as it was,
// otherwise the number of the diagnostic the read must raise.
enum class ReadOutcome : int {
  kDone = 0,
  kEndOfFile = 24,
  kSyntaxError = 59,
  kConversionError = 64,
};

// One read from a record source; the destination is written only on kDone.
// A text destination is a fixed-length field: its size is its length.
ReadOutcome read_value(RecordSource& source, std::span<char> text);
ReadOutcome read_value(RecordSource& source, std::int32_t& integer);
ReadOutcome read_value(RecordSource& source, double& real);

// The same on a connected unit; a failing read ends the run with its
// diagnostic on that unit.
void read_value(int unit, std::span<char> text);
void read_value(int unit, std::int32_t& integer);
void read_value(int unit, double& real);

}  // namespace arrasto

#endif  // ARRASTO_SERVICES_VALUE_READER_H_
