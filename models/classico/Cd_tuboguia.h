// Drag of the protuberances on the body's side: the launch lug (a hollow
// tube) and the estopim (a solid cylinder), referred to reference_area.
#ifndef ARRASTO_MODELS_CLASSICO_CD_TUBOGUIA_H_
#define ARRASTO_MODELS_CLASSICO_CD_TUBOGUIA_H_

#include <cstdint>

namespace arrasto {

// A lug_flag other than 1 means no lug: cd_lug = 0.
void CDTUBO(const double& pi, const double& lug_outer_diameter,
            const double& lug_inner_diameter, const double& lug_length,
            const double& reference_area, double& cd_lug,
            const std::int32_t& lug_flag, const double& mach);

// An estopim_flag other than 1 means no estopim: cd_estopim = 0.
void CDESTOPIM(const double& pi, const double& estopim_diameter,
               const double& estopim_length, const double& reference_area,
               double& cd_estopim, const std::int32_t& estopim_flag,
               const double& mach);

}  // namespace arrasto

#endif  // ARRASTO_MODELS_CLASSICO_CD_TUBOGUIA_H_
