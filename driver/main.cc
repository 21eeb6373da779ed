// The process entry: one run of MAIN__, then the services end the process.
#include "driver/Principal.h"
#include "services/console_events.h"
#include "services/diagnostics.h"

int main() {
  // Before any other thread exists: Ctrl+C and its kind end the run cleanly.
  arrasto::install_console_event_handler();
  const int status = arrasto::MAIN__();
  // A refused case ends the same way as every other run.
  arrasto::end_process(status);
}
