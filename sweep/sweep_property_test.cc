// Properties of the drag curve over a fine Mach grid, for the cases users
// start from (the bundled example) and the golden runs' cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "case/case_file.h"
#include "services/value_writer.h"
#include "sweep/sweep.h"

namespace arrasto {
namespace {

class StepLog final : public StepObserver {
 public:
  void step_done(const StepDrag& step) override { steps.push_back(step); }
  std::vector<StepDrag> steps;
};

struct FineSweep {
  CaseInput in;
  CaseGeometry geometry;
  std::vector<StepDrag> steps;
};

// The case of `file` swept from Mach 0.01 to 3.3 in steps of 0.01: above
// 10/3 the friction terms turn negative by the formulas themselves.
FineSweep fine_sweep(const std::string& file) {
  FineSweep sweep;
  CaseInput& in = sweep.in;
  CaseGeometry& geometry = sweep.geometry;
  read_case(file, in);
  in.max_mach = 3.3;
  in.mach_steps = 330;
  derive_air_state(in, geometry);
  convert_lengths_to_millimetres(in);
  derive_geometry(in, geometry);
  DiscardedRecords console, curve, trajectory;
  StepLog log;
  StepDrag last;
  run_sweep(in, geometry, last, SweepOutputs{console, curve, trajectory, &log});
  sweep.steps = std::move(log.steps);
  return sweep;
}

// Whether the body's transition point lies at or behind its end at `mach`:
// the whole body is laminar, and the body friction takes its fixed turbulent
// floor, a step of its own in the curve (x_t = Re_t / (mach * K)).
bool body_wholly_laminar(const FineSweep& sweep, double mach) {
  const double unit_reynolds = 8816603 * sweep.geometry.pressure_psf *
                               std::pow(sweep.geometry.temperature_r, -1.26) / 304.8;
  return sweep.in.body_transition_re / (mach * unit_reynolds) >= sweep.geometry.total_length;
}

const char* const kCaseFiles[] = {
    "exemplo/Entrada/foguete_mm.txt",
    "exemplo/Entrada/foguete_polegadas.txt",
    "exemplo/Entrada/foguete_secao_m.txt",
    "tests/e2e/golden/cone-mm/Entrada/caso.txt",
    "tests/e2e/golden/ogiva-polegadas/Entrada/caso.txt",
    "tests/e2e/golden/elipsoide-pes/Entrada/caso.txt",
    "tests/e2e/golden/parabola-uma-etapa/Entrada/caso.txt",
    "tests/e2e/golden/sem-passos/Entrada/caso.txt",
    "tests/e2e/golden/nome-longo/Entrada/caso.txt",
    "tests/e2e/golden/nome-acentuado/Entrada/caso.txt",
};

// Friction, base and protuberance drag are finite and never negative below
// Mach 10/3: a fin friction that went negative at the lowest Mach numbers
// made the example's first point 0.006 and its second 0.39. And the subsonic
// curve has no isolated jump: below Mach 0.9, no change between neighbouring
// steps is more than three times the larger of the changes beside it. (Drag
// may rise fast, near Mach 1 or while the transition point moves along the
// body at the lowest speeds, but it does so step by step.) The steps where
// the whole body is laminar are left out of that check: its friction floor
// makes a step there by design.
TEST(SweepPropertyTest, DragTermsAreNonNegativeAndTheSubsonicCurveHasNoJump) {
  for (const char* case_file : kCaseFiles) {
    SCOPED_TRACE(case_file);
    const FineSweep sweep = fine_sweep(std::string(ARRASTO_SOURCE_DIR) + "/" + case_file);
    const std::vector<StepDrag>& steps = sweep.steps;
    ASSERT_EQ(steps.size(), 330u);
    std::vector<double> changes;
    for (std::size_t i = 0; i < steps.size(); ++i) {
      const StepDrag& s = steps[i];
      SCOPED_TRACE(s.mach);
      for (const double term : {s.cd_friction_body, s.cd_friction_fins, s.cd_friction_m,
                                s.cd_friction, s.cd_base, s.cd_lug, s.cd_estopim,
                                s.cd_protuberance}) {
        EXPECT_TRUE(std::isfinite(term) && term >= 0) << term;
      }
      if (i > 0 && s.mach < 0.9 && !body_wholly_laminar(sweep, steps[i - 1].mach)) {
        changes.push_back(std::abs(s.cd_total - steps[i - 1].cd_total));
      }
    }
    ASSERT_GE(changes.size(), 3u);
    for (std::size_t i = 1; i + 1 < changes.size(); ++i) {
      EXPECT_LE(changes[i], 3 * std::max(changes[i - 1], changes[i + 1]))
          << "change " << i << " of the subsonic steps";
    }
  }
}

}  // namespace
}  // namespace arrasto
