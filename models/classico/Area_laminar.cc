#include "models/classico/Area_laminar.h"

#include "models/classico/Nariz_geometria.h"
#include "services/routine_marker.h"

namespace arrasto {

void AREALAM(const double& pi, const std::int32_t& nose_shape,
             const double& nose_length, const double& transition_distance,
             const double& nose_wetted_area, double& laminar_area,
             const double& body_diameter) {
  ARRASTO_ROUTINE();
  if (nose_shape < kNoseEllipsoid || nose_shape > kNoseParaboloid) return;

  if (nose_length > transition_distance) {
    // Transition on the nose: its area is taken as growing in proportion to
    // the distance from the tip, whatever the shape.
    laminar_area = nose_wetted_area * (transition_distance / nose_length);
  } else {
    // At or behind the nose base (or a NaN distance): the whole nose plus a
    // cylinder of the body's diameter up to the transition point.
    laminar_area =
        nose_wetted_area + body_diameter * pi * (transition_distance - nose_length);
  }
}

}  // namespace arrasto
