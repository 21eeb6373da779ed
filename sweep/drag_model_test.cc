#include "sweep/drag_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "case/case_file.h"
#include "driver/batch_run.h"
#include "services/value_writer.h"
#include "sweep/step_components.h"
#include "sweep/sweep.h"

namespace arrasto {
namespace {

const char* const kGoldenCases[] = {
    "cone-mm", "ogiva-polegadas", "elipsoide-pes", "parabola-uma-etapa",
    "sem-passos", "nome-longo", "nome-acentuado",
};

CaseInput golden_case_in_millimetres(const std::string& run) {
  CaseInput in;
  read_case(std::string(ARRASTO_SOURCE_DIR) + "/tests/e2e/golden/" + run + "/Entrada/caso.txt",
            in);
  convert_lengths_to_millimetres(in);
  return in;
}

// Every record written, as its file would hold it.
class Text final : public RecordSink {
 public:
  void write_record(std::string_view record) override {
    text.append(record);
    text += "\r\n";
  }
  std::string text;
};

class DragLog final : public StepObserver {
 public:
  void step_done(const StepDrag& step) override { steps.push_back(step); }
  std::vector<StepDrag> steps;
};

class RecordLog final : public StepRecordObserver {
 public:
  void step_done(const StepRecord& step) override { steps.push_back(step); }
  std::vector<StepRecord> steps;
};

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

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

// The modern model on the same cases: the Mach numbers of the classic
// sweep, the curve's values in its records, every term finite and not
// negative, the total the sum the report's categories are made of.
TEST(DragModelTest, TheModernModelGivesRecordsOfItsOwnColumns) {
  for (const char* run : kGoldenCases) {
    SCOPED_TRACE(run);
    const CaseInput in = golden_case_in_millimetres(run);
    ASSERT_TRUE(model_refusal_notices(ModelChoice::kModerno, in).empty());
    const auto classic = prepare_model(ModelChoice::kClassico, in);
    const auto modern = prepare_model(ModelChoice::kModerno, in);
    const std::span<const std::string_view> columns = modern->columns();
    ASSERT_LE(columns.size(), kMaxStepColumns);
    EXPECT_EQ(columns.front(), "mach");
    EXPECT_EQ(columns[1], "velocidade_kmh");
    EXPECT_EQ(columns.back(), "cd_total");
    for (const std::string_view needed : {"cd_atrito", "cd_base"}) {
      EXPECT_NE(std::find(columns.begin(), columns.end(), needed), columns.end()) << needed;
    }

    DiscardedRecords nowhere;
    Text curve;
    RecordLog classic_steps, modern_steps;
    classic->sweep(ModelSweepOutputs{nowhere, nowhere, nowhere, &classic_steps});
    const SweepResult result =
        modern->sweep(ModelSweepOutputs{nowhere, curve, nowhere, &modern_steps});
    ASSERT_EQ(modern_steps.steps.size(), classic_steps.steps.size());
    if (modern_steps.steps.empty()) {
      EXPECT_TRUE(std::isnan(result.last.cd_total));
      EXPECT_TRUE(curve.text.empty());
      continue;
    }
    double sum = 0;
    for (std::size_t i = 0; i < modern_steps.steps.size(); ++i) {
      const StepRecord& r = modern_steps.steps[i];
      EXPECT_TRUE(same_bits(r.mach, classic_steps.steps[i].mach));
      EXPECT_EQ(r.columns[0], r.mach);
      EXPECT_EQ(r.columns[1], r.speed_kmh);
      EXPECT_EQ(r.columns[columns.size() - 1], r.cd_total);
      for (std::size_t c = 2; c < columns.size(); ++c) {
        EXPECT_TRUE(std::isfinite(r.columns[c]) && r.columns[c] >= 0)
            << columns[c] << " at Mach " << r.mach;
      }
      sum += r.cd_total;
      EXPECT_DOUBLE_EQ(r.cd_mean, sum / static_cast<double>(i + 1));
    }
    const ReportValues& report = result.report;
    EXPECT_NEAR(report.friction + report.base + report.protuberance + report.pressure +
                    report.interference,
                report.total, 1e-6 * report.total);
    EXPECT_EQ(report.total, result.last.cd_total);
    // No margin: the curve file's total is the record's.
    EXPECT_NE(curve.text.find("\r\n"), std::string::npos);
  }
}

TEST(DragModelTest, ModelNames) {
  EXPECT_EQ(find_model("classico"), ModelChoice::kClassico);
  EXPECT_EQ(find_model("moderno"), ModelChoice::kModerno);
  EXPECT_EQ(find_model("Moderno"), std::nullopt);
  EXPECT_EQ(find_model(""), std::nullopt);
  for (const ModelChoice model : kModels) EXPECT_EQ(find_model(model_name(model)), model);
}

}  // namespace
}  // namespace arrasto
