#include "services/value_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace arrasto {
namespace {

using enum ReadOutcome;

// Hands out each line in one buffer that the next record overwrites, as a
// unit's record buffer does: a reader that kept a view into an earlier record
// would see other bytes there.
class LineSource final : public RecordSource {
 public:
  explicit LineSource(std::vector<std::string> lines) : lines_(std::move(lines)) {
    std::size_t longest = 0;
    for (const std::string& line : lines_) longest = std::max(longest, line.size());
    buffer_.reserve(longest);
  }

  bool next_record(std::string_view& record) override {
    if (taken_ == lines_.size()) {
      buffer_.assign(buffer_.size(), '~');
      return false;
    }
    buffer_ = lines_[taken_++];
    record = buffer_;
    return true;
  }

  // The records handed out so far: the next read starts on line
  // records_taken() + 1.
  std::size_t records_taken() const { return taken_; }

 private:
  std::vector<std::string> lines_;
  std::string buffer_;
  std::size_t taken_ = 0;
};

constexpr std::int32_t kIntegerBefore = 4242;
constexpr double kRealBefore = -99.5;
constexpr char kTextBefore = '#';

std::string text_before(std::size_t length) { return std::string(length, kTextBefore); }

// The field as the reader must leave it: the value, then blanks.
std::string padded(std::string value, std::size_t length) {
  value.resize(length, ' ');
  return value;
}

// ---------------------------------------------------------------------------
// Text destinations

struct TextCase {
  std::vector<std::string> lines;
  ReadOutcome outcome;
  std::optional<std::string> value;  // nullopt: the field keeps its content
  std::size_t records_used;          // checked when the read succeeds
  std::size_t field_length = 10;
};

void check_text_cases(const std::vector<TextCase>& cases) {
  for (const TextCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.lines));
    LineSource source(c.lines);
    std::string field = text_before(c.field_length);
    EXPECT_EQ(read_value(source, std::span<char>(field)), c.outcome);
    const std::string expected =
        (c.outcome == kDone && c.value) ? padded(*c.value, c.field_length) : text_before(c.field_length);
    EXPECT_EQ(field, expected);
    if (c.outcome == kDone) {
      EXPECT_EQ(source.records_taken(), c.records_used);
    }
  }
}

TEST(ValueReaderText, UndelimitedTextStopsAtSeparatorsAndNeverLeavesItsLine) {
  check_text_cases({
      {{"caso 1.txt"}, kDone, "caso", 1, 100},
      {{"abc,def"}, kDone, "abc", 1},
      {{"abc/def"}, kDone, "abc", 1},
      {{"abc\tdef"}, kDone, "abc", 1},
      {{std::string("ab\0cd", 5)}, kDone, "ab", 1},
      {{"ab'c\"d"}, kDone, "ab'c\"d", 1},
      {{"ab\rcd"}, kDone, "ab\rcd", 1},
      {{"(a b)"}, kDone, "(a", 1},
      {{"Teste"}, kDone, "Teste", 1},
      {{".true."}, kDone, ".true.", 1},
      {{"12abc"}, kDone, "12abc", 1},
      {{"\xC3\xA7\xE3o"}, kDone, "\xC3\xA7\xE3o", 1},  // bytes pass as they are
      {{std::string(1, '\0')}, kDone, "", 1},            // an empty text fills with blanks
      {{"abcdefghijklmno"}, kDone, "abcdefghij", 1},      // cut to the field
  });
}

TEST(ValueReaderText, BlanksAndEmptyLinesBeforeTheValueArePassedOver) {
  check_text_cases({
      {{"", "   ", "\t\r x y", "next"}, kDone, "x", 3},
      {{"", "  'a b' c", "next"}, kDone, "a b", 2},
      {{"\xEF\xBB\xBF" "caso.txt"}, kDone, "\xEF\xBB\xBF" "caso.txt", 1, 20},  // the mark is text
  });
}

TEST(ValueReaderText, DelimitedText) {
  check_text_cases({
      {{"'caso 1.txt' comentario"}, kDone, "caso 1.txt", 1, 100},
      {{"\"caso 1.txt\""}, kDone, "caso 1.txt", 1},
      {{"'it''s' x"}, kDone, "it's", 1},
      {{"\"a\"\"b\""}, kDone, "a\"b", 1},
      {{"'a\"b'"}, kDone, "a\"b", 1},
      {{"''"}, kDone, "", 1},
      {{"'a,b/c'"}, kDone, "a,b/c", 1},
      // Across lines: the line end adds nothing.
      {{"'ab", "cd' x", "next"}, kDone, "abcd", 2},
      {{"'ab", "", "cd'"}, kDone, "abcd", 3},
      // A closing quote that ends its record closes, whatever comes next.
      {{"'ab'", "'cd'"}, kDone, "ab", 1},
      // The closing quote never comes.
      {{"'ab", "cd", "ef"}, kSyntaxError, std::nullopt, 0},
      {{"'ab''"}, kSyntaxError, std::nullopt, 0},
  });
}

TEST(ValueReaderText, NullValueSlashAndRepeatCounts) {
  check_text_cases({
      {{",abc", "next"}, kDone, std::nullopt, 1},
      {{"/", "next"}, kDone, std::nullopt, 1},
      {{"  , x"}, kDone, std::nullopt, 1},
      {{"2*abc"}, kDone, "abc", 1},
      {{"2*"}, kDone, std::nullopt, 1},
      {{"2* abc"}, kDone, std::nullopt, 1},
      {{"2*,abc"}, kDone, std::nullopt, 1},
      {{"2*/abc"}, kDone, std::nullopt, 1},
      {{"2*'a b'"}, kDone, "a b", 1},
      {{"2*3*x"}, kDone, "3*x", 1},   // after the count, digits start a text
      {{"2*(x"}, kDone, "(x", 1},
      {{"2x*abc"}, kDone, "2x*abc", 1},  // not a count: no "*" right after the digits
      {{"99999999999*abc"}, kConversionError, std::nullopt, 0},
  });
}

TEST(ValueReaderText, EndOfFileBeforeAValue) {
  check_text_cases({
      {{}, kEndOfFile, std::nullopt, 0},
      {{"", "  ", "\t"}, kEndOfFile, std::nullopt, 0},
  });
}

TEST(ValueReaderText, LengthLimitIs2049Characters) {
  const std::string a2049(2049, 'a');
  const std::string a2050(2050, 'a');
  const std::string a2048(2048, 'a');
  const std::string a1000(1000, 'a');
  check_text_cases({
      {{std::string(150, 'x')}, kDone, std::string(100, 'x'), 1, 100},
      {{a2049 + " tail"}, kDone, std::string(100, 'a'), 1, 100},
      {{a2049}, kDone, a2049, 1, 2049},
      {{a2050}, kSyntaxError, std::nullopt, 0, 100},
      {{"'" + a2049 + "'"}, kDone, a2049, 1, 2049},
      {{"'" + a2050 + "'"}, kSyntaxError, std::nullopt, 0, 100},
      // A doubled quote is one character of the value.
      {{"'" + a2048 + "'''"}, kDone, a2048 + "'", 1, 2049},
      {{"'" + a2049 + "'''"}, kSyntaxError, std::nullopt, 0, 100},
      // Characters on every line count; the line ends do not.
      {{"'" + a1000, std::string(1049, 'a') + "'"}, kDone, a2049, 2, 2049},
      {{"'" + a1000, std::string(1050, 'a') + "'"}, kSyntaxError, std::nullopt, 0, 100},
  });
}

// ---------------------------------------------------------------------------
// Integer destinations

struct IntegerCase {
  std::vector<std::string> lines;
  ReadOutcome outcome;
  std::optional<std::int32_t> value;  // nullopt: unchanged
  std::size_t records_used = 1;
};

void check_integer_cases(const std::vector<IntegerCase>& cases) {
  for (const IntegerCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.lines));
    LineSource source(c.lines);
    std::int32_t destination = kIntegerBefore;
    EXPECT_EQ(read_value(source, destination), c.outcome);
    const bool assigned = c.outcome == kDone && c.value;
    EXPECT_EQ(destination, assigned ? *c.value : kIntegerBefore);
    if (c.outcome == kDone) {
      EXPECT_EQ(source.records_taken(), c.records_used);
    }
  }
}

TEST(ValueReaderInteger, IntegerForm) {
  check_integer_cases({
      {{"4            numero de passos"}, kDone, 4},
      {{"+12"}, kDone, 12},
      {{"-0"}, kDone, 0},
      {{"0000000000000000000000012"}, kDone, 12},
      {{"2147483647"}, kDone, 2147483647},
      {{"-2147483648"}, kDone, std::numeric_limits<std::int32_t>::min()},
      {{"2147483648"}, kConversionError, std::nullopt},
      {{"-2147483649"}, kConversionError, std::nullopt},
      {{"99999999999999999999999"}, kConversionError, std::nullopt},
      {{"1+2"}, kConversionError, std::nullopt},  // a sign in the middle
      {{"INF"}, kConversionError, std::nullopt},
      {{"-nan"}, kConversionError, std::nullopt},
      {{"7,8"}, kSyntaxError, std::nullopt},  // a decimal comma
      {{"7, 8"}, kDone, 7},
      {{"7,x"}, kDone, 7},
      {{"7/8"}, kDone, 7},
      {{"7)"}, kDone, 7},
      {{"", "\t", "\r 7", "8"}, kDone, 7, 3},
  });
}

TEST(ValueReaderInteger, RealFormIsTruncatedTowardZero) {
  check_integer_cases({
      {{"7.9"}, kDone, 7},
      {{"-7.9"}, kDone, -7},
      {{"-0.5"}, kDone, 0},
      {{"1e3"}, kDone, 1000},
      {{"15.5e-1"}, kDone, 1},
      {{"2.5+1"}, kDone, 25},
      {{"2147483647.9"}, kDone, 2147483647},
      {{"-2147483648.9"}, kDone, std::numeric_limits<std::int32_t>::min()},
      {{"2147483648.0"}, kConversionError, std::nullopt},
      {{"-2147483649.0"}, kConversionError, std::nullopt},
      {{"1e10"}, kConversionError, std::nullopt},
      {{"1e400"}, kConversionError, std::nullopt},  // the real's own diagnostic
      {{"1.5E3-2"}, kConversionError, std::nullopt},
      {{"1e-400"}, kDone, 0},
  });
}

TEST(ValueReaderInteger, OtherForms) {
  check_integer_cases({
      {{"12abc"}, kSyntaxError, std::nullopt},
      {{"abc"}, kSyntaxError, std::nullopt},
      {{"Teste"}, kConversionError, std::nullopt},
      {{".true."}, kConversionError, std::nullopt},
      {{"'12'"}, kConversionError, std::nullopt},
      {{"'12", "3"}, kSyntaxError, std::nullopt},  // the text never closes
      {{",5", "9"}, kDone, std::nullopt},
      {{"/"}, kDone, std::nullopt},
      {{"3*7"}, kDone, 7},
      {{"3*-5"}, kDone, -5},
      {{"3*"}, kDone, std::nullopt},
      {{"3*\t7"}, kDone, std::nullopt},
      {{"1.5*2"}, kConversionError, std::nullopt},
      {{"-3*2"}, kConversionError, std::nullopt},
      {{"3*T"}, kConversionError, std::nullopt},
      {{"3*x"}, kSyntaxError, std::nullopt},
      // Only the first number of a pair is looked at for an integer.
      {{"(7.9, x"}, kDone, 7},
      {{"( 7 )"}, kDone, 7},
      {{"(", " -3", "x"}, kDone, -3, 2},
      {{"(x)"}, kSyntaxError, std::nullopt},
      {{}, kEndOfFile, std::nullopt},
      {{" ", ""}, kEndOfFile, std::nullopt},
  });
}

// ---------------------------------------------------------------------------
// Real destinations

struct RealCase {
  std::vector<std::string> lines;
  ReadOutcome outcome;
  std::optional<double> value;  // nullopt: unchanged
  std::size_t records_used = 1;
};

void check_real_cases(const std::vector<RealCase>& cases) {
  for (const RealCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.lines));
    LineSource source(c.lines);
    double destination = kRealBefore;
    EXPECT_EQ(read_value(source, destination), c.outcome);
    const bool assigned = c.outcome == kDone && c.value;
    const double expected = assigned ? *c.value : kRealBefore;
    EXPECT_EQ(destination, expected);
    EXPECT_EQ(std::signbit(destination), std::signbit(expected));
    if (c.outcome == kDone) {
      EXPECT_EQ(source.records_taken(), c.records_used);
    }
  }
}

TEST(ValueReaderReal, ValuesAndWhatFollowsThem) {
  check_real_cases({
      {{"1, 5"}, kDone, 1.0},
      {{"1,"}, kDone, 1.0},
      {{"12.5 comprimento do nariz", "3"}, kDone, 12.5},
      {{"", "", "42", "7"}, kDone, 42.0, 3},
      {{",5", "9"}, kDone, std::nullopt},
      {{"/", "9"}, kDone, std::nullopt},
      {{"5)"}, kDone, 5.0},
      {{"5/"}, kDone, 5.0},
      {{"\r\r5\t6"}, kDone, 5.0},
      {{".5"}, kDone, 0.5},
      {{"5."}, kDone, 5.0},
      {{"-.25"}, kDone, -0.25},
      {{"-0.0"}, kDone, -0.0},
      {{"0e99999999999999999999"}, kDone, 0.0},
      {{"101.325      pressao do ar (kPa)"}, kDone, 101.325},
  });
}

TEST(ValueReaderReal, ExponentForms) {
  check_real_cases({
      {{"1.5d2"}, kDone, 150.0},
      {{"1.5Q2"}, kDone, 150.0},
      {{"1.5e+2"}, kDone, 150.0},
      {{"1.5q2"}, kDone, 150.0},
      {{"1.5D+2"}, kDone, 150.0},
      {{"5e5"}, kDone, 500000.0},
      {{"1.5+3"}, kDone, 1500.0},
      {{"2-1"}, kDone, 0.2},
      {{"+5+0"}, kDone, 5.0},
      {{"1.-1"}, kDone, 0.1},
      {{"1.5E3-2"}, kConversionError, std::nullopt},  // left over
      {{"1e3.5"}, kConversionError, std::nullopt},
      {{"1e"}, kConversionError, std::nullopt},      // a letter without digits
      {{".+5"}, kConversionError, std::nullopt},     // a mantissa without digits
      {{"1+2+3"}, kConversionError, std::nullopt},
  });
}

TEST(ValueReaderReal, ForbiddenCharactersAreSyntaxErrors) {
  check_real_cases({
      {{"--5"}, kSyntaxError, std::nullopt},
      {{"1e+-5"}, kSyntaxError, std::nullopt},
      {{"1..5"}, kSyntaxError, std::nullopt},
      {{"1.5."}, kSyntaxError, std::nullopt},
      {{"5-"}, kSyntaxError, std::nullopt},
      {{"1e5+"}, kSyntaxError, std::nullopt},
      {{"."}, kSyntaxError, std::nullopt},
      {{"-"}, kSyntaxError, std::nullopt},
      {{"+."}, kSyntaxError, std::nullopt},
      {{"e5"}, kSyntaxError, std::nullopt},
      {{"-e5"}, kSyntaxError, std::nullopt},
      {{".e5"}, kSyntaxError, std::nullopt},
      {{"1-e5"}, kSyntaxError, std::nullopt},  // no digit since the sign
      {{"1e5e5"}, kSyntaxError, std::nullopt},
      {{"1d5q5"}, kSyntaxError, std::nullopt},
      {{"12abc"}, kSyntaxError, std::nullopt},
      {{"abc"}, kSyntaxError, std::nullopt},
      {{"1INF"}, kSyntaxError, std::nullopt},
      {{"+-INF"}, kSyntaxError, std::nullopt},
      {{"5\r6"}, kSyntaxError, std::nullopt},  // inside a value a CR is no blank
      {{std::string(1, '\0')}, kSyntaxError, std::nullopt},
      {{"\xEF\xBB\xBF" "20"}, kSyntaxError, std::nullopt},  // a byte-order mark
  });
}

TEST(ValueReaderReal, LogicalFormsAndTextsAreConversionErrors) {
  check_real_cases({
      {{"Teste"}, kConversionError, std::nullopt},
      {{"f"}, kConversionError, std::nullopt},
      {{".true."}, kConversionError, std::nullopt},
      {{".F."}, kConversionError, std::nullopt},
      {{"'12'"}, kConversionError, std::nullopt},
      {{"\"12\""}, kConversionError, std::nullopt},
      {{"'12", "", "3"}, kSyntaxError, std::nullopt},
      {{std::string("'").append(2050, '1').append("'")}, kSyntaxError, std::nullopt},
  });
}

TEST(ValueReaderReal, InfinityAndNotANumber) {
  const double inf = std::numeric_limits<double>::infinity();
  check_real_cases({
      {{"inf"}, kDone, inf},
      {{"-Infinity x"}, kDone, -inf},
      {{"+INF,3"}, kDone, inf},
      {{"InF)"}, kDone, inf},
      {{"INFINITE"}, kConversionError, std::nullopt},
      {{"Nada"}, kConversionError, std::nullopt},
      {{"INF*2"}, kConversionError, std::nullopt},  // a word does not stop at "*"
  });
  for (const char* line : {"nan", "NaN", "-NAN", "+nAn x"}) {
    SCOPED_TRACE(line);
    LineSource source({line});
    double destination = kRealBefore;
    EXPECT_EQ(read_value(source, destination), kDone);
    EXPECT_TRUE(std::isnan(destination));
  }
}

TEST(ValueReaderReal, RepeatCounts) {
  check_real_cases({
      {{"3*7"}, kDone, 7.0},
      {{"3*"}, kDone, std::nullopt},
      {{"3* 7"}, kDone, std::nullopt},
      {{"3*,7"}, kDone, std::nullopt},
      {{"3*/"}, kDone, std::nullopt},
      {{"3*2.5e1"}, kDone, 25.0},
      {{"2*3*4"}, kDone, 4.0},  // the value after a count is classified afresh
      {{"1*(2, 3)"}, kDone, 2.0},
      {{"1.5*2"}, kConversionError, std::nullopt},
      {{"+3*2"}, kConversionError, std::nullopt},
      {{"1e1*2"}, kConversionError, std::nullopt},
      {{"2147483648*2"}, kConversionError, std::nullopt},
      {{"3*'x'"}, kConversionError, std::nullopt},
      {{"3*T"}, kConversionError, std::nullopt},
      {{"1..5*2"}, kSyntaxError, std::nullopt},
      {{"3*--2"}, kSyntaxError, std::nullopt},
  });
}

TEST(ValueReaderReal, ParenthesisedPairs) {
  const double inf = std::numeric_limits<double>::infinity();
  check_real_cases({
      {{"(1.5, 2) x"}, kDone, 1.5},
      {{"(1.5,2)"}, kDone, 1.5},
      {{"( -1.5 , -2.5e3 )"}, kDone, -1.5},
      {{"(1.5, 2.)"}, kDone, 1.5},
      {{"(1.5, Inf)"}, kDone, 1.5},
      {{"(-inf, nan)"}, kDone, -inf},
      // Line ends may stand between the parts.
      {{"(", "1.5", ",", "2", ")", "next"}, kDone, 1.5, 5},
      {{"(1.5 ", "  , 2", " )x", "next"}, kDone, 1.5, 3},
      {{"(1.5)"}, kSyntaxError, std::nullopt},
      {{"(1.5 2)"}, kSyntaxError, std::nullopt},
      {{"(1.5, )"}, kSyntaxError, std::nullopt},
      {{"(1.5, 2"}, kSyntaxError, std::nullopt},
      {{"(1.5, 2", ""}, kSyntaxError, std::nullopt},
      {{"(1.5, 2x)"}, kSyntaxError, std::nullopt},
      {{"(1.5, .5)"}, kSyntaxError, std::nullopt},
      {{"(1.5, 2e)"}, kSyntaxError, std::nullopt},
      {{"(1.5, 2e+1)"}, kSyntaxError, std::nullopt},  // the second exponent is unsigned
      {{"(1.5, 2, 3)"}, kSyntaxError, std::nullopt},
      {{"(1.5, infinite)"}, kSyntaxError, std::nullopt},
      {{"(,1)"}, kSyntaxError, std::nullopt},
      {{"("}, kSyntaxError, std::nullopt},
      {{"(1..5, 2)"}, kSyntaxError, std::nullopt},
      // The first number's own diagnostic, once the pair has scanned well.
      {{"(1e400, 2)"}, kConversionError, std::nullopt},
      {{"(1e400, x)"}, kSyntaxError, std::nullopt},
  });
}

TEST(ValueReaderReal, EndOfFileBeforeAValue) {
  check_real_cases({
      {{}, kEndOfFile, std::nullopt},
      {{"", "   ", "\t\r"}, kEndOfFile, std::nullopt},
  });
}

// Expected values from python3, whose float() rounds decimal text correctly
// to the nearest binary64, ties to even; e.g.
//   python3 -c "print(float('9007199254740993'))"   -> 9007199254740992.0
// "41,6" must not read as 41 with ",6" taken for a comment: a number
// directly followed by a comma and a digit is a syntax error. A comma then
// anything else still ends the value, and a pair keeps its comma.
TEST(ValueReaderReal, DecimalCommaIsASyntaxError) {
  check_real_cases({
      {{"41,6         comprimento do nariz"}, kSyntaxError, std::nullopt},
      {{"0,8"}, kSyntaxError, std::nullopt},
      {{"-1,5e3"}, kSyntaxError, std::nullopt},
      {{"1.5,2"}, kSyntaxError, std::nullopt},
      {{"2*0,8"}, kSyntaxError, std::nullopt},  // the value after a count
      {{"1, 5"}, kDone, 1.0},
      {{"1,\t5"}, kDone, 1.0},
      {{"1,,5"}, kDone, 1.0},
      {{"1,-5"}, kDone, 1.0},
      {{"(1,5)"}, kDone, 1.0},
      {{"(1.5,2) 3"}, kDone, 1.5},
      {{"inf,5"}, kDone, std::numeric_limits<double>::infinity()},
  });
}

// What a read notes for the line a failed read shows.
TEST(ValueReaderTrace, FoundTextAndThePointForm) {
  struct Case {
    std::vector<std::string> lines;
    ReadOutcome outcome;
    std::string found, with_point;
  };
  const Case cases[] = {
      {{"41,6         comprimento do nariz"}, kSyntaxError, "41,6", "41.6"},
      {{"  \t-1,25e3 x"}, kSyntaxError, "-1,25e3", "-1.25e3"},
      {{"2*0,8/"}, kSyntaxError, "2*0,8/", "0.8"},
      {{"", "  abc  unidade"}, kSyntaxError, "abc", ""},
      {{"1..5"}, kSyntaxError, "1..5", ""},
      {{"'x'"}, kConversionError, "'x'", ""},
      {{"1e999"}, kConversionError, "1e999", ""},
      {{"", "  "}, kEndOfFile, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.lines));
    LineSource source(c.lines);
    double destination = kRealBefore;
    ReadTrace trace;
    EXPECT_EQ(read_value(source, destination, &trace), c.outcome);
    EXPECT_EQ(trace.found, c.found);
    EXPECT_EQ(trace.with_decimal_point, c.with_point);
  }
  // Integers and texts note what they found the same way.
  LineSource integer_source({"0,8 numero"});
  std::int32_t integer = kIntegerBefore;
  ReadTrace integer_trace;
  EXPECT_EQ(read_value(integer_source, integer, &integer_trace), kSyntaxError);
  EXPECT_EQ(integer_trace.with_decimal_point, "0.8");
  LineSource text_source({"'Foguete"});
  std::string field = text_before(10);
  ReadTrace text_trace;
  EXPECT_EQ(read_value(text_source, std::span<char>(field), &text_trace), kSyntaxError);
  EXPECT_EQ(text_trace.found, "'Foguete");
}

TEST(ValueReaderReal, CorrectRounding) {
  const std::string zeros(1000, '0');
  check_real_cases({
      // 2^53 + 1 and 2^53 + 3 lie halfway: ties go to the even neighbour.
      {{"9007199254740993"}, kDone, 9007199254740992.0},
      {{"9007199254740995"}, kDone, 9007199254740996.0},
      {{"9007199254740993e0"}, kDone, 9007199254740992.0},
      {{"900719925474099.3e1"}, kDone, 9007199254740992.0},
      // A non-zero digit far past the 17th still breaks the tie upwards.
      {{"9007199254740993." + zeros + "1"}, kDone, 9007199254740994.0},
      {{"9007199254740993." + zeros}, kDone, 9007199254740992.0},
      {{"9007199254740993" + zeros + "e-1000"}, kDone, 9007199254740992.0},
      {{"0." + zeros + "9007199254740993" + "1e1016"}, kDone, 9007199254740994.0},
      // float('2.2250738585072011e-308').hex() -> 0x0.fffffffffffffp-1022
      {{"2.2250738585072011e-308"}, kDone, 0x0.fffffffffffffp-1022},
      // float('2.2250738585072012e-308').hex() -> 0x1.0000000000000p-1022
      {{"2.2250738585072012e-308"}, kDone, 0x1p-1022},
      {{"0.1"}, kDone, 0.1},
      {{"1.7976931348623157e308"}, kDone, std::numeric_limits<double>::max()},
      // float('1.7976931348623158e308') -> 1.7976931348623157e+308
      {{"1.7976931348623158e308"}, kDone, std::numeric_limits<double>::max()},
  });
}

TEST(ValueReaderReal, UnderflowGivesSubnormalsOrZero) {
  // 2^-1075, half the smallest subnormal, is 5^1075 * 10^-1075:
  //   python3 -c "print(5**1075)"
  const std::string half_smallest =
      "2470328229206232720882843964341106861825299013071623822127928412503377"
      "5363510437593264991818081799618989828234772285886546332835517796989819"
      "9387398005390939063150356595155702263922908583924491051844359318028499"
      "3653615250031937045767824921936562366986365848075700158576926990370631"
      "1928279558551332927834338409351978015531246597263579574622766465272827"
      "2200563740064854999770965994704540208281662262378573934507363390079677"
      "6193057750674017632467360096895134053553745851666113422376667860416215"
      "9680461914467291840300530057530849048765391711386591646239524912623653"
      "8818796362393732804238910186723484976682350898633885879256283027559956"
      "5752445550725518931369083625477918694866799496832404970582102851318545"
      "1396213837722826145437693412532098591327667236328125";
  const double smallest = std::numeric_limits<double>::denorm_min();  // 2^-1074
  check_real_cases({
      {{"1e-400"}, kDone, 0.0},
      {{"-1e-400"}, kDone, -0.0},
      {{"1e-99999999999999999999999"}, kDone, 0.0},
      {{"4.9406564584124654e-324"}, kDone, smallest},
      // float('2.4703282292062328e-324') -> 5e-324; ...327e-324 -> 0.0
      {{"2.4703282292062328e-324"}, kDone, smallest},
      {{"2.4703282292062327e-324"}, kDone, 0.0},
      {{"-2.4703282292062327e-324"}, kDone, -0.0},
      // Exactly halfway between 0 and the smallest subnormal: to 0 (even).
      {{half_smallest + "e-1075"}, kDone, 0.0},
      {{half_smallest + "0000000001e-1085"}, kDone, smallest},
      {{half_smallest.substr(0, 751) + "4e-1075"}, kDone, 0.0},
      // float('1e-320') == 2024 * 2**-1074 -> True
      {{"1e-320"}, kDone, 2024 * smallest},
  });
}

TEST(ValueReaderReal, OverflowIsAConversionError) {
  check_real_cases({
      {{"1e400"}, kConversionError, std::nullopt},
      {{"1e309"}, kConversionError, std::nullopt},
      {{"-1e309"}, kConversionError, std::nullopt},
      // float('1.7976931348623159e308') -> inf
      {{"1.7976931348623159e308"}, kConversionError, std::nullopt},
      {{"1e99999999999999999999999"}, kConversionError, std::nullopt},
      {{std::string("1").append(400, '0')}, kConversionError, std::nullopt},
  });
}

// ---------------------------------------------------------------------------
// Reads one after another

TEST(ValueReaderSequence, EveryReadStartsOnTheLineAfterThePreviousValue) {
  LineSource source({
      "'Foguete 1', 'ignorado'",  // text
      "2  unidade, 3",            // integer
      "",
      "  ",
      "20.5 temperatura",         // real after two blank lines
      "'a",                       // text over two lines
      "b' 99",
      ", nulo",                   // integer left as it was
      "7*1e-1 resto",             // real
  });
  std::string name(12, kTextBefore);
  std::int32_t unit = 0;
  double temperature = 0.0;
  std::string second(3, kTextBefore);
  std::int32_t untouched = kIntegerBefore;
  double last = 0.0;

  ASSERT_EQ(read_value(source, std::span<char>(name)), kDone);
  EXPECT_EQ(name, "Foguete 1   ");
  ASSERT_EQ(read_value(source, unit), kDone);
  EXPECT_EQ(unit, 2);
  ASSERT_EQ(read_value(source, temperature), kDone);
  EXPECT_EQ(temperature, 20.5);
  ASSERT_EQ(read_value(source, std::span<char>(second)), kDone);
  EXPECT_EQ(second, "ab ");
  ASSERT_EQ(read_value(source, untouched), kDone);
  EXPECT_EQ(untouched, kIntegerBefore);
  ASSERT_EQ(read_value(source, last), kDone);
  EXPECT_EQ(last, 0.1);
  EXPECT_EQ(read_value(source, last), kEndOfFile);
  EXPECT_EQ(last, 0.1);
}

}  // namespace
}  // namespace arrasto
