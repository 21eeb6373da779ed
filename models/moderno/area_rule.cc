// The fins' wave drag by the transonic and supersonic area rule: the fins'
// volume as a body of revolution of its own (their cross-section area bump).
#include <cstddef>

#include "elementary/elementary.h"
#include "models/moderno/components.h"

namespace arrasto::moderno {

namespace el = arrasto::elementary;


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

// Supersonic area rule (R. T. Jones 1956; Harris, NASA TM X-947, 1964): a
// point (x, r) of a fin at roll phi is cut at x - beta r cos(phi - theta).
// The trailing-edge corners bound it aft, the leading-edge corners forward.
FinCut mach_plane_cut(const FinOutline& fin, double beta, double cosine) {
  FinCut cut;
  cut.aft = max2(fin.root_chord - beta * fin.root_radius * cosine,
                 fin.sweep_length + fin.tip_chord - beta * fin.tip_radius * cosine);
  cut.fore = min2(-beta * fin.root_radius * cosine,
                  fin.sweep_length - beta * fin.tip_radius * cosine);
  return cut;
}

namespace {

double inverse_fourth(double length) {
  const double l2 = length * length;
  return 1 / (l2 * l2);
}

// Turns (c, s) = (cos a, sin a) into (cos(a + h), sin(a + h)) given cos h
// and sin h: the roll angles' cosines without a cosine each.
void turn(double& c, double& s, double cos_h, double sin_h) {
  const double next_c = c * cos_h - s * sin_h;
  s = s * cos_h + c * sin_h;
  c = next_c;
}

// Roll angles enough to see every fin's shortest cuts: the Mach planes
// sweep a fin's tip by beta r_tip per radian of roll, so its cut stays near
// its shortest over about (axial length)/(beta r_tip) radians; 72 angles (the
// method's every 5 degrees) for each such width up to 64 times.
int roll_angles(const FinOutline& fin, double beta) {
  const double axial = max2(fin.root_chord, fin.sweep_length + fin.tip_chord) -
                       min2(0, fin.sweep_length);
  const double widths = beta * fin.tip_radius / axial;
  if (!(widths > 1)) return kRollAngles;
  const double capped = min2(widths, kMaxFinPositions);
  int whole = static_cast<int>(capped);
  if (whole < capped) ++whole;
  return kRollAngles * whole;
}

// The mean over the roll angles of 1/l^4, l the joint length of two fins
// whose roll positions are `apart` radians apart.
double pair_term(const FinOutline& fin, double beta, double apart, int angles) {
  const double h = 2 * kPi / angles;
  const double cos_h = el::cos(h);
  const double sin_h = el::sin(h);
  double c1 = 1, s1 = 0;
  double c2 = el::cos(apart), s2 = el::sin(apart);
  double sum = 0;
  for (int j = 0; j < angles; ++j) {
    const FinCut a = mach_plane_cut(fin, beta, c1);
    const FinCut b = mach_plane_cut(fin, beta, c2);
    sum += inverse_fourth(max2(a.aft, b.aft) - min2(a.fore, b.fore));
    turn(c1, s1, cos_h, sin_h);
    turn(c2, s2, cos_h, sin_h);
  }
  return sum / angles;
}

}  // namespace

// At each roll angle the equivalent body's area is the sum of the fins'
// own bumps, each where the Mach planes cut its fin. Its drag is taken as
// the mean over the pairs of fins of the Sears-Haack drag 128 V^2/(pi l^4)
// of the whole volume over the pair's joint length (our pairing): where the
// bumps lie together (M 1, or every pair the same length) it is the
// Sears-Haack drag of the volume over that length; where they draw apart the
// cross terms fade, as the interference of separate bumps does, and each fin
// keeps its own. Evenly spaced fins: a pair's mean over the roll angles
// depends only on how far apart the two are, so each distance is taken
// once, with its count.
double mach_plane_drag(const FinOutline& fin, int positions, double volume, double beta) {
  const int n = positions < 1 ? 1 : positions;
  const int angles = roll_angles(fin, beta);
  double sum = 0;  // over every ordered pair, divided by n
  for (int m = 0; 2 * m <= n; ++m) {
    const double pairs = (m == 0 || 2 * m == n) ? 1 : 2;
    sum += pairs * pair_term(fin, beta, 2 * kPi * m / n, angles);
  }
  return sears_haack_drag(volume, 1) * (sum / n);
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
