// Console control events on Windows: the system runs the handler on a thread
// of its own for each event.
#include <windows.h>

#include "platform/platform.h"

namespace arrasto::platform {
namespace {

// Written once, before the handler is registered.
ConsoleEventHandler event_handler = nullptr;

BOOL WINAPI on_control_event(DWORD type) {
  switch (type) {
    case CTRL_C_EVENT: event_handler(ConsoleEvent::kControlC); break;
    case CTRL_BREAK_EVENT: event_handler(ConsoleEvent::kControlBreak); break;
    case CTRL_CLOSE_EVENT: event_handler(ConsoleEvent::kWindowClose); break;
    default: break;
  }
  // Log-off, shut-down and the like are left to the system.
  return FALSE;
}

}  // namespace

void watch_console_events(ConsoleEventHandler handler) {
  if (event_handler != nullptr) return;
  event_handler = handler;
  SetConsoleCtrlHandler(on_control_event, TRUE);
}

}  // namespace arrasto::platform
