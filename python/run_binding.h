// arrasto.read_case, arrasto.compute, their Result and CaseError.
#ifndef ARRASTO_PYTHON_RUN_BINDING_H_
#define ARRASTO_PYTHON_RUN_BINDING_H_

#include <pybind11/pybind11.h>

namespace arrasto::python {

// Adds CaseError, Result, read_case and compute to `module`.
void bind_run(pybind11::module_& module);

}  // namespace arrasto::python

#endif  // ARRASTO_PYTHON_RUN_BINDING_H_
