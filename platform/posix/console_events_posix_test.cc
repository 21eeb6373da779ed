#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "platform/platform.h"

namespace arrasto::platform {
namespace {

// Says which event came and on which thread, then ends the process with a
// status of its own for each event.
pthread_t main_thread;

void report_event(ConsoleEvent event) {
  const bool own_thread = !pthread_equal(pthread_self(), main_thread);
  std::fprintf(stderr, "event %d on %s thread\n", static_cast<int>(event),
               own_thread ? "its own" : "the main");
  std::_Exit(10 + static_cast<int>(event));
}

// Sends the signal to the whole process, as a terminal does, and waits for
// the handler to end it; 99 when no handler did within `wait_ms`.
void send_and_wait(int signal_number, int wait_ms = 5000) {
  main_thread = pthread_self();
  watch_console_events(report_event);
  kill(getpid(), signal_number);
  for (int waited = 0; waited < wait_ms; waited += 10) usleep(10000);
  std::_Exit(99);
}

struct SignalCase {
  int signal_number;
  int exit_status;
  const char* message;
};

TEST(ConsoleEventsPosixDeathTest, EachWatchedSignalReachesTheHandlerOnItsOwnThread) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const SignalCase c : {SignalCase{SIGINT, 10, "event 0 on its own thread"},
                             SignalCase{SIGQUIT, 11, "event 1 on its own thread"},
                             SignalCase{SIGHUP, 12, "event 2 on its own thread"}}) {
    EXPECT_EXIT(send_and_wait(c.signal_number), ::testing::ExitedWithCode(c.exit_status),
                c.message);
  }
}

TEST(ConsoleEventsPosixDeathTest, ASignalStartedIgnoredStaysIgnored) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        signal(SIGHUP, SIG_IGN);
        send_and_wait(SIGHUP, 300);
      },
      ::testing::ExitedWithCode(99), "");
}

TEST(ConsoleEventsPosixDeathTest, OtherSignalsKeepTheirDefaultAction) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(send_and_wait(SIGTERM), ::testing::KilledBySignal(SIGTERM), "");
}

}  // namespace
}  // namespace arrasto::platform
