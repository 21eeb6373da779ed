#include "sweep/sweep.h"

#include <array>
#include <limits>

#include "elementary/elementary.h"
#include "models/classico/Cd_atrito.h"
#include "models/classico/Cd_base.h"
#include "models/classico/Cd_interferencia.h"
#include "models/classico/Cd_pressao.h"
#include "models/classico/Cd_tuboguia.h"
#include "models/classico/Nariz_geometria.h"
#include "services/routine_marker.h"

namespace arrasto {
namespace {

// The total is scaled by the 4-byte 1.05, widened (3FF0CCCCC0000000).
const double kTotalFactor = static_cast<double>(1.05f);

// Speed of sound taken for every case and temperature, km/h.
constexpr double kSpeedOfSoundKmh = 1224;

// (pi × d²) × 0.25, in this order.
double disc_area(double pi, double diameter) {
  return (pi * (diameter * diameter)) * 0.25;
}

// The largest diameter sets reference_area. The M section counts for any
// m_section_flag but 0.
double largest_diameter(const CaseInput& in) {
  double largest = in.body_diameter;
  if (in.nose_diameter > largest) largest = in.nose_diameter;
  if (in.m_section_flag != 0 && in.m_section_diameter > largest) {
    largest = in.m_section_diameter;
  }
  return largest;
}

bool has_m_section(const CaseInput& in) { return in.m_section_flag == 1; }

// Friction of nose and body, fins and M section, and their sum.
void add_friction(const CaseInput& in, const CaseGeometry& g, StepDrag& s) {
  // Partial coefficients the report does not show.
  double body_cf, body_cf_laminar, body_cf_turbulent;
  double fin_cf_laminar, fin_cf_turbulent, compressibility_factor;

  CDATRITOC(g.temperature_r, g.pressure_psf, in.body_transition_re, s.mach,
            body_cf, g.body_total_wetted_area, body_cf_laminar,
            body_cf_turbulent, compressibility_factor, g.total_length,
            g.reference_area, s.cd_friction_body, g.pi, in.nose_length,
            in.nose_shape, g.nose_wetted_area, in.body_diameter);
  CDATRITOE(g.temperature_r, g.pressure_psf, in.fin_transition_re, s.mach,
            s.fin_cf, g.fin_wetted_area, fin_cf_laminar, fin_cf_turbulent,
            compressibility_factor, g.fin_mean_chord, g.reference_area,
            s.cd_friction_fins, in.fin_count);
  if (has_m_section(in)) {
    CDATRITOM(g.temperature_r, g.pressure_psf, s.mach, in.m_section_length,
              in.m_section_diameter, s.cd_friction_m, g.reference_area);
  } else {
    s.cd_friction_m = 0;
  }
  s.cd_friction = (s.cd_friction_body + s.cd_friction_fins) + s.cd_friction_m;
}

// Base drag (and the base pressure coefficient the fins use), then lug and
// estopim.
void add_base_and_protuberances(const CaseInput& in, const CaseGeometry& g,
                                StepDrag& s) {
  CDBASEC(g.reference_area, g.pi, in.body_diameter, s.cd_base,
          g.base_exclusion_area, s.mach, in.base_exclusion_flag,
          s.base_pressure_coefficient);
  CDTUBO(g.pi, in.lug_outer_diameter, g.lug_inner_diameter, in.lug_length,
         g.reference_area, s.cd_lug, in.lug_flag, s.mach);
  CDESTOPIM(g.pi, in.estopim_diameter, in.estopim_length, g.reference_area,
            s.cd_estopim, in.estopim_flag, s.mach);
  s.cd_protuberance = s.cd_lug + s.cd_estopim;
}

// Fins, nose and the two diameter changes; their sum is held in 4 bytes.
void add_pressure(const CaseInput& in, const CaseGeometry& g, StepDrag& s) {
  // An unknown fin profile leaves the fin term unwritten: NaN rather than a
  // value left over from the step before.
  s.cd_pressure_fins = std::numeric_limits<double>::quiet_NaN();
  CDPRESSAOE(s.mach, in.fin_tip_chord, in.fin_span, s.base_pressure_coefficient,
             in.fin_count, in.fin_thickness, g.reference_area,
             s.cd_pressure_fins, g.fin_sweep_angle, in.fin_profile,
             in.fin_root_chord, in.fin_sweep_length, g.pi);
  CDPRESSAON(s.mach, in.nose_shape, in.nose_diameter, in.nose_length,
             g.reference_area, g.nose_base_area, s.cd_pressure_nose);
  CDPRESSAOV2(s.mach, in.nose_diameter, in.body_diameter, g.nose_base_area,
              g.body_area, g.reference_area, s.cd_pressure_v2);
  if (has_m_section(in)) {
    CDPRESSAOV1(s.mach, in.m_section_diameter, in.body_diameter,
                g.m_section_area, g.body_area, g.reference_area,
                s.cd_pressure_v1);
  } else {
    s.cd_pressure_v1 = 0;
  }
  const double sum = ((s.cd_pressure_fins + s.cd_pressure_nose) + s.cd_pressure_v1) +
                     s.cd_pressure_v2;
  s.cd_pressure = static_cast<float>(sum);
}

void write_pressure_terms(RecordSink& console, const StepDrag& s) {
  ARRASTO_ROUTINE();
  const std::array items{
      ValueItem::Real8(s.cd_pressure_fins), ValueItem::Real8(s.cd_pressure_nose),
      ValueItem::Real8(s.cd_pressure_v1), ValueItem::Real8(s.cd_pressure_v2)};
  ARRASTO_LINE(); write_values(console, items);
}

void write_curve_records(const SweepOutputs& out, const StepDrag& s) {
  write_curve_step(out.curve, out.trajectory, s.mach, s.speed_kmh, s.cd_total);
}

}  // namespace

void write_curve_step(RecordSink& curve, RecordSink& trajectory, double mach,
                      double speed_kmh, double cd_total) {
  ARRASTO_ROUTINE();
  const std::array curve_items{ValueItem::Real8(mach), ValueItem::Real8(speed_kmh),
                               ValueItem::Real8(cd_total)};
  ARRASTO_LINE(); write_values(curve, curve_items);
  const std::array trajectory_items{ValueItem::Real8(speed_kmh), ValueItem::Real8(cd_total)};
  ARRASTO_LINE(); write_values(trajectory, trajectory_items);
}

void derive_air_state(const CaseInput& in, CaseGeometry& g) {
  g.temperature_r = ((in.air_temperature_c + 273.15) * 9) / 5;
  g.pressure_psf = in.air_pressure_kpa * 20.885434273;
  g.pi = 3.141592653589793;
}

void derive_geometry(const CaseInput& in, CaseGeometry& g) {
  // NARIZGEO leaves an unknown shape's area unwritten: NaN, not a stale value.
  g.nose_wetted_area = std::numeric_limits<double>::quiet_NaN();
  NARIZGEO(g.pi, in.nose_shape, in.nose_length, in.nose_diameter,
           g.nose_wetted_area);
  g.nose_base_area = disc_area(g.pi, in.nose_diameter);
  g.body_wetted_area = (g.pi * in.body_diameter) * in.body_length;
  g.body_area = disc_area(g.pi, in.body_diameter);
  g.total_length = in.nose_length + in.body_length;
  g.body_total_wetted_area = g.nose_wetted_area + g.body_wetted_area;
  g.max_diameter = largest_diameter(in);
  g.reference_area = disc_area(g.pi, g.max_diameter);
  g.fin_sweep_angle = elementary::atan(in.fin_sweep_length / in.fin_span);
  g.fin_wetted_area = (in.fin_root_chord + in.fin_tip_chord) * in.fin_span;
  g.fin_mean_chord = (in.fin_root_chord + in.fin_tip_chord) * 0.5;
  g.base_exclusion_area = disc_area(g.pi, in.base_exclusion_diameter);
  g.m_section_area = disc_area(g.pi, in.m_section_diameter);
  g.lug_inner_diameter =
      in.lug_outer_diameter - (in.lug_wall_thickness + in.lug_wall_thickness);
}

void run_sweep(const CaseInput& in, const CaseGeometry& g, StepDrag& s,
               const SweepOutputs& out) {
  ARRASTO_ROUTINE();
  double cd_sum = 0;
  // Counted wider than the number of steps, so that the count after the last
  // step never overflows, even for the largest number of steps.
  for (std::int64_t step = 1; step <= in.mach_steps; ++step) {
    // The division first: the last step lands on max_mach but for the last bit.
    s.mach = (in.max_mach / static_cast<double>(in.mach_steps)) *
             static_cast<double>(step);
    s.speed_kmh = s.mach * kSpeedOfSoundKmh;

    add_friction(in, g, s);
    add_base_and_protuberances(in, g, s);
    add_pressure(in, g, s);
    ARRASTO_LINE(); write_pressure_terms(out.console, s);
    CDINTERFERENCIA(s.fin_cf, in.fin_thickness, g.fin_mean_chord,
                    in.fin_tip_chord, in.body_diameter, in.fin_count,
                    g.reference_area, s.cd_interference);

    s.cd_total = ((((s.cd_friction + s.cd_base) + s.cd_protuberance) +
                   static_cast<double>(s.cd_pressure)) +
                  s.cd_interference) *
                 kTotalFactor;
    cd_sum = cd_sum + s.cd_total;
    s.cd_mean = cd_sum / static_cast<double>(step);

    ARRASTO_LINE(); write_curve_records(out, s);
    if (out.observer != nullptr) out.observer->step_done(s);
  }
}

}  // namespace arrasto
