// Interference drag where the fins meet the body, referred to reference_area.
#ifndef ARRASTO_MODELS_CLASSICO_CD_INTERFERENCIA_H_
#define ARRASTO_MODELS_CLASSICO_CD_INTERFERENCIA_H_

namespace arrasto {

// fin_cf is the fins' skin-friction coefficient of the same step. The tip
// chord multiplies the body diameter; the thickness ratio uses the mean chord.
void CDINTERFERENCIA(const double& fin_cf, const double& fin_thickness,
                     const double& fin_mean_chord, const double& fin_tip_chord,
                     const double& body_diameter, const double& fin_count,
                     const double& reference_area, double& cd_interference);

}  // namespace arrasto

#endif  // ARRASTO_MODELS_CLASSICO_CD_INTERFERENCIA_H_
