// The names of the files a run uses and the commands it launches, composed
// as fixed-length fields from the two names the input gives: the case file
// name (from dados.txt) and the case name (inside the case).
#ifndef ARRASTO_DRIVER_RUN_NAMES_H_
#define ARRASTO_DRIVER_RUN_NAMES_H_

#include <string>
#include <string_view>

namespace arrasto {

inline constexpr std::string_view kCaseListFileName = "dados.txt";
inline constexpr std::string_view kCaseListEditorCommand = "Notepad dados.txt";
inline constexpr std::string_view kGnuplotCommand = ".\\gnuplot\\wgnuplot Comandos_Gnu.gnu";
inline constexpr std::string_view kPlotScriptFileName = "Comandos_Gnu.gnu";

// Unit numbers of the run (the diagnostics name them); the case file's, 1,
// is the case reader's (kCaseUnit).
inline constexpr int kCaseListUnit = 2;
inline constexpr int kCurveUnit = 7;
inline constexpr int kTrajectoryUnit = 9;
inline constexpr int kPlotScriptUnit = 7;
inline constexpr int kReportUnit = 8;

// From the case file name, taken whole (100 characters, not adjusted).
std::string case_editor_command(std::string_view case_file_name);  // 118
std::string case_file_path(std::string_view case_file_name);       // 110

// From the case name (100 characters), left-adjusted and trimmed.
std::string curve_file_name(std::string_view case_name);       // 100
std::string trajectory_file_name(std::string_view case_name);  // 100
std::string curve_file_path(std::string_view case_name);       // 108
std::string trajectory_file_path(std::string_view case_name);  // 108
// Never cut nor filled: "./Saida/" + name + ".txt".
std::string report_file_path(std::string_view case_name);
// The editor on the file as it was written, however long its name: the
// curve file under its (maybe cut) 100-character name, the whole report.
// Never cut nor filled.
std::string curve_command(std::string_view case_name);
std::string report_command(std::string_view case_name);

}  // namespace arrasto

#endif  // ARRASTO_DRIVER_RUN_NAMES_H_
