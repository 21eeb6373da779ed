// The classic model through the seam, all the way to the batch's rows.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "driver/batch_run.h"
#include "services/value_writer.h"
#include "sweep/drag_model.h"
#include "sweep/step_components.h"
#include "sweep/sweep.h"
#include "sweep/sweep_fixtures.h"

namespace arrasto {
namespace {

using namespace sweep_fixtures;

class DragLog final : public StepObserver {
 public:
  void step_done(const StepDrag& step) override { steps.push_back(step); }
  std::vector<StepDrag> steps;
};

// Through the seam the classic model writes the same bytes on the console
// and the curve files, and its records hold the same doubles as its steps:
// so the breakdown's rows and the report are those of before.
TEST(DragModelTest, TheClassicModelThroughTheSeamIsBitForBitTheSweep) {
  for (const char* run : kGoldenCases) {
    SCOPED_TRACE(run);
    const CaseInput in = golden_case_in_millimetres(run);

    CaseGeometry geometry;
    derive_air_state(in, geometry);
    derive_geometry(in, geometry);
    Text console, curve, trajectory;
    DragLog direct;
    StepDrag last;
    run_sweep(in, geometry, last, SweepOutputs{console, curve, trajectory, &direct});

    const auto model = prepare_model(ModelChoice::kClassico, in);
    Text seam_console, seam_curve, seam_trajectory;
    RecordLog records;
    const SweepResult result =
        model->sweep(ModelSweepOutputs{seam_console, seam_curve, seam_trajectory, &records});

    EXPECT_EQ(seam_console.text, console.text);
    EXPECT_EQ(seam_curve.text, curve.text);
    EXPECT_EQ(seam_trajectory.text, trajectory.text);
    ASSERT_EQ(records.steps.size(), direct.steps.size());
    ASSERT_EQ(model->columns().size(), kStepComponents.size());
    for (std::size_t i = 0; i < direct.steps.size(); ++i) {
      const StepDrag& s = direct.steps[i];
      const StepRecord& r = records.steps[i];
      for (std::size_t c = 0; c < kStepComponents.size(); ++c) {
        EXPECT_EQ(model->columns()[c], kStepComponents[c].column);
        EXPECT_TRUE(same_bits(r.columns[c], s.*kStepComponents[c].value)) << i << " " << c;
      }
      EXPECT_TRUE(same_bits(r.cd_mean, s.cd_mean));
      std::string old_row;
      for (const StepComponent& component : kStepComponents) {
        if (!old_row.empty()) old_row += ',';
        old_row += csv_number(s.*component.value, false);
      }
      EXPECT_EQ(components_row(r, model->columns().size(), false), old_row + "\n");
    }
    const ReportValues& report = result.report;
    EXPECT_TRUE(same_bits(report.friction, last.cd_friction));
    EXPECT_TRUE(same_bits(report.base, last.cd_base));
    EXPECT_TRUE(same_bits(report.protuberance, last.cd_protuberance));
    EXPECT_EQ(std::memcmp(&report.pressure, &last.cd_pressure, sizeof(float)), 0);
    EXPECT_TRUE(same_bits(report.interference, last.cd_interference));
    EXPECT_TRUE(same_bits(report.total, last.cd_total));
    EXPECT_TRUE(same_bits(report.mean, last.cd_mean));
  }
}

}  // namespace
}  // namespace arrasto
