// The fins' wave drag by the transonic and supersonic area rule: the fins'
// volume as a body of revolution of its own (their cross-section area bump).
#include <cstddef>
#include <vector>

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

// From the leading edge furthest forward to the trailing edge furthest aft.
double fin_axial_length(const FinOutline& fin) {
  return max2(fin.root_chord, fin.sweep_length + fin.tip_chord) - min2(0, fin.sweep_length);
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

// How many widths of roll the Mach planes' sweep of a fin covers: they move
// its tip by beta r_tip per radian of roll, so its cut stays near its
// shortest over about (axial length)/(beta r_tip) radians. The roll average
// takes 72 angles (the method's every 5 degrees) per width, up to 64 widths.
double roll_widths(const FinOutline& fin, double beta) {
  const double widths = beta * fin.tip_radius / fin_axial_length(fin);
  return widths > 1 ? min2(widths, kMaxFinPositions) : 1;
}

double joint_length(const FinCut& a, const FinCut& b) {
  return max2(a.aft, b.aft) - min2(a.fore, b.fore);
}

// The roll average of 1/l^4 for a pair of fins the fraction p/q of a turn
// apart. The Mach planes' cuts of a fin at every roll angle are computed
// once (`cuts`, the fin at roll 0); the second fin's are the same shifted
// by p/q of the angles when that is a whole number of them, else turned to.
class PairTerms {
 public:
  PairTerms(const FinOutline& fin, double beta, int angles)
      : fin_(fin), beta_(beta), cuts_(static_cast<std::size_t>(angles)) {
    const double h = 2 * kPi / angles;
    cos_h_ = el::cos(h);
    sin_h_ = el::sin(h);
    double c = 1, s = 0;
    for (FinCut& cut : cuts_) {
      cut = mach_plane_cut(fin_, beta_, c);
      turn(c, s, cos_h_, sin_h_);
    }
  }

  double apart(int p, int q) const {
    const int angles = static_cast<int>(cuts_.size());
    double sum = 0;
    if (static_cast<long long>(angles) * p % q == 0) {
      const int shift = static_cast<int>(static_cast<long long>(angles) * p / q);
      for (int j = 0; j < angles; ++j) {
        sum += inverse_fourth(joint_length(cuts_[j], cuts_[(j + shift) % angles]));
      }
    } else {
      const double turned = 2 * kPi * p / q;
      double c = el::cos(turned), s = el::sin(turned);
      for (int j = 0; j < angles; ++j) {
        sum += inverse_fourth(joint_length(cuts_[j], mach_plane_cut(fin_, beta_, c)));
        turn(c, s, cos_h_, sin_h_);
      }
    }
    return sum / angles;
  }

 private:
  const FinOutline& fin_;
  double beta_;
  double cos_h_ = 1;
  double sin_h_ = 0;
  std::vector<FinCut> cuts_;
};

int greatest_divisor(int a, int b) {
  while (b != 0) {
    const int r = a % b;
    a = b;
    b = r;
  }
  return a;
}

// The roll averages of every ordered pair of n evenly spaced fins (a fin
// with itself too), summed: a pair's average depends only on how far apart
// the two are, so each distance is taken once, with its count, and kept for
// the other counts that share it (`known`, indexed by the reduced fraction
// p/q of a turn at q (q - 1)/2 + p; negative while not computed).
double pair_sum(const PairTerms& terms, int n, std::vector<double>& known) {
  double sum = 0;
  for (int m = 0; 2 * m <= n; ++m) {
    const int d = greatest_divisor(m, n);
    const int p = m / d;
    const int q = n / d;
    const std::size_t slot = static_cast<std::size_t>(q) * (q - 1) / 2 + p;
    if (known[slot] < 0) known[slot] = terms.apart(p, q);
    const double pairs = (m == 0 || 2 * m == n) ? 1 : 2;
    sum += pairs * known[slot];
  }
  return n * sum;
}

// The pair sums of `count` fins: at least those of any fewer evenly spaced
// fins of their size (the envelope over the whole counts), a fractional
// count between its two whole neighbours.
double count_envelope(const PairTerms& terms, double count) {
  int whole = static_cast<int>(count);
  if (whole < count) ++whole;
  std::vector<double> known(static_cast<std::size_t>(whole) * (whole + 1) / 2 + 1, -1);
  double below = 0;
  double envelope = 0;
  for (int n = 1; n <= whole; ++n) {
    below = envelope;
    envelope = max2(envelope, pair_sum(terms, n, known));
  }
  return below + (count - (whole - 1)) * (envelope - below);
}

}  // namespace

// At each roll angle the equivalent body's area is the sum of the fins'
// own bumps, each where the Mach planes cut its fin. Its drag is taken as
// the sum over the pairs of fins of the Sears-Haack drag 128 v^2/(pi l^4)
// of one fin's volume over the pair's joint length (our pairing): where the
// bumps lie together (M 1, or every pair the same length) it is the
// Sears-Haack drag of the whole volume over that length; where they draw
// apart the cross terms fade, as the interference of separate bumps does,
// and each fin keeps its own. The pairs' positive cross terms make a set
// with opposite fins draw more than an odd one; so that a fin more never
// gives less drag, n fins take at least the sum of any fewer evenly spaced
// fins, and a fractional count lies between its two whole neighbours.
double mach_plane_drag(const FinOutline& fin, double fin_count, double fin_volume,
                       double beta) {
  if (!(fin_count > 0)) return 0;
  const double count = min2(fin_count, kMaxFinPositions);
  // Between two whole numbers of widths, the two roll averages in
  // proportion: the number of angles changes without a step in the drag.
  const double widths = roll_widths(fin, beta);
  int fewer = static_cast<int>(widths);
  if (fewer == widths && fewer > 1) --fewer;
  const double share = widths - fewer;
  double sum = count_envelope(PairTerms(fin, beta, kRollAngles * fewer), count);
  if (share > 0) {
    const double finer = count_envelope(PairTerms(fin, beta, kRollAngles * (fewer + 1)), count);
    sum += share * (finer - sum);
  }
  if (fin_count > count) sum *= (fin_count / count) * (fin_count / count);  // a ring
  return sears_haack_drag(fin_volume, 1) * sum;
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
