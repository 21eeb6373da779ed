// One case as a function: read it, check it, compute its curve, write its
// files, returning its results or its failure instead of ending the process.
// The interactive run, the batch run and the Python module share it.
#ifndef ARRASTO_DRIVER_CASE_RUN_H_
#define ARRASTO_DRIVER_CASE_RUN_H_

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "case/case_input.h"
#include "services/value_writer.h"
#include "sweep/drag_model.h"

namespace arrasto {

// "file name specification error": a name too long for a unit.
inline constexpr int kBadFileNameStatus = 43;

// Reads a case file anywhere on disk with the program's reader, as written:
// lengths in the case's own unit. A missing file is a failure (29), not
// created; a path longer than a unit takes is refused (43), never cut. The
// file is opened for reading only. Throws RunFailure (the caller holds a FailureTrap). One case file
// is read at a time: concurrent callers wait for each other.
CaseInput read_case_file(std::string_view path, ExtrasUse use = ExtrasUse::kRead);

// Reads a case from text held in memory (standard input, for instance) with
// the same reader. A value that does not read throws RunFailure with the
// diagnostic a case file would give on unit 1, naming the file `name`.
CaseInput read_case_text(std::string_view text, std::string_view name,
                         ExtrasUse use = ExtrasUse::kRead);

// The curve of one case, in memory: no file, no console.
struct CaseCurve {
  std::span<const std::string_view> columns;  // of the model's step records
  std::vector<StepRecord> steps;              // every step, in order
  std::vector<std::string> warnings;          // the model-limit warning lines
};

// Converts a copy of `in` to millimetres, prepares it for `model` and runs
// the sweep. The caller checks model_refusal_notices first. Touches no
// shared state: many threads may compute at once. `watcher`, when given, is
// told of every step as it is done (and may stop the sweep by throwing).
CaseCurve compute_curve(const CaseInput& in, ModelChoice model = ModelChoice::kClassico,
                        StepRecordObserver* watcher = nullptr);

// The same sweep, handing each step to `each_step` as soon as it is computed
// instead of keeping it (a sweep of a million steps need not be held in
// memory).
struct StreamedCurve {
  std::span<const std::string_view> columns;  // of the model's step records
  ReportValues report;                        // the report's, at the last step
  std::vector<std::string> warnings;          // the model-limit warning lines
};
StreamedCurve compute_curve_steps(const CaseInput& in, StepRecordObserver& each_step,
                                  ModelChoice model = ModelChoice::kClassico);

// Where the interactive run writes its result files.
inline constexpr std::string_view kInteractiveResultDirectory = "./Saida/";

// What a run does once its curve files are closed and before it writes the
// report: the interactive run shows the curve and plots it.
class CaseRunStages {
 public:
  virtual ~CaseRunStages() = default;
  // `warnings`: where the case left the model's limits.
  virtual void curve_files_closed(std::string_view case_name,
                                  const std::vector<std::string>& warnings) = 0;
};

struct CaseRunOutputs {
  // Prefix of every result file: a directory ending in a separator.
  std::string_view directory;
  RecordSink& console;                // the four pressure terms of each step
  StepRecordObserver* observer = nullptr;  // told of each step
  CaseRunStages* stages = nullptr;
  // Each result file written beside its name and put in its place when
  // complete (open_unit_replacing), even when nothing was written to it.
  bool replace_whole_files = false;
};

struct CaseRunResult {
  // Why the case cannot be run, one notice per refused field; nothing was
  // written then. Empty for a case that ran.
  std::vector<std::string> refusal;
  StepRecord last;  // the last step's values and the mean over all steps
  std::vector<std::string> warnings;  // the model-limit warning lines
};

// Runs a case as read (lengths in its own unit) with `model`: converts and
// prepares it, refuses it or writes its curve file, trajectory file and
// report below `out.directory`. A failing file operation raises its diagnostic: it ends
// the process, or throws RunFailure under a FailureTrap.
CaseRunResult run_case(const CaseInput& in, const CaseRunOutputs& out,
                       ModelChoice model = ModelChoice::kClassico);

// The result files of a case name (a 100-character field) below `directory`.
struct ResultPaths {
  std::string curve;
  std::string trajectory;
  std::string report;
};
ResultPaths result_paths(std::string_view directory, std::string_view case_name);

}  // namespace arrasto

#endif  // ARRASTO_DRIVER_CASE_RUN_H_
