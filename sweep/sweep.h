// The drag sweep: the quantities derived once from the case, and the walk of
// the Mach number up to max_mach in equal steps.
#ifndef ARRASTO_SWEEP_SWEEP_H_
#define ARRASTO_SWEEP_SWEEP_H_

#include <cstdint>
#include <limits>

#include "case/case_input.h"
#include "services/value_writer.h"

namespace arrasto {

// Derived once before the first step; lengths mm, areas mm², angles rad.
struct CaseGeometry {
  double temperature_r = 0;   // degrees Rankine
  double pressure_psf = 0;    // pounds-force per square foot
  double pi = 3.141592653589793;
  double nose_wetted_area = 0;
  double nose_base_area = 0;
  double body_wetted_area = 0;
  double body_area = 0;
  double total_length = 0;
  double body_total_wetted_area = 0;
  double max_diameter = 0;
  double reference_area = 0;
  double fin_sweep_angle = 0;
  double fin_wetted_area = 0;
  double fin_mean_chord = 0;
  double base_exclusion_area = 0;
  double m_section_area = 0;
  double lug_inner_diameter = 0;
};

// The results of one Mach step. Before any step every value is NaN: a report
// written after a sweep without steps shows that no step computed it.
struct StepDrag {
  static constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

  double mach = kNone;
  double speed_kmh = kNone;
  double cd_friction_body = kNone;
  double fin_cf = kNone;
  double cd_friction_fins = kNone;
  double cd_friction_m = kNone;
  double cd_friction = kNone;
  double cd_base = kNone;
  double base_pressure_coefficient = kNone;
  double cd_lug = kNone;
  double cd_estopim = kNone;
  double cd_protuberance = kNone;
  double cd_pressure_fins = kNone;
  double cd_pressure_nose = kNone;
  double cd_pressure_v2 = kNone;
  double cd_pressure_v1 = kNone;
  float cd_pressure = std::numeric_limits<float>::quiet_NaN();  // 4-byte
  double cd_interference = kNone;
  double cd_total = kNone;
  double cd_mean = kNone;
};

// temperature_r, pressure_psf and pi: derived while the case is read.
void derive_air_state(const CaseInput& in, CaseGeometry& geometry);

// The rest of CaseGeometry, after the lengths are in millimetres.
void derive_geometry(const CaseInput& in, CaseGeometry& geometry);

// Told of every step once its values are complete (after its records are
// written): the per-step breakdown, the model-limit warnings.
class StepObserver {
 public:
  virtual ~StepObserver() = default;
  virtual void step_done(const StepDrag& step) = 0;
};

// Where the sweep writes: the console (the four pressure terms of a step), the
// curve file and the trajectory file; and who else hears of each step.
struct SweepOutputs {
  RecordSink& console;
  RecordSink& curve;
  RecordSink& trajectory;
  StepObserver* observer = nullptr;
};

// One step's records: mach, speed and total on the curve file, speed and
// total on the trajectory file. Every model's sweep writes them so.
void write_curve_step(RecordSink& curve, RecordSink& trajectory, double mach,
                      double speed_kmh, double cd_total);

// Runs the sweep: per step one console write and one record on each curve
// file. `step` keeps the last step's values (and the mean over all steps).
void run_sweep(const CaseInput& in, const CaseGeometry& geometry, StepDrag& step,
               const SweepOutputs& out);

}  // namespace arrasto

#endif  // ARRASTO_SWEEP_SWEEP_H_
