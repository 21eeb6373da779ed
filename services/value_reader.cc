// The value reader core: one free-form value per read, taken from a record
// source.
//
// A read fetches the next record, skips blanks (across records) up to the
// first character of a value, classifies that character and scans one token.
// Numbers are scanned where they stand in the record; texts are copied into a
// scratch buffer one byte longer than the longest text accepted. Whatever is
// left of the record after the value is never looked at.
#include "services/value_reader.h"

#include "services/real_chars.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

namespace arrasto {
namespace {

using enum ReadOutcome;

// The longest text a read accepts; one more character is a syntax error.
constexpr std::size_t kTextLimit = 2049;
constexpr std::size_t kScratchSize = 2050;

// ---------------------------------------------------------------------------
// Characters

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_sign(char c) { return c == '+' || c == '-'; }
bool is_quote(char c) { return c == '\'' || c == '"'; }

char to_upper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool is_exponent_letter(char c) {
  const char u = to_upper(c);
  return u == 'E' || u == 'D' || u == 'Q';
}

// The letters that start the words INF, INFINITY and NAN.
bool is_word_start(char c) {
  const char u = to_upper(c);
  return u == 'I' || u == 'N';
}

bool is_logical_letter(char c) {
  const char u = to_upper(c);
  return u == 'T' || u == 'F';
}

// Where an undelimited text stops.
bool ends_undelimited_text(char c) {
  return c == '\t' || c == ' ' || c == ',' || c == '/' || c == '\0';
}

// Where an INF or NAN word stops.
bool ends_word(char c) {
  return c == '\t' || c == ' ' || c == ',' || c == '/' || c == ')';
}

// Where any other number token stops.
bool ends_number(char c) { return ends_word(c) || c == '*'; }

// After a repeat count, these (or the end of the record) make the value null.
bool makes_repeat_null(char c) { return c == '\t' || c == ' ' || c == ','; }

bool equals_ignoring_case(std::string_view text, std::string_view upper_word) {
  if (text.size() != upper_word.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (to_upper(text[i]) != upper_word[i]) return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// The records of one read

class Cursor {
 public:
  explicit Cursor(RecordSource& source) : source_(source) {}

  // Moves to the start of the next record; false at the end of the file.
  bool fetch_record() {
    position_ = 0;
    if (source_.next_record(record_)) return true;
    record_ = {};
    return false;
  }

  // Passes over blanks, fetching records while the current one is used up;
  // false when the file ends first.
  bool skip_blanks() {
    for (;;) {
      while (position_ < record_.size() && is_blank(record_[position_])) {
        ++position_;
      }
      if (position_ < record_.size()) return true;
      if (!fetch_record()) return false;
    }
  }

  bool at_record_end() const { return position_ >= record_.size(); }
  char current() const { return record_[position_]; }
  // What is left of the current record, from the cursor on. Valid until the
  // next record is fetched.
  std::string_view rest() const { return record_.substr(position_); }
  void advance(std::size_t count = 1) { position_ += count; }

 private:
  RecordSource& source_;
  std::string_view record_;
  std::size_t position_ = 0;
};

// Steps 1 to 3 of every read: the next record, then the first character that
// is not a blank. False when the file ends before one is found. The trace
// keeps the value's text as it stands, before anything is scanned.
bool start_read(Cursor& cursor, ReadTrace* trace) {
  if (!(cursor.fetch_record() && cursor.skip_blanks())) return false;
  if (trace != nullptr) {
    const std::string_view rest = cursor.rest();
    std::size_t end = 0;
    while (end < rest.size() && !is_blank(rest[end])) ++end;
    trace->found.assign(rest.substr(0, end));
    trace->line_from_value.assign(rest);
  }
  return true;
}

// ---------------------------------------------------------------------------
// Texts

class TextScratch {
 public:
  // False when the text would grow past the limit.
  bool append(char c) {
    if (length_ == kTextLimit) return false;
    buffer_[length_++] = c;
    return true;
  }
  std::string_view text() const { return {buffer_.data(), length_}; }

 private:
  std::array<char, kScratchSize> buffer_;
  std::size_t length_ = 0;
};

// Up to the first separator or the end of the record; never beyond it.
ReadOutcome scan_undelimited_text(Cursor& cursor, TextScratch& scratch) {
  while (!cursor.at_record_end() && !ends_undelimited_text(cursor.current())) {
    if (!scratch.append(cursor.current())) return kSyntaxError;
    cursor.advance();
  }
  return kDone;
}

// From the opening quote at the cursor to its closing partner, across
// records; a doubled quote inside stands for one.
ReadOutcome scan_delimited_text(Cursor& cursor, TextScratch& scratch) {
  const char quote = cursor.current();
  cursor.advance();
  for (;;) {
    if (cursor.at_record_end()) {
      // The line end adds nothing: the text goes on with the next record.
      if (!cursor.fetch_record()) return kSyntaxError;
      continue;
    }
    const char c = cursor.current();
    cursor.advance();
    if (c == quote) {
      if (cursor.at_record_end() || cursor.current() != quote) return kDone;
      cursor.advance();
    }
    if (!scratch.append(c)) return kSyntaxError;
  }
}

// Cuts the text to the field or fills the field up with blanks.
void fill_text_field(std::string_view text, std::span<char> field) {
  const std::size_t copied = std::min(text.size(), field.size());
  std::copy_n(text.begin(), copied, field.begin());
  std::fill(field.begin() + static_cast<std::ptrdiff_t>(copied), field.end(), ' ');
}

// ---------------------------------------------------------------------------
// Integers

// An optional sign and decimal digits, in the 4-byte range.
bool parse_int32(std::string_view text, std::int32_t& value) {
  std::size_t i = 0;
  bool negative = false;
  if (!text.empty() && is_sign(text[0])) {
    negative = text[0] == '-';
    i = 1;
  }
  if (i == text.size()) return false;
  // Saturates just past the range, so that any run of digits fits.
  constexpr std::int64_t kPastRange = std::int64_t{1} << 32;
  std::int64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    if (!is_digit(text[i])) return false;
    magnitude = std::min(magnitude * 10 + (text[i] - '0'), kPastRange);
  }
  const std::int64_t signed_value = negative ? -magnitude : magnitude;
  if (signed_value < std::numeric_limits<std::int32_t>::min() ||
      signed_value > std::numeric_limits<std::int32_t>::max()) {
    return false;
  }
  value = static_cast<std::int32_t>(signed_value);
  return true;
}

// The r of "r*": unsigned decimal digits read as a 4-byte integer. The count
// is only checked: the repetitions it asks for are never used.
bool is_repeat_count(std::string_view text) {
  std::int32_t count = 0;
  return !text.empty() && is_digit(text[0]) && parse_int32(text, count);
}

// The length of a run of digits directly followed by "*" at the start of
// `text`, or 0 when there is none.
std::size_t repeat_prefix_length(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && is_digit(text[i])) ++i;
  return (i > 0 && i < text.size() && text[i] == '*') ? i : 0;
}

// ---------------------------------------------------------------------------
// Number tokens

struct NumberToken {
  std::string_view text;      // in place, in the current record
  bool real_form = false;     // holds a point or an exponent letter
  bool word = false;          // starts with I or N (INF, INFINITY, NAN)
  bool ends_at_star = false;  // the token is a repeat count
};

// The word that starts at `start` runs up to the next separator.
std::size_t word_end(std::string_view text, std::size_t start) {
  std::size_t end = start;
  while (end < text.size() && !ends_word(text[end])) ++end;
  return end;
}

// Scans the number token at the start of `text` and checks its characters.
ReadOutcome scan_number(std::string_view text, NumberToken& token) {
  bool last_was_sign = false;
  bool digit_since_sign = false;  // since the start or the latest sign
  bool any_digit = false;
  bool has_point = false;
  bool has_letter = false;
  std::size_t i = 0;
  for (; i < text.size() && !ends_number(text[i]); ++i) {
    const char c = text[i];
    if (is_digit(c)) {
      any_digit = digit_since_sign = true;
      last_was_sign = false;
    } else if (is_sign(c)) {
      if (last_was_sign) return kSyntaxError;
      last_was_sign = true;
      digit_since_sign = false;
    } else if (c == '.') {
      if (has_point) return kSyntaxError;
      has_point = true;
      last_was_sign = false;
    } else if (is_exponent_letter(c)) {
      if (has_letter || !digit_since_sign) return kSyntaxError;
      has_letter = true;
      last_was_sign = false;
    } else if (is_word_start(c) && (i == 0 || (i == 1 && is_sign(text[0])))) {
      token = {text.substr(0, word_end(text, i)), false, true, false};
      return kDone;
    } else {
      return kSyntaxError;
    }
  }
  if (last_was_sign || !any_digit) return kSyntaxError;
  token = {text.substr(0, i), has_point || has_letter, false,
           i < text.size() && text[i] == '*'};
  return kDone;
}

// ---------------------------------------------------------------------------
// Reals

// Enough significant digits to round any decimal to the nearest 8-byte real:
// a halfway point between two of them has at most 767 significant digits, so
// digits past this many only matter in whether any of them is not zero.
constexpr std::size_t kMaxSignificantDigits = 800;
// Beyond these decimal exponents (of the leading digit) every value
// overflows or rounds to zero.
constexpr std::int64_t kLargestDecimalExponent = 400;
constexpr std::int64_t kSmallestDecimalExponent = -400;
// Exponent digits saturate here; far beyond any value that still counts.
constexpr std::int64_t kExponentCap = 1'000'000'000'000'000;

// The mantissa as significant digits D and a power of ten: D * 10^shift.
class SignificantDigits {
 public:
  void add(char digit, bool after_point) {
    if (count_ == 0 && digit == '0') {  // leading zero
      if (after_point) --shift_;
      return;
    }
    if (count_ < kMaxSignificantDigits) {
      digits_[count_++] = digit;
      if (after_point) --shift_;
      return;
    }
    if (digit != '0') dropped_nonzero_ = true;
    if (!after_point) ++shift_;
  }

  // Stands for the dropped digits by one more non-zero digit, which rounds
  // the same way as they do.
  void finish() {
    if (dropped_nonzero_) {
      digits_[count_++] = '1';
      --shift_;
      dropped_nonzero_ = false;
    }
  }

  bool is_zero() const { return count_ == 0; }
  std::string_view digits() const { return {digits_.data(), count_}; }
  std::int64_t shift() const { return shift_; }

 private:
  std::array<char, kMaxSignificantDigits + 1> digits_;
  std::size_t count_ = 0;
  std::int64_t shift_ = 0;
  bool dropped_nonzero_ = false;
};

ReadOutcome convert_word(std::string_view word, double& value) {
  bool negative = false;
  if (is_sign(word[0])) {
    negative = word[0] == '-';
    word.remove_prefix(1);
  }
  if (equals_ignoring_case(word, "INF") || equals_ignoring_case(word, "INFINITY")) {
    value = negative ? -std::numeric_limits<double>::infinity()
                     : std::numeric_limits<double>::infinity();
    return kDone;
  }
  if (equals_ignoring_case(word, "NAN")) {
    value = std::numeric_limits<double>::quiet_NaN();
    return kDone;
  }
  return kConversionError;
}

// Reads the exponent at `i`: a letter with an optional sign, or a sign alone,
// then at least one digit. False when the digits are missing.
bool parse_exponent(std::string_view text, std::size_t& i, std::int64_t& exponent) {
  if (is_exponent_letter(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && is_sign(text[i])) {
    negative = text[i] == '-';
    ++i;
  }
  const std::size_t first_digit = i;
  std::int64_t magnitude = 0;
  for (; i < text.size() && is_digit(text[i]); ++i) {
    magnitude = std::min(magnitude * 10 + (text[i] - '0'), kExponentCap);
  }
  exponent = negative ? -magnitude : magnitude;
  return i > first_digit;
}

// D * 10^exponent rounded to the nearest 8-byte real, ties to even.
ReadOutcome round_decimal(std::string_view digits, std::int64_t exponent, double& magnitude) {
  const std::int64_t leading_exponent = exponent + static_cast<std::int64_t>(digits.size()) - 1;
  if (leading_exponent > kLargestDecimalExponent) return kConversionError;
  if (leading_exponent < kSmallestDecimalExponent) {
    magnitude = 0.0;
    return kDone;
  }
  std::array<char, kMaxSignificantDigits + 32> text;
  char* end = std::copy(digits.begin(), digits.end(), text.begin());
  *end++ = 'e';
  end = std::to_chars(end, text.data() + text.size(), exponent).ptr;

  const auto [stop, error] = real_from_chars(text.data(), end, magnitude);
  if (error == std::errc::result_out_of_range) {
    // Out of range means infinity or zero; subnormal results come back as
    // they are. A value below half the smallest subnormal rounds to zero.
    if (leading_exponent >= 0) return kConversionError;
    magnitude = 0.0;
    return kDone;
  }
  if (error != std::errc{} || stop != end) return kConversionError;
  return kDone;
}

// A number token to the nearest 8-byte real: sign, mantissa, exponent, and
// nothing left over.
ReadOutcome convert_real(const NumberToken& token, double& value) {
  const std::string_view text = token.text;
  if (token.word) return convert_word(text, value);

  std::size_t i = 0;
  bool negative = false;
  if (is_sign(text[0])) {
    negative = text[0] == '-';
    i = 1;
  }
  SignificantDigits mantissa;
  bool any_digit = false;
  bool after_point = false;
  for (; i < text.size(); ++i) {
    if (text[i] == '.' && !after_point) {
      after_point = true;
    } else if (is_digit(text[i])) {
      mantissa.add(text[i], after_point);
      any_digit = true;
    } else {
      break;
    }
  }
  if (!any_digit) return kConversionError;

  std::int64_t exponent = 0;
  if (i < text.size()) {
    if (!is_exponent_letter(text[i]) && !is_sign(text[i])) return kConversionError;
    if (!parse_exponent(text, i, exponent)) return kConversionError;
    if (i != text.size()) return kConversionError;  // as in 1.5E3-2
  }

  double magnitude = 0.0;
  if (!mantissa.is_zero()) {
    mantissa.finish();
    const ReadOutcome outcome =
        round_decimal(mantissa.digits(), mantissa.shift() + exponent, magnitude);
    if (outcome != kDone) return outcome;
  }
  value = negative ? -magnitude : magnitude;
  return kDone;
}

// ---------------------------------------------------------------------------
// Assignment of number tokens

ReadOutcome convert_number(const NumberToken& token, double& value) {
  return convert_real(token, value);
}

ReadOutcome convert_number(const NumberToken& token, std::int32_t& value) {
  if (token.word) return kConversionError;
  if (!token.real_form) {
    return parse_int32(token.text, value) ? kDone : kConversionError;
  }
  double real = 0.0;
  const ReadOutcome outcome = convert_real(token, real);
  if (outcome != kDone) return outcome;
  const double truncated = std::trunc(real);
  if (!(truncated >= -2147483648.0 && truncated <= 2147483647.0)) return kConversionError;
  value = static_cast<std::int32_t>(truncated);
  return kDone;
}

// The second number of a pair is only checked for its form: an optional
// sign, then digits[.digits][letter digits] or an INF or NAN word. Returns
// its length, 0 when it is not a number of that form.
std::size_t second_number_length(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && is_sign(text[i])) ++i;
  if (i < text.size() && is_word_start(text[i])) {
    const std::size_t end = word_end(text, i);
    const std::string_view word = text.substr(i, end - i);
    const bool known = equals_ignoring_case(word, "INF") ||
                       equals_ignoring_case(word, "INFINITY") ||
                       equals_ignoring_case(word, "NAN");
    return known ? end : 0;
  }
  const auto skip_digits = [&] {
    const std::size_t first = i;
    while (i < text.size() && is_digit(text[i])) ++i;
    return i - first;
  };
  if (skip_digits() == 0) return 0;
  if (i < text.size() && text[i] == '.') {
    ++i;
    skip_digits();
  }
  if (i < text.size() && is_exponent_letter(text[i])) {
    ++i;
    if (skip_digits() == 0) return 0;
  }
  return i;
}

// What follows the first number of a pair read for a real: a comma, a second
// number and ")", each after optional blanks and line ends.
bool scan_rest_of_pair(Cursor& cursor) {
  if (!cursor.skip_blanks() || cursor.current() != ',') return false;
  cursor.advance();
  if (!cursor.skip_blanks()) return false;
  const std::size_t length = second_number_length(cursor.rest());
  if (length == 0) return false;
  cursor.advance(length);
  return cursor.skip_blanks() && cursor.current() == ')';
}

// A parenthesised pair at the cursor; only its first number is used.
template <typename Number>
ReadOutcome read_pair(Cursor& cursor, Number& destination) {
  cursor.advance();  // the "("
  if (!cursor.skip_blanks()) return kSyntaxError;
  NumberToken token;
  if (const ReadOutcome outcome = scan_number(cursor.rest(), token); outcome != kDone) {
    return outcome;
  }
  // Converted at once: the token lives in a record that the rest of the pair
  // may move past. Its diagnostic counts only once the pair has scanned well.
  Number value{};
  const ReadOutcome conversion = convert_number(token, value);
  if constexpr (std::is_same_v<Number, double>) {
    cursor.advance(token.text.size());
    if (!scan_rest_of_pair(cursor)) return kSyntaxError;
  }
  if (conversion == kDone) destination = value;
  return conversion;
}

// A number directly followed by a comma and a digit was written with a
// decimal comma: "41,6" would otherwise read as 41 with ",6" taken for the
// start of a comment, a silently wrong value. A comma then a blank ("1, 5")
// still ends the value.
bool has_decimal_comma(const NumberToken& token, std::string_view rest) {
  const std::size_t after = token.text.size();
  return !token.word && rest.size() > after + 1 && rest[after] == ',' &&
         is_digit(rest[after + 1]);
}

// "41,6" as "41.6": the digits after the comma up to where the number ends.
std::string with_decimal_point(const NumberToken& token, std::string_view rest) {
  std::size_t end = token.text.size() + 1;
  while (end < rest.size() && !ends_number(rest[end])) ++end;
  std::string text(rest.substr(0, end));
  text[token.text.size()] = '.';
  return text;
}

// "T", "F" (either case), or a point directly followed by one of them.
bool starts_logical_form(std::string_view text) {
  return is_logical_letter(text[0]) ||
         (text[0] == '.' && text.size() > 1 && is_logical_letter(text[1]));
}

// One read for an integer or a real destination.
template <typename Number>
ReadOutcome read_number_item(RecordSource& source, Number& destination, ReadTrace* trace) {
  Cursor cursor(source);
  if (!start_read(cursor, trace)) return kEndOfFile;
  for (;;) {
    const char first = cursor.current();
    if (first == ',' || first == '/') return kDone;  // null value or slash
    if (is_quote(first)) {
      TextScratch scratch;
      const ReadOutcome outcome = scan_delimited_text(cursor, scratch);
      return outcome == kDone ? kConversionError : outcome;
    }
    if (first == '(') return read_pair(cursor, destination);
    if (starts_logical_form(cursor.rest())) return kConversionError;

    NumberToken token;
    if (const ReadOutcome outcome = scan_number(cursor.rest(), token); outcome != kDone) {
      return outcome;
    }
    if (has_decimal_comma(token, cursor.rest())) {
      if (trace != nullptr) trace->with_decimal_point = with_decimal_point(token, cursor.rest());
      return kSyntaxError;
    }
    if (!token.ends_at_star) {
      Number value{};
      const ReadOutcome outcome = convert_number(token, value);
      if (outcome == kDone) destination = value;
      return outcome;
    }
    // A repeat count: the value after the "*" is used once.
    if (!is_repeat_count(token.text)) return kConversionError;
    cursor.advance(token.text.size() + 1);
    if (cursor.at_record_end() || makes_repeat_null(cursor.current())) return kDone;
  }
}

}  // namespace

ReadOutcome read_value(RecordSource& source, std::span<char> text, ReadTrace* trace) {
  Cursor cursor(source);
  if (!start_read(cursor, trace)) return kEndOfFile;

  const char first = cursor.current();
  if (first == ',' || first == '/') return kDone;  // null value or slash
  if (const std::size_t digits = repeat_prefix_length(cursor.rest()); digits > 0) {
    // A repeat count; after it only a slash or a quote is not plain text.
    if (!is_repeat_count(cursor.rest().substr(0, digits))) return kConversionError;
    cursor.advance(digits + 1);
    if (cursor.at_record_end() || makes_repeat_null(cursor.current())) return kDone;
    if (cursor.current() == '/') return kDone;
  }

  TextScratch scratch;
  const ReadOutcome outcome = is_quote(cursor.current())
                                  ? scan_delimited_text(cursor, scratch)
                                  : scan_undelimited_text(cursor, scratch);
  if (outcome != kDone) return outcome;
  fill_text_field(scratch.text(), text);
  return kDone;
}

ReadOutcome read_value(RecordSource& source, std::int32_t& integer, ReadTrace* trace) {
  return read_number_item(source, integer, trace);
}

ReadOutcome read_value(RecordSource& source, double& real, ReadTrace* trace) {
  return read_number_item(source, real, trace);
}

}  // namespace arrasto
