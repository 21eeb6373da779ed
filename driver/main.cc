// The process entry: without arguments one run of MAIN__, the guided
// workflow; with arguments the usage text, the version, a batch of cases or
// the import of a design file.
// Every way out goes through the services, which end the process.
#include <string>
#include <string_view>
#include <vector>

#include "driver/Principal.h"
#include "driver/batch_run.h"
#include "driver/command_line.h"
#include "platform/platform.h"
#include "services/closing_prompt.h"
#include "driver/design_run.h"
#include "services/console_events.h"
#include "services/diagnostics.h"
#include "services/standard_streams.h"

namespace {

// The guided run, the one a double-click (or a shortcut) starts: alone on
// its console, its window stays open at the end until Enter.
[[noreturn]] void run_guided(arrasto::ModelChoice model = arrasto::ModelChoice::kClassico) {
  arrasto::offer_closing_prompt();
  arrasto::end_process(arrasto::MAIN__(model));
}

}  // namespace

int main(int argc, char** argv) {
  // Before any other thread exists: Ctrl+C and its kind end the run cleanly.
  arrasto::install_console_event_handler();
  // Never a return from main: static destructors would run while the thread
  // that waits for console events may still act. Whatever the status, the
  // process ends under the diagnostics lock.
  if (argc <= 1) run_guided();

  const std::vector<std::string> arguments = arrasto::platform::command_line_arguments(argc, argv);
  const std::vector<std::string_view> args(arguments.begin(), arguments.end());
  const arrasto::CommandLine line = arrasto::parse_command_line(args);
  using Kind = arrasto::CommandLine::Kind;
  switch (line.kind) {
    case Kind::kHelp:
    case Kind::kVersion: {
      const std::string text =
          line.kind == Kind::kHelp ? arrasto::usage_text() : arrasto::version_text();
      // Output that went nowhere (a full disk) is a failure, as in any tool.
      if (!arrasto::write_standard_output(text)) {
        arrasto::end_process(arrasto::standard_output_failure_status());
      }
      arrasto::end_process(0);
    }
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
  run_guided(line.batch.model);
}
