// The process entry: one run of MAIN__, then the services end the process.
#include "driver/Principal.h"
#include "services/console_events.h"
#include "services/diagnostics.h"
#include "services/file_units.h"

int main() {
  // Before any other thread exists: Ctrl+C and its kind end the run cleanly.
  arrasto::install_console_event_handler();
  const int status = arrasto::MAIN__();
  if (status == 0) arrasto::finish_run();
  arrasto::close_all_units();
  return status;
}
