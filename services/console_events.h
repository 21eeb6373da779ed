// Console control events: Ctrl+C, Ctrl+Break and the closing of the console
// window end the run from a thread of their own.
#ifndef ARRASTO_SERVICES_CONSOLE_EVENTS_H_
#define ARRASTO_SERVICES_CONSOLE_EVENTS_H_

#include <string_view>

#include "platform/platform.h"

namespace arrasto {

// From now on each console control event ends the run: diagnostic 200
// naming the event, the traceback of the thread that took it, every unit
// closed, and the event's exit status. Call it once at the start of the
// process, before MAIN__ and before any other thread exists.
void install_console_event_handler();

// From now on an event ends the run with the status that scripts expect of
// an interrupted program, 128 + the signal's number: 130 for Ctrl+C, 131
// for Ctrl+Break, 129 for the closed window. A batch of cases cut short
// never reports success.
void end_console_events_as_interrupted();

// After a launched program has ended: when a console event has come in the
// meantime (the same Ctrl+C may well have ended that program), the run does
// not go on; the calling thread waits here while the event ends the run.
void stay_if_console_event_arrived();

// The name diagnostic 200 shows for an event: "control-C", "control-BREAK"
// or "window-CLOSE".
std::string_view console_event_name(platform::ConsoleEvent event);

// The exit status of a run ended by an event: 0, 1 or 2, in that order
// (130, 131, 129 after end_console_events_as_interrupted).
int console_event_exit_status(platform::ConsoleEvent event);

}  // namespace arrasto

#endif  // ARRASTO_SERVICES_CONSOLE_EVENTS_H_
