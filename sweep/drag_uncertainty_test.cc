#include "sweep/drag_uncertainty.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

namespace arrasto {
namespace {

// A sweep runs from Mach 0 to its largest Mach number; the edges 0.8 and 1.2
// belong to the middle band.
TEST(DragUncertaintyTest, TheSweepTakesTheLargestBandItReaches) {
  const auto& band = modern_drag_sd_by_band();
  struct Case {
    double max_mach;
    double expected;
  };
  const Case cases[] = {
      {0.3, band[0]},
      {0.7999, band[0]},
      {0.8, std::max(band[0], band[1])},
      {1.2, std::max(band[0], band[1])},
      {1.2001, std::max({band[0], band[1], band[2]})},
      {5.0, std::max({band[0], band[1], band[2]})},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(modern_drag_factor_sd(c.max_mach), c.expected) << "Mach " << c.max_mach;
  }
}

TEST(DragUncertaintyTest, TheTableIsAPlausibleSpreadInPerCent) {
  for (double sd : modern_drag_sd_by_band()) {
    EXPECT_GT(sd, 0.0);
    EXPECT_LT(sd, 100.0);
  }
}

TEST(DragUncertaintyTest, TheLineGivesOneDecimal) {
  const std::string line = drag_factor_line(0.5);
  const std::string lead = "fator de arrasto: desvio padrao ";
  ASSERT_EQ(line.rfind(lead, 0), 0u) << line;
  ASSERT_GE(line.size(), lead.size() + 5);
  EXPECT_EQ(line.substr(line.size() - 2), " %");
  const std::string number = line.substr(lead.size(), line.size() - lead.size() - 2);
  ASSERT_GE(number.size(), 3u);
  EXPECT_EQ(number[number.size() - 2], '.') << number;
  EXPECT_NEAR(std::stod(number), modern_drag_sd_by_band()[0], 0.05 + 1e-12);
}

}  // namespace
}  // namespace arrasto
