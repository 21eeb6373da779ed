#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "platform/platform.h"
#include "platform/posix/console_events_posix.h"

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

TEST(ConsoleEventsPosixTest, ExitStatusIsTheShellsForTheSignal) {
  EXPECT_EQ(console_event_exit_status(ConsoleEvent::kControlC), 128 + SIGINT);
  EXPECT_EQ(console_event_exit_status(ConsoleEvent::kControlBreak), 128 + SIGQUIT);
  EXPECT_EQ(console_event_exit_status(ConsoleEvent::kWindowClose), 128 + SIGHUP);
}

// Under nohup all three signals start ignored and none is watched; programs
// launched later must still get the start-up mask, not one with SIGPIPE
// blocked by a write in between. 0: the mask given is the start-up one.
[[noreturn]] void launch_mask_under_nohup() {
  for (const int signal_number : {SIGINT, SIGQUIT, SIGHUP}) signal(signal_number, SIG_IGN);
  watch_console_events(report_event);
  sigset_t pipe_signal;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe_signal, nullptr);  // as a first write does
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t given;
  const bool ok = posix::give_start_up_signal_mask(attributes) &&
                  posix_spawnattr_getsigmask(&attributes, &given) == 0 &&
                  sigismember(&given, SIGPIPE) == 0;
  std::_Exit(ok ? 0 : 1);
}

TEST(ConsoleEventsPosixDeathTest, LaunchesUnderNohupGetTheStartUpMask) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(launch_mask_under_nohup(), ::testing::ExitedWithCode(0), "");
}

TEST(ConsoleEventsPosixDeathTest, OtherSignalsKeepTheirDefaultAction) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(send_and_wait(SIGTERM), ::testing::KilledBySignal(SIGTERM), "");
}

}  // namespace
}  // namespace arrasto::platform
