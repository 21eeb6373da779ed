#include "services/diagnostics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "services/file_units.h"
#include "services/scratch_dir_fixture.h"

namespace arrasto {
namespace {

namespace fs = std::filesystem;

using ::testing::StartsWith;

struct MessageCase {
  int number;
  int unit;
  const char* fill;
  const char* line;
};

// Every row of the catalog, written out from its table by hand.
TEST(DiagnosticMessageLineTest, FillsTheCatalogText) {
  const MessageCase cases[] = {
      {9, 7, "/r/Saida/a.txt",
       "arrasto: severe (9): permission to access file denied, unit 7, file /r/Saida/a.txt\r\n"},
      {10, 8, "/r/b", "arrasto: severe (10): cannot overwrite existing file, unit 8, file /r/b\r\n"},
      {24, 1, "/r/Entrada/caso.txt",
       "arrasto: severe (24): end-of-file during read, unit 1, file /r/Entrada/caso.txt\r\n"},
      {28, 9, "/r/t", "arrasto: severe (28): CLOSE error, unit 9, file /r/t\r\n"},
      {29, 7, "/x/Saida/Curva_a.txt",
       "arrasto: severe (29): file not found, unit 7, file /x/Saida/Curva_a.txt\r\n"},
      {30, 2, "/r/dados.txt", "arrasto: severe (30): open failure, unit 2, file /r/dados.txt\r\n"},
      {38, -1, "CONOUT$", "arrasto: severe (38): error during write, unit -1, file CONOUT$\r\n"},
      {39, 1, "/r/c", "arrasto: severe (39): error during read, unit 1, file /r/c\r\n"},
      {41, 7, "/r/ignored", "arrasto: severe (41): insufficient virtual memory\r\n"},
      {42, 7, "/r/d", "arrasto: severe (42): no such device, unit 7, file /r/d\r\n"},
      {43, 7, "nnn", "arrasto: severe (43): file name specification error, unit 7, file nnn\r\n"},
      {47, 8, "/r/e", "arrasto: severe (47): write to READONLY file, unit 8, file /r/e\r\n"},
      {59, 1, "/r/f", "arrasto: severe (59): list-directed I/O syntax error, unit 1, file /r/f\r\n"},
      {64, 1, "/r/g", "arrasto: severe (64): input conversion error, unit 1, file /r/g\r\n"},
      {200, 0, "control-C", "arrasto: error (200): program aborting due to control-C event\r\n"},
      {200, 0, "window-CLOSE", "arrasto: error (200): program aborting due to window-CLOSE event\r\n"},
  };
  for (const MessageCase& c : cases) {
    EXPECT_EQ(diagnostic_message_line(c.number, c.unit, c.fill), c.line) << c.number;
  }
}

TEST(DiagnosticMessageLineTest, FileNameBytesPassUnchanged) {
  // A name with a percent sign and a Windows-1252 byte is not filled again.
  EXPECT_EQ(diagnostic_message_line(29, 7, "/r/%d%s\xF3.txt"),
            "arrasto: severe (29): file not found, unit 7, file /r/%d%s\xF3.txt\r\n");
}

class DiagnosticsTest : public ScratchDirTest {};

// Child-process bodies.
[[noreturn]] void write_then_fail(int number) {
  open_unit(7, "curva.txt");
  write_record(7, "first");
  write_record(7, "second");
  raise_diagnostic(number, 7);
}

[[noreturn]] void finish_after_writing() {
  open_unit(8, "relatorio.txt");
  write_record(8, "report");
  finish_run();
}

TEST_F(DiagnosticsTest, SevereDiagnosticEndsTheRunWithItsNumber) {
  EXPECT_EXIT(write_then_fail(24), ::testing::ExitedWithCode(24),
              StartsWith("arrasto: severe (24): end-of-file during read, unit 7, file " +
                         path("curva.txt") + kDeathLineEnd));
  // The records written before the failure stay in the file.
  EXPECT_EQ(content(path("curva.txt")), "first\r\nsecond\r\n");
}

TEST_F(DiagnosticsTest, NormalEndIsSilentWithStatusZero) {
  EXPECT_EXIT(finish_after_writing(), ::testing::ExitedWithCode(0), "^$");
  EXPECT_EQ(content(path("relatorio.txt")), "report\r\n");
}

#ifndef _WIN32
// Failures that devices, files and descriptors of POSIX systems give at will.
[[noreturn]] void write_to_full_device() {
  open_unit(9, "/dev/full");
  write_record(9, "x");
  std::_Exit(1);
}

[[noreturn]] void write_console_to_full_device() {
  if (std::freopen("/dev/full", "w", stdout) == nullptr) std::_Exit(1);
  write_record(kConsoleUnit, "  0.5");
  std::_Exit(2);
}

[[noreturn]] void read_unreadable() {
  // Address 0 of the process's own memory cannot be read.
  open_unit(1, "/proc/self/mem");
  std::string_view record;
  read_record(1, record);
  std::_Exit(1);
}

[[noreturn]] void fail_without_standard_error() {
  std::fclose(stderr);
  write_then_fail(29);
}

TEST_F(DiagnosticsTest, RefusedWriteShowsTheSystemErrorLineFirst) {
  // python3 -c "import os; print(os.strerror(28))"
  EXPECT_EXIT(write_to_full_device(), ::testing::ExitedWithCode(38),
              StartsWith("arrasto: No space left on device\r\n"
                         "arrasto: severe (38): error during write, unit 9, file /dev/full\r\n"));
}

TEST_F(DiagnosticsTest, RefusedConsoleWriteNamesTheConsole) {
  EXPECT_EXIT(write_console_to_full_device(), ::testing::ExitedWithCode(38),
              StartsWith("arrasto: No space left on device\r\n"
                         "arrasto: severe (38): error during write, unit -1, file CONOUT$\r\n"));
}

TEST_F(DiagnosticsTest, RefusedReadShowsTheSystemErrorLineFirst) {
  // python3 -c "import os; print(os.strerror(5))"
  EXPECT_EXIT(read_unreadable(), ::testing::ExitedWithCode(39),
              StartsWith("arrasto: Input/output error\r\n"
                         "arrasto: severe (39): error during read, unit 1, file /proc/self/mem\r\n"));
}

TEST_F(DiagnosticsTest, OpenFailureWithoutARowOfItsOwnShowsTheSystemError) {
  fs::create_symlink(path("loop"), path("loop"));
  // python3 -c "import os; print(os.strerror(40))"
  EXPECT_EXIT(open_unit(7, "loop"), ::testing::ExitedWithCode(30),
              StartsWith("arrasto: Too many levels of symbolic links\r\n"
                         "arrasto: severe (30): open failure, unit 7, file " +
                         path("loop") + "\r\n"));
}

TEST_F(DiagnosticsTest, WithoutStandardErrorTheStatusStillTells) {
  EXPECT_EXIT(fail_without_standard_error(), ::testing::ExitedWithCode(29), "^$");
  EXPECT_EQ(content(path("curva.txt")), "first\r\nsecond\r\n");
}

#endif  // _WIN32

}  // namespace
}  // namespace arrasto
