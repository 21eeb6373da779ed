#include "driver/run_names.h"

#include "case/text_field.h"

namespace arrasto {
namespace {

constexpr std::string_view kInputDirectory = "./Entrada/";
constexpr std::string_view kOutputDirectory = "./Saida/";
constexpr std::string_view kEditorPrefix = "Notepad ";
// "Curva_trajetória_" with the Windows-1252 byte for the accented letter.
constexpr std::string_view kTrajectoryPrefix = "Curva_trajet\xF3ria_";

}  // namespace

std::string case_editor_command(std::string_view case_file_name) {
  return compose(118, {kEditorPrefix, kInputDirectory, case_file_name});
}

std::string case_file_path(std::string_view case_file_name) {
  return compose(110, {kInputDirectory, case_file_name});
}

std::string curve_file_name(std::string_view case_name) {
  return compose(100, {"Curva_", trimmed_text(case_name), ".txt"});
}

std::string trajectory_file_name(std::string_view case_name) {
  return compose(100, {kTrajectoryPrefix, trimmed_text(case_name), ".txt"});
}

std::string curve_file_path(std::string_view case_name) {
  return compose(108, {kOutputDirectory, curve_file_name(case_name)});
}

std::string trajectory_file_path(std::string_view case_name) {
  return compose(108, {kOutputDirectory, trajectory_file_name(case_name)});
}

std::string curve_command(std::string_view case_name) {
  return concatenate({kEditorPrefix, kOutputDirectory, trim(curve_file_name(case_name))});
}

std::string report_file_path(std::string_view case_name) {
  return concatenate({kOutputDirectory, trimmed_text(case_name), ".txt"});
}

std::string report_command(std::string_view case_name) {
  return concatenate({kEditorPrefix, report_file_path(case_name)});
}

}  // namespace arrasto
