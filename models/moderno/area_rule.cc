// The fins' wave drag by the transonic and supersonic area rule: the fins'
// volume as a body of revolution of its own (their cross-section area bump).
#include "elementary/elementary.h"
#include "models/moderno/components.h"

namespace arrasto::moderno {

namespace el = arrasto::elementary;

namespace {

// Angular distance from angle to the nearest of the fins' roll positions
// 0, pitch, 2 pitch, ...
double nearest_fin_distance(double angle, double pitch) {
  const double a = angle - pitch * static_cast<double>(static_cast<long long>(angle / pitch));
  return min2(a, pitch - a);
}

}  // namespace

// Sears (Q. Appl. Math. 4, 1947) and Haack (1941), as Raymer 12.5.9 gives it.
double sears_haack_drag(double volume, double length) {
  const double l2 = length * length;
  return 128 * volume * volume / (kPi * l2 * l2);
}

// Constant thickness t over the span (method §17): the double wedge's section
// is half the rectangle t c; a bevel e the same at every station takes t e/2
// off the rectangle at each bevelled edge.
double fin_volume(FinSection section, double thickness, double area, double span,
                  double bevel) {
  switch (section) {
    case FinSection::kDoubleWedge: return thickness * area / 2;
    case FinSection::kSingleWedge: return thickness * area - thickness * bevel * span / 2;
    case FinSection::kBevelled: return thickness * area - thickness * bevel * span;
    default: return 0;
  }
}

// Roll angles theta_j = 2 pi j/kRollAngles around n evenly spaced fins.
RollCuts roll_cuts(int fins) {
  RollCuts cuts{};
  const double pitch = 2 * kPi / (fins < 1 ? 1 : fins);
  for (int j = 0; j < kRollAngles; ++j) {
    const double theta = 2 * kPi * j / kRollAngles;
    cuts[j].cos_max = el::cos(nearest_fin_distance(theta, pitch));
    cuts[j].cos_min = -el::cos(nearest_fin_distance(theta + kPi, pitch));
  }
  return cuts;
}

// Supersonic area rule (R. T. Jones 1956; Harris, NASA TM X-947, 1964): a
// point (x, r) of a fin at roll phi is cut at x - beta r cos(phi - theta).
// The trailing-edge corners bound it aft, the leading-edge corners forward;
// the fin with the smallest cosine reaches furthest aft, the largest forward.
double mach_plane_length(const FinOutline& fin, double beta, const RollCut& cut) {
  const double aft = max2(fin.root_chord - beta * fin.root_radius * cut.cos_min,
                          fin.sweep_length + fin.tip_chord -
                              beta * fin.tip_radius * cut.cos_min);
  const double fore = min2(-beta * fin.root_radius * cut.cos_max,
                           fin.sweep_length - beta * fin.tip_radius * cut.cos_max);
  return aft - fore;
}

// The Sears-Haack drag of each roll angle's equivalent body, averaged over
// the roll angles (Jones's supersonic area rule).
double mach_plane_drag(const FinOutline& fin, const RollCuts& cuts, double volume,
                       double beta) {
  double sum = 0;  // of 1/l^4
  for (const RollCut& cut : cuts) {
    const double l = mach_plane_length(fin, beta, cut);
    sum += 1 / (l * l * l * l);
  }
  return sears_haack_drag(volume, 1) * (sum / kRollAngles);
}

// Korn's drag divergence M_DD,n = 0.87 - tau_n and Lock's rise 20 (M_n -
// M_cr,n)^4 (Gur, Mason & Schetz 2010), normal to the leading edge (simple
// sweep), as a fraction of its value at M_DD,n: 0 below M_cr,n, 1 from M_DD,n.
double area_rule_onset(double normal_mach, double normal_thickness) {
  const double divergence = kKornConstant - normal_thickness;
  if (normal_mach >= divergence) return 1;
  const double u = (normal_mach - (divergence - kLockCriticalGap)) / kLockCriticalGap;
  if (u <= 0) return 0;
  const double u2 = u * u;
  return u2 * u2;
}

// The sonic value held below M 1; from M 1 (slope 0) to the linear value and
// slope at M 1.2 a cubic Hermite, the form of the section bridge.
double area_rule_fairing(double mach, double sonic, double linear, double linear_slope) {
  if (mach <= 1) return sonic;
  const double h = kLinearTheoryFrom - 1;
  const double value = cubic_hermite((mach - 1) / h, h, sonic, 0, linear, linear_slope);
  return value > 0 ? value : 0;
}

}  // namespace arrasto::moderno
