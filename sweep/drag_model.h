// The seam between the Mach sweep and a drag model. The user chooses the
// model once; the case is prepared for it once; its sweep gives every step as
// a record of the model's own named terms, and the model says what it refuses
// and where a case leaves the range of its formulas.
#ifndef ARRASTO_SWEEP_DRAG_MODEL_H_
#define ARRASTO_SWEEP_DRAG_MODEL_H_

#include <array>
#include <cstddef>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "case/case_input.h"
#include "services/value_writer.h"

namespace arrasto {

enum class ModelChoice {
  kClassico,  // the program's own model, byte for byte as it always was
  kModerno,   // the component model from published methods
};

// "classico", "moderno": as --modelo and Python's model= name them.
std::string_view model_name(ModelChoice model);
std::optional<ModelChoice> find_model(std::string_view name);
inline constexpr std::array<ModelChoice, 2> kModels{ModelChoice::kClassico,
                                                    ModelChoice::kModerno};

// Room for the columns of any model's breakdown.
inline constexpr std::size_t kMaxStepColumns = 24;

// One Mach step as every model gives it: what the curve files show, and the
// values of the model's own columns (mach, velocidade_kmh, its terms,
// cd_total last) in the order of PreparedModel::columns().
struct StepRecord {
  static constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

  double mach = kNone;
  double speed_kmh = kNone;
  double cd_total = kNone;
  double cd_mean = kNone;  // over this step and all steps before it
  std::array<double, kMaxStepColumns> columns{};
};

// The report's categories at the last step. The pressure line is written
// with 4 bytes, as the classic model holds it.
struct ReportValues {
  static constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

  double friction = kNone;
  double base = kNone;
  double protuberance = kNone;
  float pressure = std::numeric_limits<float>::quiet_NaN();
  double interference = kNone;
  double total = kNone;
  double mean = kNone;
};

class StepRecordObserver {
 public:
  virtual ~StepRecordObserver() = default;
  virtual void step_done(const StepRecord& step) = 0;
};

// Watches the steps for where the model's formulas no longer hold.
class LimitWatch : public StepRecordObserver {
 public:
  // ASCII lines starting "arrasto: aviso:", without line ends; empty when
  // the case stayed within every limit.
  virtual std::vector<std::string> warnings() const = 0;
};

struct ModelSweepOutputs {
  RecordSink& console;  // what the model shows of each step
  RecordSink& curve;
  RecordSink& trajectory;
  StepRecordObserver* observer = nullptr;
};

struct SweepResult {
  StepRecord last;      // NaN everywhere without steps
  ReportValues report;  // from the last step
};

// The columns of `model`'s breakdown: mach, velocidade_kmh, its terms,
// cd_total last (Componentes_N.csv, Python's Result.components).
std::span<const std::string_view> model_columns(ModelChoice model);

// A case (in millimetres) prepared once for one model.
class PreparedModel {
 public:
  virtual ~PreparedModel() = default;
  virtual ModelChoice model() const = 0;
  std::span<const std::string_view> columns() const { return model_columns(model()); }
  // Walks the Mach number up to max_mach in mach_steps equal steps: per step
  // one record on the curve and trajectory files, and the observer told.
  virtual SweepResult sweep(const ModelSweepOutputs& out) const = 0;
  virtual std::unique_ptr<LimitWatch> limit_watch() const = 0;
};

// The case `in` (converted to millimetres) prepared for `model`. The caller
// has checked model_refusal_notices first.
std::unique_ptr<PreparedModel> prepare_model(ModelChoice model, const CaseInput& in);

// Why `model` cannot run the case, one notice line each (ASCII but for the
// case name); empty when it can. The classic model's are
// case_refusal_notices; the modern model's take the extras in place of the
// codes they replace and add what its formulas need.
std::vector<std::string> model_refusal_notices(ModelChoice model, const CaseInput& in);

// How the case reader treats the lines after value 32 for `model`: only the
// modern model reads the extras.
ExtrasUse extras_use(ModelChoice model);

// The line the classic model gives when a case has extras: it ignores them.
std::optional<std::string> ignored_extras_warning(const CaseExtras& extras);

}  // namespace arrasto

#endif  // ARRASTO_SWEEP_DRAG_MODEL_H_
