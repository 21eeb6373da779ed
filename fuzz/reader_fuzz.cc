// Fuzz target for the value reader: arbitrary bytes as the two input files of
// a run, read as the 33 values the run reads (the case file's name, then the
// 32 case values with their kinds), stopping at the first failing read.
//
// Every read must end with its destination assigned, or left as it was, and
// outcome kDone, or with outcome 24, 59 or 64 and its destination untouched.
// Where the value is a plain number or a plain word, the result is checked
// against the C library's own conversion as well; a plain number written
// with a decimal comma ("41,6") must be refused as a syntax error.
//
// The records are split as the file units split them: at line feeds, with
// the carriage returns directly before a line feed dropped and a last line
// without a line feed kept. Each record is handed out in a heap block of its
// exact size that is freed when the next record is fetched, so that the
// address sanitizer catches a read past a record or into an earlier one.
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "services/value_reader.h"

namespace {

using arrasto::ReadOutcome;

[[noreturn]] void fail(const char* what, std::string_view record) {
  std::fprintf(stderr, "reader fuzz: %s\n  first record of the read: [%.*s]\n", what,
               static_cast<int>(std::min<std::size_t>(record.size(), 200)), record.data());
  std::abort();
}

// ---------------------------------------------------------------------------
// Records

class FuzzRecords final : public arrasto::RecordSource {
 public:
  FuzzRecords(const std::uint8_t* data, std::size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    std::size_t start = 0;
    for (std::size_t i = 0; i < size; ++i) {
      if (text[i] != '\n') continue;
      std::size_t end = i;
      while (end > start && text[end - 1] == '\r') --end;
      lines_.emplace_back(text + start, end - start);
      start = i + 1;
    }
    if (start < size) lines_.emplace_back(text + start, size - start);
  }

  bool next_record(std::string_view& record) override {
    current_.reset();  // an earlier record is gone once the next is fetched
    if (taken_ == lines_.size()) return false;
    const std::string_view line = lines_[taken_++];
    current_ = std::make_unique<char[]>(line.size());
    std::memcpy(current_.get(), line.data(), line.size());
    record = std::string_view(current_.get(), line.size());
    return true;
  }

  // The record the next read starts with, if any is left.
  std::optional<std::string_view> peek() const {
    if (taken_ == lines_.size()) return std::nullopt;
    return lines_[taken_];
  }

 private:
  std::vector<std::string_view> lines_;
  std::size_t taken_ = 0;
  std::unique_ptr<char[]> current_;
};

// ---------------------------------------------------------------------------
// The reads of a run

enum class Kind { kText, kInteger, kReal };

// dados.txt's one text, then the case file's 32 values in file order.
constexpr Kind kRunReads[] = {
    Kind::kText,                                                         // case file name
    Kind::kText,    Kind::kInteger, Kind::kReal,    Kind::kReal,         // 1-4
    Kind::kReal,    Kind::kReal,    Kind::kReal,    Kind::kInteger,      // 5-8
    Kind::kInteger, Kind::kReal,    Kind::kReal,    Kind::kReal,         // 9-12
    Kind::kReal,    Kind::kReal,    Kind::kInteger, Kind::kReal,         // 13-16
    Kind::kReal,    Kind::kReal,    Kind::kReal,    Kind::kReal,         // 17-20
    Kind::kInteger, Kind::kReal,    Kind::kReal,    Kind::kInteger,      // 21-24
    Kind::kReal,    Kind::kInteger, Kind::kReal,    Kind::kReal,         // 25-28
    Kind::kReal,    Kind::kInteger, Kind::kReal,    Kind::kReal,         // 29-32
};
static_assert(std::size(kRunReads) == 33);

constexpr std::size_t kFieldLength = 100;
constexpr std::size_t kTextLimit = 2049;
constexpr char kTextBefore = '#';
constexpr std::int32_t kIntegerBefore = -77;
constexpr double kRealBefore = -0.125;

bool is_failure(ReadOutcome outcome) {
  return outcome == ReadOutcome::kEndOfFile || outcome == ReadOutcome::kSyntaxError ||
         outcome == ReadOutcome::kConversionError;
}

// ---------------------------------------------------------------------------
// An independent look at the simplest values: the first record of the read
// holds, after blanks, a plain decimal number or a plain word, then a
// separator or the end of the record.

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool ends_plain_value(char c) { return c == ' ' || c == '\t' || c == ',' || c == '/'; }

std::string_view after_blanks(std::string_view record) {
  std::size_t i = 0;
  while (i < record.size() && is_blank(record[i])) ++i;
  return record.substr(i);
}

struct PlainNumber {
  std::string text;
  bool integer_form = false;
  bool decimal_comma = false;  // directly followed by a comma and a digit
};

// [+-] digits [. digits] [e [+-] digits], or with the point first; nothing
// but a separator or the record's end after it.
std::optional<PlainNumber> plain_number(std::string_view record) {
  const std::string_view text = after_blanks(record);
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  for (; i < text.size() && is_digit(text[i]); ++i) ++digits;
  bool integer_form = true;
  if (i < text.size() && text[i] == '.') {
    integer_form = false;
    for (++i; i < text.size() && is_digit(text[i]); ++i) ++digits;
  }
  if (digits == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    integer_form = false;
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t exponent_digits = 0;
    for (; i < text.size() && is_digit(text[i]); ++i) ++exponent_digits;
    if (exponent_digits == 0) return std::nullopt;
  }
  if (i < text.size() && !ends_plain_value(text[i])) return std::nullopt;
  const bool decimal_comma = i + 1 < text.size() && text[i] == ',' && is_digit(text[i + 1]);
  return PlainNumber{std::string(text.substr(0, i)), integer_form, decimal_comma};
}

// A number with a decimal comma is refused before it is converted. True
// when that rule decided the read.
bool checked_decimal_comma(const PlainNumber& number, std::string_view record,
                           ReadOutcome outcome) {
  if (!number.decimal_comma) return false;
  if (outcome != ReadOutcome::kSyntaxError) fail("a decimal comma is not refused", record);
  return true;
}

// A value that starts with a letter other than those of the logical and
// INF/NAN forms: an undelimited text up to its separator.
std::optional<std::string_view> plain_word(std::string_view record) {
  const std::string_view text = after_blanks(record);
  if (text.empty()) return std::nullopt;
  const char c = text[0];
  if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return std::nullopt;
  std::size_t i = 0;
  while (i < text.size() && !ends_plain_value(text[i]) && text[i] != '\0') ++i;
  return text.substr(0, i);
}

void check_real(std::string_view record, ReadOutcome outcome, double value) {
  const std::optional<PlainNumber> number = plain_number(record);
  if (!number || checked_decimal_comma(*number, record, outcome)) return;
  errno = 0;
  const double expected = std::strtod(number->text.c_str(), nullptr);
  if (std::isinf(expected)) {
    if (outcome != ReadOutcome::kConversionError) fail("an overflowing real is not refused", record);
    return;
  }
  if (outcome != ReadOutcome::kDone) fail("a plain real is refused", record);
  if (std::memcmp(&expected, &value, sizeof value) != 0) fail("a plain real is misread", record);
}

void check_integer(std::string_view record, ReadOutcome outcome, std::int32_t value) {
  const std::optional<PlainNumber> number = plain_number(record);
  if (!number || checked_decimal_comma(*number, record, outcome)) return;
  if (number->integer_form) {
    // Saturating: any run of digits stays comparable with the range.
    long long magnitude = 0;
    bool negative = false;
    for (char c : number->text) {
      if (c == '-') negative = true;
      if (is_digit(c)) magnitude = std::min(magnitude * 10 + (c - '0'), 1LL << 40);
    }
    const long long expected = negative ? -magnitude : magnitude;
    if (expected < std::numeric_limits<std::int32_t>::min() ||
        expected > std::numeric_limits<std::int32_t>::max()) {
      if (outcome != ReadOutcome::kConversionError) fail("an integer out of range is taken", record);
      return;
    }
    if (outcome != ReadOutcome::kDone || value != expected) fail("a plain integer is misread", record);
    return;
  }
  // Real form: truncated toward zero when it lands in range (what happens
  // outside the range is the reader's own affair).
  const double truncated = std::trunc(std::strtod(number->text.c_str(), nullptr));
  if (!(truncated >= -2147483648.0 && truncated <= 2147483647.0)) return;
  if (outcome != ReadOutcome::kDone || value != static_cast<std::int32_t>(truncated)) {
    fail("a plain real read for an integer is misread", record);
  }
}

void check_text(std::string_view record, ReadOutcome outcome, std::span<const char> field) {
  const std::optional<std::string_view> word = plain_word(record);
  if (!word) return;
  if (word->size() > kTextLimit) {
    if (outcome != ReadOutcome::kSyntaxError) fail("an overlong text is taken", record);
    return;
  }
  if (outcome != ReadOutcome::kDone) fail("a plain text is refused", record);
  std::string expected(word->substr(0, kFieldLength));
  expected.resize(kFieldLength, ' ');
  if (std::string_view(field.data(), field.size()) != expected) fail("a plain text is misread", record);
}

// ---------------------------------------------------------------------------
// One read of each kind

// False when the run would end here.
bool read_text(FuzzRecords& records) {
  const std::string_view first = records.peek().value_or(std::string_view{});
  // A heap block of the field's exact size: a write past it is caught.
  auto field = std::make_unique<char[]>(kFieldLength);
  std::memset(field.get(), kTextBefore, kFieldLength);
  const std::span<char> destination(field.get(), kFieldLength);
  const ReadOutcome outcome = arrasto::read_value(records, destination);
  const bool unchanged = std::string_view(field.get(), kFieldLength) == std::string(kFieldLength, kTextBefore);
  if (outcome != ReadOutcome::kDone) {
    if (!is_failure(outcome)) fail("a text read ends with an unknown outcome", first);
    if (!unchanged) fail("a failing text read writes its field", first);
  }
  check_text(first, outcome, destination);
  return outcome == ReadOutcome::kDone;
}

bool read_integer(FuzzRecords& records) {
  const std::string_view first = records.peek().value_or(std::string_view{});
  std::int32_t value = kIntegerBefore;
  const ReadOutcome outcome = arrasto::read_value(records, value);
  if (outcome != ReadOutcome::kDone) {
    if (!is_failure(outcome)) fail("an integer read ends with an unknown outcome", first);
    if (value != kIntegerBefore) fail("a failing integer read writes its destination", first);
  }
  check_integer(first, outcome, value);
  return outcome == ReadOutcome::kDone;
}

bool read_real(FuzzRecords& records) {
  const std::string_view first = records.peek().value_or(std::string_view{});
  double value = kRealBefore;
  const ReadOutcome outcome = arrasto::read_value(records, value);
  if (outcome != ReadOutcome::kDone) {
    if (!is_failure(outcome)) fail("a real read ends with an unknown outcome", first);
    if (std::memcmp(&value, &kRealBefore, sizeof value) != 0) {
      fail("a failing real read writes its destination", first);
    }
  }
  check_real(first, outcome, value);
  return outcome == ReadOutcome::kDone;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzRecords records(data, size);
  for (Kind kind : kRunReads) {
    bool going_on = false;
    switch (kind) {
      case Kind::kText:
        going_on = read_text(records);
        break;
      case Kind::kInteger:
        going_on = read_integer(records);
        break;
      case Kind::kReal:
        going_on = read_real(records);
        break;
    }
    if (!going_on) break;
  }
  return 0;
}
