#include "driver/case_file.h"

#include <optional>
#include <span>
#include <string_view>

#include "driver/Unidades.h"
#include "driver/case_values.h"
#include "driver/run_names.h"
#include "driver/text_field.h"
#include "services/diagnostics.h"
#include "services/file_units.h"
#include "services/routine_marker.h"
#include "services/value_reader.h"

namespace arrasto {
namespace {

// The one value of dados.txt, named as a failed read shows it.
constexpr std::string_view kCaseFileNameValueName = "nome do arquivo do caso";

// Value `number` of a case file, named as the case files' comments name it.
ValueLabel case_value_label(int number) {
  return ValueLabel{number, kCaseValues[static_cast<std::size_t>(number - 1)].name};
}

// The file as the user knows it: the run's "./" adds nothing.
std::string shown_file_name(int unit) {
  std::string name = unit_given_name(unit);
  if (name.starts_with("./") || name.starts_with(".\\")) name.erase(0, 2);
  return name;
}

// The `chave = valor` lines after value 32; a bad one ends the run with its
// diagnostic on the unit, after the line that says where it stood.
void read_case_extras(int unit, CaseInput& in) {
  const int lines_before = unit_records_read(unit);
  CaseExtrasReader reader;
  std::optional<CaseExtrasReader::Failure> failure;
  std::string_view record;
  while (!failure && read_record(unit, record)) failure = reader.read_line(record);
  if (!failure) failure = reader.finish(in.body_length);
  if (failure) {
    raise_diagnostic(failure->status, unit,
                     case_extras_hint(shown_file_name(unit), lines_before, *failure));
  }
  in.extras = reader.extras();
}

}  // namespace

ReadHint case_extras_hint(std::string_view file, int lines_before,
                          const CaseExtrasReader::Failure& failure) {
  ReadHint hint;
  hint.file = std::string(file);
  hint.line = lines_before + failure.line;
  hint.found = failure.found;
  hint.advice = failure.why;
  return hint;
}

std::string read_case_file_name() {
  ARRASTO_ROUTINE();
  std::string case_file_name(kCaseFileNameLength, ' ');
  ARRASTO_LINE(); open_unit(kCaseListUnit, kCaseListFileName);
  ARRASTO_LINE(); read_value(kCaseListUnit, std::span<char>(case_file_name),
                             ValueLabel{1, kCaseFileNameValueName});
  ARRASTO_LINE(); close_unit(kCaseListUnit);
  return case_file_name;
}

void read_case(std::string_view path_field, CaseInput& in, CaseGeometry& geometry,
               MissingFile missing) {
  ARRASTO_ROUTINE();
  constexpr int u = kCaseUnit;
  ARRASTO_LINE(); open_unit(u, path_field, missing);
  ARRASTO_LINE(); read_value(u, std::span<char>(in.case_name), case_value_label(1));
  ARRASTO_LINE(); read_value(u, in.length_unit, case_value_label(2));
  ARRASTO_LINE(); read_value(u, in.air_temperature_c, case_value_label(3));
  ARRASTO_LINE(); read_value(u, in.air_pressure_kpa, case_value_label(4));
  ARRASTO_LINE(); read_value(u, in.body_transition_re, case_value_label(5));
  ARRASTO_LINE(); read_value(u, in.fin_transition_re, case_value_label(6));
  ARRASTO_LINE(); read_value(u, in.max_mach, case_value_label(7));
  ARRASTO_LINE(); read_value(u, in.mach_steps, case_value_label(8));
  derive_air_state(in, geometry);
  ARRASTO_LINE(); read_value(u, in.nose_shape, case_value_label(9));
  ARRASTO_LINE(); read_value(u, in.nose_length, case_value_label(10));
  ARRASTO_LINE(); read_value(u, in.nose_diameter, case_value_label(11));
  ARRASTO_LINE(); read_value(u, in.body_length, case_value_label(12));
  ARRASTO_LINE(); read_value(u, in.body_diameter, case_value_label(13));
  ARRASTO_LINE(); read_value(u, in.fin_count, case_value_label(14));
  ARRASTO_LINE(); read_value(u, in.fin_profile, case_value_label(15));
  ARRASTO_LINE(); read_value(u, in.fin_thickness, case_value_label(16));
  ARRASTO_LINE(); read_value(u, in.fin_root_chord, case_value_label(17));
  ARRASTO_LINE(); read_value(u, in.fin_tip_chord, case_value_label(18));
  ARRASTO_LINE(); read_value(u, in.fin_span, case_value_label(19));
  ARRASTO_LINE(); read_value(u, in.fin_sweep_length, case_value_label(20));
  ARRASTO_LINE(); read_value(u, in.m_section_flag, case_value_label(21));
  ARRASTO_LINE(); read_value(u, in.m_section_length, case_value_label(22));
  ARRASTO_LINE(); read_value(u, in.m_section_diameter, case_value_label(23));
  ARRASTO_LINE(); read_value(u, in.base_exclusion_flag, case_value_label(24));
  ARRASTO_LINE(); read_value(u, in.base_exclusion_diameter, case_value_label(25));
  ARRASTO_LINE(); read_value(u, in.lug_flag, case_value_label(26));
  ARRASTO_LINE(); read_value(u, in.lug_outer_diameter, case_value_label(27));
  ARRASTO_LINE(); read_value(u, in.lug_wall_thickness, case_value_label(28));
  ARRASTO_LINE(); read_value(u, in.lug_length, case_value_label(29));
  ARRASTO_LINE(); read_value(u, in.estopim_flag, case_value_label(30));
  ARRASTO_LINE(); read_value(u, in.estopim_diameter, case_value_label(31));
  ARRASTO_LINE(); read_value(u, in.estopim_length, case_value_label(32));
  ARRASTO_LINE(); read_case_extras(u, in);
  ARRASTO_LINE(); close_unit(u);
}

void convert_lengths_to_millimetres(CaseInput& in) {
  auto convert = in.length_unit == 2 ? &PES : in.length_unit == 3 ? &POLEGADAS : nullptr;
  if (convert == nullptr) return;
  convert(in.nose_length, in.nose_diameter, in.body_length, in.body_diameter,
          in.fin_thickness, in.fin_root_chord, in.fin_tip_chord, in.fin_span,
          in.fin_sweep_length, in.base_exclusion_diameter, in.lug_outer_diameter,
          in.lug_wall_thickness, in.lug_length, in.m_section_length,
          in.m_section_diameter);
  // The extras' lengths, by the same factor as the others.
  const double factor = in.length_unit == 2 ? 304.8 : 25.4;
  for (const CaseExtraInfo& info : kCaseExtras) {
    if (!info.length) continue;
    std::optional<double>& length = *std::get<std::optional<double>*>(case_extra_ref(in.extras, info));
    if (length) *length *= factor;
  }
}

namespace {

std::string code_notice(std::string_view field, std::int32_t value,
                        std::string_view allowed) {
  return "Caso recusado: " + std::string(field) + " = " + std::to_string(value) +
         " (deve ser " + std::string(allowed) + ")";
}

// Windows opens these names as devices, whatever follows a first point and
// in any letter case: a report named "CON.txt" or "nul.x.txt" would go to
// the console, nowhere or a printer. Refused on every system, so that a case
// file has the same outcome everywhere.
bool is_windows_device_name(std::string_view name) {
  std::string stem(name.substr(0, name.find('.')));
  // Windows drops the blanks before the point as well.
  stem.erase(stem.find_last_not_of(' ') + 1);
  for (char& c : stem) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL") return true;
  return stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) &&
         stem[3] >= '1' && stem[3] <= '9';
}

}  // namespace

std::vector<std::string> case_refusal_notices(const CaseInput& in) {
  std::vector<std::string> notices;
  const std::string name = trimmed_text({in.case_name.data(), in.case_name.size()});
  if (name.find_first_of("/\\:'") != std::string::npos) {
    notices.push_back("Caso recusado: nome do caso = \"" + name +
                      "\" (nao pode conter / \\ : nem ')");
  } else if (is_windows_device_name(name)) {
    notices.push_back("Caso recusado: nome do caso = \"" + name +
                      "\" (CON, PRN, AUX, NUL, COM1 a COM9 e LPT1 a LPT9 sao nomes de "
                      "dispositivos do Windows)");
  }
  if (in.nose_shape < 1 || in.nose_shape > 4) {
    notices.push_back(code_notice("forma do nariz", in.nose_shape, "1, 2, 3 ou 4"));
  }
  if (in.fin_profile != 0 && in.fin_profile != 1) {
    notices.push_back(code_notice("perfil das aletas", in.fin_profile, "0 ou 1"));
  }
  if (in.m_section_flag != 0 && in.m_section_flag != 1) {
    notices.push_back(code_notice("secao M", in.m_section_flag, "0 ou 1"));
  }
  if (std::string tail = tail_length_problem(in.extras, in.body_length); !tail.empty()) {
    notices.push_back("Caso recusado: " + tail);
  }
  return notices;
}

}  // namespace arrasto
