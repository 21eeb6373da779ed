// The value reader: one free-form value per read, taken from the next record
// of a unit open for reading. A read assigns its destination, leaves it as it
// was (null value, slash) or ends the run with diagnostic 24, 59 or 64.
#ifndef ARRASTO_SERVICES_VALUE_READER_H_
#define ARRASTO_SERVICES_VALUE_READER_H_

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace arrasto {

// A stream of records (lines without their line end).
class RecordSource {
 public:
  virtual ~RecordSource() = default;
  // The next record, or false at the end of the file.
  virtual bool next_record(std::string_view& record) = 0;
};

// A text as the only record of a file: a value given on its own, as a
// command line gives one.
class OneRecord final : public RecordSource {
 public:
  explicit OneRecord(std::string_view text) : text_(text) {}
  bool next_record(std::string_view& record) override {
    if (used_) return false;
    used_ = true;
    record = text_;
    return true;
  }

 private:
  std::string_view text_;
  bool used_ = false;
};

// How one read ended: 0 when the destination was assigned or left as it was,
// otherwise the number of the diagnostic the read must raise.
enum class ReadOutcome : int {
  kDone = 0,
  kEndOfFile = 24,
  kSyntaxError = 59,
  kConversionError = 64,
};

// What a read found where its value starts, so that a failed read can show
// the user what stood there.
struct ReadTrace {
  // The value's text as written: from its first character up to the next
  // blank or the end of its line. Empty when the file ended first.
  std::string found;
  // For a number written with a decimal comma ("41,6"): the same number with
  // a point ("41.6"); empty otherwise.
  std::string with_decimal_point;
};

// One read from a record source; the destination is written only on kDone.
// A text destination is a fixed-length field: its size is its length. With
// a trace, the read also notes what it found.
ReadOutcome read_value(RecordSource& source, std::span<char> text,
                       ReadTrace* trace = nullptr);
ReadOutcome read_value(RecordSource& source, std::int32_t& integer,
                       ReadTrace* trace = nullptr);
ReadOutcome read_value(RecordSource& source, double& real, ReadTrace* trace = nullptr);

// Which value of its file a read is for: its number and its name, as the
// file's comments name it. Number 0 names no value.
struct ValueLabel {
  int number = 0;
  std::string_view name;
};

// The same on a connected unit; a failing read ends the run with its
// diagnostic on that unit, after a line saying where in the file it stood
// and what it found there.
// The hint line's content for a failed read of value `label` of the file
// `file`, `line` lines in (services/diagnostics.h).
struct ReadHint;
ReadHint read_hint(std::string_view file, int line, const ValueLabel& label,
                   ReadOutcome outcome, const ReadTrace& trace);

void read_value(int unit, std::span<char> text, const ValueLabel& label = {});
void read_value(int unit, std::int32_t& integer, const ValueLabel& label = {});
void read_value(int unit, double& real, const ValueLabel& label = {});

}  // namespace arrasto

#endif  // ARRASTO_SERVICES_VALUE_READER_H_
