// One case as a function: read it, check it, compute its curve, write its
// files, returning its results or its failure instead of ending the process.
// The interactive run, the batch run and the Python module share it.
#ifndef ARRASTO_DRIVER_CASE_RUN_H_
#define ARRASTO_DRIVER_CASE_RUN_H_

#include <string>
#include <string_view>
#include <vector>

#include "driver/case_input.h"
#include "driver/sweep.h"

namespace arrasto {

// Reads a case file anywhere on disk with the program's reader, as written:
// lengths in the case's own unit. A missing file is a failure (29), not
// created. Throws RunFailure (the caller holds a FailureTrap).
CaseInput read_case_file(std::string_view path);

// The curve of one case, in memory: no file, no console.
struct CaseCurve {
  std::vector<StepDrag> steps;        // every step, in order
  std::vector<std::string> warnings;  // the model-limit warning lines
};

// Converts a copy of `in` to millimetres, derives its geometry and runs the
// sweep. The caller checks case_refusal_notices first. Touches no shared
// state: many threads may compute at once.
CaseCurve compute_curve(const CaseInput& in);

}  // namespace arrasto

#endif  // ARRASTO_DRIVER_CASE_RUN_H_
