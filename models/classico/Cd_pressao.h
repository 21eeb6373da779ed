// Pressure (form) drag of the fins, the nose and the two changes of diameter
// (nose to body, M section to body), each referred to reference_area.
#ifndef ARRASTO_MODELS_CLASSICO_CD_PRESSAO_H_
#define ARRASTO_MODELS_CLASSICO_CD_PRESSAO_H_

#include <cstdint>

namespace arrasto {

// Fin profile codes.
inline constexpr std::int32_t kFinProfileBlunt = 0;    // blunt leading edge, full base
inline constexpr std::int32_t kFinProfileRounded = 1;  // rounded leading edge, half base

// Pressure on a blunt face turned to the flow: 0.85 (1 + M²/4 + M⁴/40).
inline double blunt_face_coefficient(const double& mach) {
  const double mach2 = mach * mach;
  return 0.85 * ((mach2 * 0.25 + 1) + (mach2 * mach2) / 40);
}

// Suction on a face turned away from the flow: 0.13 M² + 0.12.
inline double base_pressure_coefficient_at(const double& mach) {
  return 0.13 * (mach * mach) + 0.12;
}

// Fins. Profile 0 uses fin_sweep_angle (leading-edge sweep); profile 1 works
// out the mid-chord sweep from the chords and fin_sweep_length. An unknown
// profile code leaves cd_pressure_fins as it was.
void CDPRESSAOE(const double& mach, const double& fin_tip_chord,
                const double& fin_span, const double& base_pressure_coefficient,
                const double& fin_count, const double& fin_thickness,
                const double& reference_area, double& cd_pressure_fins,
                const double& fin_sweep_angle, const std::int32_t& fin_profile,
                const double& fin_root_chord, const double& fin_sweep_length,
                const double& pi);

// Nose: only the cone has pressure drag; every other shape gives 0.
void CDPRESSAON(const double& mach, const std::int32_t& nose_shape,
                const double& nose_diameter, const double& nose_length,
                const double& reference_area, const double& nose_base_area,
                double& cd_pressure_nose);

// A change of diameter from d1 (area a1) to d2 (area a2). A step down
// (d1 ≥ d2) faces the flow; a step up is a base. NaN diameters give 0.
void CDPRESSAOV1(const double& mach, const double& d1, const double& d2,
                 const double& a1, const double& a2, const double& reference_area,
                 double& cd_pressure_v1);
void CDPRESSAOV2(const double& mach, const double& d1, const double& d2,
                 const double& a1, const double& a2, const double& reference_area,
                 double& cd_pressure_v2);

}  // namespace arrasto

#endif  // ARRASTO_MODELS_CLASSICO_CD_PRESSAO_H_
