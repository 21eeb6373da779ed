// Wetted (lateral) area of the nose from its shape code, length and base
// diameter.
#ifndef ARRASTO_MODELS_CLASSICO_NARIZ_GEOMETRIA_H_
#define ARRASTO_MODELS_CLASSICO_NARIZ_GEOMETRIA_H_

#include <cstdint>

namespace arrasto {

// Nose shape codes.
inline constexpr std::int32_t kNoseEllipsoid = 1;
inline constexpr std::int32_t kNoseTangentOgive = 2;
inline constexpr std::int32_t kNoseCone = 3;
inline constexpr std::int32_t kNoseParaboloid = 4;

// nose_wetted_area (mm²) of a nose of length nose_length and base diameter
// nose_diameter (mm); the base disc is not included. An unknown shape code
// leaves nose_wetted_area as it was.
void NARIZGEO(const double& pi, const std::int32_t& nose_shape,
              const double& nose_length, const double& nose_diameter,
              double& nose_wetted_area);

}  // namespace arrasto

#endif  // ARRASTO_MODELS_CLASSICO_NARIZ_GEOMETRIA_H_
