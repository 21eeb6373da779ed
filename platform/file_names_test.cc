#include "platform/file_names.h"

#include <gtest/gtest.h>

#include <string>

namespace arrasto::platform {
namespace {

struct Conversion {
  const char* why;
  std::string name;
  std::string expected;
};

// Expected bytes from python3, each byte decoded alone:
//   bytes([x]).decode('cp1252') (chr(x) for the five unassigned bytes),
//   then .encode('utf-8').hex()
TEST(Utf8FileNameTest, ConvertsWindows1252AndKeepsUtf8) {
  const Conversion cases[] = {
      {"plain ASCII", "./Saida/Curva_a b.txt", "./Saida/Curva_a b.txt"},
      {"accented letter", "Curva_trajet\xF3ria_", "Curva_trajet\xC3\xB3ria_"},
      {"already UTF-8", "Curva_trajet\xC3\xB3ria_", "Curva_trajet\xC3\xB3ria_"},
      {"euro sign", "\x80", "\xE2\x82\xAC"},
      {"unassigned bytes keep their value", "\x81\x8D\x8F\x90\x9D",
       "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
      {"last byte of the code page", "\x9F", "\xC5\xB8"},
      {"lead byte at the end", "a\xC3", "a\xC3\x83"},
      {"cut three-byte sequence", "\xE2\x82", "\xC3\xA2\xE2\x80\x9A"},
      {"overlong form", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
      {"surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
      {"above U+10FFFF", "\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xE2\x82\xAC\xE2\x82\xAC"},
      {"four-byte UTF-8", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
      {"UTF-8 then Windows-1252", "\xC3\xB3\xF3", "\xC3\xB3\xC3\xB3"},
  };
  for (const Conversion& c : cases) {
    EXPECT_EQ(utf8_file_name(c.name), c.expected) << c.why;
    EXPECT_EQ(utf8_file_name(c.expected), c.expected) << "twice: " << c.why;
  }
}

TEST(Utf8FileNameTest, WholeUpperHalfOfTheCodePage) {
  std::string all;
  for (int byte = 0x80; byte <= 0x9F; ++byte) all += static_cast<char>(byte);
  // python3: see the table above, over bytes(range(0x80, 0xa0))
  const std::string expected =
      "\xE2\x82\xAC\xC2\x81\xE2\x80\x9A\xC6\x92\xE2\x80\x9E\xE2\x80\xA6"
      "\xE2\x80\xA0\xE2\x80\xA1\xCB\x86\xE2\x80\xB0\xC5\xA0\xE2\x80\xB9"
      "\xC5\x92\xC2\x8D\xC5\xBD\xC2\x8F\xC2\x90\xE2\x80\x98\xE2\x80\x99"
      "\xE2\x80\x9C\xE2\x80\x9D\xE2\x80\xA2\xE2\x80\x93\xE2\x80\x94\xCB\x9C"
      "\xE2\x84\xA2\xC5\xA1\xE2\x80\xBA\xC5\x93\xC2\x9D\xC5\xBE\xC5\xB8";
  EXPECT_EQ(utf8_file_name(all), expected);
}

struct FullPath {
  const char* working_directory;
  const char* name;
  const char* expected;
};

TEST(LexicalFullPathTest, ResolvesByTheTextAlone) {
  const FullPath cases[] = {
      {"/home/u/run", "./Entrada/caso1.txt", "/home/u/run/Entrada/caso1.txt"},
      {"/home/u/run", "dados.txt", "/home/u/run/dados.txt"},
      {"/home/u/run", "../x/./y.txt", "/home/u/x/y.txt"},
      {"/home/u/run", "a//b///c", "/home/u/run/a/b/c"},
      {"/home/u/run", "/etc/../tmp/f", "/tmp/f"},
      {"/home", "../../../f", "/f"},
      {"/home/u", "..", "/home"},
      {"/home/u", "d/..", "/home/u"},
      {"/home/u", ".", "/home/u"},
      {"/home/u", "d/", "/home/u/d/"},
      {"/home/u", "./", "/home/u/"},
      {"/", "..", "/"},
      {"/", "/", "/"},
      {"/home/u", "a\\b.txt", "/home/u/a\\b.txt"},  // a backslash is a name character
      {"/home/u", "Sa\xC3\xAD" "da/ c .txt", "/home/u/Sa\xC3\xAD" "da/ c .txt"},
  };
  for (const FullPath& c : cases) {
    EXPECT_EQ(lexical_full_path(c.working_directory, c.name), c.expected)
        << c.working_directory << " + " << c.name;
  }
}

TEST(Utf8LengthTest, CountsCharactersNotBytes) {
  EXPECT_EQ(utf8_length(""), 0u);
  EXPECT_EQ(utf8_length("abc"), 3u);
  EXPECT_EQ(utf8_length("trajet\xC3\xB3ria"), 10u);
  EXPECT_EQ(utf8_length("\xE2\x82\xAC\xF0\x9F\x98\x80"), 2u);
}

}  // namespace
}  // namespace arrasto::platform
