#include "models/classico/Cd_base.h"

#include "models/classico/Cd_pressao.h"
#include "services/routine_marker.h"

namespace arrasto {

void CDBASEC(const double& reference_area, const double& pi,
             const double& body_diameter, double& cd_base,
             const double& base_exclusion_area, const double& mach,
             const std::int32_t& base_exclusion_flag,
             double& base_pressure_coefficient) {
  ARRASTO_ROUTINE();
  base_pressure_coefficient = base_pressure_coefficient_at(mach);
  // The base pressure acts on the body's full cross-section.
  const double full_base = base_pressure_coefficient *
                           (pi * (body_diameter * body_diameter) / (4 * reference_area));
  if (base_exclusion_flag == 0) {
    cd_base = full_base;
  } else {
    cd_base = full_base * (1 - base_exclusion_area / reference_area);
  }
}

}  // namespace arrasto
