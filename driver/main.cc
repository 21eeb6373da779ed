// The process entry: without arguments one run of MAIN__, the guided
// workflow; with arguments the usage text, the version, a batch of cases or
// the import of a design file.
// Every way out goes through the services, which end the process.
#include <string_view>
#include <vector>

#include "driver/Principal.h"
#include "driver/batch_run.h"
#include "driver/command_line.h"
#include "driver/design_run.h"
#include "services/console_events.h"
#include "services/diagnostics.h"
#include "services/standard_streams.h"

int main(int argc, char** argv) {
  // Before any other thread exists: Ctrl+C and its kind end the run cleanly.
  arrasto::install_console_event_handler();
  // Never a return from main: static destructors would run while the thread
  // that waits for console events may still act. Whatever the status, the
  // process ends under the diagnostics lock.
  if (argc <= 1) arrasto::end_process(arrasto::MAIN__());

  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const arrasto::CommandLine line = arrasto::parse_command_line(args);
  using Kind = arrasto::CommandLine::Kind;
  switch (line.kind) {
    case Kind::kHelp:
      arrasto::write_standard_output(arrasto::usage_text());
      arrasto::end_process(0);
    case Kind::kVersion:
      arrasto::write_standard_output(arrasto::version_text());
      arrasto::end_process(0);
    case Kind::kUsageError:
      arrasto::write_standard_error("arrasto: " + line.error + "\nveja arrasto --ajuda\n");
      arrasto::end_process(arrasto::kUsageErrorStatus);
    case Kind::kBatch:
      arrasto::end_process(arrasto::run_batch(line.batch));
    case Kind::kImport:
      arrasto::end_process(arrasto::run_import(line.batch));
    case Kind::kInteractive:
      break;
  }
  // "arrasto --modelo moderno": the guided workflow with the model chosen.
  arrasto::end_process(arrasto::MAIN__(line.batch.model));
}
