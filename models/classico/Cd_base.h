// Base drag of the body, referred to reference_area.
#ifndef ARRASTO_MODELS_CLASSICO_CD_BASE_H_
#define ARRASTO_MODELS_CLASSICO_CD_BASE_H_

#include <cstdint>

namespace arrasto {

// Writes base_pressure_coefficient (used again by the fin pressure drag of the
// same step) and cd_base. Any base_exclusion_flag but 0 takes
// base_exclusion_area off, as a share of reference_area.
void CDBASEC(const double& reference_area, const double& pi,
             const double& body_diameter, double& cd_base,
             const double& base_exclusion_area, const double& mach,
             const std::int32_t& base_exclusion_flag,
             double& base_pressure_coefficient);

}  // namespace arrasto

#endif  // ARRASTO_MODELS_CLASSICO_CD_BASE_H_
