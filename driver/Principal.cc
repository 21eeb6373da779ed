#include "driver/Principal.h"

#include <string>
#include <string_view>
#include <vector>

#include "case/case_file.h"
#include "case/case_input.h"
#include "case/text_field.h"
#include "driver/Gnu.h"
#include "driver/case_list.h"
#include "driver/case_run.h"
#include "driver/run_names.h"
#include "platform/platform.h"
#include "services/command_launcher.h"
#include "services/diagnostics.h"
#include "services/file_units.h"
#include "services/routine_marker.h"
#include "services/value_writer.h"

namespace arrasto {
namespace {

// A launch whose command carries text from an input file happens only when
// that text cannot be taken for the command interpreter's own syntax;
// otherwise it is skipped like a launch that failed.
void launch_carrying(std::string_view command, std::string_view file_text) {
  if (safe_for_command_line(file_text)) launch_command(command);
}

// 11-13: the curve in the editor, then on screen and to PNG; before them,
// where the formulas no longer held, the user hears it (the results stay).
class ShowCurve final : public CaseRunStages {
 public:
  void curve_files_closed(std::string_view case_name,
                          const std::vector<std::string>& warnings) override {
    ARRASTO_ROUTINE();
    for (const std::string& warning : warnings) write_error_line(warning);
    launch_carrying(curve_command(case_name), case_name);
    ARRASTO_LINE(); GRAFICOS(case_name);
    launch_command(kGnuplotCommand);
  }
};

// "meu foguete.txt" without quotes names Entrada/meu, which the editor and
// the open would create empty: said before that happens.
void hint_if_name_stopped_at_blank(const std::string& case_file_name,
                                   std::string_view case_list_line) {
  platform::FileIdentity identity;
  const bool exists =
      platform::file_identity(trimmed_text(case_file_path(case_file_name)), identity);
  if (const std::string hint = unquoted_name_hint(case_list_line, exists); !hint.empty()) {
    write_error_line(hint);
  }
}

void show_refusal(const std::vector<std::string>& notices) {
  ARRASTO_ROUTINE();
  for (const std::string& notice : notices) {
    ARRASTO_LINE(); write_record(kConsoleUnit, notice);
  }
}

}  // namespace

int MAIN__(ModelChoice model) {
  ARRASTO_ROUTINE();
  // Started in the wrong folder (a double-click elsewhere): said at once,
  // before any editor opens; the run then fails where it always did.
  if (const std::string hint = missing_folder_hint(); !hint.empty()) write_error_line(hint);

  // 1-2: the user names the case file in dados.txt.
  launch_command(kCaseListEditorCommand);
  std::string case_list_line;
  ARRASTO_LINE(); const std::string case_file_name = read_case_file_name(&case_list_line);
  hint_if_name_stopped_at_blank(case_file_name, case_list_line);

  // 3-4: the user edits the case; it is read.
  launch_carrying(case_editor_command(case_file_name), case_file_name);
  CaseInput in;
  const ExtrasUse extras = extras_use(model);
  ARRASTO_LINE(); read_case(case_file_path(case_file_name), in, MissingFile::kCreate, extras);
  for (const std::string& warning : in.read_warnings) write_error_line(warning);

  // 5-14: converted, derived, checked, swept into the curve files, shown,
  // plotted and reported.
  UnitRecordSink console(kConsoleUnit);
  ShowCurve show_curve;
  const CaseRunOutputs outputs{kInteractiveResultDirectory, console, nullptr, &show_curve};
  ARRASTO_LINE(); const CaseRunResult result = run_case(in, outputs, model);
  if (!result.refusal.empty()) {
    ARRASTO_LINE(); show_refusal(result.refusal);
    return kRefusedCaseStatus;
  }

  // 15: the report in the editor.
  const std::string_view case_name(in.case_name.data(), in.case_name.size());
  launch_carrying(report_command(case_name), case_name);
  return 0;
}

}  // namespace arrasto
