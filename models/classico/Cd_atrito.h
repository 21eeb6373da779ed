// Skin-friction drag of the body (nose and tube), the fins and the M section,
// each referred to reference_area. Body and fins are flat plates, laminar up
// to a transition Reynolds number and turbulent behind it; the M section is
// turbulent throughout.
//
// Units: temperature_r °R, pressure_psf lbf/ft², lengths mm, areas mm².
#ifndef ARRASTO_MODELS_CLASSICO_CD_ATRITO_H_
#define ARRASTO_MODELS_CLASSICO_CD_ATRITO_H_

#include <cstdint>

namespace arrasto {

// Body: calls AREALAM for the laminar share of the wetted area. The turbulent
// part is floored at 0.0148 when it comes out zero or negative.
void CDATRITOC(const double& temperature_r, const double& pressure_psf,
               const double& body_transition_re, const double& mach,
               double& body_cf, const double& body_total_wetted_area,
               double& body_cf_laminar, double& body_cf_turbulent,
               double& compressibility_factor, const double& total_length,
               const double& reference_area, double& cd_friction_body,
               const double& pi, const double& nose_length,
               const std::int32_t& nose_shape, const double& nose_wetted_area,
               const double& body_diameter);

// Fins: fin_wetted_area is one fin, both faces; the result counts fin_count
// fins. The turbulent part has no floor.
void CDATRITOE(const double& temperature_r, const double& pressure_psf,
               const double& fin_transition_re, const double& mach,
               double& fin_cf, const double& fin_wetted_area,
               double& fin_cf_laminar, double& fin_cf_turbulent,
               double& compressibility_factor, const double& fin_mean_chord,
               const double& reference_area, double& cd_friction_fins,
               const double& fin_count);

// M section: note that mach is the third argument here.
void CDATRITOM(const double& temperature_r, const double& pressure_psf,
               const double& mach, const double& m_section_length,
               const double& m_section_diameter, double& cd_friction_m,
               const double& reference_area);

}  // namespace arrasto

#endif  // ARRASTO_MODELS_CLASSICO_CD_ATRITO_H_
