// Console control events on Windows: the system runs the handler on a thread
// of its own for each event.
#include <windows.h>

#include <atomic>

#include "platform/platform.h"

namespace arrasto::platform {
namespace {

// Written once, before the handler is registered.
ConsoleEventHandler event_handler = nullptr;
std::atomic<bool> event_taken = false;

void take(ConsoleEvent event) {
  event_taken = true;
  event_handler(event);
}

BOOL WINAPI on_control_event(DWORD type) {
  switch (type) {
    case CTRL_C_EVENT: take(ConsoleEvent::kControlC); break;
    case CTRL_BREAK_EVENT: take(ConsoleEvent::kControlBreak); break;
    case CTRL_CLOSE_EVENT: take(ConsoleEvent::kWindowClose); break;
    default: break;
  }
  // Log-off, shut-down and the like are left to the system.
  return FALSE;
}

}  // namespace

bool console_event_arrived() { return event_taken; }

int console_event_exit_status(ConsoleEvent) {
  return static_cast<int>(STATUS_CONTROL_C_EXIT);
}

void watch_console_events(ConsoleEventHandler handler) {
  if (event_handler != nullptr) return;
  event_handler = handler;
  SetConsoleCtrlHandler(on_control_event, TRUE);
}

}  // namespace arrasto::platform
