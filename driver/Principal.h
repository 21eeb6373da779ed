// MAIN__: the whole run, from editing the input to showing the report.
#ifndef ARRASTO_DRIVER_PRINCIPAL_H_
#define ARRASTO_DRIVER_PRINCIPAL_H_

#include "sweep/drag_model.h"

namespace arrasto {

// The exit status of a run whose case was refused (nothing written).
inline constexpr int kRefusedCaseStatus = 3;

// Runs the workflow once: the editor on dados.txt and on the case, the
// computation, the editor on the curve, gnuplot, the editor on the report.
// Returns 0, or kRefusedCaseStatus when the case cannot be run. Failures of
// files and reads end the process inside the services. The drag curve is
// `model`'s.
int MAIN__(ModelChoice model = ModelChoice::kClassico);

}  // namespace arrasto

#endif  // ARRASTO_DRIVER_PRINCIPAL_H_
