#include "models/classico/Cd_atrito.h"

#include <limits>

#include "elementary/elementary.h"
#include "models/classico/Area_laminar.h"
#include "services/routine_marker.h"

namespace arrasto {
namespace {

namespace el = elementary;

// Reynolds number per millimetre at Mach 1: the per-foot value over 304.8.
double unit_reynolds(double pressure_psf, double temperature_r) {
  return 8816603 * pressure_psf * el::pow(temperature_r, -1.26) / 304.8;
}

// Applied to turbulent friction only.
double compressibility(double mach) {
  return el::pow(0.15 * (mach * mach) + 1, -0.58);
}

// Denominator of the turbulent flat-plate coefficient at Reynolds number re.
double turbulent_denominator(double re) {
  return el::pow(el::log10(re) - 0.407, 2.64);
}

// The share of a friction coefficient that acts along the flight path.
double axial_share(double mach) { return 1 - 0.09 * (mach * mach); }

}  // namespace

void CDATRITOC(const double& temperature_r, const double& pressure_psf,
               const double& body_transition_re, const double& mach,
               double& body_cf, const double& body_total_wetted_area,
               double& body_cf_laminar, double& body_cf_turbulent,
               double& compressibility_factor, const double& total_length,
               const double& reference_area, double& cd_friction_body,
               const double& pi, const double& nose_length,
               const std::int32_t& nose_shape, const double& nose_wetted_area,
               const double& body_diameter) {
  ARRASTO_ROUTINE();
  const double K = unit_reynolds(pressure_psf, temperature_r);
  const double transition_distance = body_transition_re / (mach * K);

  // AREALAM writes nothing for an unknown nose shape; NaN then flows into
  // every result instead of an undefined value.
  double laminar_area = std::numeric_limits<double>::quiet_NaN();
  AREALAM(pi, nose_shape, nose_length, transition_distance, nose_wetted_area,
          laminar_area, body_diameter);

  compressibility_factor = compressibility(mach);
  body_cf_laminar = 1.328 * (laminar_area / body_total_wetted_area) /
                    el::sqrt(body_transition_re);

  const double length_reynolds = mach * K * total_length;
  body_cf_turbulent = 0.427 * (1 - laminar_area / body_total_wetted_area) *
                      compressibility_factor /
                      turbulent_denominator(length_reynolds);
  // A laminar area reaching past the body's end leaves no turbulent part; the
  // floor then stands in for it. NaN fails the test and passes through.
  if (body_cf_turbulent <= 0) body_cf_turbulent = 0.0148;

  body_cf = body_cf_laminar + body_cf_turbulent;
  cd_friction_body =
      body_cf * body_total_wetted_area * axial_share(mach) / reference_area;
}

void CDATRITOE(const double& temperature_r, const double& pressure_psf,
               const double& fin_transition_re, const double& mach,
               double& fin_cf, const double& fin_wetted_area,
               double& fin_cf_laminar, double& fin_cf_turbulent,
               double& compressibility_factor, const double& fin_mean_chord,
               const double& reference_area, double& cd_friction_fins,
               const double& fin_count) {
  ARRASTO_ROUTINE();
  const double K = unit_reynolds(pressure_psf, temperature_r);
  const double transition_distance = fin_transition_re / (mach * K);
  compressibility_factor = compressibility(mach);

  fin_cf_laminar = 1.328 / el::sqrt(fin_transition_re);

  // Turbulent over the whole mean chord, less the turbulent coefficient of the
  // laminar run weighted by its share of the chord.
  const double chord_term = turbulent_denominator(mach * K * fin_mean_chord);
  const double transition_term = turbulent_denominator(fin_transition_re);
  fin_cf_turbulent =
      0.427 * compressibility_factor *
      (1 / chord_term - (transition_distance / fin_mean_chord) / transition_term);
  // A fin laminar over its whole mean chord has no turbulent part. The
  // difference above turns negative exactly when the transition point lies
  // behind the mean chord and is 0 where it meets it, so the floor keeps the
  // curve continuous. NaN fails the test and passes through.
  if (fin_cf_turbulent < 0) fin_cf_turbulent = 0;

  fin_cf = fin_cf_laminar + fin_cf_turbulent;
  cd_friction_fins = fin_cf * fin_wetted_area * axial_share(mach) /
                     reference_area * fin_count;
}

void CDATRITOM(const double& temperature_r, const double& pressure_psf,
               const double& mach, const double& m_section_length,
               const double& m_section_diameter, double& cd_friction_m,
               const double& reference_area) {
  ARRASTO_ROUTINE();
  const double C = compressibility(mach);
  const double K = unit_reynolds(pressure_psf, temperature_r);
  // The area term is held in 4 bytes; the results carry its rounding.
  const double area = static_cast<float>(m_section_diameter * m_section_length);
  const double reynolds = mach * K * m_section_length;
  cd_friction_m =
      0.427 * area * C / turbulent_denominator(reynolds) / reference_area;
}

}  // namespace arrasto
