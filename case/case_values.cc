#include "case/case_values.h"

namespace arrasto {

CaseValueRef case_value_ref(CaseInput& in, int number) {
  switch (number) {
    case 1: return std::span<char>(in.case_name);
    case 2: return &in.length_unit;
    case 3: return &in.air_temperature_c;
    case 4: return &in.air_pressure_kpa;
    case 5: return &in.body_transition_re;
    case 6: return &in.fin_transition_re;
    case 7: return &in.max_mach;
    case 8: return &in.mach_steps;
    case 9: return &in.nose_shape;
    case 10: return &in.nose_length;
    case 11: return &in.nose_diameter;
    case 12: return &in.body_length;
    case 13: return &in.body_diameter;
    case 14: return &in.fin_count;
    case 15: return &in.fin_profile;
    case 16: return &in.fin_thickness;
    case 17: return &in.fin_root_chord;
    case 18: return &in.fin_tip_chord;
    case 19: return &in.fin_span;
    case 20: return &in.fin_sweep_length;
    case 21: return &in.m_section_flag;
    case 22: return &in.m_section_length;
    case 23: return &in.m_section_diameter;
    case 24: return &in.base_exclusion_flag;
    case 25: return &in.base_exclusion_diameter;
    case 26: return &in.lug_flag;
    case 27: return &in.lug_outer_diameter;
    case 28: return &in.lug_wall_thickness;
    case 29: return &in.lug_length;
    case 30: return &in.estopim_flag;
    case 31: return &in.estopim_diameter;
    default: return &in.estopim_length;
  }
}

std::string case_value_comment(const CaseValueInfo& info) {
  std::string comment(info.name);
  if (!info.note.empty()) comment += " (" + std::string(info.note) + ")";
  return comment;
}

const CaseValueInfo* find_case_value(std::string_view key) {
  for (const CaseValueInfo& info : kCaseValues) {
    if (info.key == key) return &info;
  }
  return nullptr;
}

}  // namespace arrasto
