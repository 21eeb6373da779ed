#include "driver/case_file.h"

#include <span>
#include <string_view>

#include "driver/Unidades.h"
#include "driver/run_names.h"
#include "driver/text_field.h"
#include "services/file_units.h"
#include "services/routine_marker.h"
#include "services/value_reader.h"

namespace arrasto {

std::string read_case_file_name() {
  ARRASTO_ROUTINE();
  std::string case_file_name(kCaseFileNameLength, ' ');
  ARRASTO_LINE(); open_unit(kCaseListUnit, kCaseListFileName);
  ARRASTO_LINE(); read_value(kCaseListUnit, std::span<char>(case_file_name));
  ARRASTO_LINE(); close_unit(kCaseListUnit);
  return case_file_name;
}

void read_case(std::string_view path_field, CaseInput& in, CaseGeometry& geometry,
               MissingFile missing) {
  ARRASTO_ROUTINE();
  constexpr int u = kCaseUnit;
  ARRASTO_LINE(); open_unit(u, path_field, missing);
  ARRASTO_LINE(); read_value(u, std::span<char>(in.case_name));
  ARRASTO_LINE(); read_value(u, in.length_unit);
  ARRASTO_LINE(); read_value(u, in.air_temperature_c);
  ARRASTO_LINE(); read_value(u, in.air_pressure_kpa);
  ARRASTO_LINE(); read_value(u, in.body_transition_re);
  ARRASTO_LINE(); read_value(u, in.fin_transition_re);
  ARRASTO_LINE(); read_value(u, in.max_mach);
  ARRASTO_LINE(); read_value(u, in.mach_steps);
  derive_air_state(in, geometry);
  ARRASTO_LINE(); read_value(u, in.nose_shape);
  ARRASTO_LINE(); read_value(u, in.nose_length);
  ARRASTO_LINE(); read_value(u, in.nose_diameter);
  ARRASTO_LINE(); read_value(u, in.body_length);
  ARRASTO_LINE(); read_value(u, in.body_diameter);
  ARRASTO_LINE(); read_value(u, in.fin_count);
  ARRASTO_LINE(); read_value(u, in.fin_profile);
  ARRASTO_LINE(); read_value(u, in.fin_thickness);
  ARRASTO_LINE(); read_value(u, in.fin_root_chord);
  ARRASTO_LINE(); read_value(u, in.fin_tip_chord);
  ARRASTO_LINE(); read_value(u, in.fin_span);
  ARRASTO_LINE(); read_value(u, in.fin_sweep_length);
  ARRASTO_LINE(); read_value(u, in.m_section_flag);
  ARRASTO_LINE(); read_value(u, in.m_section_length);
  ARRASTO_LINE(); read_value(u, in.m_section_diameter);
  ARRASTO_LINE(); read_value(u, in.base_exclusion_flag);
  ARRASTO_LINE(); read_value(u, in.base_exclusion_diameter);
  ARRASTO_LINE(); read_value(u, in.lug_flag);
  ARRASTO_LINE(); read_value(u, in.lug_outer_diameter);
  ARRASTO_LINE(); read_value(u, in.lug_wall_thickness);
  ARRASTO_LINE(); read_value(u, in.lug_length);
  ARRASTO_LINE(); read_value(u, in.estopim_flag);
  ARRASTO_LINE(); read_value(u, in.estopim_diameter);
  ARRASTO_LINE(); read_value(u, in.estopim_length);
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
}

namespace {

std::string code_notice(std::string_view field, std::int32_t value,
                        std::string_view allowed) {
  return "Caso recusado: " + std::string(field) + " = " + std::to_string(value) +
         " (deve ser " + std::string(allowed) + ")";
}

}  // namespace

std::vector<std::string> case_refusal_notices(const CaseInput& in) {
  std::vector<std::string> notices;
  const std::string name = trimmed_text({in.case_name.data(), in.case_name.size()});
  if (name.find_first_of("/\\:'") != std::string::npos) {
    notices.push_back("Caso recusado: nome do caso = \"" + name +
                      "\" (nao pode conter / \\ : nem ')");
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
  return notices;
}

}  // namespace arrasto
