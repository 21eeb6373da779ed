#include "models/classico/Nariz_geometria.h"

#include "elementary/elementary.h"
#include "services/routine_marker.h"

namespace arrasto {
namespace {

namespace el = elementary;

// Half an ellipsoid of revolution: semi-axes L along the axis and R across.
double ellipsoid_area(double pi, double L, double R) {
  const double e = el::sqrt(1 - (R * R) / (L * L));
  return pi * (R * R + R * L * el::asin(e) / e);
}

// Tangent ogive: an arc of radius (L² + R²)/(2R) meeting the body tangentially.
double tangent_ogive_area(double pi, double L, double R) {
  const double S = L * L + R * R;
  return pi * (S / R) * ((R * R - L * L) * el::asin(2 * R * L / S) / (2 * R) + L);
}

double cone_area(double pi, double L, double R) {
  return pi * R * el::sqrt(L * L + R * R);
}

// Paraboloid with its vertex at the tip; the two products are W^(3/2) and |R|³.
double paraboloid_area(double pi, double L, double R) {
  const double W = R * R + 4 * (L * L);
  return pi * R / (6 * (L * L)) * (W * el::sqrt(W) - (R * R) * el::sqrt(R * R));
}

}  // namespace

void NARIZGEO(const double& pi, const std::int32_t& nose_shape,
              const double& nose_length, const double& nose_diameter,
              double& nose_wetted_area) {
  ARRASTO_ROUTINE();
  const double L = nose_length;
  const double R = nose_diameter * 0.5;
  switch (nose_shape) {
    case kNoseEllipsoid:
      nose_wetted_area = ellipsoid_area(pi, L, R);
      break;
    case kNoseTangentOgive:
      nose_wetted_area = tangent_ogive_area(pi, L, R);
      break;
    case kNoseCone:
      nose_wetted_area = cone_area(pi, L, R);
      break;
    case kNoseParaboloid:
      nose_wetted_area = paraboloid_area(pi, L, R);
      break;
    default:
      break;
  }
}

}  // namespace arrasto
