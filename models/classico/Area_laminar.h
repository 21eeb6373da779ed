// Laminar area: the wetted area of nose and body from the tip to the point
// where the boundary layer turns turbulent.
#ifndef ARRASTO_MODELS_CLASSICO_AREA_LAMINAR_H_
#define ARRASTO_MODELS_CLASSICO_AREA_LAMINAR_H_

#include <cstdint>

namespace arrasto {

// laminar_area (mm²) up to transition_distance (mm from the tip, along the
// axis). Not limited to the rocket's length. An unknown nose shape code leaves
// laminar_area as it was.
void AREALAM(const double& pi, const std::int32_t& nose_shape,
             const double& nose_length, const double& transition_distance,
             const double& nose_wetted_area, double& laminar_area,
             const double& body_diameter);

}  // namespace arrasto

#endif  // ARRASTO_MODELS_CLASSICO_AREA_LAMINAR_H_
