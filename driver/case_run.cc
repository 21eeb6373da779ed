#include "driver/case_run.h"

#include <algorithm>
#include <initializer_list>
#include <mutex>
#include <span>
#include <type_traits>
#include <variant>

#include "driver/case_file.h"
#include "driver/case_values.h"
#include "driver/model_limits.h"
#include "driver/run_names.h"
#include "driver/text_field.h"
#include "services/diagnostics.h"
#include "services/file_units.h"
#include "services/routine_marker.h"
#include "services/value_reader.h"

namespace arrasto {
namespace {

using V = ValueItem;

// " # Número de Mach ..." with the Windows-1252 byte for "ú".
constexpr std::string_view kCurveHeader =
    " # N\xFAmero de Mach            V(km/h)           Coeficiente de arrasto";

// The lines of a text, as a unit hands out the records of a file: up to each
// line feed, without the carriage returns before it.
class TextRecords final : public RecordSource {
 public:
  explicit TextRecords(std::string_view text) : rest_(text) {}
  bool next_record(std::string_view& record) override {
    if (rest_.empty()) return false;
    ++lines_read_;
    const std::size_t line_feed = rest_.find('\n');
    std::string_view line = rest_.substr(0, line_feed);
    rest_.remove_prefix(line_feed == std::string_view::npos ? rest_.size() : line_feed + 1);
    if (line_feed != std::string_view::npos) {
      while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    }
    record = line;
    return true;
  }
  int lines_read() const { return lines_read_; }

 private:
  std::string_view rest_;
  int lines_read_ = 0;
};

// Every step kept, and the model limits watched.
class CurveCollector final : public StepObserver {
 public:
  explicit CurveCollector(const CaseInput& in) : watch_(in) {}
  void step_done(const StepDrag& step) override {
    steps.push_back(step);
    watch_.step_done(step);
  }
  std::vector<std::string> warnings() const { return watch_.warnings(); }

  std::vector<StepDrag> steps;

 private:
  ModelLimitWatch watch_;
};

void write_report(std::string_view path, const CaseInput& in, const StepDrag& last) {
  ARRASTO_ROUTINE();
  constexpr int u = kReportUnit;
  const V blank = V::Text("");
  ARRASTO_LINE(); open_unit(u, path);
  ARRASTO_LINE(); write_values(u, {V::Text("COEFICIENTE DE ARRASTO PARA MACHI ="),
                                   V::Real8(in.max_mach)});
  ARRASTO_LINE(); write_values(u, {blank});
  ARRASTO_LINE(); write_values(u, {V::Text("Coeficiente de arrasto de atrito:"),
                                   V::Real8(last.cd_friction)});
  ARRASTO_LINE(); write_values(u, {blank});
  ARRASTO_LINE(); write_values(u, {V::Text("Coeficiente de arrasto de base:"),
                                   V::Real8(last.cd_base)});
  ARRASTO_LINE(); write_values(u, {blank});
  ARRASTO_LINE(); write_values(u, {V::Text("Coeficiente de arrasto do tubo-guia:"),
                                   V::Real8(last.cd_protuberance)});
  ARRASTO_LINE(); write_values(u, {blank});
  ARRASTO_LINE(); write_values(u, {V::Text("Coeficiente de arrasto de press\xE3o:"),
                                   V::Real4(last.cd_pressure)});
  ARRASTO_LINE(); write_values(u, {blank});
  ARRASTO_LINE(); write_values(u, {V::Text("Coeficiente de arrasto de interfer\xEAncia:"),
                                   V::Real8(last.cd_interference)});
  ARRASTO_LINE(); write_values(u, {blank});
  ARRASTO_LINE(); write_values(u, {blank});
  ARRASTO_LINE(); write_values(u, {V::Text("COEFICIENTE DE ARRASTO TOTAL:"),
                                   V::Real8(last.cd_total)});
  ARRASTO_LINE(); write_values(u, {blank});
  ARRASTO_LINE(); write_values(u, {V::Text("COEFICIENTE DE ARRASTO M\xC9" "DIO:"),
                                   V::Real8(last.cd_mean)});
  ARRASTO_LINE(); close_unit(u);
}

// Tells every step to several observers, in order.
class StepObservers final : public StepObserver {
 public:
  explicit StepObservers(std::initializer_list<StepObserver*> observers) : observers_(observers) {}
  void step_done(const StepDrag& step) override {
    for (StepObserver* observer : observers_) observer->step_done(step);
  }

 private:
  std::vector<StepObserver*> observers_;
};

// A case as read, in millimetres, with the quantities derived from it.
struct PreparedCase {
  CaseInput in;
  CaseGeometry geometry;
};

PreparedCase prepared_case(const CaseInput& as_read) {
  PreparedCase prepared{as_read, {}};
  convert_lengths_to_millimetres(prepared.in);
  derive_air_state(prepared.in, prepared.geometry);
  derive_geometry(prepared.in, prepared.geometry);
  return prepared;
}

}  // namespace

CaseInput read_case_file(std::string_view path) {
  // The case file is read on unit 1, of which there is one.
  static std::mutex one_reader;
  const std::lock_guard<std::mutex> hold(one_reader);
  CaseInput in;
  CaseGeometry air_state;
  read_case(path, in, air_state, MissingFile::kFail);
  return in;
}

CaseInput read_case_text(std::string_view text, std::string_view name) {
  TextRecords records(text);
  CaseInput in;
  for (const CaseValueInfo& value : kCaseValues) {
    ReadTrace trace;
    const ReadOutcome outcome = std::visit(
        [&records, &trace](auto destination) {
          if constexpr (std::is_same_v<decltype(destination), std::span<char>>) {
            return read_value(records, destination, &trace);
          } else {
            return read_value(records, *destination, &trace);
          }
        },
        case_value_ref(in, value.number));
    if (outcome != ReadOutcome::kDone) {
      // What a case file's failed read says, the same hint line included.
      RunFailure failure = run_failure(static_cast<int>(outcome), kCaseUnit, name);
      failure.hint = read_hint(name, records.lines_read(), {value.number, value.name},
                               outcome, trace);
      throw failure;
    }
  }
  const int lines_before = records.lines_read();
  CaseExtrasReader extras;
  std::optional<CaseExtrasReader::Failure> failure;
  std::string_view line;
  while (!failure && records.next_record(line)) failure = extras.read_line(line);
  if (!failure) failure = extras.finish(in.body_length);
  if (failure) {
    RunFailure run = run_failure(failure->status, kCaseUnit, name);
    run.hint = case_extras_hint(name, lines_before, *failure);
    throw run;
  }
  in.extras = extras.extras();
  return in;
}

CaseCurve compute_curve(const CaseInput& as_read) {
  const PreparedCase prepared = prepared_case(as_read);
  DiscardedRecords nowhere;
  CurveCollector collector(prepared.in);
  StepDrag last;
  run_sweep(prepared.in, prepared.geometry, last,
            SweepOutputs{nowhere, nowhere, nowhere, &collector});
  return CaseCurve{std::move(collector.steps), collector.warnings()};
}

std::vector<std::string> compute_curve_steps(const CaseInput& as_read, StepObserver& each_step) {
  const PreparedCase prepared = prepared_case(as_read);
  DiscardedRecords nowhere;
  ModelLimitWatch watch(prepared.in);
  StepObservers both({&each_step, &watch});
  StepDrag last;
  run_sweep(prepared.in, prepared.geometry, last, SweepOutputs{nowhere, nowhere, nowhere, &both});
  return watch.warnings();
}

ResultPaths result_paths(std::string_view directory, std::string_view case_name) {
  return ResultPaths{
      concatenate({directory, trim(curve_file_name(case_name))}),
      concatenate({directory, trim(trajectory_file_name(case_name))}),
      concatenate({directory, trimmed_text(case_name), ".txt"}),
  };
}

CaseRunResult run_case(const CaseInput& as_read, const CaseRunOutputs& out) {
  ARRASTO_ROUTINE();
  CaseRunResult result;
  const PreparedCase prepared = prepared_case(as_read);
  const CaseInput& in = prepared.in;

  // A case that cannot be run stops here, before any result file exists.
  result.refusal = case_refusal_notices(in);
  if (!result.refusal.empty()) return result;

  const std::string_view case_name(in.case_name.data(), in.case_name.size());
  const ResultPaths paths = result_paths(out.directory, case_name);
  ARRASTO_LINE(); open_unit(kCurveUnit, paths.curve);
  ARRASTO_LINE(); open_unit(kTrajectoryUnit, paths.trajectory);
  ARRASTO_LINE(); write_values(kCurveUnit, {V::Text(kCurveHeader)});

  UnitRecordSink curve(kCurveUnit);
  UnitRecordSink trajectory(kTrajectoryUnit);
  ARRASTO_LINE(); run_sweep(in, prepared.geometry, result.last,
                            SweepOutputs{out.console, curve, trajectory, out.observer});
  ARRASTO_LINE(); close_unit(kCurveUnit);
  ARRASTO_LINE(); close_unit(kTrajectoryUnit);

  ARRASTO_LINE(); if (out.stages != nullptr) out.stages->curve_files_closed(case_name);

  // The report comes last: in the interactive run, after gnuplot has ended.
  ARRASTO_LINE(); write_report(paths.report, in, result.last);
  return result;
}

}  // namespace arrasto
