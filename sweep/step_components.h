// The columns of the per-step breakdown: the Mach number, the speed, every
// drag term of a step and the total, named once for the CSV files and the
// Python module.
#ifndef ARRASTO_SWEEP_STEP_COMPONENTS_H_
#define ARRASTO_SWEEP_STEP_COMPONENTS_H_

#include <array>
#include <string_view>

#include "sweep/sweep.h"

namespace arrasto {

struct StepComponent {
  std::string_view column;
  double StepDrag::*value;
};

inline constexpr std::array<StepComponent, 14> kStepComponents{{
    {"mach", &StepDrag::mach},
    {"velocidade_kmh", &StepDrag::speed_kmh},
    {"cd_atrito_corpo", &StepDrag::cd_friction_body},
    {"cd_atrito_aletas", &StepDrag::cd_friction_fins},
    {"cd_atrito_m", &StepDrag::cd_friction_m},
    {"cd_base", &StepDrag::cd_base},
    {"cd_tubo_guia", &StepDrag::cd_lug},
    {"cd_estopim", &StepDrag::cd_estopim},
    {"cd_pressao_aletas", &StepDrag::cd_pressure_fins},
    {"cd_pressao_nariz", &StepDrag::cd_pressure_nose},
    {"cd_pressao_v2", &StepDrag::cd_pressure_v2},
    {"cd_pressao_v1", &StepDrag::cd_pressure_v1},
    {"cd_interferencia", &StepDrag::cd_interference},
    {"cd_total", &StepDrag::cd_total},
}};

}  // namespace arrasto

#endif  // ARRASTO_SWEEP_STEP_COMPONENTS_H_
