// Tests of the value writer. The expected fields and records are worked out
// by hand from the writing rules (brackets in comments mark field ends); the
// exact binary values behind the decimal constants were checked with
// python3, e.g.
//   python3 -c "from decimal import Decimal as D; print(D(999999999999999.4))"
//   -> 999999999999999.375   (so 15 digits give 999999999999999.)
//   python3 -c "import struct; print(struct.unpack('f', struct.pack('f', 1e-5))[0])"
//   -> 9.99999974737875e-06  (so 8 digits give 9.9999997E-06)
#include "services/value_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace arrasto {
namespace {

using Limits = std::numeric_limits<double>;
using LimitsF = std::numeric_limits<float>;

struct FieldCase {
  const char* name;
  double value;
  const char* field;
};

void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }

// ---------------------------------------------------------------------------
// 8-byte reals: 24 columns, 15 significant digits, 3-digit exponent.

class Real8FieldTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(Real8FieldTest, GeneralForm) {
  const FieldCase& c = GetParam();
  ASSERT_EQ(std::string(c.field).size(), 24u) << "bad expected field";
  EXPECT_EQ(format_real(c.value, kReal8Field), c.field);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Real8FieldTest,
    ::testing::Values(
        FieldCase{"half", 0.5, "  0.500000000000000     "},
        FieldCase{"minus_half", -0.5, " -0.500000000000000     "},
        FieldCase{"integer", 1224.0, "   1224.00000000000     "},
        FieldCase{"below_0_1", 0.012345678901234, "  1.234567890123400E-002"},
        FieldCase{"small", 1.0E-5, "  1.000000000000000E-005"},
        FieldCase{"nine_digits", 123456789.0, "   123456789.000000     "},
        FieldCase{"two_thirds", 2.0 / 3.0, "  0.666666666666667     "},
        FieldCase{"zero", 0.0, "  0.000000000000000E+000"},
        FieldCase{"minus_zero", -0.0, "  0.000000000000000E+000"},
        FieldCase{"tenth", 0.1, "  0.100000000000000     "},
        FieldCase{"fifteen_nines", 999999999999999.4, "   999999999999999.     "},
        FieldCase{"ten_to_15", 1.0E15, "  1.000000000000000E+015"},
        FieldCase{"lowest", -Limits::max(), " -1.797693134862316E+308"},
        FieldCase{"smallest_subnormal", Limits::denorm_min(), "  4.940656458412465E-324"},
        FieldCase{"nan", Limits::quiet_NaN(), " NaN                    "},
        FieldCase{"minus_nan", -Limits::quiet_NaN(), " NaN                    "},
        FieldCase{"minus_infinity", -Limits::infinity(), " -Infinity              "},
        FieldCase{"infinity", Limits::infinity(), " Infinity               "},
        // Boundaries of the fixed form and exact ties (ties go to even).
        FieldCase{"rounds_up_to_0_1", 0.09999999999999996, "  0.100000000000000     "},
        FieldCase{"stays_below_0_1", 0.09999999999999994, "  9.999999999999994E-002"},
        FieldCase{"tie_up_to_10_15", 999999999999999.5, "  9.999999999999995E+014"},
        FieldCase{"tie_to_even_below_10_15", 999999999999998.5, "   999999999999998.     "},
        FieldCase{"tie_down_to_even", 12345678901234.25, "   12345678901234.2     "},
        FieldCase{"tie_up_to_even", 12345678901234.75, "   12345678901234.8     "},
        FieldCase{"tie_integer_down", 100000000000000.5, "   100000000000000.     "},
        FieldCase{"tie_integer_up", 100000000000001.5, "   100000000000002.     "},
        // The longest fixed form: a negative number below 1 (18 characters).
        FieldCase{"longest_fixed", -0.123456789012345, " -0.123456789012345     "},
        // The longest exponent form (23 characters).
        FieldCase{"longest_exponent", -1.5E-300, " -1.500000000000000E-300"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// 4-byte reals: 15 columns, 7 significant digits, 2-digit exponent. The
// value reaches the writer widened to 8 bytes.

class Real4FieldTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(Real4FieldTest, GeneralForm) {
  const FieldCase& c = GetParam();
  ASSERT_EQ(std::string(c.field).size(), 15u) << "bad expected field";
  EXPECT_EQ(format_real(c.value, kReal4Field), c.field);
}

double f32(float v) { return static_cast<double>(v); }

INSTANTIATE_TEST_SUITE_P(
    Table, Real4FieldTest,
    ::testing::Values(
        FieldCase{"half", f32(0.5f), "  0.5000000    "},
        FieldCase{"integer", f32(1224.0f), "   1224.000    "},
        FieldCase{"below_0_1", f32(0.012345678901234f), "  1.2345679E-02"},
        FieldCase{"small", f32(1.0E-5f), "  9.9999997E-06"},
        FieldCase{"nine_digits", f32(123456789.0f), "  1.2345679E+08"},
        FieldCase{"pressure", f32(0.2345f), "  0.2345000    "},
        FieldCase{"zero", f32(0.0f), "  0.0000000E+00"},
        FieldCase{"minus_zero", f32(-0.0f), "  0.0000000E+00"},
        FieldCase{"seven_nines", f32(9999999.0f), "   9999999.    "},
        FieldCase{"ten_to_7", f32(10000000.0f), "  1.0000000E+07"},
        FieldCase{"nan", f32(LimitsF::quiet_NaN()), " NaN           "},
        FieldCase{"infinity", f32(LimitsF::infinity()), " Infinity      "},
        FieldCase{"minus_infinity", f32(-LimitsF::infinity()), " -Infinity     "},
        FieldCase{"tie_down_to_even", f32(1234566.5f), "   1234566.    "},
        FieldCase{"tie_up_to_even", f32(1234567.5f), "   1234568.    "},
        FieldCase{"just_below_0_1", f32(std::nextafter(0.1f, 0.0f)), "  9.9999994E-02"},
        // Extremes of the 4-byte range keep two exponent digits.
        FieldCase{"largest", f32(LimitsF::max()), "  3.4028235E+38"},
        FieldCase{"smallest_subnormal", f32(LimitsF::denorm_min()), "  1.4012985E-45"},
        FieldCase{"longest_fixed", f32(-0.5f), " -0.5000000    "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FormatRealTest, WritesExactlyTheFieldIntoTheCallersBuffer) {
  // Guard bytes either side must survive.
  char buffer[26];
  std::fill(std::begin(buffer), std::end(buffer), '#');
  format_real(-0.5, kReal8Field, buffer + 1);
  EXPECT_EQ(std::string(buffer, 26), "# -0.500000000000000     #");
}

// ---------------------------------------------------------------------------
// List-directed writes.

class MemorySink : public RecordSink {
 public:
  void write_record(std::string_view record) override { records.emplace_back(record); }
  std::vector<std::string> records;
};

std::vector<std::string> list_directed(std::initializer_list<ValueItem> items) {
  MemorySink sink;
  write_values(sink, std::span<const ValueItem>(items.begin(), items.size()));
  return sink.records;
}

using Records = std::vector<std::string>;

// A record that begins with its blank.
std::string blank_then(std::string_view text) {
  std::string record(1, ' ');
  record.append(text);
  return record;
}

TEST(WriteValuesTest, CurveFileStep) {
  EXPECT_EQ(list_directed({ValueItem::Real8(0.5), ValueItem::Real8(612.0),
                           ValueItem::Real8(0.45)}),
            (Records{"  0.500000000000000        612.000000000000       0.450000000000000     "}));
}

TEST(WriteValuesTest, TrajectoryFileStep) {
  EXPECT_EQ(list_directed({ValueItem::Real8(612.0), ValueItem::Real8(0.45)}),
            (Records{"   612.000000000000       0.450000000000000     "}));
}

TEST(WriteValuesTest, CurveFileHeaderGetsTheRecordsLeadingBlank) {
  // 0xFA is u-acute in Windows-1252; the byte passes unchanged.
  const std::string header =
      " # N\xFAmero de Mach" + std::string(12, ' ') + "V(km/h)" + std::string(11, ' ') +
      "Coeficiente de arrasto";
  ASSERT_EQ(header.size(), 69u);
  Records records = list_directed({ValueItem::Text(header)});
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0], blank_then(header));
  EXPECT_EQ(records[0].size(), 70u);
}

TEST(WriteValuesTest, ReportRecords) {
  struct Case {
    const char* name;
    std::vector<ValueItem> items;
    std::string record;
  };
  const std::vector<Case> cases = {
      {"max_mach",
       {ValueItem::Text("COEFICIENTE DE ARRASTO PARA MACHI ="), ValueItem::Real8(2.0)},
       " COEFICIENTE DE ARRASTO PARA MACHI =   2.00000000000000     "},
      // 0xE3 is a-tilde in Windows-1252.
      {"pressure_is_4_bytes",
       {ValueItem::Text("Coeficiente de arrasto de press\xE3o:"), ValueItem::Real4(0.2345f)},
       " Coeficiente de arrasto de press\xE3o:  0.2345000    "},
      {"total_in_exponent_form",
       {ValueItem::Text("COEFICIENTE DE ARRASTO TOTAL:"), ValueItem::Real8(0.0123)},
       " COEFICIENTE DE ARRASTO TOTAL:  1.230000000000000E-002"},
      {"empty_text", {ValueItem::Text("")}, " "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemorySink sink;
    write_values(sink, c.items);
    EXPECT_EQ(sink.records, Records{c.record});
  }
}

TEST(WriteValuesTest, ReportRecordLengths) {
  // The lengths the report relies on: 60, 50 and 54 characters.
  EXPECT_EQ(list_directed({ValueItem::Text("COEFICIENTE DE ARRASTO PARA MACHI ="),
                           ValueItem::Real8(2.0)})[0].size(), 60u);
  EXPECT_EQ(list_directed({ValueItem::Text("Coeficiente de arrasto de press\xE3o:"),
                           ValueItem::Real4(0.2345f)})[0].size(), 50u);
  EXPECT_EQ(list_directed({ValueItem::Text("COEFICIENTE DE ARRASTO TOTAL:"),
                           ValueItem::Real8(0.0123)})[0].size(), 54u);
}

TEST(WriteValuesTest, FourRealsBreakAtEightyColumns) {
  // Three 24-column fields take 72 columns; the fourth does not fit in the 8
  // left and begins the next record.
  EXPECT_EQ(list_directed({ValueItem::Real8(0.5), ValueItem::Real8(0.0),
                           ValueItem::Real8(-0.25), ValueItem::Real8(0.001)}),
            (Records{"  0.500000000000000       0.000000000000000E+000 -0.250000000000000     ",
                     "  1.000000000000000E-003"}));
}

TEST(WriteValuesTest, FiveFourByteRealsFitOneRecord) {
  // 5 x 15 = 75 columns; a sixth would need 15 of the 5 left.
  Records records = list_directed({ValueItem::Real4(1.0f), ValueItem::Real4(1.0f),
                                   ValueItem::Real4(1.0f), ValueItem::Real4(1.0f),
                                   ValueItem::Real4(1.0f), ValueItem::Real4(1.0f)});
  const std::string one = "   1.000000    ";
  EXPECT_EQ(records, (Records{one + one + one + one + one, one}));
}

TEST(WriteValuesTest, EmptyWriteGivesOneBlank) {
  EXPECT_EQ(list_directed({}), Records{" "});
}

TEST(WriteValuesTest, TextsFollowEachOtherWithoutBlank) {
  EXPECT_EQ(list_directed({ValueItem::Text("ab"), ValueItem::Text("cd")}), Records{" abcd"});
}

TEST(WriteValuesTest, TextAfterNumberGetsOneBlank) {
  // Field of 1.0: "   1.00000000000000     ", then the separator blank.
  EXPECT_EQ(list_directed({ValueItem::Real8(1.0), ValueItem::Text("x")}),
            Records{"   1.00000000000000      x"});
}

TEST(WriteValuesTest, LongTextIsSplitOverRecords) {
  // 200 bytes: 79 after the first record's blank, 79 after the second's,
  // the last 42 after the third's. A following number stays in the third
  // record (43 columns used, 37 left).
  std::string text;
  for (int i = 0; i < 200; ++i) text += static_cast<char>('A' + i % 26);
  Records records = list_directed({ValueItem::Text(text), ValueItem::Real8(0.5)});
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0], blank_then(text.substr(0, 79)));
  EXPECT_EQ(records[1], blank_then(text.substr(79, 79)));
  EXPECT_EQ(records[2], blank_then(text.substr(158)) + "  0.500000000000000     ");
}

TEST(WriteValuesTest, TextTooLongForTheRoomIsCarriedToTheNextRecord) {
  // After three numbers (72 columns) the separator blank takes column 73;
  // 20 bytes do not fit in the 7 left, so that record ends there and the
  // text begins the next one with its own blank.
  const std::string text(20, 't');
  Records records = list_directed({ValueItem::Real8(1.0), ValueItem::Real8(1.0),
                                   ValueItem::Real8(1.0), ValueItem::Text(text)});
  const std::string one = "   1.00000000000000     ";
  EXPECT_EQ(records, (Records{one + one + one + " ", blank_then(text)}));
}

TEST(WriteValuesTest, TextExactlyAsLongAsTheRoomGoesToTheNextRecord) {
  // One number leaves 56 columns. A 56-byte text would fit without its
  // separator blank but not with it: it is carried over whole.
  const std::string text(56, 'q');
  Records records = list_directed({ValueItem::Real8(1.0), ValueItem::Text(text)});
  EXPECT_EQ(records, (Records{"   1.00000000000000      ", blank_then(text)}));
  // One byte less fits behind the blank: 24 + 1 + 55 = 80 columns.
  Records fits = list_directed({ValueItem::Real8(1.0), ValueItem::Text(text.substr(1))});
  EXPECT_EQ(fits, (Records{"   1.00000000000000      " + text.substr(1)}));
}

TEST(WriteValuesTest, TextOfEightyBytesFillsTwoRecords) {
  // A whole record holds its blank and 79 bytes of text.
  const std::string text = std::string(79, 'a') + "b";
  EXPECT_EQ(list_directed({ValueItem::Text(text)}),
            (Records{blank_then(std::string(79, 'a')), " b"}));
  EXPECT_EQ(list_directed({ValueItem::Text(text.substr(1))}), Records{blank_then(text.substr(1))});
}

TEST(WriteValuesTest, LongTextAfterItemsStartsItsOwnRecord) {
  const std::string text(100, 'z');
  Records records = list_directed({ValueItem::Text("ab"), ValueItem::Text(text)});
  EXPECT_EQ(records, (Records{" ab", blank_then(std::string(79, 'z')), blank_then(std::string(21, 'z'))}));
}

TEST(WriteValuesTest, NumberAfterFullTextRecordBeginsANewRecord) {
  // " " + 79 bytes fill the record; the number goes to the next one.
  Records records = list_directed({ValueItem::Text(std::string(79, 'k')), ValueItem::Real4(0.5f)});
  EXPECT_EQ(records, (Records{blank_then(std::string(79, 'k')), "  0.5000000    "}));
}

TEST(WriteValuesTest, EveryRecordIsHandedOverOnceAndWhole) {
  class CountingSink : public RecordSink {
   public:
    void write_record(std::string_view record) override {
      ++calls;
      EXPECT_LE(record.size(), 80u);
    }
    int calls = 0;
  } sink;
  std::vector<ValueItem> items(10, ValueItem::Real8(3.0));
  write_values(sink, items);
  EXPECT_EQ(sink.calls, 4);  // 3 + 3 + 3 + 1 fields
}

// A sink that uses the room after each record, as a file unit does for its
// line end: full 80-column records have it, and it never spoils the record
// that follows.
TEST(WriteValuesTest, RecordsLeaveRoomForTheLineEnd) {
  class LineEndSink : public RecordSink {
   public:
    void write_record(std::string_view record) override { lines.emplace_back(record); }
    void write_record_with_room(char* record, std::size_t length) override {
      record[length] = '\r';
      record[length + 1] = '\n';
      lines.emplace_back(record, length + 2);
    }
    std::vector<std::string> lines;
  } sink;
  const std::string text(79, 'k');
  const ValueItem items[] = {ValueItem::Text(text), ValueItem::Text(text), ValueItem::Real4(0.5f)};
  write_values(sink, items);
  EXPECT_EQ(sink.lines, (std::vector<std::string>{" " + text + "\r\n", " " + text + "\r\n",
                                                  "  0.5000000    \r\n"}));
}

// ---------------------------------------------------------------------------
// Formatted writes.

std::vector<std::string> formatted(std::initializer_list<EditItem> edits,
                                   std::initializer_list<std::string_view> items) {
  MemorySink sink;
  write_formatted(sink, std::span<const EditItem>(edits.begin(), edits.size()),
                  std::span<const std::string_view>(items.begin(), items.size()));
  return sink.records;
}

TEST(WriteFormattedTest, TextFieldWidths) {
  struct Case {
    int width;
    std::string_view text;
    std::string field;
  };
  const Case cases[] = {
      {5, "abc", "  abc"},    // wider: blanks, then the whole text
      {3, "abc", "abc"},      // as wide: the text
      {2, "abc", "ab"},       // narrower: the first w bytes
      {4, "", "    "},        // empty text: blanks only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    EXPECT_EQ(formatted({EditItem::TextField(c.width), EditItem::ListEnd()}, {c.text}),
              Records{c.field});
  }
}

TEST(WriteFormattedTest, WholeTextIsNeitherFilledNorCut) {
  const std::string long_text(150, 'w');
  for (const std::string_view text : {std::string_view(), std::string_view("abc"),
                                      std::string_view(long_text)}) {
    SCOPED_TRACE(text.size());
    std::string expected(1, '<');
    expected.append(text);
    expected.push_back('>');
    EXPECT_EQ(formatted({EditItem::Literal("<"), EditItem::WholeText(),
                         EditItem::Literal(">"), EditItem::ListEnd()},
                        {text}),
              Records{expected});
  }
  // Like a field, it ends the write when no item is left for it.
  EXPECT_EQ(formatted({EditItem::Literal("a"), EditItem::WholeText(), EditItem::Literal("b"),
                       EditItem::ListEnd()},
                      {}),
            Records{"a"});
}

TEST(WriteFormattedTest, LiteralsHaveNoLeadingBlank) {
  EXPECT_EQ(formatted({EditItem::Literal("set grid"), EditItem::ListEnd()}, {}),
            Records{"set grid"});
}

TEST(WriteFormattedTest, FinalRecordEndLeavesAnEmptyRecord) {
  EXPECT_EQ(formatted({EditItem::Literal("replot"), EditItem::RecordEnd(), EditItem::ListEnd()},
                      {}),
            (Records{"replot", ""}));
}

TEST(WriteFormattedTest, PlotScriptShape) {
  const std::string plot = "plot './Saida/Curva_foguete.txt'using 2:3 notitle linetype 7";
  const std::string output = "set out './Saida/Curva_foguete.png'";
  const std::string plot_field = plot + std::string(100 - plot.size(), ' ');
  const std::string output_field = output + std::string(100 - output.size(), ' ');

  const EditItem edits[] = {
      EditItem::Literal("set xlabel 'Velocidade (Km/h)'"), EditItem::RecordEnd(),
      EditItem::Literal("set ylabel 'Coeficiente de Arrasto'"), EditItem::RecordEnd(),
      EditItem::Literal("set title 'Curva CD vs V'"), EditItem::RecordEnd(),
      EditItem::Literal("set grid"), EditItem::RecordEnd(),
      EditItem::Literal("set time"), EditItem::RecordEnd(),
      EditItem::Literal("set style data linespoints"), EditItem::RecordEnd(),
      EditItem::Literal("set size ratio -1"), EditItem::RecordEnd(),
      EditItem::Literal("set key left bottom"), EditItem::RecordEnd(),
      EditItem::TextField(100), EditItem::RecordEnd(),
      EditItem::Literal("pause -1 ' Continua ? '"), EditItem::RecordEnd(),
      EditItem::Literal("set term png nocrop enhanced size 1280,720"), EditItem::RecordEnd(),
      EditItem::TextField(100), EditItem::RecordEnd(),
      EditItem::Literal("replot"), EditItem::RecordEnd(),
      EditItem::ListEnd(),
  };
  const std::string_view items[] = {plot_field, output_field};
  MemorySink sink;
  write_formatted(sink, edits, items);

  const Records expected = {
      "set xlabel 'Velocidade (Km/h)'",
      "set ylabel 'Coeficiente de Arrasto'",
      "set title 'Curva CD vs V'",
      "set grid",
      "set time",
      "set style data linespoints",
      "set size ratio -1",
      "set key left bottom",
      plot_field,
      "pause -1 ' Continua ? '",
      "set term png nocrop enhanced size 1280,720",
      output_field,
      "replot",
      "",
  };
  EXPECT_EQ(sink.records, expected);
  EXPECT_EQ(sink.records[8].size(), 100u);
  EXPECT_EQ(sink.records[11].size(), 100u);
}

TEST(WriteFormattedTest, RecordsAreNotLimitedToEightyColumns) {
  const std::string text(150, 'w');
  EXPECT_EQ(formatted({EditItem::Literal("> "), EditItem::TextField(150), EditItem::ListEnd()},
                      {text}),
            Records{"> " + text});
}

TEST(WriteFormattedTest, FieldWithoutItemEndsTheWrite) {
  EXPECT_EQ(formatted({EditItem::Literal("a"), EditItem::TextField(3), EditItem::Literal("b"),
                       EditItem::RecordEnd(), EditItem::ListEnd()},
                      {}),
            Records{"a"});
}

}  // namespace
}  // namespace arrasto
