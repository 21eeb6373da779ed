#include "python/bindings.h"

#include <pybind11/eval.h>
#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "case/case_file.h"
#include "case/case_input.h"
#include "driver/case_run.h"
#include "driver/design_file.h"
#include "openrocket/design_import.h"
#include "platform/platform.h"
#include "services/diagnostics.h"
#include "sweep/drag_model.h"
#include "sweep/drag_uncertainty.h"

namespace py = pybind11;

namespace arrasto::python {
namespace {

constexpr const char* kCaseErrorSource = R"(
class CaseError(Exception):
    """A case the program would not run.

    status: what the program would exit with: the number of its diagnostic
        (24 the file ends early, 29 no such file, 59 a value it cannot scan,
        64 a value that does not fit, ...), or 3 for a refused case.
    line: the line of the case file where the failed read stood, counted
        from 1; None when the failure is not tied to a line.
    message: the line the program shows for it: where the read stood, what
        it found and what to write instead; the refusal notices for a
        refused case, one per line.
    unit: the unit the failure happened on (1 for a case file), or None.
    diagnostic: the program's numbered diagnostic lines, or None.
    """

    def __init__(self, message, status, line=None, unit=None, diagnostic=None):
        super().__init__(message, status, line, unit, diagnostic)
        self.message = message
        self.status = status
        self.line = line
        self.unit = unit
        self.diagnostic = diagnostic

    def __str__(self):
        return self.message
)";

constexpr const char* kResultDoc = R"(The drag curve of one case, one entry per Mach step.

mach, speed_kmh, cd_total: numpy arrays (read-only), the values the curve file
    shows; speed_kmh is mach * 1224 in the classic model, mach times the
    air's speed of sound in the modern one.
components: dict of numpy arrays, one per column of the model's per-step
    breakdown (Componentes_N.csv): mach, velocidade_kmh, every drag term of
    the model and cd_total.
cd_mean: the mean of cd_total over all steps (NaN without steps), as the
    report shows it.
warnings: the model-limit warnings, one str each, empty when the case stays
    within every limit the models hold.
drag_factor_sd: for the modern model, how far to trust the curve: the
    standard deviation of the model's differences from measured drag over
    the case's Mach range (the largest of the Mach bands the sweep reaches),
    as a fraction: the report's "fator de arrasto: desvio padrao X %" is
    X / 100. A dispersion takes a drag factor of 1 with this deviation. It is
    the model's error on a handful of rockets, not a guarantee. None for the
    classic model, which has no such figure.)";

constexpr const char* kReadCaseDoc = R"(read_case(path) -> Case

Reads a case file with the program's own reader: 32 values, one per line, a
description after each, Windows-1252 text. Lengths stay in the case's
length_unit, as written. Raises CaseError when the file is missing or a value
does not read; its status is the program's diagnostic number. ValueError for
a path with a zero byte, as Python's own file functions give.)";

constexpr const char* kImportDesignDoc = R"(import_design(path, stage=1) -> (Case, list of str)

Reads a rocket design file from OpenRocket (.ork: a zip archive, gzip or
plain XML) and maps it onto a case in millimetres, as arrasto --importar
does: the 32 values with sea-level air (15 C, 101.325 kPa), transition
Reynolds numbers 5e5 and Mach up to 2 in 40 steps, and the optional values
of the modern model (nose shape, fin section, tail, roughness). The list
holds one note per thing the case cannot say exactly and what was done
instead. stage imports a multi-stage design from that stage upward (1 is the
bottom one, the whole stack). Raises CaseError with status 5 when the file is
not a design the program can read, naming the element or the problem;
ValueError for a path with a zero byte.)";

constexpr const char* kComputeDoc = R"(compute(case, model="classico") -> Result

Sweeps the Mach number of `case` as the program does: lengths converted from
length_unit, every drag component of every step, the same doubles bit for bit.
model: "classico", the program's own model (the default), or "moderno", the
component model from published methods, which also reads the extra keys
(nariz, secao_aletas, cauda_comprimento, ...); ValueError for another name.
Raises CaseError with status 3 for a case the model refuses (a nose shape,
fin profile or M-section flag it does not know, a name it cannot give a
file; for the modern model also a size it cannot take, such as a zero nose
length). The GIL is released meanwhile: threads compute cases in parallel.
The curve is kept whole in memory: a case of more than MAX_STEPS (10**6)
steps is refused the same way, with status 3.)";

constexpr const char* kMachCdDoc = R"(mach_cd() -> list of (mach, cd) pairs

The curve as trajectory simulators take a drag curve, e.g. RocketPy's
power_off_drag.)";

// The Python class CaseError, kept for the life of the process.
py::handle case_error_type;

struct Result {
  py::array mach;
  py::array speed_kmh;
  py::array cd_total;
  py::dict components;
  double cd_mean = StepRecord::kNone;
  std::vector<std::string> warnings;
  py::object drag_factor_sd = py::none();
};

// The lines of a diagnostic without their CR LF ends, joined by "\n". The
// file names in it are the system's (UTF-8); bytes that are not UTF-8 come
// through as os.fsdecode gives them.
py::str diagnostic_lines(std::string_view text) {
  std::string lines;
  for (const char c : text) {
    if (c != '\r') lines += c;
  }
  while (!lines.empty() && lines.back() == '\n') lines.pop_back();
  return py::reinterpret_steal<py::str>(PyUnicode_DecodeUTF8(
      lines.data(), static_cast<Py_ssize_t>(lines.size()), "surrogateescape"));
}

void raise_case_error(const RunFailure& failure) {
  const py::str diagnostic = diagnostic_lines(failure.message);
  py::object line = py::none();
  py::object unit = py::none();
  py::str message = diagnostic;
  if (failure.hint) {
    message = py::str(read_hint_line(*failure.hint));  // ASCII
    line = py::int_(failure.hint->line);
  }
  if (failure.unit != 0) unit = py::int_(failure.unit);
  const py::object error = case_error_type(message, failure.status, line, unit, diagnostic);
  PyErr_SetObject(case_error_type.ptr(), error.ptr());
}

// The notices quote the case name as written: Windows-1252 text.
void raise_refusal(const std::vector<std::string>& notices) {
  std::string message;
  for (const std::string& notice : notices) {
    if (!message.empty()) message += '\n';
    message += notice;
  }
  const py::object error =
      case_error_type(windows1252_str(message), 3, py::none(), py::none(), py::none());
  PyErr_SetObject(case_error_type.ptr(), error.ptr());
  throw py::error_already_set();
}

// The most steps compute keeps. A curve is held whole, one double per column
// and step: 10^6 steps of the widest model take under 200 MB, while one zero
// too many in mach_steps would take gigabytes. No drag curve needs more: at
// Mach 3 it is a step every 0.000003.
constexpr std::int32_t kMaxSteps = 1'000'000;

std::optional<std::string> steps_notice(const CaseInput& in) {
  if (in.mach_steps <= kMaxSteps) return std::nullopt;
  return "Caso recusado: numero de passos = " + std::to_string(in.mach_steps) +
         " (deve ser no maximo " + std::to_string(kMaxSteps) +
         " em Python, que guarda a curva inteira na memoria)";
}

// Every column of the breakdown as a row of one read-only block, filled as
// the steps come: one allocation per result, no copy of the steps on the
// way, and rows that cannot be written either.
Result make_result(py::array_t<double>&& block, std::span<const std::string_view> columns,
                   double cd_mean, std::vector<std::string>&& warnings) {
  block.attr("setflags")(py::arg("write") = false);
  Result result;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    const std::string_view column = columns[c];
    const py::array row = block[py::int_(c)];
    result.components[py::str(column.data(), column.size())] = row;
    if (column == "mach") result.mach = row;
    if (column == "velocidade_kmh") result.speed_kmh = row;
    if (column == "cd_total") result.cd_total = row;
  }
  result.cd_mean = cd_mean;
  result.warnings = std::move(warnings);
  return result;
}

// Whether Python has a signal to act on (Ctrl+C: KeyboardInterrupt), asked
// with the GIL held for a moment by code that runs without it. The
// exception is left set for the caller to raise.
bool python_signal_pending() {
  const py::gil_scoped_acquire hold;
  return PyErr_CheckSignals() != 0;
}

// Thrown through the sweep when Python has a signal to act on.
struct Interrupted {};

// How many steps the sweep makes between two looks at Python's signals: a
// look takes the GIL, so not at every step; a chunk takes milliseconds.
constexpr std::int64_t kStepsBetweenSignalChecks = 1 << 14;

// Writes each step's columns into column-major rows of `steps` doubles, and
// looks at Python's signals now and then. Runs without the GIL: the block
// was allocated before, and no Python object is touched.
class BlockFiller final : public StepRecordObserver {
 public:
  BlockFiller(double* block, std::size_t columns, std::size_t steps)
      : block_(block), columns_(columns), steps_(steps) {}

  void step_done(const StepRecord& step) override {
    if (done_ == steps_) throw std::logic_error("compute: more steps than mach_steps");
    for (std::size_t c = 0; c < columns_; ++c) block_[c * steps_ + done_] = step.columns[c];
    cd_mean_ = step.cd_mean;
    if (++done_ % kStepsBetweenSignalChecks == 0 && python_signal_pending()) {
      throw Interrupted{};
    }
  }

  double cd_mean() const { return cd_mean_; }

 private:
  double* block_;
  std::size_t columns_;
  std::size_t steps_;
  std::size_t done_ = 0;
  double cd_mean_ = StepRecord::kNone;  // of the last step; NaN without steps
};

CaseInput read_case_releasing_gil(const std::string& file_name) {
  py::gil_scoped_release others_run;
  FailureTrap trap;
  return read_case_file(file_name);
}

// A path argument (str, bytes or os.PathLike) as the system's bytes, the way
// Python's own file functions take it: TypeError for another object,
// ValueError for a zero byte, which would end the name early and name
// another file.
std::string system_path(const py::object& path) {
  PyObject* converted = nullptr;
  if (PyUnicode_FSConverter(path.ptr(), &converted) == 0) throw py::error_already_set();
  return py::reinterpret_steal<py::bytes>(converted);
}

CaseInput read_case(const py::object& path) {
  const std::string file_name = system_path(path);
  try {
    CaseInput in = read_case_releasing_gil(file_name);
    // Notes after the extras are passed over, as a warning the caller may filter.
    for (const std::string& warning : in.read_warnings) {
      if (PyErr_WarnEx(PyExc_UserWarning, warning.c_str(), 1) != 0) throw py::error_already_set();
    }
    return in;
  } catch (const RunFailure&) {
    // A read that Ctrl+C broke off (a FIFO whose writer never comes): the
    // KeyboardInterrupt stands, not the read error it caused.
    if (PyErr_Occurred() != nullptr) throw py::error_already_set();
    throw;
  }
}

py::tuple import_design_case(const py::object& path, int stage) {
  const std::string file_name = system_path(path);
  ImportedDesign imported;
  {
    py::gil_scoped_release others_run;
    std::string bytes;
    {
      // The file is opened as the units open theirs, one at a time with
      // them; the parse needs no lock, so threads import in parallel.
      const UnitOperationLock hold;
      bytes = read_design_bytes(file_name);
    }
    imported = import_design(bytes, DesignImportOptions{stage});
  }
  py::list notes;
  for (const std::string& note : imported.notes) notes.append(py::str(note));
  return py::make_tuple(imported.in, notes);
}

ModelChoice model_choice(const std::string& name) {
  const std::optional<ModelChoice> model = find_model(name);
  if (!model) {
    throw py::value_error("unknown model '" + name + "': 'classico' or 'moderno'");
  }
  return *model;
}

Result compute(const CaseInput& case_input, const std::string& model_name) {
  const ModelChoice model = model_choice(model_name);
  // A copy taken under the GIL: another thread may change the Case meanwhile.
  const CaseInput in = case_input;
  std::vector<std::string> notices = model_refusal_notices(model, in);
  if (const std::optional<std::string> too_many = steps_notice(in)) notices.push_back(*too_many);
  if (!notices.empty()) raise_refusal(notices);

  const std::span<const std::string_view> columns = model_columns(model);
  const auto steps = static_cast<std::size_t>(std::max<std::int32_t>(0, in.mach_steps));
  py::array_t<double> block({columns.size(), steps});
  BlockFiller filler(block.mutable_data(), columns.size(), steps);
  StreamedCurve curve;
  try {
    py::gil_scoped_release others_run;
    FailureTrap trap;
    curve = compute_curve_steps(in, filler, model);
  } catch (const Interrupted&) {
    throw py::error_already_set();  // the KeyboardInterrupt, or what the handler raised
  }
  Result result =
      make_result(std::move(block), columns, filler.cd_mean(), std::move(curve.warnings));
  if (model == ModelChoice::kModerno) {
    result.drag_factor_sd = py::float_(modern_drag_factor_sd(in.max_mach) / 100.0);
  }
  return result;
}

constexpr const char* kDragCurvesDoc = R"(drag_curves(case, model="moderno") -> dict

The case's two drag curves for a trajectory simulator, as lists of
(mach, cd) pairs:
  "power_on_drag": the case as it is: with a nozzle (base_exclusion_flag 1
      and base_exclusion_diameter), the base less the nozzle's exit, which
      the plume fills while the motor burns;
  "power_off_drag": the same case with the whole base, after burnout.
Without a nozzle both are the same curve. The keys are the arguments of
RocketPy's Rocket: Rocket(..., **arrasto.drag_curves(case)). The default
model is the modern one, the one meant for flight (the classic model holds
only below Mach 1.2). Raises CaseError as compute does.)";

py::list mach_cd(const Result& result);

py::dict drag_curves(const CaseInput& case_input, const std::string& model_name) {
  CaseInput power_off = case_input;
  power_off.base_exclusion_flag = 0;
  py::dict curves;
  curves["power_off_drag"] = mach_cd(compute(power_off, model_name));
  curves["power_on_drag"] = mach_cd(compute(case_input, model_name));
  return curves;
}

py::list mach_cd(const Result& result) {
  const auto mach = result.mach.unchecked<double, 1>();
  const auto cd = result.cd_total.unchecked<double, 1>();
  py::list pairs;
  for (py::ssize_t i = 0; i < mach.shape(0); ++i) {
    pairs.append(py::make_tuple(mach(i), cd(i)));
  }
  return pairs;
}

std::string result_repr(const Result& result) {
  const py::ssize_t steps = result.mach.shape(0);
  std::string text = "<arrasto.Result: " + std::to_string(steps) + " steps";
  if (steps > 0) {
    text += " to Mach " + py::repr(result.mach[py::int_(steps - 1)]).cast<std::string>();
  }
  return text + ", cd_mean " + py::repr(py::float_(result.cd_mean)).cast<std::string>() + ">";
}

void define_case_error(py::module_& module) {
  py::exec(kCaseErrorSource, module.attr("__dict__"));
  case_error_type = py::object(module.attr("CaseError")).release();
  py::register_exception_translator([](std::exception_ptr thrown) {
    try {
      if (thrown) std::rethrow_exception(thrown);
    } catch (const RunFailure& failure) {
      raise_case_error(failure);
    } catch (const DesignRefused& refused) {
      const py::object error = case_error_type(py::str(refused.what()), kDesignRefusedStatus,
                                               py::none(), py::none(), py::none());
      PyErr_SetObject(case_error_type.ptr(), error.ptr());
    }
  });
}

}  // namespace

void bind_run(py::module_& module) {
  define_case_error(module);
  // Reads of a case file that block (a pipe) let Ctrl+C through.
  platform::set_interruption_check(&python_signal_pending);

  py::class_<Result>(module, "Result", kResultDoc)
      .def_readonly("mach", &Result::mach)
      .def_readonly("speed_kmh", &Result::speed_kmh)
      .def_readonly("cd_total", &Result::cd_total)
      .def_readonly("components", &Result::components)
      .def_readonly("cd_mean", &Result::cd_mean)
      .def_readonly("warnings", &Result::warnings)
      .def_readonly("drag_factor_sd", &Result::drag_factor_sd)
      .def("mach_cd", &mach_cd, kMachCdDoc)
      .def("__repr__", &result_repr);

  module.attr("MAX_STEPS") = kMaxSteps;
  module.def("read_case", &read_case, py::arg("path"), kReadCaseDoc);
  module.def("compute", &compute, py::arg("case"), py::arg("model") = "classico", kComputeDoc);
  module.def("drag_curves", &drag_curves, py::arg("case"), py::arg("model") = "moderno",
             kDragCurvesDoc);
  module.def("import_design", &import_design_case, py::arg("path"), py::arg("stage") = 1,
             kImportDesignDoc);
}

}  // namespace arrasto::python
