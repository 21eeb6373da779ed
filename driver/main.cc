// The process entry: one run of MAIN__, then the services end the process.
#include "driver/Principal.h"
#include "services/console_events.h"
#include "services/diagnostics.h"

int main() {
  // Before any other thread exists: Ctrl+C and its kind end the run cleanly.
  arrasto::install_console_event_handler();
  // Never a return from main: static destructors would run while the thread
  // that waits for console events may still act. Whatever the status, the
  // process ends under the diagnostics lock.
  arrasto::end_process(arrasto::MAIN__());
}
