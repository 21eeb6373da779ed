#include "services/file_units.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "services/diagnostics.h"
#include "services/scratch_dir_fixture.h"

namespace arrasto {
namespace {

namespace fs = std::filesystem;

using ::testing::StartsWith;

// The separator messages show between folders, as the system's users write it.
#ifdef _WIN32
const std::string kShownSeparator = "\\";
#else
const std::string kShownSeparator = "/";
#endif

// A scratch working directory for each test.
class FileUnitsTest : public ScratchDirTest {
 protected:
  static std::vector<std::string> all_records(int unit) {
    std::vector<std::string> records;
    std::string_view record;
    while (read_record(unit, record)) records.emplace_back(record);
    return records;
  }
};

// A name padded with blanks to a field of `width` characters.
std::string field(std::string name, std::size_t width) {
  name.resize(width, ' ');
  return name;
}

TEST_F(FileUnitsTest, OpenCreatesMissingFileEmptyUnderItsFullPath) {
  fs::create_directory(path("Entrada"));
  open_unit(1, "./Entrada/" + field("caso1.txt", 100));
  EXPECT_EQ(unit_file_name(1), path("Entrada/caso1.txt"));
  std::string_view record;
  EXPECT_FALSE(read_record(1, record));
  close_unit(1);
  EXPECT_TRUE(fs::exists(path("Entrada/caso1.txt")));
  EXPECT_EQ(content(path("Entrada/caso1.txt")), "");
  EXPECT_EQ(unit_file_name(1), "");  // no longer connected
}

TEST_F(FileUnitsTest, NameFieldLosesItsBlanksAndZeroBytes) {
  struct Case {
    std::string field;
    const char* file;
  };
  const Case cases[] = {
      {"   lead.txt", "lead.txt"},
      {field("trail.txt", 110), "trail.txt"},
      {std::string("zeros.txt\0\0  \0", 14), "zeros.txt"},
      // Only the first 256 characters count: "zzz" lies beyond them.
      {field("cut.txt", 256) + "zzz", "cut.txt"},
  };
  for (const Case& c : cases) {
    open_unit(2, c.field);
    EXPECT_EQ(unit_file_name(2), path(c.file)) << c.file;
    close_unit(2);
    EXPECT_TRUE(fs::exists(path(c.file))) << c.file;
  }
}

TEST_F(FileUnitsTest, WritingCutsAnOldFileToThisRunsRecords) {
  put(path("curva.txt"), "line one\r\nline two\r\nline three\r\n");
  open_unit(7, "curva.txt");
  write_record(7, "new");
  EXPECT_EQ(content(path("curva.txt")), "new\r\n");  // on disk at once
  write_record(7, "");
  write_record(7, " 2.5 x ");
  close_unit(7);
  EXPECT_EQ(content(path("curva.txt")), "new\r\n\r\n 2.5 x \r\n");
}

// A record written where it lies gets its line end in the room after it,
// and nothing past that room is touched; the file and the console see the
// same bytes as from a copied record.
TEST_F(FileUnitsTest, RecordsWrittenInPlaceTakeTheirLineEndInTheRoomAfterThem) {
  open_unit(7, "curva.txt");
  char line[] = " 1.5 x##|";
  write_record_in_place(7, line, 6);
  write_record_in_place(7, line, 0);
  EXPECT_EQ(std::string(line), "\r\n.5 x\r\n|");
  close_unit(7);
  EXPECT_EQ(content(path("curva.txt")), " 1.5 x\r\n\r\n");

  ::testing::internal::CaptureStdout();
  char console_line[] = "0.5##";
  write_record_in_place(kConsoleUnit, console_line, 3);
#ifdef _WIN32
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "0.5\n");  // text-mode capture
#else
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "0.5\r\n");
#endif
}

TEST_F(FileUnitsTest, FileOpenedButNeverWrittenKeepsItsContent) {
  put(path("traj.txt"), "old 1\r\nold 2\r\n");
  open_unit(9, "traj.txt");
  std::string_view record;
  ASSERT_TRUE(read_record(9, record));  // reading cuts nothing either
  close_unit(9);
  EXPECT_EQ(content(path("traj.txt")), "old 1\r\nold 2\r\n");
}

TEST_F(FileUnitsTest, ReplacingUnitPutsItsWholeFileInPlaceWhenClosed) {
  const auto names_in_dir = [this] {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(path(""))) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  };
  put(path("r.txt"), "old 1\r\nold 2\r\n");
  open_unit_replacing(10, "r.txt");
  EXPECT_EQ(unit_file_name(10), path("r.txt"));  // messages name the result
  write_record(10, "new");
  EXPECT_EQ(content(path("r.txt")), "old 1\r\nold 2\r\n");  // not yet
  close_unit(10);
  EXPECT_EQ(content(path("r.txt")), "new\r\n");
  EXPECT_THAT(names_in_dir(), ::testing::ElementsAre("r.txt"));

  // Nothing written still replaces the earlier file.
  open_unit_replacing(10, "r.txt");
  close_unit(10);
  EXPECT_EQ(content(path("r.txt")), "");

  // A unit dropped after a failure, or left open at the end of the run,
  // leaves the earlier file as it was and nothing beside it.
  put(path("r.txt"), "old\r\n");
  for (const auto end : {+[] { drop_unit(10); }, +[] { close_all_units(); }}) {
    open_unit_replacing(10, "r.txt");
    write_record(10, "half");
    end();
    EXPECT_EQ(content(path("r.txt")), "old\r\n");
    EXPECT_THAT(names_in_dir(), ::testing::ElementsAre("r.txt"));
  }
}

TEST_F(FileUnitsTest, UnitReopenedOnAnotherFileWorksLikeAFirstOpen) {
  put(path("gnu.gnu"), "an older and longer script\r\n");
  open_unit(7, "curva.txt");
  write_record(7, "curve");
  close_unit(7);
  open_unit(7, "gnu.gnu");
  EXPECT_EQ(unit_file_name(7), path("gnu.gnu"));
  write_record(7, "plot");
  close_unit(7);
  EXPECT_EQ(content(path("curva.txt")), "curve\r\n");
  EXPECT_EQ(content(path("gnu.gnu")), "plot\r\n");
}

TEST_F(FileUnitsTest, ClosingAnUnconnectedUnitDoesNothing) {
  close_unit(5);
  close_unit(kConsoleUnit);
  EXPECT_EQ(unit_file_name(5), "");
}

TEST_F(FileUnitsTest, RecordsEndAtLineFeedsLessTheCarriageReturnsBefore) {
  struct Case {
    std::string bytes;
    std::vector<std::string> records;
  };
  const Case cases[] = {
      {"", {}},
      {"\n", {""}},
      {"a\nb\n", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\r\r\r\n\r\n", {"a", ""}},
      {"a\nlast", {"a", "last"}},
      {"a\rb\n", {"a\rb"}},           // only the CRs right before the LF go
      {"x\r", {"x\r"}},               // no line feed, nothing to drop
      {" 1.5 ,2\n\n  \n", {" 1.5 ,2", "", "  "}},
  };
  for (const Case& c : cases) {
    put(path("in.txt"), c.bytes);
    open_unit(1, "in.txt");
    EXPECT_EQ(all_records(1), c.records) << ::testing::PrintToString(c.bytes);
    std::string_view record;
    EXPECT_FALSE(read_record(1, record)) << "end of file stays";
    close_unit(1);
  }
}

// A UTF-8 byte-order mark is skipped at the very start of a file only; the
// count of records read is the line number of the last one.
TEST_F(FileUnitsTest, ByteOrderMarkAtTheStartIsSkipped) {
  struct Case {
    std::string bytes;
    std::vector<std::string> records;
  };
  const std::string bom = "\xEF\xBB\xBF";
  const Case cases[] = {
      {bom + "caso.txt\r\n", {"caso.txt"}},
      {bom, {""}},
      {bom + "\r\n1\r\n", {"", "1"}},
      {bom + bom + "a\n", {bom + "a"}},           // only one mark
      {"a\n" + bom + "b\n", {"a", bom + "b"}},    // not at the start: kept
      {"\xEF\xBB" "a\n", {"\xEF\xBB" "a"}},     // not a whole mark
  };
  for (const Case& c : cases) {
    put(path("in.txt"), c.bytes);
    open_unit(1, "./in.txt");
    EXPECT_EQ(unit_records_read(1), 0);
    EXPECT_EQ(all_records(1), c.records) << ::testing::PrintToString(c.bytes);
    EXPECT_EQ(unit_records_read(1), static_cast<int>(c.records.size()));
    EXPECT_EQ(unit_given_name(1), "./in.txt");
    close_unit(1);
  }
  // Reopened, the count starts again.
  put(path("in.txt"), "a\nb\n");
  open_unit(1, "in.txt");
  std::string_view record;
  ASSERT_TRUE(read_record(1, record));
  EXPECT_EQ(unit_records_read(1), 1);
}

// A file saved as UTF-16 (Notepad's "Unicode") gives the records of the same
// text saved in Windows-1252, in either byte order, lines past the first
// buffer included.
TEST_F(FileUnitsTest, Utf16FileReadsAsItsText) {
  const std::string medium(3000, 'm');  // its UTF-16 runs past the first buffer
  // The file's text, in Windows-1252, with its line ends.
  const std::string text = "Foguete S\xE3o Jo\xE3o\r\n" + medium + "\n\r\r\n\x80 5\r\nlast";
  const std::vector<std::string> expected = {"Foguete S\xE3o Jo\xE3o", medium, "", "\x80 5",
                                             "last"};
  std::string little = "\xFF\xFE";
  std::string big = "\xFE\xFF";
  for (const char c : text) {
    // Latin-1 letters keep their value; 0x80 is the euro sign.
    const char16_t unit = c == '\x80' ? u'\u20AC' : static_cast<unsigned char>(c);
    little += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
    big += {static_cast<char>(unit >> 8), static_cast<char>(unit & 0xFF)};
  }
  for (const std::string& bytes : {little, big}) {
    put(path("in.txt"), bytes);
    open_unit(1, "in.txt");
    EXPECT_EQ(all_records(1), expected);
    EXPECT_EQ(unit_records_read(1), 5);
    close_unit(1);
  }
  // A mark alone is an empty file; a lone 0xFF byte is a record.
  put(path("in.txt"), "\xFF\xFE");
  open_unit(1, "in.txt");
  EXPECT_EQ(all_records(1), std::vector<std::string>{});
  close_unit(1);
  put(path("in.txt"), "\xFF");
  open_unit(1, "in.txt");
  EXPECT_EQ(all_records(1), std::vector<std::string>{"\xFF"});
  close_unit(1);
}

// Hints name a file as the user gave it, less the run's "./", with the
// system's own separator between its folders.
TEST_F(FileUnitsTest, ShownNameHasTheSystemsSeparator) {
  fs::create_directory(path("Entrada"));
  const std::string expected = "Entrada" + kShownSeparator + "caso.txt";
  for (const char* given : {"./Entrada/caso.txt", "Entrada/caso.txt"}) {
    open_unit(1, given);
    EXPECT_EQ(unit_shown_name(1), expected) << given;
    close_unit(1);
  }
  EXPECT_EQ(unit_shown_name(1), "");
}

TEST_F(FileUnitsTest, RecordsOfAnyLength) {
  const std::string long_line(1 << 20, 'x');
  const std::string medium(5000, 'm');  // just past the first buffer
  put(path("big.txt"), medium + "\r\n" + long_line + "\r\nshort\n" + long_line);
  open_unit(1, "big.txt");
  const std::vector<std::string> records = all_records(1);
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[0], medium);
  EXPECT_EQ(records[1], long_line);
  EXPECT_EQ(records[2], "short");
  EXPECT_EQ(records[3], long_line);
}

// Up to kMaxRecordLength a record reads whole; one byte more, with or without
// a line end after it, ends the run with 41 after a line naming file and line
// (an endless line would otherwise take all memory).
TEST_F(FileUnitsTest, RecordsLongerThanTheCapEndTheRun) {
  const std::string longest(kMaxRecordLength, 'x');
  put(path("longest.txt"), "1\r\n" + longest + "\r\n2");
  open_unit(1, "longest.txt");
  const std::vector<std::string> records = all_records(1);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[1].size(), kMaxRecordLength);
  close_unit(1);

  for (const char* end : {"\r\n", ""}) {
    put(path("longer.txt"), "1\r\n" + longest + "y" + end + "2\r\n");
    EXPECT_EXIT((open_unit(1, "longer.txt"), all_records(1)), ::testing::ExitedWithCode(41),
                StartsWith("arrasto: longer.txt, linha 2: \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...\" - "
                           "linha de mais de 16 MiB"))
        << "line end: " << (*end != '\0');
  }
}

TEST_F(FileUnitsTest, ConsoleRecordsGoToStandardOutput) {
  EXPECT_EQ(unit_file_name(kConsoleUnit), "CONOUT$");
  ::testing::internal::CaptureStdout();
  write_record(kConsoleUnit, "  0.5  1.0");
  write_record(kConsoleUnit, "");
#ifdef _WIN32
  // GoogleTest reads its capture back in text mode there, which folds CR LF
  // into LF; the end-to-end tests compare the console bytes exactly.
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "  0.5  1.0\n\n");
#else
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "  0.5  1.0\r\n\r\n");
#endif
}

#ifndef _WIN32
// With standard output closed the console records vanish, and none of them
// ends up in a file a unit opened meanwhile.
[[noreturn]] void write_without_standard_output() {
  std::fclose(stdout);
  write_record(kConsoleUnit, "lost");
  open_unit(7, "curva.txt");
  write_record(kConsoleUnit, "lost");
  write_record(7, "kept");
  close_unit(7);
  std::ifstream in("curva.txt", std::ios::binary);
  const std::string written{std::istreambuf_iterator<char>(in), {}};
  std::_Exit(written == "kept\r\n" ? 0 : 1);
}

TEST_F(FileUnitsTest, ConsoleRecordsAreDroppedWithoutStandardOutput) {
  // A fresh process: the console is connected at its first write, which an
  // earlier test of this process may have made.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(write_without_standard_output(), ::testing::ExitedWithCode(0), "");
}
#endif  // _WIN32

// A file this test may not write: a read-only file, or, for root, whom file
// permissions do not stop, a read-only attribute file of the kernel.
std::string unwritable_file(const std::string& candidate) {
  fs::permissions(candidate, fs::perms::owner_read | fs::perms::group_read |
                                 fs::perms::others_read);
  if (!std::ofstream(candidate, std::ios::app).is_open()) return candidate;
#ifndef _WIN32
  const std::string attribute = "/sys/devices/system/cpu/online";
  if (fs::exists(attribute) && !std::ofstream(attribute, std::ios::app).is_open()) {
    return attribute;
  }
#endif
  return {};
}

[[noreturn]] void read_then_write(const std::string& file) {
  open_unit(8, file);
  std::string_view record;
  if (!read_record(8, record)) std::_Exit(1);
  write_record(8, "x");
  std::_Exit(2);
}

TEST_F(FileUnitsTest, WriteToAFileOpenedReadOnlyEndsTheRun) {
  put(path("locked.txt"), "kept\r\n");
  const std::string file = unwritable_file(path("locked.txt"));
  if (file.empty()) GTEST_SKIP() << "found no file this user cannot write";
  EXPECT_EXIT(read_then_write(file), ::testing::ExitedWithCode(47),
              StartsWith("arrasto: severe (47): write to READONLY file, unit 8, file " +
                         file + kDeathLineEnd));
  if (file == path("locked.txt")) {
    EXPECT_EQ(content(file), "kept\r\n");
  }
}

struct OpenFailureCase {
  const char* why;
  std::string name_field;
  int status;
  std::string message_line;
};

TEST_F(FileUnitsTest, OpenFailuresEndTheRunWithTheirDiagnostic) {
  put(path("plain.txt"), "x");
  fs::create_directory(path("dir"));
  // Cut to 256 characters, a name part too long for the system; its full
  // path is longer than 256 characters, so the unit keeps the name as given.
  const std::string long_name(256, 'n');
  const OpenFailureCase cases[] = {
      {"missing directory", field("./Saida/Curva_a.txt", 110), 29,
       "arrasto: severe (29): file not found, unit 7, file " + path("Saida/Curva_a.txt")},
      {"file used as directory", "plain.txt/a.txt", 29,
       "arrasto: severe (29): file not found, unit 7, file " + path("plain.txt/a.txt")},
      // Said to be a folder first: the system only says "access denied".
      {"directory", "./dir/.", 9,
       "arrasto: dir" + kShownSeparator + ".: e uma pasta, nao um arquivo" +
           std::string(kDeathLineEnd) +
           "arrasto: severe (9): permission to access file denied, unit 7, file " + path("dir")},
#ifndef _WIN32
      // On Windows the answer depends on the file system (wine: path not
      // found), so the row is left to the POSIX build.
      {"name part too long", long_name + "tail", 43,
       "arrasto: severe (43): file name specification error, unit 7, file " + long_name},
#endif
  };
  for (const OpenFailureCase& c : cases) {
    EXPECT_EXIT(open_unit(7, c.name_field), ::testing::ExitedWithCode(c.status),
                StartsWith(c.message_line + kDeathLineEnd))
        << c.why;
  }
  EXPECT_FALSE(fs::exists(path("Saida")));
}

}  // namespace
}  // namespace arrasto
