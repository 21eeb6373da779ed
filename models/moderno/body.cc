// Protuberances, the boattail factor and the body's transonic wave drag.
#include "elementary/elementary.h"
#include "models/moderno/components.h"

namespace arrasto::moderno {

namespace el = arrasto::elementary;

namespace {

double clamp(double x, double lo, double hi) { return x < lo ? lo : (x > hi ? hi : x); }

}  // namespace

// Niskanen 2013 "Parasitic drag" (Hoerner 5-8 and 3-11): a tube along the
// flow; the hole lets air through when the tube is longer than wide.
double protuberance_factor(double outer_diameter, double inner_diameter, double length,
                           double reference_area) {
  if (outer_diameter <= 0) return 0;
  const double ratio = length / outer_diameter;
  const double factor = 1.3 - 0.3 * ratio > 1 ? 1.3 - 0.3 * ratio : 1;
  const double open = 1 - ratio > 0 ? 1 - ratio : 0;
  const double area = kPi * outer_diameter * outer_diameter / 4 -
                      kPi * inner_diameter * inner_diameter / 4 * open;
  return factor * area / reference_area;
}

// Niskanen 2013 "Boattail pressure drag" (OpenRocket's transition rule).
double boattail_factor(double tail_fineness) {
  if (tail_fineness <= 1) return 1;
  if (tail_fineness >= 3) return 0;
  return (3 - tail_fineness) / 2;
}

// Drag Coefficient Prediction, ch. 1, fits as in the EPFL Rocket Team
// simulator (drag_transonic): drag-divergence and final Mach, peak.
BodyWaveFit body_wave_fit(double nose_fineness, double body_fineness, double nose_ratio) {
  const double fn = clamp(nose_fineness, 2, 6);
  const double fb = clamp(body_fineness, 6, 25);
  const double r = clamp(nose_ratio, 0.1, 0.6);
  BodyWaveFit fit;
  fit.divergence_mach = -0.0156 * fn * fn + 0.136 * fn + 0.6817;
  double a = 2.4;
  double b = -1.05;
  if (r >= 0.2) {
    a = -321.94 * r * r + 264.07 * r - 36.348;
    b = 19.634 * r * r - 18.369 * r + 1.7434;
  }
  fit.final_mach = a * el::pow(fb, b) + 1.0275;
  const double c2 = 50.676 * r * r - 51.734 * r + 15.642;
  const double c3 = -2.2538 * r * r + 1.3108 * r - 1.7344;
  fit.peak = c2 * el::pow(fb, c3);
  return fit;
}

// The fitted rise shape F(x), x = (M - M_D)/(M_F - M_D), times the peak.
double body_wave_rise(const BodyWaveFit& fit, double mach) {
  if (mach <= fit.divergence_mach) return 0;
  double x = (mach - fit.divergence_mach) / (fit.final_mach - fit.divergence_mach);
  if (x > 1) x = 1;
  const double shape =
      ((((-8.3474 * x + 24.543) * x - 24.946) * x + 8.6321) * x + 1.1195) * x;
  return fit.peak * shape;
}

}  // namespace arrasto::moderno
