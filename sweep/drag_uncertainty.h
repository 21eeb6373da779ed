// How far the modern model's drag curve can be trusted: the standard
// deviation of its differences from measured drag, per Mach band, as the
// validation report measured it on a handful of rockets. Dispersion
// simulations use it as the spread of a drag factor of 1.
#ifndef ARRASTO_SWEEP_DRAG_UNCERTAINTY_H_
#define ARRASTO_SWEEP_DRAG_UNCERTAINTY_H_

#include <array>
#include <string>

namespace arrasto {

// Per cent, per Mach band: below 0.8, 0.8 to 1.2 (both included), above 1.2.
const std::array<double, 3>& modern_drag_sd_by_band();

// The standard deviation for a sweep from Mach 0 to max_mach: the largest of
// the bands the sweep reaches, so that no part of the curve is claimed to be
// better than its worst band.
double modern_drag_factor_sd(double max_mach);

// The report's line: "fator de arrasto: desvio padrao X %", one decimal.
std::string drag_factor_line(double max_mach);

}  // namespace arrasto

#endif  // ARRASTO_SWEEP_DRAG_UNCERTAINTY_H_
