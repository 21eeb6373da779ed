// The value writer: turns output items into text records.
//
// List-directed writes (write_values) give every real a fixed-width field in
// the general form and break records at 80 columns; formatted writes
// (write_formatted) follow an edit list. Every finished record is handed to
// its sink at once, which ends it with CR LF.
#ifndef ARRASTO_SERVICES_VALUE_WRITER_H_
#define ARRASTO_SERVICES_VALUE_WRITER_H_

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace arrasto {

// Field parameters of the general form.
struct RealField {
  int width;           // w
  int digits;          // d, significant digits
  int exponent_digits; // e
};
inline constexpr RealField kReal8Field{24, 15, 3};
inline constexpr RealField kReal4Field{15, 7, 2};

// Writes exactly `field.width` characters at `out`: the general form of
// `value`. A 4-byte real is passed widened to 8 bytes (exact) with
// kReal4Field.
void format_real(double value, RealField field, char* out);
std::string format_real(double value, RealField field);

// The shortest text that reads back as the same double, with a decimal
// point ("0.8", "1e-05"): for messages and CSV files, not the fixed fields.
std::string shortest_real_text(double value);

// A Mach number for a message: rounded to the 15 significant digits that the
// curve file shows, then the shortest text of that number. A sweep's Mach
// numbers are products that miss the decimal by a last bit: the step the
// curve file shows as 3.40000000000000 reads "3.4", not "3.4000000000000004".
std::string mach_text(double mach);

// `value` rounded to the 15 significant digits the result files show: the
// number mach_text writes.
double rounded_to_shown_digits(double value);

// One item of a list-directed write.
struct ValueItem {
  enum class Kind { kText, kReal8, kReal4 };
  Kind kind;
  std::string_view text;  // kText
  double real = 0.0;      // kReal8, and kReal4 widened

  static ValueItem Text(std::string_view t) { return {Kind::kText, t, 0.0}; }
  static ValueItem Real8(double v) { return {Kind::kReal8, {}, v}; }
  static ValueItem Real4(float v) { return {Kind::kReal4, {}, static_cast<double>(v)}; }
};

// One element of a formatted write's edit list.
struct EditItem {
  enum class Kind { kLiteral, kTextField, kWholeText, kRecordEnd, kListEnd };
  Kind kind;
  std::string_view literal;  // kLiteral
  int width = 0;             // kTextField

  static EditItem Literal(std::string_view t) { return {Kind::kLiteral, t, 0}; }
  static EditItem TextField(int w) { return {Kind::kTextField, {}, w}; }
  // The next item as it is, however long.
  static EditItem WholeText() { return {Kind::kWholeText, {}, 0}; }
  static EditItem RecordEnd() { return {Kind::kRecordEnd, {}, 0}; }
  static EditItem ListEnd() { return {Kind::kListEnd, {}, 0}; }
};

// Where finished records go: the bytes of one record, without its line end.
class RecordSink {
 public:
  virtual ~RecordSink() = default;
  virtual void write_record(std::string_view record) = 0;
  // A record at record[0, length) with room for two more bytes after it,
  // which a sink may overwrite (with the line end) to save a copy.
  virtual void write_record_with_room(char* record, std::size_t length) {
    write_record(std::string_view(record, length));
  }
};

// A sink that keeps nothing: the console of a run that shows nothing.
class DiscardedRecords final : public RecordSink {
 public:
  void write_record(std::string_view) override {}
};

// A sink that hands every record to a file unit (services/file_units.h).
class UnitRecordSink : public RecordSink {
 public:
  explicit UnitRecordSink(int unit) : unit_(unit) {}
  void write_record(std::string_view record) override;
  void write_record_with_room(char* record, std::size_t length) override;
  int unit() const { return unit_; }

 private:
  int unit_;
};

// One list-directed write of `items`.
void write_values(RecordSink& sink, std::span<const ValueItem> items);
// The same on a unit (kConsoleUnit for standard output).
void write_values(int unit, std::initializer_list<ValueItem> items);
// Keep the unit forms (and UnitRecordSink) in a source file of their own, so
// that code using only sinks links without the file units.

// One formatted write of `items` by `edits`.
void write_formatted(RecordSink& sink, std::span<const EditItem> edits,
                     std::span<const std::string_view> items);
void write_formatted(int unit, std::span<const EditItem> edits,
                     std::span<const std::string_view> items);

}  // namespace arrasto

#endif  // ARRASTO_SERVICES_VALUE_WRITER_H_
