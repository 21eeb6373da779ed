#include "services/diagnostics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <span>
#include <filesystem>
#include <fstream>
#include <string>

#include "services/file_units.h"
#include "services/value_reader.h"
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

TEST(ReadHintLineTest, NamesFileLineValueAndWhatWasFound) {
  struct Case {
    ReadHint hint;
    std::string line;
  };
  const std::string long_text(45, 'x');
  const Case cases[] = {
      {{"Entrada/foguete_mm.txt", 10, 10, "comprimento do nariz", false, "41,6",
        "use ponto decimal: 41.6"},
       "arrasto: Entrada/foguete_mm.txt, linha 10, valor 10 (comprimento do nariz): "
       "\"41,6\" - use ponto decimal: 41.6"},
      {{"Entrada/caso.txt", 31, 32, "comprimento do estopim", true, "", ""},
       "arrasto: Entrada/caso.txt, linha 31, valor 32 (comprimento do estopim): fim do arquivo"},
      {{"dados.txt", 1, 1, "nome do arquivo do caso", true, "", ""},
       "arrasto: dados.txt, linha 1, valor 1 (nome do arquivo do caso): fim do arquivo"},
      {{"Entrada/caso.txt", 2, 2, "unidade de comprimento", false, "abc", ""},
       "arrasto: Entrada/caso.txt, linha 2, valor 2 (unidade de comprimento): \"abc\""},
      // Advice after the end of the file, and about the file as a whole.
      {{"Entrada/caso.txt", 31, 32, "comprimento do estopim", true, "", "talvez falte um valor"},
       "arrasto: Entrada/caso.txt, linha 31, valor 32 (comprimento do estopim): fim do arquivo"
       " - talvez falte um valor"},
      {{"Entrada/caso.txt", 0, 0, "", false, "", "e uma pasta, nao um arquivo"},
       "arrasto: Entrada/caso.txt: e uma pasta, nao um arquivo"},
      // No value named: the file and the line only.
      {{"x.txt", 3, 0, "", false, "1..5", ""}, "arrasto: x.txt, linha 3: \"1..5\""},
      // Only printable ASCII reaches the console; long texts are cut.
      {{"Entrada/a\xE7\xE3o.txt", 1, 1, "nome do caso", false, "'Foguete_A\xE7" "a\xED", ""},
       "arrasto: Entrada/a??o.txt, linha 1, valor 1 (nome do caso): \"'Foguete_A?a?\""},
      {{"c.txt", 5, 5, "Reynolds", false, long_text, ""},
       "arrasto: c.txt, linha 5, valor 5 (Reynolds): \"" + std::string(40, 'x') + "...\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(read_hint_line(c.hint), c.line);
  }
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

void put_file(const char* name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary) << bytes;
}

// A failed read of an input file: the hint line, then the diagnostic, each
// ending like the other lines of standard error.
[[noreturn]] void read_decimal_comma() {
  put_file("caso.txt", "\xEF\xBB\xBF" "Foguete\r\n\r\n  \r\n41,6   comprimento do nariz\r\n");
  open_unit(1, "./caso.txt");
  std::string name(10, ' ');
  read_value(1, std::span<char>(name), ValueLabel{1, "nome do caso"});
  double length = 0;
  read_value(1, length, ValueLabel{10, "comprimento do nariz"});
  std::_Exit(1);
}

[[noreturn]] void read_past_the_end() {
  put_file("caso.txt", "Foguete\r\n\r\n");
  open_unit(1, "./caso.txt");
  std::string name(10, ' ');
  read_value(1, std::span<char>(name), ValueLabel{1, "nome do caso"});
  std::int32_t unit = 0;
  read_value(1, unit, ValueLabel{2, "unidade de comprimento"});
  std::_Exit(1);
}

[[noreturn]] void read_empty_file() {
  put_file("dados.txt", "");
  open_unit(2, "dados.txt");
  std::string name(10, ' ');
  read_value(2, std::span<char>(name), ValueLabel{1, "nome do arquivo do caso"});
  std::_Exit(1);
}

TEST_F(DiagnosticsTest, FailedReadSaysWhereItStoodBeforeTheDiagnostic) {
  const std::string end = kDeathLineEnd;
  // Lines count from 1, the blank ones too; the mark is no part of line 1.
  EXPECT_EXIT(read_decimal_comma(), ::testing::ExitedWithCode(59),
              StartsWith("arrasto: caso.txt, linha 4, valor 10 (comprimento do nariz): "
                         "\"41,6\" - use ponto decimal: 41.6" + end +
                         "arrasto: severe (59): list-directed I/O syntax error, unit 1, file " +
                         path("caso.txt") + end));
  // At the end of the file: its last line.
  EXPECT_EXIT(read_past_the_end(), ::testing::ExitedWithCode(24),
              StartsWith("arrasto: caso.txt, linha 2, valor 2 (unidade de comprimento): "
                         "fim do arquivo - talvez falte um valor acima: 1 valores lidos antes "
                         "deste, confira-os linha a linha" + end + "arrasto: severe (24)"));
  EXPECT_EXIT(read_empty_file(), ::testing::ExitedWithCode(24),
              StartsWith("arrasto: dados.txt, linha 1, valor 1 (nome do arquivo do caso): "
                         "fim do arquivo" + end + "arrasto: severe (24)"));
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
