// arrasto.Case: the 32 values of a case file as Python attributes.
#ifndef ARRASTO_PYTHON_CASE_BINDING_H_
#define ARRASTO_PYTHON_CASE_BINDING_H_

#include <pybind11/pybind11.h>

namespace arrasto::python {

// Adds the class Case to `module`.
void bind_case(pybind11::module_& module);

}  // namespace arrasto::python

#endif  // ARRASTO_PYTHON_CASE_BINDING_H_
