/*
 * Runs the decision to wait for Enter through process counts 0 to 3; the count is an argument, so
 * no real console is needed.
 */
#include "services/closing_prompt.h"

#include <gtest/gtest.h>

namespace arrasto {
namespace {

TEST(ClosingPromptTest, WaitsOnlyWhenAloneOnItsConsole) {
  struct Case {
    unsigned attached;
    bool waits;
    const char* how_started;
  };
  const Case cases[] = {
      {0, false, "no console at all (a service, wine without a terminal)"},
      {1, true, "a double-click: the console was opened for the program alone"},
      {2, false, "from cmd: the interpreter keeps the console"},
      {3, false, "from a script run by cmd"},
  };
  for (const Case& c : cases) {
    // The text tells which way of starting failed.
    EXPECT_EQ(should_wait_for_enter(c.attached), c.waits) << c.how_started;
  }
}

}  // namespace
}  // namespace arrasto
