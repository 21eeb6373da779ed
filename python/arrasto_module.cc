// The Python module arrasto: the drag curve of a rocket computed by the
// program's own reader and sweep, bit for bit, in the caller's process.
#include <pybind11/pybind11.h>

#include <string>

#include "driver/version.h"
#include "python/bindings.h"
#include "services/value_writer.h"

namespace py = pybind11;

namespace {

// Shown by help(arrasto), since the module's doc is set from it.
constexpr const char* kModuleDoc = R"(The drag coefficient of a small rocket over a range of Mach numbers.

read_case(path) reads a case file with the program's own reader; Case(...)
builds one in code; import_design(path) maps an OpenRocket design (.ork) onto
a case and says what it approximated. compute(case) sweeps the Mach number as the program does
and returns a Result: numpy arrays of the curve and of every drag component,
the same doubles the program writes, bit for bit. compute releases the GIL, so
a thread pool runs many cases at once. A case the program would not run raises
CaseError.)";

constexpr const char* kFormatRealDoc = R"(format_real(value) -> str

The 24-character field the program writes for an 8-byte real: 15 significant
digits in fixed form, 16 in exponent form with three exponent digits, NaN and
Infinity spelled out. format_real(0.5) == '  0.500000000000000     '.)";

}  // namespace

// bind_case runs before bind_run so that Case is registered first. pybind11 writes a function's
// signature text when the function is defined, and a type it does not know yet would stand there
// under its C++ name.
PYBIND11_MODULE(arrasto, module) {
  module.doc() = kModuleDoc;
  module.attr("__version__") = std::string(arrasto::kVersion);
  arrasto::python::bind_case(module);
  arrasto::python::bind_run(module);
  // The lambda fixes the field to kReal8Field, so Python passes just the number. py::arg names it,
  // which makes format_real(value=0.5) work as well as format_real(0.5).
  module.def(
      "format_real",
      [](double value) { return arrasto::format_real(value, arrasto::kReal8Field); },
      py::arg("value"), kFormatRealDoc);
}
