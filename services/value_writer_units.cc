// The value writer on file units: every finished record goes to the unit's
// record writer. Kept apart from the sink-based writer so that code writing
// only to sinks links without the file units.
#include "services/file_units.h"
#include "services/value_writer.h"

namespace arrasto {

void UnitRecordSink::write_record(std::string_view record) {
  arrasto::write_record(unit_, record);
}

void UnitRecordSink::write_record_with_room(char* record, std::size_t length) {
  arrasto::write_record_in_place(unit_, record, length);
}

void write_values(int unit, std::initializer_list<ValueItem> items) {
  UnitRecordSink sink(unit);
  write_values(sink, std::span<const ValueItem>(items.begin(), items.size()));
}

void write_formatted(int unit, std::span<const EditItem> edits,
                     std::span<const std::string_view> items) {
  UnitRecordSink sink(unit);
  write_formatted(sink, edits, items);
}

}  // namespace arrasto
