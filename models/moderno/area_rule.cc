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

namespace {

// The integral over the span of min(cap, fraction c(y)), c(y) the chord
// going linearly from the root's to the tip's.
double capped_chord_integral(double cap, double fraction, double root_chord,
                             double tip_chord, double span) {
  const double a = fraction * root_chord;
  const double b = fraction * tip_chord;
  if (a <= cap && b <= cap) return span * (a + b) / 2;
  if (a >= cap && b >= cap) return span * cap;
  const double crossing = span * (cap - a) / (b - a);  // where fraction c(y) = cap
  const double below = a < b ? crossing : span - crossing;
  return below * (min2(a, b) + cap) / 2 + (span - below) * cap;
}

// Section area of a NACA four-digit thickness form over t c: the integral of
// 2 x 5 (0.2969 sqrt x - 0.1260 x - 0.3516 x^2 + 0.2843 x^3 - 0.1015 x^4)
// (Jacobs, Ward & Pinkerton, NACA Report 460, 1933).
constexpr double kFourDigitArea = 10 * (0.2969 * 2 / 3 - 0.1260 / 2 - 0.3516 / 3 +
                                        0.2843 / 4 - 0.1015 / 5);

}  // namespace

// Constant thickness t over the span (method §17), each section's area at a
// station of chord c: square t c; rounded, a half-circle of diameter t at
// each edge, t c - (1 - pi/4) t^2; airfoil, the four-digit form; a wedge
// of length e at an edge takes t e/2 off the rectangle, e at most the chord
// (section 4) or half of it (section 5); with no bevel given the wedges meet
// at mid-chord (section 5) or run the whole chord (4): a double wedge,
// t c/2, at every station, tapered fins too.
double fin_volume(FinSection section, double thickness, double root_chord,
                  double tip_chord, double span, double bevel) {
  const double t = thickness;
  const double area = (root_chord + tip_chord) / 2 * span;
  const double unbounded = 2 * (root_chord > tip_chord ? root_chord : tip_chord);
  const double e = bevel > 0 ? bevel : unbounded;
  switch (section) {
    case FinSection::kSquare: return t * area;
    case FinSection::kRounded: return max2(0, t * area - (1 - kPi / 4) * t * t * span);
    case FinSection::kAirfoil: return kFourDigitArea * t * area;
    case FinSection::kDoubleWedge: return t * area / 2;
    case FinSection::kSingleWedge:
      return t * area - t / 2 * capped_chord_integral(e, 1, root_chord, tip_chord, span);
    case FinSection::kBevelled:
      return t * area - t * capped_chord_integral(e, 0.5, root_chord, tip_chord, span);
  }
  return 0;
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

// The method's onset below M 1: the sonic value times the streamwise
// double-wedge section curve (Korn's M_DD, Lock's rise, the bridge towards
// Ackeret) over its value at M 1. Streamwise, with no credit for sweep: the
// area rule cuts the fins normal to the axis, whatever their sweep; the
// double wedge for every section: the area rule sees the volume, not the
// edges.
double area_rule_onset(double mach, double thickness_ratio) {
  if (mach >= 1) return 1;
  return section_wave_drag(mach, thickness_ratio, 4) /
         section_wave_drag(1, thickness_ratio, 4);
}

// From M 1 to the linear value and slope at M 1.2 a cubic Hermite, flat at
// the sonic value as it leaves M 1: the flow near M 1 changes little with
// the Mach number (the Mach-number freeze of transonic small-disturbance
// flow: von Karman 1947; Liepmann & Roshko ch. 8), and linear theory holds
// from a transonic similarity parameter of about 1.8, M 1.2 for these fins;
// the form of the section bridge (Raymer 12.5.10). A join of this
// program's, on those arguments.
double area_rule_fairing(double mach, double sonic, double linear, double linear_slope) {
  if (mach <= 1) return sonic;
  const double h = kLinearTheoryFrom - 1;
  const double value = cubic_hermite((mach - 1) / h, h, sonic, 0, linear, linear_slope);
  return value > 0 ? value : 0;
}

}  // namespace arrasto::moderno
