// Fin edge and section wave drag laws.
#include "elementary/elementary.h"
#include "models/moderno/components.h"

namespace arrasto::moderno {

namespace el = arrasto::elementary;

namespace {

double linear_wave(double mach, double wave_k, double tau2) {
  return wave_k * tau2 / el::sqrt(mach * mach - 1);
}

}  // namespace

namespace {

double rounded_edge_subsonic(double mach) { return el::pow(1 - mach * mach, -0.417) - 1; }

double rounded_edge_supersonic(double mach) {
  const double m2 = mach * mach;
  return 1.214 - 0.502 / m2 + 0.1095 / (m2 * m2);
}

}  // namespace

// Barrowman 1967 pp. 48-57, via Niskanen 2013 "Fin pressure drag". His
// transonic line (1 - 1.785 (M - 0.9)) starts 0.12 % above his subsonic law
// at Mach 0.9; the line here joins the two laws' own values at 0.9 and 1 (a
// join chosen here), so the edge drag has no step without a physical cause.
double rounded_edge_drag(double mach) {
  if (mach < 0.9) return rounded_edge_subsonic(mach);
  if (mach < 1) {
    const double start = rounded_edge_subsonic(0.9);
    return start + (rounded_edge_supersonic(1) - start) * ((mach - 0.9) / 0.1);
  }
  return rounded_edge_supersonic(mach);
}

// Korn's drag divergence and Lock's fourth-power rise below it (Gur, Mason &
// Schetz 2010), Ackeret's C_d = K tau^2/beta from 1.2 (Liepmann & Roshko
// ch. 8), a cubic Hermite in value and slope between (Raymer 12.5.10).
double section_wave_drag(double normal_mach, double normal_thickness, double wave_k) {
  const double divergence = kKornConstant - normal_thickness;
  const double critical = divergence - kLockCriticalGap;
  const double tau2 = normal_thickness * normal_thickness;
  if (normal_mach >= kLinearTheoryFrom) return linear_wave(normal_mach, wave_k, tau2);
  if (normal_mach <= critical) return 0;
  if (normal_mach <= divergence) {
    const double d = normal_mach - critical;
    return 20 * d * d * d * d;
  }
  const double g2 = kLockCriticalGap * kLockCriticalGap;
  const double c1 = 20 * g2 * g2;
  const double slope1 = 0.1;
  const double beta = el::sqrt(kLinearTheoryFrom * kLinearTheoryFrom - 1);
  const double c2 = wave_k * tau2 / beta;
  const double slope2 = -wave_k * tau2 * kLinearTheoryFrom / (beta * beta * beta);
  const double h = kLinearTheoryFrom - divergence;
  const double value = cubic_hermite((normal_mach - divergence) / h, h, c1, slope1, c2, slope2);
  return value > 0 ? value : 0;  // a guard: the fairing stays positive for thin sections
}

}  // namespace arrasto::moderno
