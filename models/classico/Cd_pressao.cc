#include "models/classico/Cd_pressao.h"

#include "elementary/elementary.h"
#include "models/classico/Nariz_geometria.h"
#include "services/routine_marker.h"

namespace arrasto {
namespace {

namespace el = elementary;

// Sweep of the fin's mid-chord line: from half the root chord at the root to
// fin_sweep_length plus half the tip chord at the tip. A zero sweep length is
// taken as an unswept fin, whatever the chords.
double mid_chord_sweep(double pi, double span, double sweep_length,
                       double tip_chord, double root_chord) {
  if (sweep_length == 0) return 0;
  return pi * 0.5 -
         el::atan(span / (sweep_length + tip_chord * 0.5 - root_chord * 0.5));
}

double diameter_change(double mach, double d1, double d2, double a1, double a2,
                       double reference_area) {
  if (d1 >= d2) return blunt_face_coefficient(mach) * (a1 - a2) / reference_area;
  if (d1 <= d2) return base_pressure_coefficient_at(mach) * (a2 - a1) / reference_area;
  return 0;  // a NaN diameter: neither comparison holds
}

}  // namespace

void CDPRESSAOE(const double& mach, const double& fin_tip_chord,
                const double& fin_span, const double& base_pressure_coefficient,
                const double& fin_count, const double& fin_thickness,
                const double& reference_area, double& cd_pressure_fins,
                const double& fin_sweep_angle, const std::int32_t& fin_profile,
                const double& fin_root_chord, const double& fin_sweep_length,
                const double& pi) {
  ARRASTO_ROUTINE();
  double edges;  // leading-edge term plus trailing-edge term
  if (fin_profile == kFinProfileBlunt) {
    const double cos_sweep = el::cos(fin_sweep_angle);
    edges = blunt_face_coefficient(mach) * (cos_sweep * cos_sweep) +
            base_pressure_coefficient;
  } else if (fin_profile == kFinProfileRounded) {
    // Infinite at Mach 1 and NaN above: the base of the power turns negative.
    const double k = el::pow(1 - mach * mach, -0.417) - 1;
    const double cos_sweep = el::cos(mid_chord_sweep(
        pi, fin_span, fin_sweep_length, fin_tip_chord, fin_root_chord));
    edges = k * (cos_sweep * cos_sweep) + base_pressure_coefficient * 0.5;
  } else {
    return;
  }
  // Both edge terms act on the same face area.
  cd_pressure_fins = edges * fin_count * fin_thickness * fin_span / reference_area;
}

void CDPRESSAON(const double& mach, const std::int32_t& nose_shape,
                const double& nose_diameter, const double& nose_length,
                const double& reference_area, const double& nose_base_area,
                double& cd_pressure_nose) {
  ARRASTO_ROUTINE();
  if (nose_shape != kNoseCone) {
    cd_pressure_nose = 0;
    return;
  }
  const double gamma_plus_one = 2.4;  // gamma of air, 1.4, plus 1
  const double half_angle = el::atan(nose_diameter * 0.5 / nose_length);
  const double s = el::sin(half_angle);
  const double F = s - 0.8 * (s * s);
  const double n = 4 * (1 - 0.5 * s) / gamma_plus_one / F - 0.8 * (s * s);
  // 0.8 s² at Mach 0 and s at Mach 1; the same curve above Mach 1.
  const double c = F * el::pow(mach, n) + 0.8 * (s * s);
  cd_pressure_nose = c * nose_base_area / reference_area;
}

void CDPRESSAOV1(const double& mach, const double& d1, const double& d2,
                 const double& a1, const double& a2, const double& reference_area,
                 double& cd_pressure_v1) {
  ARRASTO_ROUTINE();
  cd_pressure_v1 = diameter_change(mach, d1, d2, a1, a2, reference_area);
}

void CDPRESSAOV2(const double& mach, const double& d1, const double& d2,
                 const double& a1, const double& a2, const double& reference_area,
                 double& cd_pressure_v2) {
  ARRASTO_ROUTINE();
  cd_pressure_v2 = diameter_change(mach, d1, d2, a1, a2, reference_area);
}

}  // namespace arrasto
