// Imported designs through the runs: the case written reads back as the
// same values, and a design without fins computes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "case/case_writer.h"
#include "driver/case_run.h"
#include "openrocket/design_fixtures.h"
#include "openrocket/design_import.h"
#include "services/diagnostics.h"

namespace arrasto {
namespace {

using namespace design_fixtures;

class DesignFiles : public ::testing::TestWithParam<DesignCase> {};

TEST_P(DesignFiles, WrittenCaseReadsBackAsTheSameValues) {
  const DesignCase& c = GetParam();
  const ImportedDesign imported =
      import_design(file_bytes(kDesigns + c.design + ".ork"), {c.lowest_stage});
  const FailureTrap trap;
  const CaseInput read = read_case_text(case_file_text(imported.in), "importado.txt");
  EXPECT_EQ(case_file_text(read), case_file_text(imported.in));
  EXPECT_EQ(read.extras, imported.in.extras);
  EXPECT_EQ(read.body_length, imported.in.body_length);
  EXPECT_EQ(read.case_name, imported.in.case_name);
}

INSTANTIATE_TEST_SUITE_P(Designs, DesignFiles,
                         ::testing::ValuesIn(kDesignCases), design_case_name);

// Without fins the case holds zero fins of a finite size: the classic curve
// stays finite, and the fins add nothing.
TEST(DesignFins, ADesignWithoutFinsGivesAFiniteCurve) {
  const ImportedDesign bare = import_design(design_with(kNose, tube()));
  EXPECT_EQ(bare.in.fin_count, 0);
  const CaseCurve curve = compute_curve(bare.in);
  ASSERT_EQ(curve.steps.size(), 40u);
  ImportedDesign finned = import_design(design_with(kNose, tube("0.02", fins("0.05", "0.03"))));
  finned.in.fin_count = 0;
  const CaseCurve without = compute_curve(finned.in);
  for (std::size_t i = 0; i < curve.steps.size(); ++i) {
    EXPECT_TRUE(std::isfinite(curve.steps[i].cd_total)) << i;
    EXPECT_EQ(curve.steps[i].cd_total, without.steps[i].cd_total) << i;
  }
}

}  // namespace
}  // namespace arrasto
