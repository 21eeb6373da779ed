#include "sweep/drag_uncertainty.h"

#include <algorithm>
#include <charconv>

#include "services/real_chars.h"

namespace arrasto {
namespace {

// The bands' edges; 0.8 and 1.2 belong to the middle band, as in the report.
constexpr double kMiddleBandFrom = 0.8;
constexpr double kMiddleBandTo = 1.2;

}  // namespace

const std::array<double, 3>& modern_drag_sd_by_band() {
  static constexpr std::array<double, 3> kByBand =
#include "sweep/drag_uncertainty.inc"
      ;
  return kByBand;
}

double modern_drag_factor_sd(double max_mach) {
  const auto& by_band = modern_drag_sd_by_band();
  double sd = by_band[0];  // every sweep starts at Mach 0
  if (max_mach >= kMiddleBandFrom) sd = std::max(sd, by_band[1]);
  if (max_mach > kMiddleBandTo) sd = std::max(sd, by_band[2]);
  return sd;
}

std::string drag_factor_line(double max_mach) {
  char digits[32];
  const auto end = real_to_chars(digits, digits + sizeof digits, modern_drag_factor_sd(max_mach),
                                 std::chars_format::fixed, 1).ptr;
  return "fator de arrasto: desvio padrao " + std::string(digits, end) + " %";
}

}  // namespace arrasto
