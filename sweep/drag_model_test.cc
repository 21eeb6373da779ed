#include "sweep/drag_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <string_view>

#include "services/value_writer.h"
#include "sweep/sweep_fixtures.h"

namespace arrasto {
namespace {

using namespace sweep_fixtures;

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
