#include "case/case_file.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <string_view>

#include "case/Unidades.h"
#include "case/case_values.h"
#include "case/text_field.h"
#include "services/diagnostics.h"
#include "services/file_units.h"
#include "services/routine_marker.h"
#include "services/value_reader.h"
#include "services/value_writer.h"

namespace arrasto {
namespace {

// / \ and : would put a result file outside its folder, ' would end a quoted
// name of the plot script early, and Windows opens no file whose name holds
// * ? " < > |: refused on every system, for the same outcome everywhere.
constexpr std::string_view kCharactersRefusedInNames = "/\\:'*?\"<>|";

// Value `number` of a case file, named as the case files' comments name it.
ValueLabel case_value_label(int number) {
  return ValueLabel{number, kCaseValues[static_cast<std::size_t>(number - 1)].name};
}

// The `chave = valor` lines after value 32; a bad one ends the run with its
// diagnostic on the unit, after the line that says where it stood.
void read_case_extras(int unit, CaseInput& in, ExtrasUse use) {
  const int lines_before = unit_records_read(unit);
  CaseExtrasReader reader(use);
  std::optional<CaseExtrasReader::Failure> failure;
  std::string_view record;
  while (!failure && read_record(unit, record)) failure = reader.read_line(record);
  if (!failure) failure = reader.finish(in.body_length);
  if (failure) {
    raise_diagnostic(failure->status, unit,
                     case_extras_hint(unit_shown_name(unit), lines_before, *failure));
  }
  in.extras = reader.extras();
  for (const CaseExtrasReader::Failure& passed : reader.passed_over()) {
    in.read_warnings.push_back(passed_over_warning(unit_shown_name(unit), lines_before, passed));
  }
}

}  // namespace

std::string passed_over_warning(std::string_view file, int lines_before,
                                const CaseExtrasReader::Failure& passed) {
  // The hint line of a failed read, as a warning: "arrasto: aviso: FILE, ...".
  const std::string hint = read_hint_line(case_extras_hint(file, lines_before, passed));
  const std::size_t after_prefix = hint.find(": ") + 2;
  return hint.substr(0, after_prefix) + "aviso: " + hint.substr(after_prefix);
}

ReadHint case_extras_hint(std::string_view file, int lines_before,
                          const CaseExtrasReader::Failure& failure) {
  ReadHint hint;
  hint.file = std::string(file);
  hint.line = lines_before + failure.line;
  hint.found = failure.found;
  hint.advice = failure.why;
  return hint;
}

void read_case(std::string_view path_field, CaseInput& in, MissingFile missing,
               ExtrasUse use) {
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
  ARRASTO_LINE(); read_case_extras(u, in, use);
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

// The lowest air temperature there is, in degrees Celsius.
constexpr double kAbsoluteZeroC = -273.15;

// A real value of the case that no rocket or air can have: refused with a
// notice that names it and says what it must be.
class RealChecks {
 public:
  explicit RealChecks(std::vector<std::string>& notices) : notices_(notices) {}

  // Finite and at least 0 (a length, a count, a Reynolds number).
  void not_negative(int number, double value) {
    if (!(std::isfinite(value) && value >= 0)) refuse(number, value, "um numero >= 0");
  }
  void positive(int number, double value) {
    if (!(std::isfinite(value) && value > 0)) refuse(number, value, "um numero > 0");
  }
  void finite(int number, double value) {
    if (!std::isfinite(value)) refuse(number, value, "um numero finito");
  }
  void above(int number, double value, double lowest, std::string_view allowed) {
    if (!(std::isfinite(value) && value > lowest)) refuse(number, value, allowed);
  }

 private:
  void refuse(int number, double value, std::string_view allowed) {
    notices_.push_back("Caso recusado: " +
                       std::string(kCaseValues[static_cast<std::size_t>(number - 1)].name) +
                       " = " + shortest_real_text(value) + " (deve ser " +
                       std::string(allowed) + ")");
  }

  std::vector<std::string>& notices_;
};

// Air, sweep and the parts the rocket has; the values of a part it does not
// have (no fins, no M section, no lug, ...) are not looked at.
void add_impossible_value_notices(const CaseInput& in, std::vector<std::string>& notices) {
  RealChecks check(notices);
  check.above(3, in.air_temperature_c, kAbsoluteZeroC, "um numero acima de -273.15");
  check.positive(4, in.air_pressure_kpa);
  check.not_negative(5, in.body_transition_re);
  check.not_negative(6, in.fin_transition_re);
  if (in.mach_steps > 0) check.positive(7, in.max_mach);
  check.not_negative(10, in.nose_length);
  check.not_negative(11, in.nose_diameter);
  check.not_negative(12, in.body_length);
  check.not_negative(13, in.body_diameter);
  check.not_negative(14, in.fin_count);
  if (in.fin_count > 0) {
    check.not_negative(16, in.fin_thickness);
    check.not_negative(17, in.fin_root_chord);
    check.not_negative(18, in.fin_tip_chord);
    check.not_negative(19, in.fin_span);
    check.finite(20, in.fin_sweep_length);  // a negative sweep is a real shape
  }
  if (in.m_section_flag == 1) {
    check.not_negative(22, in.m_section_length);
    check.not_negative(23, in.m_section_diameter);
  }
  if (in.base_exclusion_flag != 0) check.not_negative(25, in.base_exclusion_diameter);
  if (in.lug_flag == 1) {
    check.not_negative(27, in.lug_outer_diameter);
    check.not_negative(28, in.lug_wall_thickness);
    check.not_negative(29, in.lug_length);
  }
  if (in.estopim_flag == 1) {
    check.not_negative(31, in.estopim_diameter);
    check.not_negative(32, in.estopim_length);
  }
}

}  // namespace

std::vector<std::string> case_refusal_notices(const CaseInput& in) {
  std::vector<std::string> notices;
  const std::string name = trimmed_text({in.case_name.data(), in.case_name.size()});
  const std::string shown = with_control_characters_shown(name);
  if (name.find_first_of(kCharactersRefusedInNames) != std::string::npos ||
      std::any_of(name.begin(), name.end(), is_control_character)) {
    notices.push_back("Caso recusado: nome do caso = \"" + shown +
                      "\" (nao pode conter / \\ : ' * ? \" < > | nem caracteres de controle)");
  } else if (is_windows_device_name(name)) {
    notices.push_back("Caso recusado: nome do caso = \"" + name +
                      "\" (CON, PRN, AUX, NUL, CONIN$, CONOUT$, COM0 a COM9 e LPT0 a LPT9, "
                      "tambem com 1, 2 ou 3 sobrescrito, sao nomes de "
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
  add_impossible_value_notices(in, notices);
  if (std::string tail = tail_length_problem(in.extras, in.body_length); !tail.empty()) {
    notices.push_back("Caso recusado: " + tail);
  }
  return notices;
}

}  // namespace arrasto
