#include "sweep/drag_model.h"

#include "case/case_file.h"
#include "sweep/model_limits.h"
#include "sweep/modern_case.h"
#include "sweep/step_components.h"
#include "sweep/sweep.h"

namespace arrasto {
namespace {

static_assert(kStepComponents.size() <= kMaxStepColumns);

constexpr std::array<std::string_view, kStepComponents.size()> kClassicColumns = [] {
  std::array<std::string_view, kStepComponents.size()> names{};
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = kStepComponents[i].column;
  return names;
}();

// A classic step as a record: the same doubles, column by column.
StepRecord classic_record(const StepDrag& s) {
  StepRecord record;
  record.mach = s.mach;
  record.speed_kmh = s.speed_kmh;
  record.cd_total = s.cd_total;
  record.cd_mean = s.cd_mean;
  for (std::size_t i = 0; i < kStepComponents.size(); ++i) {
    record.columns[i] = s.*kStepComponents[i].value;
  }
  return record;
}

// Hands the classic sweep's steps on as records.
class ClassicRecords final : public StepObserver {
 public:
  explicit ClassicRecords(StepRecordObserver& observer) : observer_(observer) {}
  void step_done(const StepDrag& step) override { observer_.step_done(classic_record(step)); }

 private:
  StepRecordObserver& observer_;
};

// The program's own model: its routines, in their order, by run_sweep.
class ClassicModel final : public PreparedModel {
 public:
  explicit ClassicModel(const CaseInput& in) : in_(in) {
    derive_air_state(in_, geometry_);
    derive_geometry(in_, geometry_);
  }

  ModelChoice model() const override { return ModelChoice::kClassico; }

  SweepResult sweep(const ModelSweepOutputs& out) const override {
    StepDrag last;
    std::optional<ClassicRecords> records;
    if (out.observer != nullptr) records.emplace(*out.observer);
    run_sweep(in_, geometry_, last,
              SweepOutputs{out.console, out.curve, out.trajectory,
                           records ? &*records : nullptr});
    SweepResult result;
    result.last = classic_record(last);
    result.report = ReportValues{last.cd_friction,     last.cd_base,  last.cd_protuberance,
                                 last.cd_pressure,     last.cd_interference, last.cd_total,
                                 last.cd_mean};
    return result;
  }

  std::unique_ptr<LimitWatch> limit_watch() const override {
    return std::make_unique<ModelLimitWatch>(in_);
  }

 private:
  CaseInput in_;
  CaseGeometry geometry_;
};

}  // namespace

std::string_view model_name(ModelChoice model) {
  return model == ModelChoice::kModerno ? "moderno" : "classico";
}

std::optional<ModelChoice> find_model(std::string_view name) {
  for (const ModelChoice model : kModels) {
    if (model_name(model) == name) return model;
  }
  return std::nullopt;
}

std::span<const std::string_view> model_columns(ModelChoice model) {
  if (model == ModelChoice::kModerno) return modern_model_columns();
  return kClassicColumns;
}

std::unique_ptr<PreparedModel> prepare_model(ModelChoice model, const CaseInput& in) {
  if (model == ModelChoice::kModerno) return prepare_modern_model(in);
  return std::make_unique<ClassicModel>(in);
}

std::vector<std::string> model_refusal_notices(ModelChoice model, const CaseInput& in) {
  if (model == ModelChoice::kModerno) return modern_refusal_notices(in);
  return case_refusal_notices(in);
}

ExtrasUse extras_use(ModelChoice model) {
  return model == ModelChoice::kModerno ? ExtrasUse::kRead : ExtrasUse::kIgnored;
}

std::optional<std::string> ignored_extras_warning(const CaseExtras& extras) {
  if (!extras.any()) return std::nullopt;
  std::string keys;
  for (const std::string_view key : case_extra_keys_set(extras)) {
    if (!keys.empty()) keys += ", ";
    keys += key;
  }
  return "arrasto: aviso: o modelo classico ignora " + keys +
         ", que so o modelo moderno le (--modelo moderno)";
}

}  // namespace arrasto
