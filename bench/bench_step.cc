// One Mach step of the drag sweep without any output: every drag routine in
// the sweep's order, the sums, the total and the running mean.
//
// This file is built twice: against the program's library (the project's
// elementary functions) and against a copy of the drag models compiled with
// ARRASTO_ELEMENTARY_LIBC (the C library's). ARRASTO_BENCH_ELEMENTARY names
// the variant in the benchmark's label.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string_view>

#include "bench/fixed_iterations.h"
#include "case/case_input.h"
#include "models/classico/Cd_atrito.h"
#include "models/classico/Cd_base.h"
#include "models/classico/Cd_interferencia.h"
#include "models/classico/Cd_pressao.h"
#include "models/classico/Cd_tuboguia.h"
#include "sweep/sweep.h"
#ifdef ARRASTO_BENCH_MODERN
#include "models/moderno/modern_model.h"
#endif

#ifndef ARRASTO_BENCH_ELEMENTARY
#define ARRASTO_BENCH_ELEMENTARY "unnamed"
#endif

namespace arrasto::bench {
namespace {

// A rocket that takes every branch of the sweep: ogive nose, M section, fin
// profile 1, excluded base area, launch lug and estopim. Millimetres.
CaseInput every_feature_case() {
  CaseInput in;
  in.length_unit = 1;
  in.air_temperature_c = 20;
  in.air_pressure_kpa = 101.325;
  in.body_transition_re = 5e5;
  in.fin_transition_re = 5e5;
  in.max_mach = 3.0;
  in.mach_steps = 1000;
  in.nose_shape = 2;
  in.nose_length = 100;
  in.nose_diameter = 50;
  in.body_length = 800;
  in.body_diameter = 50;
  in.fin_count = 3;
  in.fin_profile = 1;
  in.fin_thickness = 3;
  in.fin_root_chord = 100;
  in.fin_tip_chord = 50;
  in.fin_span = 60;
  in.fin_sweep_length = 40;
  in.m_section_flag = 1;
  in.m_section_length = 100;
  in.m_section_diameter = 60;
  in.base_exclusion_flag = 1;
  in.base_exclusion_diameter = 20;
  in.lug_flag = 1;
  in.lug_outer_diameter = 6;
  in.lug_wall_thickness = 0.5;
  in.lug_length = 30;
  in.estopim_flag = 1;
  in.estopim_diameter = 4;
  in.estopim_length = 10;
  return in;
}

// The intermediate results the routines write besides those of StepDrag.
struct StepScratch {
  double body_cf = 0;
  double body_cf_laminar = 0;
  double body_cf_turbulent = 0;
  double fin_cf_laminar = 0;
  double fin_cf_turbulent = 0;
  double compressibility_factor = 0;
};

void drag_step(const CaseInput& in, const CaseGeometry& g, std::int32_t step_number,
               double& cd_sum, StepDrag& s, StepScratch& x) {
  const double max_mach = in.max_mach;
  const double steps = in.mach_steps;
  s.mach = (max_mach / steps) * step_number;
  s.speed_kmh = s.mach * 1224;

  CDATRITOC(g.temperature_r, g.pressure_psf, in.body_transition_re, s.mach, x.body_cf,
            g.body_total_wetted_area, x.body_cf_laminar, x.body_cf_turbulent,
            x.compressibility_factor, g.total_length, g.reference_area,
            s.cd_friction_body, g.pi, in.nose_length, in.nose_shape,
            g.nose_wetted_area, in.body_diameter);
  CDATRITOE(g.temperature_r, g.pressure_psf, in.fin_transition_re, s.mach, s.fin_cf,
            g.fin_wetted_area, x.fin_cf_laminar, x.fin_cf_turbulent,
            x.compressibility_factor, g.fin_mean_chord, g.reference_area,
            s.cd_friction_fins, in.fin_count);
  CDATRITOM(g.temperature_r, g.pressure_psf, s.mach, in.m_section_length,
            in.m_section_diameter, s.cd_friction_m, g.reference_area);
  s.cd_friction = (s.cd_friction_body + s.cd_friction_fins) + s.cd_friction_m;

  CDBASEC(g.reference_area, g.pi, in.body_diameter, s.cd_base, g.base_exclusion_area,
          s.mach, in.base_exclusion_flag, s.base_pressure_coefficient);

  CDTUBO(g.pi, in.lug_outer_diameter, g.lug_inner_diameter, in.lug_length,
         g.reference_area, s.cd_lug, in.lug_flag, s.mach);
  CDESTOPIM(g.pi, in.estopim_diameter, in.estopim_length, g.reference_area,
            s.cd_estopim, in.estopim_flag, s.mach);
  s.cd_protuberance = s.cd_lug + s.cd_estopim;

  CDPRESSAOE(s.mach, in.fin_tip_chord, in.fin_span, s.base_pressure_coefficient,
             in.fin_count, in.fin_thickness, g.reference_area, s.cd_pressure_fins,
             g.fin_sweep_angle, in.fin_profile, in.fin_root_chord, in.fin_sweep_length,
             g.pi);
  CDPRESSAON(s.mach, in.nose_shape, in.nose_diameter, in.nose_length, g.reference_area,
             g.nose_base_area, s.cd_pressure_nose);
  CDPRESSAOV2(s.mach, in.nose_diameter, in.body_diameter, g.nose_base_area, g.body_area,
              g.reference_area, s.cd_pressure_v2);
  CDPRESSAOV1(s.mach, in.m_section_diameter, in.body_diameter, g.m_section_area,
              g.body_area, g.reference_area, s.cd_pressure_v1);
  s.cd_pressure = static_cast<float>(
      ((s.cd_pressure_fins + s.cd_pressure_nose) + s.cd_pressure_v1) + s.cd_pressure_v2);

  CDINTERFERENCIA(s.fin_cf, in.fin_thickness, g.fin_mean_chord, in.fin_tip_chord,
                  in.body_diameter, in.fin_count, g.reference_area, s.cd_interference);

  const double factor = static_cast<double>(1.05f);
  s.cd_total = ((((s.cd_friction + s.cd_base) + s.cd_protuberance) +
                 static_cast<double>(s.cd_pressure)) +
                s.cd_interference) *
               factor;
  cd_sum = cd_sum + s.cd_total;
  s.cd_mean = cd_sum / step_number;
}

// Each iteration is one step; the steps walk up to Mach 3 and start again,
// so subsonic, transonic and supersonic branches all take their share.
void BM_SweepStep(benchmark::State& state) {
  const CaseInput in = every_feature_case();
  CaseGeometry geometry;
  derive_air_state(in, geometry);
  derive_geometry(in, geometry);
  StepDrag step;
  StepScratch scratch;
  double cd_sum = 0;
  std::int32_t step_number = 1;
  for (auto _ : state) {
    drag_step(in, geometry, step_number, cd_sum, step, scratch);
    benchmark::DoNotOptimize(step);
    step_number = step_number == in.mach_steps ? 1 : step_number + 1;
    if (step_number == 1) cd_sum = 0;
  }
  state.SetLabel("elementary functions: " ARRASTO_BENCH_ELEMENTARY);
}
BENCHMARK(BM_SweepStep)->Apply(iterations_from_environment);

// Takes every record and keeps none.
class DiscardingSink : public RecordSink {
 public:
  void write_record(std::string_view record) override {
    benchmark::DoNotOptimize(record.data());
  }
};

// The program's own sweep with its records formatted and then dropped: one
// step costs the drag routines plus three list-directed writes (nine reals).
// Each iteration is a whole sweep of the case's steps.
void BM_SweepStepWithRecords(benchmark::State& state) {
  CaseInput in = every_feature_case();
  CaseGeometry geometry;
  derive_air_state(in, geometry);
  derive_geometry(in, geometry);
  StepDrag step;
  DiscardingSink console, curve, trajectory;
  const SweepOutputs outputs{console, curve, trajectory};
  for (auto _ : state) {
    run_sweep(in, geometry, step, outputs);
    benchmark::DoNotOptimize(step);
  }
  state.counters["time_per_step"] = benchmark::Counter(
      in.mach_steps, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.SetLabel("elementary functions: " ARRASTO_BENCH_ELEMENTARY);
}
BENCHMARK(BM_SweepStepWithRecords)->Apply(iterations_from_environment);

#ifdef ARRASTO_BENCH_MODERN
// The modern model's step on the same rocket as every_feature_case, in
// metres (fin section 1, rounded edges, as the classic profile 1), walking
// the same 1000 steps to Mach 3. Compare with BM_SweepStep.
moderno::Rocket every_feature_rocket() {
  const CaseInput in = every_feature_case();
  moderno::Rocket r;
  r.air_temperature_k = in.air_temperature_c + 273.15;
  r.air_pressure_pa = in.air_pressure_kpa * 1000;
  r.body_transition_re = in.body_transition_re;
  r.fin_transition_re = in.fin_transition_re;
  r.nose_shape = moderno::NoseShape::kTangentOgive;
  r.nose_length = in.nose_length / 1000;
  r.nose_diameter = in.nose_diameter / 1000;
  r.body_length = in.body_length / 1000;
  r.body_diameter = in.body_diameter / 1000;
  r.tail_diameter = r.body_diameter;
  r.has_m_section = true;
  r.m_section_length = in.m_section_length / 1000;
  r.m_section_diameter = in.m_section_diameter / 1000;
  r.fin_count = in.fin_count;
  r.fin_section = moderno::FinSection::kRounded;
  r.fin_thickness = in.fin_thickness / 1000;
  r.fin_root_chord = in.fin_root_chord / 1000;
  r.fin_tip_chord = in.fin_tip_chord / 1000;
  r.fin_span = in.fin_span / 1000;
  r.fin_sweep_length = in.fin_sweep_length / 1000;
  r.excluded_base_diameter = in.base_exclusion_diameter / 1000;
  r.has_lug = true;
  r.lug_outer_diameter = in.lug_outer_diameter / 1000;
  r.lug_wall_thickness = in.lug_wall_thickness / 1000;
  r.lug_length = in.lug_length / 1000;
  r.has_estopim = true;
  r.estopim_diameter = in.estopim_diameter / 1000;
  r.estopim_length = in.estopim_length / 1000;
  return r;
}

void modern_steps(benchmark::State& state, const moderno::Rocket& rocket) {
  const CaseInput in = every_feature_case();
  const moderno::Prepared prepared = moderno::prepare(rocket);
  std::int32_t step_number = 1;
  double cd_sum = 0;
  for (auto _ : state) {
    const double mach = (in.max_mach / in.mach_steps) * step_number;
    const moderno::Terms terms = moderno::step(prepared, mach);
    cd_sum += terms.total;
    benchmark::DoNotOptimize(terms);
    benchmark::DoNotOptimize(cd_sum);
    step_number = step_number == in.mach_steps ? 1 : step_number + 1;
  }
  state.SetLabel("modern model, elementary functions: " ARRASTO_BENCH_ELEMENTARY);
}

void BM_ModernStep(benchmark::State& state) { modern_steps(state, every_feature_rocket()); }
BENCHMARK(BM_ModernStep)->Apply(iterations_from_environment);

// The same with double-wedge fins: their area rule averages 72 roll angles
// at every step from Mach 1.2, the model's dearest term.
void BM_ModernStepSharpFins(benchmark::State& state) {
  moderno::Rocket rocket = every_feature_rocket();
  rocket.fin_section = moderno::FinSection::kDoubleWedge;
  modern_steps(state, rocket);
}
BENCHMARK(BM_ModernStepSharpFins)->Apply(iterations_from_environment);

// Preparing the same rocket, once a run, by nose shape (the argument): the
// ellipsoid finds its rounded head's critical Mach by bisection, the power
// series (n 0.5) scales two curves, the von Karman nose sums its frusta.
void BM_ModernPrepare(benchmark::State& state) {
  moderno::Rocket rocket = every_feature_rocket();
  rocket.nose_shape = static_cast<moderno::NoseShape>(state.range(0));
  for (auto _ : state) {
    const moderno::Prepared prepared = moderno::prepare(rocket);
    benchmark::DoNotOptimize(prepared);
  }
  state.SetLabel("modern model, elementary functions: " ARRASTO_BENCH_ELEMENTARY);
}
BENCHMARK(BM_ModernPrepare)
    ->Arg(static_cast<int>(moderno::NoseShape::kEllipsoid))
    ->Arg(static_cast<int>(moderno::NoseShape::kTangentOgive))
    ->Arg(static_cast<int>(moderno::NoseShape::kPowerSeries))
    ->Arg(static_cast<int>(moderno::NoseShape::kVonKarman))
    ->Apply(iterations_from_environment);
#endif

}  // namespace
}  // namespace arrasto::bench

BENCHMARK_MAIN();
