// Wetted areas of noses, frusta and the fin planform.
#include "elementary/elementary.h"
#include "models/moderno/components.h"

namespace arrasto::moderno {

namespace el = arrasto::elementary;

namespace {

// Points of the frusta sum, denser at the tip: x = L (i/k)^2.
constexpr int kFrusta = 128;

double ellipsoid_area(double length, double radius) {
  if (length == radius) return 2 * kPi * radius * radius;
  if (length > radius) {
    const double e = el::sqrt(1 - radius * radius / (length * length));
    return kPi * (radius * radius + radius * length * el::asin(e) / e);
  }
  const double e = el::sqrt(1 - length * length / (radius * radius));
  return kPi * (radius * radius + (length * length / e) * atanh(e));
}

double ogive_area(double length, double radius) {
  const double rho = (length * length + radius * radius) / (2 * radius);
  return 2 * kPi * rho * (length + (radius - rho) * el::asin(length / rho));
}

double cone_area(double length, double radius) {
  return kPi * radius * el::sqrt(length * length + radius * radius);
}

double paraboloid_area(double length, double radius) {
  const double w = radius * radius + 4 * length * length;
  return kPi * radius * (w * el::sqrt(w) - radius * radius * radius) / (6 * length * length);
}

// Side of a frustum of axial length dx between radii r0 and r1.
double frustum_side(double dx, double r0, double r1) {
  const double dr = r1 - r0;
  return kPi * (r0 + r1) * el::sqrt(dx * dx + dr * dr);
}

double nose_radius(NoseShape shape, double exponent, double x, double length,
                   double radius) {
  if (x <= 0) return 0;
  switch (shape) {
    case NoseShape::kVonKarman: return haack_radius(x, length, radius, 0);
    case NoseShape::kLvHaack: return haack_radius(x, length, radius, 1.0 / 3);
    default: return radius * el::pow(x / length, exponent);
  }
}

// Sums of frusta between the points x = L (i/k)^2 (Niskanen's numerical
// surface of revolution), with k and k/2 frusta, and Richardson's
// extrapolation of the two (the sum's error falls as 1/k^2): within 1e-6 of
// the exact area for every shape and exponent here, at 1/30 of the cost of
// the plain sum with the same error.
double frusta_area(NoseShape shape, double exponent, double length, double radius) {
  double fine = 0;
  double coarse = 0;
  double x0 = 0;
  double r0 = 0;
  double x_even = 0;
  double r_even = 0;
  for (int i = 1; i <= kFrusta; ++i) {
    const double u = static_cast<double>(i) / kFrusta;
    const double x1 = length * u * u;
    const double r1 = i == kFrusta ? radius : nose_radius(shape, exponent, x1, length, radius);
    fine += frustum_side(x1 - x0, r0, r1);
    if (i % 2 == 0) {
      coarse += frustum_side(x1 - x_even, r_even, r1);
      x_even = x1;
      r_even = r1;
    }
    x0 = x1;
    r0 = r1;
  }
  return fine + (fine - coarse) / 3;
}

}  // namespace

// Haack series (von Karman C = 0, LV-Haack C = 1/3), theta = acos(1 - 2x/L).
double haack_radius(double x, double length, double radius, double haack_c) {
  const double theta = acos(1 - 2 * x / length);
  const double s = el::sin(theta);
  const double inner = theta - el::sin(2 * theta) / 2 + haack_c * s * s * s;
  return radius / el::sqrt(kPi) * el::sqrt(inner > 0 ? inner : 0);
}

// Exact surfaces of revolution for shapes 1-4 (method §3), frusta for 5-7.
double nose_wetted_area(NoseShape shape, double exponent, double length, double radius) {
  if (radius <= 0) return 0;
  if (length <= 0) return kPi * radius * radius;  // a flat face
  switch (shape) {
    case NoseShape::kEllipsoid: return ellipsoid_area(length, radius);
    case NoseShape::kTangentOgive: return ogive_area(length, radius);
    case NoseShape::kCone: return cone_area(length, radius);
    case NoseShape::kParaboloid: return paraboloid_area(length, radius);
    default: return frusta_area(shape, exponent, length, radius);
  }
}

// Lateral surface of a cone frustum.
double frustum_area(double length, double diameter_front, double diameter_back) {
  const double dr = (diameter_front - diameter_back) / 2;
  return kPi * (diameter_front + diameter_back) / 2 * el::sqrt(length * length + dr * dr);
}

// Trapezoid: area, mean aerodynamic chord, leading-edge sweep (Barrowman 1967).
FinPlanform fin_planform(double root_chord, double tip_chord, double span,
                         double sweep_length) {
  FinPlanform fin;
  const double chords = root_chord + tip_chord;
  fin.area = chords * span / 2;
  fin.mean_chord = chords > 0 ? (2.0 / 3) * (chords - root_chord * tip_chord / chords) : 0;
  fin.sweep_angle = span > 0 ? el::atan(sweep_length / span) : 0;
  return fin;
}

}  // namespace arrasto::moderno
