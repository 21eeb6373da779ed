/*
 * Tests the way from a blank-padded command field to a finished child process. The first tests
 * take the steps singly, with no process started: the field is trimmed to text, split into words
 * and turned into an argument list, with the user's editor put in when the first word is Notepad.
 * The LaunchAndWaitTest cases then run launch_and_wait on small shell scripts and judge it by its
 * return value and by the log files the scripts write. Those cases change the working directory
 * and VISUAL for the whole process, so the fixture saves and restores both.
 */
#include "platform/posix/launch_posix.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/platform.h"

namespace arrasto::platform::posix {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(LaunchPosixTest, CommandTextEndsAtZeroByteAndLosesTrailingBlanks) {
  const char field[] = "Notepad a b.txt    ";
  EXPECT_EQ(command_text(field, sizeof field - 1), "Notepad a b.txt");
  // The size alone ends the text here: nine characters take in "Notepad a", and what follows in
  // the array is not read as part of it.
  EXPECT_EQ(command_text(field, 9), "Notepad a");
  const char with_zero[] = "abc\0def  ";
  // The size handed over is 9, yet the result stops at the embedded zero after three characters.
  EXPECT_EQ(command_text(with_zero, sizeof with_zero - 1), "abc");
  EXPECT_EQ(command_text("     ", 5), "");
}

TEST(LaunchPosixTest, WordsAreSeparatedByBlanksAndTabs) {
  EXPECT_THAT(split_words("  a  b\tc "), ElementsAre("a", "b", "c"));
  EXPECT_THAT(split_words(""), IsEmpty());
  EXPECT_THAT(split_words(" \t "), IsEmpty());
}

TEST(LaunchPosixTest, NotepadInAnyCaseNamesTheEditor) {
  for (std::string_view word : {"Notepad", "notepad", "NOTEPAD", "nOtEpAd"}) {
    EXPECT_TRUE(names_text_editor(word)) << word;
  }
  for (std::string_view word : {"Notepad.exe", "Note", "notepadx", "", "vi"}) {
    EXPECT_FALSE(names_text_editor(word)) << word;
  }
}

// Two words, so the tests can see that the editor's own options come before the file name.
std::vector<std::string> test_editor() { return {"ed", "-w"}; }

TEST(LaunchPosixTest, EditorCommandOpensTheRestOfTheLineAsOneFile) {
  EXPECT_THAT(command_argv("Notepad ./Entrada/caso 1.txt", test_editor),
              ElementsAre("ed", "-w", "./Entrada/caso 1.txt"));
  EXPECT_THAT(command_argv("notepad   dados.txt", test_editor),
              ElementsAre("ed", "-w", "dados.txt"));
  // Blanks inside the name stay, a backslash too.
  EXPECT_THAT(command_argv("NOTEPAD ./Saida/  Elipse\\pes.txt", test_editor),
              ElementsAre("ed", "-w", "./Saida/  Elipse\\pes.txt"));
  // With no file name the editor starts bare, without an empty argument.
  EXPECT_THAT(command_argv("Notepad", test_editor), ElementsAre("ed", "-w"));
  // No editor gives no command at all; the file name must not move up and be run as the program.
  EXPECT_THAT(command_argv("Notepad dados.txt", [] { return std::vector<std::string>{}; }),
              IsEmpty());
}

TEST(LaunchPosixTest, OtherCommandsRunTheirFirstWordWithSlashes) {
  EXPECT_THAT(command_argv(".\\gnuplot\\wgnuplot Comandos_Gnu.gnu", test_editor),
              ElementsAre("./gnuplot/wgnuplot", "Comandos_Gnu.gnu"));
  // Only the program word has its backslashes turned; in an argument they may be data.
  EXPECT_THAT(command_argv("prog a\\b  c", test_editor), ElementsAre("prog", "a\\b", "c"));
  EXPECT_THAT(command_argv("", test_editor), IsEmpty());
  EXPECT_THAT(command_argv("   ", test_editor), IsEmpty());
}

TEST(LaunchPosixTest, EditorComesFromVisualThenEditorThenThePath) {
  const auto nothing_on_path = [](const std::string&) { return false; };
  const auto only_nano = [](const std::string& p) { return p == "nano"; };
  const auto everything = [](const std::string&) { return true; };
  // A variable that is set wins without a search: this predicate finds nothing, yet "code" is
  // chosen.
  EXPECT_THAT(choose_editor("code -w", "nano", nothing_on_path), ElementsAre("code", "-w"));
  EXPECT_THAT(choose_editor(nullptr, "emacs -nw", nothing_on_path),
              ElementsAre("emacs", "-nw"));
  // A value of blanks only counts as unset, so the choice falls through to the next variable.
  EXPECT_THAT(choose_editor("  ", "vim", nothing_on_path), ElementsAre("vim"));
  EXPECT_THAT(choose_editor("", "", only_nano), ElementsAre("nano"));
  EXPECT_THAT(choose_editor(nullptr, nullptr, everything), ElementsAre("editor"));
  EXPECT_THAT(choose_editor(nullptr, nullptr, nothing_on_path), IsEmpty());
}

// Launches for real, in a scratch directory of its own.
class LaunchAndWaitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    old_dir_ = fs::current_path();
    dir_ = fs::temp_directory_path() /
           ("arrasto_launch_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The directory name can recur in a later run, so leftovers are cleared first.
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "sub");
    fs::current_path(dir_);
    const char* visual = std::getenv("VISUAL");
    if (visual != nullptr) old_visual_ = visual;
  }
  void TearDown() override {
    fs::current_path(old_dir_);
    fs::remove_all(dir_);
    if (old_visual_.empty()) unsetenv("VISUAL");
    else setenv("VISUAL", old_visual_.c_str(), 1);
  }

  static void write_script(const fs::path& path, const std::string& body) {
    // The temporary stream closes at the end of this statement; a script still open for writing
    // could be refused execution.
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    fs::permissions(path, fs::perms::owner_all);
  }
  static std::string read_file(const fs::path& path) {
    std::stringstream s;
    s << std::ifstream(path).rdbuf();
    return s.str();
  }
  static std::int32_t launch(std::string_view field) {
    return launch_and_wait(field.data(), field.size());
  }

  fs::path dir_, old_dir_;
  std::string old_visual_;
};

TEST_F(LaunchAndWaitTest, ReturnsTheExitCode) {
  write_script(dir_ / "sub" / "three", "exit 3");
  EXPECT_EQ(launch(".\\sub\\three   "), 3);
  write_script(dir_ / "sub" / "zero", "exit 0");
  EXPECT_EQ(launch("./sub/zero"), 0);
}

TEST_F(LaunchAndWaitTest, MinusOneWhenTheProgramCannotStart) {
  EXPECT_EQ(launch(".\\sub\\missing arg"), -1);
  EXPECT_EQ(launch("          "), -1);
  // Created without an execute bit. The script itself would return 0, so -1 can only mean that it
  // did not start.
  std::ofstream(dir_ / "sub" / "not_executable") << "#!/bin/sh\nexit 0\n";
  EXPECT_EQ(launch("./sub/not_executable"), -1);
}

TEST_F(LaunchAndWaitTest, ArgumentsArriveAsWordsWithoutAShell) {
  write_script(dir_ / "sub" / "args", "for a in \"$@\"; do echo \"[$a]\"; done > args.log");
  // A shell would expand the star and the variable.
  EXPECT_EQ(launch(".\\sub\\args one * $HOME"), 0);
  EXPECT_EQ(read_file(dir_ / "args.log"), "[one]\n[*]\n[$HOME]\n");
}

TEST_F(LaunchAndWaitTest, NotepadOpensTheRestOfTheLineInTheUsersEditor) {
  write_script(dir_ / "sub" / "editor", "for a in \"$@\"; do echo \"[$a]\"; done > editor.log");
  // VISUAL is split at blanks, so the scratch path itself must contain none.
  const std::string visual = (dir_ / "sub" / "editor").string() + " --wait";
  setenv("VISUAL", visual.c_str(), 1);
  // The name holds a Windows-1252 byte, F3, which must reach the editor as UTF-8, C3 B3. The 40
  // padding blanks go, while the one inside the name stays.
  const std::string field = std::string("Notepad ./Saida/Curva_trajet\xF3ria_a b.txt") +
                            std::string(40, ' ');
  EXPECT_EQ(launch(field), 0);
  EXPECT_EQ(read_file(dir_ / "editor.log"),
            "[--wait]\n[./Saida/Curva_trajet\xC3\xB3ria_a b.txt]\n");
}

TEST_F(LaunchAndWaitTest, TheChildWorksInTheSameDirectory) {
  write_script(dir_ / "sub" / "where", "pwd > where.log");
  EXPECT_EQ(launch("./sub/where"), 0);
  // Compared with current_path() and not dir_, which may lead through a symbolic link.
  EXPECT_EQ(read_file(dir_ / "where.log"), fs::current_path().string() + "\n");
}

}  // namespace
}  // namespace arrasto::platform::posix
