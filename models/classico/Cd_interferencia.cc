#include "models/classico/Cd_interferencia.h"
#include "services/routine_marker.h"

namespace arrasto {

void CDINTERFERENCIA(const double& fin_cf, const double& fin_thickness,
                     const double& fin_mean_chord, const double& fin_tip_chord,
                     const double& body_diameter, const double& fin_count,
                     const double& reference_area, double& cd_interference) {
  ARRASTO_ROUTINE();
  cd_interference = fin_cf * (2 * fin_thickness / fin_mean_chord + 1) *
                    fin_tip_chord * body_diameter * fin_count / reference_area;
}

}  // namespace arrasto
