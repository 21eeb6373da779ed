// Air state, the flow functions shared by several terms, and the elementary
// functions the portable set lacks.
#include "elementary/elementary.h"
#include "models/moderno/components.h"

namespace arrasto::moderno {

namespace el = arrasto::elementary;

namespace {
constexpr double kLn10 = 2.302585092994046;
}  // namespace

double ln(double x) { return el::log10(x) * kLn10; }

double acos(double x) { return kPi / 2 - el::asin(x); }

double atanh(double x) { return 0.5 * ln((1 + x) / (1 - x)); }

// Ideal gas; Sutherland with the US Standard Atmosphere 1976 constants.
Air air_state(double temperature_k, double pressure_pa) {
  const double density = pressure_pa / (kGasConstant * temperature_k);
  const double viscosity =
      1.458e-6 * temperature_k * el::sqrt(temperature_k) / (temperature_k + 110.4);
  Air air;
  air.speed_of_sound = el::sqrt(kGamma * kGasConstant * temperature_k);
  air.kinematic_viscosity = viscosity / density;
  return air;
}

// NACA Report 1135 eqs. 44 (isentropic) and 100 (Rayleigh pitot).
double stagnation_pressure_ratio(double mach) {
  const double m2 = mach * mach;
  if (mach < 0.1) {
    // ((1 + x)^3.5 - 1)/(3.5 x), x = 0.2 M^2, by its series (next term below
    // 1e-13 here): the closed form loses its digits as M goes to 0.
    const double x = 0.2 * m2;
    return 1 + x * (1.25 + x * (0.625 + x * 0.078125));
  }
  double total_over_static = 0;
  if (mach < 1) {
    total_over_static = el::pow(1 + 0.2 * m2, 3.5);
  } else {
    total_over_static = el::pow(1.2 * m2, 3.5) * el::pow(2.4 / (2.8 * m2 - 0.4), 2.5);
  }
  return (total_over_static - 1) / (0.7 * m2);
}

// Hoerner 3-12 and 16-3, via Niskanen 2013, App. "Blunt cylinder".
double stagnation_drag(double mach) { return 0.85 * stagnation_pressure_ratio(mach); }

// Fleeman, Tactical Missile Design, ch. 2 (coasting base drag).
double base_pressure(double mach) {
  if (mach < 1) return 0.12 + 0.13 * mach * mach;
  const double fleeman = 0.25 / mach;
  const double vacuum = 2 / (kGamma * mach * mach);
  return fleeman < vacuum ? fleeman : vacuum;
}

}  // namespace arrasto::moderno
