/*
 * Exercises only the character screen, with text it must refuse and text it must accept; no
 * command is launched.
 */
#include "services/command_launcher.h"

#include <gtest/gtest.h>

namespace arrasto {
namespace {

TEST(CommandLauncherTest, TextWithInterpreterCharactersIsNotSafe) {
  for (std::string_view text : {"a&b", "a|b", "a<b", "a>b", "a^b", "%PATH%", "a\"b",
                                "caso.txt&del x"}) {
    EXPECT_FALSE(safe_for_command_line(text)) << text;
  }
}

TEST(CommandLauncherTest, FileNamesOfEveryDayAreSafe) {
  // Empty text and the byte E9 pass: neither holds a listed character.
  for (std::string_view text : {"", "caso 1.txt", "O'Neil", "a/b\\c:d", "caf\xE9",
                                "x(2)-y_z.txt", "   "}) {
    EXPECT_TRUE(safe_for_command_line(text)) << text;
  }
}

}  // namespace
}  // namespace arrasto
