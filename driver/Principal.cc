#include "driver/Principal.h"

#include <string>
#include <string_view>
#include <vector>

#include "driver/Gnu.h"
#include "driver/case_file.h"
#include "driver/case_input.h"
#include "driver/model_limits.h"
#include "driver/run_names.h"
#include "driver/sweep.h"
#include "services/command_launcher.h"
#include "services/diagnostics.h"
#include "services/file_units.h"
#include "services/routine_marker.h"
#include "services/value_writer.h"

namespace arrasto {
namespace {

using V = ValueItem;

// " # Número de Mach ..." with the Windows-1252 byte for "ú".
constexpr std::string_view kCurveHeader =
    " # N\xFAmero de Mach            V(km/h)           Coeficiente de arrasto";

// A launch whose command carries text from an input file happens only when
// that text cannot be taken for the command interpreter's own syntax;
// otherwise it is skipped like a launch that failed.
void launch_carrying(std::string_view command, std::string_view file_text) {
  if (safe_for_command_line(file_text)) launch_command(command);
}

void write_report(const CaseInput& in, const StepDrag& last) {
  ARRASTO_ROUTINE();
  constexpr int u = kReportUnit;
  const V blank = V::Text("");
  ARRASTO_LINE(); write_values(u, {V::Text("COEFICIENTE DE ARRASTO PARA MACHI ="),
                                   V::Real8(in.max_mach)});
  ARRASTO_LINE(); write_values(u, {blank});
  ARRASTO_LINE(); write_values(u, {V::Text("Coeficiente de arrasto de atrito:"),
                                   V::Real8(last.cd_friction)});
  ARRASTO_LINE(); write_values(u, {blank});
  ARRASTO_LINE(); write_values(u, {V::Text("Coeficiente de arrasto de base:"),
                                   V::Real8(last.cd_base)});
  ARRASTO_LINE(); write_values(u, {blank});
  ARRASTO_LINE(); write_values(u, {V::Text("Coeficiente de arrasto do tubo-guia:"),
                                   V::Real8(last.cd_protuberance)});
  ARRASTO_LINE(); write_values(u, {blank});
  ARRASTO_LINE(); write_values(u, {V::Text("Coeficiente de arrasto de press\xE3o:"),
                                   V::Real4(last.cd_pressure)});
  ARRASTO_LINE(); write_values(u, {blank});
  ARRASTO_LINE(); write_values(u, {V::Text("Coeficiente de arrasto de interfer\xEAncia:"),
                                   V::Real8(last.cd_interference)});
  ARRASTO_LINE(); write_values(u, {blank});
  ARRASTO_LINE(); write_values(u, {blank});
  ARRASTO_LINE(); write_values(u, {V::Text("COEFICIENTE DE ARRASTO TOTAL:"),
                                   V::Real8(last.cd_total)});
  ARRASTO_LINE(); write_values(u, {blank});
  ARRASTO_LINE(); write_values(u, {V::Text("COEFICIENTE DE ARRASTO M\xC9" "DIO:"),
                                   V::Real8(last.cd_mean)});
}

void show_refusal(const std::vector<std::string>& notices) {
  ARRASTO_ROUTINE();
  for (const std::string& notice : notices) {
    ARRASTO_LINE(); write_record(kConsoleUnit, notice);
  }
}

}  // namespace

int MAIN__() {
  ARRASTO_ROUTINE();
  // 1-2: the user names the case file in dados.txt.
  launch_command(kCaseListEditorCommand);
  ARRASTO_LINE(); const std::string case_file_name = read_case_file_name();

  // 3-6: the user edits the case; it is read, converted and derived.
  launch_carrying(case_editor_command(case_file_name), case_file_name);
  CaseInput in;
  CaseGeometry geometry;
  ARRASTO_LINE(); read_case(case_file_path(case_file_name), in, geometry);
  convert_lengths_to_millimetres(in);
  derive_geometry(in, geometry);

  // 7: a case that cannot be run stops here, before any result file exists.
  const std::string_view case_name(in.case_name.data(), in.case_name.size());
  if (const auto notices = case_refusal_notices(in); !notices.empty()) {
    ARRASTO_LINE(); show_refusal(notices);
    return kRefusedCaseStatus;
  }
  ARRASTO_LINE(); open_unit(kCurveUnit, curve_file_path(case_name));
  ARRASTO_LINE(); open_unit(kTrajectoryUnit, trajectory_file_path(case_name));
  ARRASTO_LINE(); write_values(kCurveUnit, {V::Text(kCurveHeader)});

  // 8-10: the sweep writes the console, the curve and the trajectory file.
  const std::string curve_viewer = curve_command(case_name);
  StepDrag last_step;
  UnitRecordSink console(kConsoleUnit);
  UnitRecordSink curve(kCurveUnit);
  UnitRecordSink trajectory(kTrajectoryUnit);
  ModelLimitWatch limits(in);
  ARRASTO_LINE(); run_sweep(in, geometry, last_step,
                            SweepOutputs{console, curve, trajectory, &limits});
  // Where the formulas no longer hold, the user hears it; the results stay.
  for (const std::string& warning : limits.warnings()) write_error_line(warning);
  ARRASTO_LINE(); close_unit(kCurveUnit);
  ARRASTO_LINE(); close_unit(kTrajectoryUnit);

  // 11-13: the curve in the editor, then on screen and to PNG.
  launch_carrying(curve_viewer, case_name);
  ARRASTO_LINE(); GRAFICOS(case_name);
  launch_command(kGnuplotCommand);

  // 14-15: the report, written after gnuplot has ended, then shown.
  ARRASTO_LINE(); open_unit(kReportUnit, report_file_path(case_name));
  ARRASTO_LINE(); write_report(in, last_step);
  ARRASTO_LINE(); close_unit(kReportUnit);
  launch_carrying(report_command(case_name), case_name);
  return 0;
}

}  // namespace arrasto
