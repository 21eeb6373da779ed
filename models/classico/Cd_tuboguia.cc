#include "models/classico/Cd_tuboguia.h"

#include "models/classico/Cd_pressao.h"
#include "services/routine_marker.h"

namespace arrasto {
namespace {

// Short protuberances drag more per frontal area: 1.3 − 0.3 l/d, at least 1
// (also 1 for a NaN ratio).
double length_factor(double length_ratio) {
  const double f = 1.3 - 0.3 * length_ratio;
  return f > 1 ? f : 1;
}

// Share of a lug's bore that counts as open: 1 − l/d, at least 0 (also 0 for
// a NaN ratio). A long tube's bore is taken as closed.
double open_bore_share(double length_ratio) {
  const double f = 1 - length_ratio;
  return f > 0 ? f : 0;
}

}  // namespace

void CDTUBO(const double& pi, const double& lug_outer_diameter,
            const double& lug_inner_diameter, const double& lug_length,
            const double& reference_area, double& cd_lug,
            const std::int32_t& lug_flag, const double& mach) {
  ARRASTO_ROUTINE();
  if (lug_flag != 1) {
    cd_lug = 0;
    return;
  }
  const double ratio = lug_length / lug_outer_diameter;
  const double f1 = length_factor(ratio);
  const double f2 = open_bore_share(ratio);
  // The outer disc less the open share of the bore.
  const double frontal_area =
      pi * (lug_outer_diameter * lug_outer_diameter) * 0.25 -
      pi * (lug_inner_diameter * lug_inner_diameter) * 0.25 * f2;
  cd_lug = f1 * blunt_face_coefficient(mach) * frontal_area / reference_area;
}

void CDESTOPIM(const double& pi, const double& estopim_diameter,
               const double& estopim_length, const double& reference_area,
               double& cd_estopim, const std::int32_t& estopim_flag,
               const double& mach) {
  ARRASTO_ROUTINE();
  if (estopim_flag != 1) {
    cd_estopim = 0;
    return;
  }
  const double f1 = length_factor(estopim_length / estopim_diameter);
  cd_estopim = f1 * blunt_face_coefficient(mach) *
               (pi * (estopim_diameter * estopim_diameter) * 0.25) / reference_area;
}

}  // namespace arrasto
