// The case: the 32 values of the case file, in file order.
#ifndef ARRASTO_CASE_CASE_INPUT_H_
#define ARRASTO_CASE_CASE_INPUT_H_

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "case/case_extras.h"

namespace arrasto {

inline constexpr int kCaseNameLength = 100;

// Integers are 4-byte signed, reals 8-byte. After the unit conversion every
// length is in millimetres. A field a read leaves unassigned keeps its start
// value: blanks for the text, 0 for numbers.
struct CaseInput {
  CaseInput() { case_name.fill(' '); }

  std::array<char, kCaseNameLength> case_name;  // 1
  std::int32_t length_unit = 0;                 // 2: 1 mm, 2 feet, 3 inches
  double air_temperature_c = 0;                 // 3
  double air_pressure_kpa = 0;                  // 4
  double body_transition_re = 0;                // 5
  double fin_transition_re = 0;                 // 6
  double max_mach = 0;                          // 7
  std::int32_t mach_steps = 0;                  // 8
  std::int32_t nose_shape = 0;                  // 9: 1 to 4
  double nose_length = 0;                       // 10
  double nose_diameter = 0;                     // 11
  double body_length = 0;                       // 12
  double body_diameter = 0;                     // 13
  double fin_count = 0;                         // 14: a real, used as a factor
  std::int32_t fin_profile = 0;                 // 15: 0 or 1
  double fin_thickness = 0;                     // 16
  double fin_root_chord = 0;                    // 17
  double fin_tip_chord = 0;                     // 18
  double fin_span = 0;                          // 19
  double fin_sweep_length = 0;                  // 20
  std::int32_t m_section_flag = 0;              // 21: 1 yes, 0 no
  double m_section_length = 0;                  // 22
  double m_section_diameter = 0;                // 23
  std::int32_t base_exclusion_flag = 0;         // 24: not 0 = excluded area
  double base_exclusion_diameter = 0;           // 25
  std::int32_t lug_flag = 0;                    // 26: 1 = launch lug
  double lug_outer_diameter = 0;                // 27
  double lug_wall_thickness = 0;                // 28
  double lug_length = 0;                        // 29
  std::int32_t estopim_flag = 0;                // 30: 1 = estopim
  double estopim_diameter = 0;                  // 31: always mm
  double estopim_length = 0;                    // 32: always mm

  // The `chave = valor` lines after value 32, for the modern model.
  CaseExtras extras;
  // Warning lines about lines after value 32 that the read passed over
  // (ASCII, no line end), for the run to show.
  std::vector<std::string> read_warnings;
};

}  // namespace arrasto

#endif  // ARRASTO_CASE_CASE_INPUT_H_
