/*
 * Turns a console event into the end of the run: the installed callback looks up the event's name
 * and exit status and hands both to the diagnostics, which end the process. A thread back from a
 * launched program parks here instead of racing that end.
 */
#include "services/console_events.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "services/diagnostics.h"

namespace arrasto {
namespace {

using platform::ConsoleEvent;

// Atomic because an event's thread may read it while another sets it; once true it stays so.
std::atomic<bool> interrupted_statuses{false};

[[noreturn]] void end_run_for(ConsoleEvent event) {
  end_run_for_console_event(console_event_name(event), console_event_exit_status(event));
}

}  // namespace

std::string_view console_event_name(ConsoleEvent event) {
  switch (event) {
    case ConsoleEvent::kControlC: return "control-C";
    case ConsoleEvent::kControlBreak: return "control-BREAK";
    case ConsoleEvent::kWindowClose: return "window-CLOSE";
  }
  return "control-C";
}

// The flag is read when the event is handled, so Ctrl+C gives 0 before the switch to interrupted
// statuses and 130 after it.
int console_event_exit_status(ConsoleEvent event) {
  if (interrupted_statuses.load()) {
    switch (event) {
      case ConsoleEvent::kControlC: return 130;
      case ConsoleEvent::kControlBreak: return 131;
      case ConsoleEvent::kWindowClose: return 129;
    }
  }
  switch (event) {
    case ConsoleEvent::kControlC: return 0;
    case ConsoleEvent::kControlBreak: return 1;
    case ConsoleEvent::kWindowClose: return 2;
  }
  return 0;
}

void end_console_events_as_interrupted() { interrupted_statuses.store(true); }

void install_console_event_handler() { platform::watch_console_events(end_run_for); }

void stay_if_console_event_arrived() {
  if (!platform::console_event_arrived()) return;
  // The event's own thread ends the process.
  while (true) std::this_thread::sleep_for(std::chrono::hours(1));
}

}  // namespace arrasto
