#include "services/utf16_text.h"

#include <gtest/gtest.h>

#include <string>

namespace arrasto {
namespace {

// UTF-16 little-endian bytes of `text`, given as UTF-16 code units.
std::string little_endian(std::u16string_view text) {
  std::string bytes;
  for (const char16_t unit : text) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

std::string big_endian(std::u16string_view text) {
  std::string bytes;
  for (const char16_t unit : text) {
    bytes += static_cast<char>(unit >> 8);
    bytes += static_cast<char>(unit & 0xFF);
  }
  return bytes;
}

TEST(Utf16TextTest, ByteOrderMarkTellsTheOrder) {
  EXPECT_EQ(utf16_order_of("\xFF\xFE" "1\0"), Utf16Order::kLittleEndian);
  EXPECT_EQ(utf16_order_of("\xFE\xFF\0" "1"), Utf16Order::kBigEndian);
  EXPECT_EQ(utf16_order_of("\xEF\xBB\xBF" "1"), Utf16Order::kNone);  // UTF-8's mark
  EXPECT_EQ(utf16_order_of("\xFF"), Utf16Order::kNone);
  EXPECT_EQ(utf16_order_of(""), Utf16Order::kNone);
}

TEST(Utf16TextTest, LineFeedIsAWholeCodeUnit) {
  // U+0A31 holds the byte 0x0A: no line feed, in either order.
  EXPECT_EQ(find_utf16_line_feed(little_endian(u"\u0A31x\n"), Utf16Order::kLittleEndian), 4u);
  EXPECT_EQ(find_utf16_line_feed(big_endian(u"\u0A31x\n"), Utf16Order::kBigEndian), 4u);
  EXPECT_EQ(find_utf16_line_feed(big_endian(u"\u310A"), Utf16Order::kBigEndian),
            std::string_view::npos);
  // Half a code unit at the end is no line feed.
  EXPECT_EQ(find_utf16_line_feed(std::string("a\0\n", 3), Utf16Order::kLittleEndian),
            std::string_view::npos);
}

TEST(Utf16TextTest, LineInWindows1252OrElseUtf8) {
  struct Case {
    std::u16string text;
    std::string expected;
    const char* why;
  };
  const Case cases[] = {
      {u"caso.txt", "caso.txt", "ASCII"},
      {u"Foguete S\u00E3o Jo\u00E3o\r", "Foguete S\xE3o Jo\xE3o\r", "Latin-1 letters, CR kept"},
      {u"\u20AC \u0178 \u2122", "\x80 \x9F \x99", "the code page's 0x80-0x9F letters"},
      {u"\u0081", "\x81", "an unassigned byte keeps its value"},
      {u"Jo\u00E3o \u0151", "Jo\xC3\xA3o \xC5\x91", "a letter the code page lacks: all UTF-8"},
      {u"\U0001F680", "\xF0\x9F\x9A\x80", "a surrogate pair"},
      {std::u16string(1, u'\xD800') + u"a", "\xEF\xBF\xBD" "a", "a lone surrogate"},
      {u"", "", "an empty line"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(utf16_line_text(little_endian(c.text), Utf16Order::kLittleEndian), c.expected)
        << c.why;
    EXPECT_EQ(utf16_line_text(big_endian(c.text), Utf16Order::kBigEndian), c.expected)
        << c.why;
  }
  // An odd last byte is half a character.
  EXPECT_EQ(utf16_line_text(std::string("a\0b", 3), Utf16Order::kLittleEndian),
            "a\xEF\xBF\xBD");
}

TEST(Utf16TextTest, WholeTextDecidesLineByLine) {
  const std::string text =
      utf16_text(little_endian(u"S\u00E3o\r\n\u0151\r\n\u00E3"), Utf16Order::kLittleEndian);
  EXPECT_EQ(text, "S\xE3o\r\n\xC5\x91\r\n\xE3");
  EXPECT_EQ(utf16_text(little_endian(u"a\n"), Utf16Order::kLittleEndian), "a\n");
}

}  // namespace
}  // namespace arrasto
