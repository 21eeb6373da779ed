// Nose pressure and wave drag on the nose base area: Stoney's fineness-3
// data carried to the rocket's fineness, the cone law, and the blends.
#include "elementary/elementary.h"
#include "models/moderno/components.h"

namespace arrasto::moderno {

namespace el = arrasto::elementary;

namespace {

// W. E. Stoney, NASA TR R-100 (1961) p. 16, fineness 3, on the base area.
constexpr double kEllipsoidMach[] = {1.2, 1.25, 1.3, 1.4, 1.6, 2.0, 2.4};
constexpr double kEllipsoid[] = {0.110, 0.128, 0.140, 0.148, 0.152, 0.159, 0.162};
constexpr double kHalfPowerMach[] = {0.925, 0.95, 1.0, 1.05, 1.1, 1.2, 1.3, 1.7, 2.0};
constexpr double kHalfPower[] = {0, 0.014, 0.050, 0.060, 0.059, 0.081, 0.084, 0.085, 0.078};
constexpr double kParabolaMach[] = {0.95, 0.975, 1.0, 1.05, 1.1, 1.2, 1.4, 1.7};
constexpr double kParabola[] = {0, 0.016, 0.041, 0.092, 0.109, 0.119, 0.113, 0.108};
constexpr double kVonKarmanMach[] = {0.9, 0.95, 1.0, 1.05, 1.1, 1.2, 1.4, 1.6, 2.0, 3.0};
constexpr double kVonKarman[] = {0, 0.010, 0.027, 0.055, 0.070, 0.081, 0.095, 0.097, 0.091, 0.083};
constexpr double kLvHaackMach[] = {0.9, 0.95, 1.0, 1.05, 1.1, 1.2, 1.4, 1.6, 2.0};
constexpr double kLvHaack[] = {0, 0.010, 0.024, 0.066, 0.084, 0.100, 0.114, 0.117, 0.113};
constexpr double kQuarterPowerMach[] = {1.2, 1.3, 1.4, 1.6, 1.8, 2.2, 2.6, 3.0, 3.6};
constexpr double kQuarterPower[] = {0.140, 0.156, 0.169, 0.192, 0.206, 0.227, 0.241, 0.249, 0.252};
constexpr double kThreeQuarterPowerMach[] = {0.8, 0.9, 1.0, 1.06, 1.2, 1.4, 1.6, 2.0, 2.8, 3.4};
constexpr double kThreeQuarterPower[] = {0, 0.015, 0.078, 0.121, 0.110, 0.098, 0.090, 0.084, 0.078, 0.074};

template <int N>
StoneyCurve curve_of(const double (&mach)[N], const double (&value)[N]) {
  return StoneyCurve{mach, value, N};
}

constexpr double kSlopeStep = 0.01;  // the data's slope by a finite difference

// Hoerner, Fluid-Dynamic Drag p. 3-12 (via Niskanen, "Nose cone pressure
// drag"): the hemispherical head's subsonic pressure drag on its frontal area.
// Niskanen's joint-angle value 0.8 sin^2 phi holds for noses at least half a
// calibre long; the hemisphere ends that range, and its measured value is
// taken for the rounded heads as blunt or blunter.
constexpr double kHemisphereDrag = 0.01;
constexpr double kHemisphereFineness = 0.5;

// Cone law at and above Mach 1.3 (Hoerner 16-18 via Niskanen).
double cone_supersonic(double sine, double mach) {
  return 2.1 * sine * sine + 0.5 * sine / el::sqrt(mach * mach - 1);
}

}  // namespace

StoneyCurve stoney_curve(NoseShape shape) {
  switch (shape) {
    case NoseShape::kEllipsoid: return curve_of(kEllipsoidMach, kEllipsoid);
    case NoseShape::kParaboloid: return curve_of(kHalfPowerMach, kHalfPower);
    case NoseShape::kVonKarman: return curve_of(kVonKarmanMach, kVonKarman);
    case NoseShape::kLvHaack: return curve_of(kLvHaackMach, kLvHaack);
    default: return curve_of(kParabolaMach, kParabola);
  }
}

StoneyCurve stoney_power_curve(int quarter) {
  switch (quarter) {
    case 1: return curve_of(kQuarterPowerMach, kQuarterPower);
    case 2: return curve_of(kHalfPowerMach, kHalfPower);
    default: return curve_of(kThreeQuarterPowerMach, kThreeQuarterPower);
  }
}

// Linear between the data points, constant beyond the last (and before the
// first, where the lead-in takes over).
double stoney_value(const StoneyCurve& curve, double mach) {
  if (mach <= curve.mach[0]) return curve.value[0];
  for (int i = 1; i < curve.points; ++i) {
    if (mach <= curve.mach[i]) {
      const double w = (mach - curve.mach[i - 1]) / (curve.mach[i] - curve.mach[i - 1]);
      return curve.value[i - 1] + w * (curve.value[i] - curve.value[i - 1]);
    }
  }
  return curve.value[curve.points - 1];
}

// Niskanen, App. "Ellipsoidal, power, parabolic and Haack series":
// C = C_stag (C3/C_stag)^log4(f + 1).
double fineness_exponent(double fineness) {
  return el::log10(fineness + 1) / el::log10(4.0);
}

double fineness_scaled(double value_at_3, double exponent, double stagnation) {
  if (value_at_3 <= 0) return 0;
  return stagnation * el::pow(value_at_3 / stagnation, exponent);
}

namespace {

// The scaled curve, linear between its points, constant beyond the last.
double scaled_table_value(const ScaledNoseCurve& nose, double mach) {
  const StoneyCurve& c = nose.curve;
  for (int i = 1; i < c.points; ++i) {
    if (mach <= c.mach[i]) {
      const double w = (mach - c.mach[i - 1]) / (c.mach[i] - c.mach[i - 1]);
      return nose.scaled[i - 1] + w * (nose.scaled[i] - nose.scaled[i - 1]);
    }
  }
  return nose.scaled[c.points - 1];
}

// Lamb, Hydrodynamics §373: a spheroid of semi-axes a (along the flow) and b
// in axial potential flow has its peak speed 2/(2 - alpha0) of the free
// stream at its equator; alpha0 = 2/3 for the sphere, 0 for a needle and 2
// for a disc. The series stand in where the closed forms cancel.
double spheroid_alpha0(double axis_ratio) {
  if (!(axis_ratio > 0)) return 2;
  if (axis_ratio > 1e6) return 2 / (axis_ratio * axis_ratio) * (ln(2 * axis_ratio) - 1);
  if (axis_ratio > 1) {  // prolate: e the eccentricity
    const double e = el::sqrt(1 - 1 / (axis_ratio * axis_ratio));
    const double e2 = e * e;
    const double excess = e < 0.01 ? e2 * e * (1.0 / 3 + e2 / 5 + e2 * e2 / 7) : atanh(e) - e;
    return 2 * (1 - e2) / (e2 * e) * excess;
  }
  if (axis_ratio < 1) {  // oblate: z = sqrt(b^2/a^2 - 1)
    const double z = el::sqrt(1 / (axis_ratio * axis_ratio) - 1);
    const double z2 = z * z;
    const double excess = z < 0.01 ? z2 * z * (1.0 / 3 - z2 / 5 + z2 * z2 / 7) : z - el::atan(z);
    return 2 * (1 + z2) / (z2 * z) * excess;
  }
  return 2.0 / 3;
}

}  // namespace

double spheroid_min_pressure(double axis_ratio) {
  const double peak = 2 / (2 - spheroid_alpha0(axis_ratio));
  return 1 - peak * peak;
}

namespace {

// The pressure coefficient of sonic flow, isentropic (NACA Report 1135).
double sonic_pressure(double mach) {
  const double m2 = mach * mach;
  const double ratio = (2 + (kGamma - 1) * m2) / (kGamma + 1);
  return 2 / (kGamma * m2) * (el::pow(ratio, kGamma / (kGamma - 1)) - 1);
}

// Whether the peak suction cp0 of incompressible flow, carried to the Mach
// number by the Kármán-Tsien rule (Liepmann & Roshko), reaches sonic speed.
bool peak_is_sonic(double cp0, double mach) {
  const double beta = el::sqrt(1 - mach * mach);
  const double denominator = beta + mach * mach / (1 + beta) * cp0 / 2;
  return denominator <= 0 || cp0 / denominator <= sonic_pressure(mach);
}

}  // namespace

// The free-stream Mach number at which the peak suction turns sonic, by
// bisection over (0, 1): 60 halvings fix it to the last bit that matters.
double critical_mach(double incompressible_cp_min) {
  if (!(incompressible_cp_min < 0)) return 1;
  double below = 0;
  double above = 1;
  for (int i = 0; i < 60; ++i) {
    const double mid = 0.5 * (below + above);
    if (peak_is_sonic(incompressible_cp_min, mid)) {
      above = mid;
    } else {
      below = mid;
    }
  }
  return 0.5 * (below + above);
}

namespace {

// A rounded head's rise from its subcritical value at M_crit, flat there,
// to the first data point's value and slope: a cubic Hermite, its end slope
// kept within 3 (c1 - c0)/h so that it rises monotonically (Fritsch &
// Carlson 1980) and never dips below the subcritical value.
void set_rounded_head(ScaledNoseCurve& nose, double fineness, double joint_sin2,
                      double data_slope) {
  nose.rounded_head = true;
  // The head as the half of a spheroid of semi-axes L and d/2.
  nose.critical_mach = critical_mach(spheroid_min_pressure(2 * fineness));
  if (nose.critical_mach > nose.first_mach) nose.critical_mach = nose.first_mach;
  const double joint_value = 0.8 * joint_sin2;
  const double measured =
      fineness <= kHemisphereFineness ? max2(kHemisphereDrag, joint_value) : joint_value;
  nose.subcritical = min2(measured, nose.first_value);
  const double h = nose.first_mach - nose.critical_mach;
  const double monotone_limit = h > 0 ? 3 * (nose.first_value - nose.subcritical) / h : 0;
  nose.rise_end_slope = max2(0, min2(data_slope, monotone_limit));
}

double rounded_head_value(const ScaledNoseCurve& nose, double mach) {
  if (mach <= nose.critical_mach) return nose.subcritical;
  const double h = nose.first_mach - nose.critical_mach;
  return cubic_hermite((mach - nose.critical_mach) / h, h, nose.subcritical, 0,
                       nose.first_value, nose.rise_end_slope);
}

}  // namespace

// Every data point carried to the fineness (Niskanen, "Nose cone pressure
// drag"). Below the first point, where the curve starts above zero (the
// ellipsoid and x^1/4 heads, both from M 1.2), the rounded head's law.
ScaledNoseCurve scaled_nose_curve(const StoneyCurve& curve, double fineness,
                                  double joint_sin2) {
  ScaledNoseCurve nose;
  nose.curve = curve;
  const double exponent = fineness_exponent(fineness);
  for (int i = 0; i < curve.points && i < kMaxStoneyPoints; ++i) {
    nose.scaled[i] = fineness_scaled(curve.value[i], exponent, stagnation_drag(curve.mach[i]));
  }
  nose.first_mach = curve.mach[0];
  nose.first_value = nose.scaled[0];
  if (!(nose.first_value > 0)) return nose;  // the curve starts at zero: none below
  const double slope =
      (scaled_table_value(nose, nose.first_mach + kSlopeStep) - nose.first_value) / kSlopeStep;
  set_rounded_head(nose, fineness, joint_sin2, slope);
  return nose;
}

double scaled_nose_value(const ScaledNoseCurve& nose, double mach) {
  if (mach < nose.first_mach) return nose.rounded_head ? rounded_head_value(nose, mach) : 0;
  return scaled_table_value(nose, mach);
}

// Hoerner pp. 16-18 to 16-20 via Niskanen, App. "Conical nose cone".
double cone_pressure(double fineness, double mach) {
  const double s = 1 / el::sqrt(1 + 4 * fineness * fineness);
  if (mach >= 1.3) return cone_supersonic(s, mach);
  const double c1 = s;
  const double slope1 = (4 / (kGamma + 1)) * (1 - 0.5 * c1);
  if (mach >= 1) {
    const double c2 = cone_supersonic(s, 1.3);
    const double slope2 = -0.5 * s * 1.3 / (0.69 * el::sqrt(0.69));
    const double u = (mach - 1) / 0.3;
    const double u2 = u * u;
    const double u3 = u2 * u;
    return (2 * u3 - 3 * u2 + 1) * c1 + (u3 - 2 * u2 + u) * 0.3 * slope1 +
           (-2 * u3 + 3 * u2) * c2 + (u3 - u2) * 0.3 * slope2;
  }
  const double c0 = 0.8 * s * s;
  const double b = slope1 / (c1 - c0);
  return (c1 - c0) * el::pow(mach, b) + c0;
}

// Stoney's full parabola to 1.7, the cone of equal fineness from 2.0
// (NAVORD Rep. 1488 p. 239 via Niskanen), linear blend between (a join of
// this program's).
double ogive_pressure(const ScaledNoseCurve& parabola, double fineness, double mach) {
  if (mach <= 1.7) return scaled_nose_value(parabola, mach);
  if (mach >= 2.0) return cone_pressure(fineness, mach);
  const double w = (mach - 1.7) / 0.3;
  const double at_17 = scaled_nose_value(parabola, 1.7);
  return (1 - w) * at_17 + w * cone_pressure(fineness, mach);
}

}  // namespace arrasto::moderno
