// Console control events on POSIX systems: SIGINT stands for Ctrl+C, SIGQUIT
// for Ctrl+Break and SIGHUP for the closing of the terminal window. They are
// blocked in every thread and taken one at a time by a thread that waits for
// them, so the handler runs on a thread of its own, never inside whatever
// the main thread was doing.
#include <pthread.h>
#include <signal.h>

#include <atomic>

#include "platform/platform.h"
#include "platform/posix/console_events_posix.h"

namespace arrasto::platform {
namespace {

struct WatchedSignal {
  int number;
  ConsoleEvent event;
};

constexpr WatchedSignal kWatchedSignals[] = {
    {SIGINT, ConsoleEvent::kControlC},
    {SIGQUIT, ConsoleEvent::kControlBreak},
    {SIGHUP, ConsoleEvent::kWindowClose},
};

// Written once, before the waiting thread exists; only read afterwards.
ConsoleEventHandler event_handler = nullptr;
sigset_t watched_set;
sigset_t start_up_mask;
bool start_up_mask_saved = false;
// Set as soon as the waiting thread has taken an event.
std::atomic<bool> event_taken = false;

// A process started with a signal ignored (nohup, a background job of a
// shell without job control) was asked to outlive that signal.
bool started_ignoring(int signal_number) {
  struct sigaction current {};
  return sigaction(signal_number, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

ConsoleEvent event_of(int signal_number) {
  for (const WatchedSignal& watched : kWatchedSignals) {
    if (watched.number == signal_number) return watched.event;
  }
  return ConsoleEvent::kControlC;
}

void* wait_for_events(void*) {
  while (true) {
    int signal_number = 0;
    if (sigwait(&watched_set, &signal_number) != 0) continue;
    event_taken = true;
    event_handler(event_of(signal_number));
  }
}

bool start_waiting_thread() {
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) return false;
  pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
  pthread_t thread;
  const bool started = pthread_create(&thread, &attributes, wait_for_events, nullptr) == 0;
  pthread_attr_destroy(&attributes);
  return started;
}

}  // namespace

void watch_console_events(ConsoleEventHandler handler) {
  if (event_handler != nullptr) return;
  // Kept before anything else, also when no signal is watched (all three
  // ignored under nohup): the program's threads later block signals of
  // their own (SIGPIPE while writing), which launched programs must not
  // inherit.
  if (pthread_sigmask(SIG_SETMASK, nullptr, &start_up_mask) != 0) return;
  start_up_mask_saved = true;
  sigemptyset(&watched_set);
  bool any = false;
  for (const WatchedSignal& watched : kWatchedSignals) {
    if (started_ignoring(watched.number)) continue;
    sigaddset(&watched_set, watched.number);
    any = true;
  }
  if (!any) return;

  event_handler = handler;
  if (pthread_sigmask(SIG_BLOCK, &watched_set, nullptr) != 0) return;
  // Without the waiting thread the signals keep their default action.
  if (!start_waiting_thread()) pthread_sigmask(SIG_SETMASK, &start_up_mask, nullptr);
}

int console_event_exit_status(ConsoleEvent event) {
  for (const WatchedSignal& watched : kWatchedSignals) {
    if (watched.event == event) return 128 + watched.number;
  }
  return 128 + SIGINT;
}

bool console_event_arrived() {
  if (event_taken) return true;
  if (!start_up_mask_saved) return false;
  sigset_t pending;
  if (sigpending(&pending) != 0) return false;
  for (const WatchedSignal& watched : kWatchedSignals) {
    if (sigismember(&watched_set, watched.number) == 1 &&
        sigismember(&pending, watched.number) == 1) {
      return true;
    }
  }
  return false;
}

namespace posix {

bool give_start_up_signal_mask(posix_spawnattr_t& attributes) {
  sigset_t mask;
  if (start_up_mask_saved) {
    mask = start_up_mask;
  } else if (pthread_sigmask(SIG_SETMASK, nullptr, &mask) != 0) {
    return false;
  }
  short flags = 0;
  if (posix_spawnattr_getflags(&attributes, &flags) != 0) return false;
  return posix_spawnattr_setsigmask(&attributes, &mask) == 0 &&
         posix_spawnattr_setflags(&attributes, flags | POSIX_SPAWN_SETSIGMASK) == 0;
}

}  // namespace posix
}  // namespace arrasto::platform
