#include "case/text_field.h"

#include <gtest/gtest.h>

namespace arrasto {
namespace {

TEST(TextFieldTest, LeftAdjustMovesLeadingBlanksToTheEnd) {
  struct Case {
    std::string_view field, adjusted;
  } cases[] = {
      {"  ab c ", "ab c   "},
      {"abc", "abc"},
      {"   ", "   "},
      {"", ""},
      {" x", "x "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(left_adjust(c.field), c.adjusted) << "[" << c.field << "]";
  }
}

TEST(TextFieldTest, TrimDropsOnlyTrailingBlanks) {
  struct Case {
    std::string_view field, trimmed;
  } cases[] = {
      {"ab c   ", "ab c"},
      {"  ab", "  ab"},
      {"    ", ""},
      {"", ""},
      {"a\t ", "a\t"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(trim(c.field), c.trimmed) << "[" << c.field << "]";
  }
}

TEST(TextFieldTest, TrimmedTextLeftAdjustsFirst) {
  EXPECT_EQ(trimmed_text("   Elipse pes     "), "Elipse pes");
  EXPECT_EQ(trimmed_text("      "), "");
}

TEST(TextFieldTest, ComposeFillsWithBlanksOrCuts) {
  EXPECT_EQ(compose(8, {"ab", "cd"}), "abcd    ");
  EXPECT_EQ(compose(4, {"ab", "cd"}), "abcd");
  EXPECT_EQ(compose(3, {"ab", "cd"}), "abc");
  EXPECT_EQ(compose(2, {"", "abc", "de"}), "ab");
  EXPECT_EQ(compose(3, {}), "   ");
  // Blanks inside a piece are kept; only the field's end is filled.
  EXPECT_EQ(compose(7, {"a ", " b"}), "a  b   ");
}

TEST(TextFieldTest, ConcatenateIsNeverCutNorFilled) {
  EXPECT_EQ(concatenate({"./Saida/", "x", ".txt"}), "./Saida/x.txt");
  EXPECT_EQ(concatenate({}), "");
}

}  // namespace
}  // namespace arrasto
