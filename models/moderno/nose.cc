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

constexpr double kLeadInStep = 0.01;   // the slope's finite difference
constexpr double kLeadInMinimum = 0.01;  // below it the first value is held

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

}  // namespace

// Niskanen, "Nose cone pressure drag": every data point carried to the
// fineness, then C = a M^b + C(0) below the first point.
ScaledNoseCurve scaled_nose_curve(const StoneyCurve& curve, double fineness,
                                  double joint_sin2) {
  ScaledNoseCurve nose;
  nose.curve = curve;
  const double exponent = fineness_exponent(fineness);
  for (int i = 0; i < curve.points && i < kMaxStoneyPoints; ++i) {
    nose.scaled[i] = fineness_scaled(curve.value[i], exponent, stagnation_drag(curve.mach[i]));
  }
  nose.first_mach = curve.mach[0];
  const double m0 = nose.first_mach;
  const double c_m0 = nose.scaled[0];
  nose.first_value = c_m0;
  if (c_m0 < 0.001) return nose;  // the curve starts at zero: none below
  const double slope = (scaled_table_value(nose, m0 + kLeadInStep) - c_m0) / kLeadInStep;
  const double c0 = 0.8 * joint_sin2;
  if (c_m0 - c0 <= kLeadInMinimum || slope <= kLeadInMinimum) {
    nose.hold_first = true;
    return nose;
  }
  nose.lead_in = true;
  nose.lead_c0 = c0;
  nose.lead_b = m0 * slope / (c_m0 - c0);
  nose.lead_a = (c_m0 - c0) / el::pow(m0, nose.lead_b);
  return nose;
}

double scaled_nose_value(const ScaledNoseCurve& nose, double mach) {
  if (mach < nose.first_mach) {
    if (nose.lead_in) return nose.lead_a * el::pow(mach, nose.lead_b) + nose.lead_c0;
    return nose.hold_first ? nose.first_value : 0;
  }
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
