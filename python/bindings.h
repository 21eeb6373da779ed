// The parts of the Python module arrasto, each adding its names to it.
#ifndef ARRASTO_PYTHON_BINDINGS_H_
#define ARRASTO_PYTHON_BINDINGS_H_

#include <pybind11/pybind11.h>

#include <string_view>

namespace arrasto::python {

// Text of the program's own (Windows-1252 bytes: case names, notices) as a
// Python str.
pybind11::str windows1252_str(std::string_view bytes);

// arrasto.Case: the 32 values of a case file as Python attributes.
void bind_case(pybind11::module_& module);

// arrasto.CaseError, Result, read_case and compute.
void bind_run(pybind11::module_& module);

}  // namespace arrasto::python

#endif  // ARRASTO_PYTHON_BINDINGS_H_
