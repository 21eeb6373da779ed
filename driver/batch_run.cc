#include "driver/batch_run.h"

#include <cmath>
#include <optional>
#include <vector>

#include "case/case_file.h"
#include "case/text_field.h"
#include "driver/Principal.h"
#include "driver/case_run.h"
#include "driver/design_file.h"
#include "driver/run_names.h"
#include "openrocket/design_import.h"
#include "platform/file_names.h"
#include "platform/platform.h"
#include "services/console_events.h"
#include "services/diagnostics.h"
#include "services/file_units.h"
#include "services/standard_streams.h"

namespace arrasto {
namespace {

// Units of the files a batch writes besides the run's own (7, 8, 9); the
// diagnostics name them.
constexpr int kComponentsUnit = 10;
constexpr int kMachCdUnit = 11;
constexpr int kBatchScriptUnit = kPlotScriptUnit;

constexpr std::string_view kStandardInputName = "(entrada padrao)";

// CSV text is handed to its file in pieces of about this size: memory stays
// the same however many steps a case has.
constexpr std::size_t kCsvChunk = 1 << 16;

// Rows of one CSV file, written as they come.
class CsvFile {
 public:
  CsvFile(int unit, const std::string& path) : unit_(unit) { open_unit_replacing(unit, path); }
  void add(std::string_view text) {
    pending_ += text;
    if (pending_.size() >= kCsvChunk) flush();
  }
  void close() {
    flush();
    close_unit(unit_);
  }

 private:
  void flush() {
    if (pending_.empty()) return;
    write_bytes_to_unit(unit_, pending_);
    pending_.clear();
  }

  int unit_;
  std::string pending_;
};

// Per step: the two CSV rows.
class BatchStepRows final : public StepRecordObserver {
 public:
  BatchStepRows(std::size_t columns, CsvFile& components, CsvFile& mach_cd, bool excel)
      : columns_(columns), components_(components), mach_cd_(mach_cd), excel_(excel) {}
  void step_done(const StepRecord& step) override {
    components_.add(components_row(step, columns_, excel_));
    mach_cd_.add(mach_cd_row(step, excel_));
    if (!std::isfinite(step.cd_total)) non_finite_total_ = true;
    ++steps_;
  }
  std::int64_t steps() const { return steps_; }
  bool non_finite_total() const { return non_finite_total_; }

 private:
  std::size_t columns_;
  CsvFile& components_;
  CsvFile& mach_cd_;
  bool excel_;
  std::int64_t steps_ = 0;
  bool non_finite_total_ = false;
};

// "[12/200]" on standard error while a batch of several cases runs in a
// terminal, rewritten in place and wiped before any other line.
class Progress {
 public:
  explicit Progress(std::size_t total)
      : total_(total),
        shown_(total > 1 && platform::is_terminal(platform::standard_error())) {}
  void show(std::size_t done) {
    if (!shown_) return;
    line_.assign(1, '[');
    line_ += std::to_string(done);
    line_ += '/';
    line_ += std::to_string(total_);
    line_ += ']';
    std::string text(1, '\r');
    text += line_;
    write_standard_error(text);
  }
  void wipe() {
    if (!shown_ || line_.empty()) return;
    std::string text(line_.size() + 2, ' ');
    text.front() = '\r';
    text.back() = '\r';
    write_standard_error(text);
    line_.clear();
  }

 private:
  std::size_t total_;
  bool shown_;
  std::string line_;
};

// What became of one case.
struct CaseOutcome {
  std::string label;  // the case name, or the path when no name was read
  int status = 0;
  bool refused = false;
  // The case ran, but a total or the mean is not a finite number.
  bool non_finite = false;
  std::int64_t steps = 0;
  StepRecord last;
  ModelChoice model = ModelChoice::kClassico;
  std::vector<std::string> lines;  // for standard error, with their ends
  std::size_t warnings = 0;
};

std::string read_standard_input() {
  std::string text;
  char chunk[1 << 14];
  for (;;) {
    const std::ptrdiff_t count =
        platform::read_chunk(platform::standard_input(), chunk, sizeof chunk);
    if (count <= 0) break;  // the end, or nothing more to be had
    text.append(chunk, static_cast<std::size_t>(count));
  }
  return text;
}

std::string directory_prefix(const std::string& directory) {
  std::string prefix = directory;
  // The units skip leading blanks of a name: a directory that starts with
  // one is named from the working directory.
  if (prefix.front() == ' ') prefix.insert(0, "./");
  if (prefix.back() != '/' && prefix.back() != '\\') prefix += '/';
  return prefix;
}

// A name longer than the units take would be cut to another file.
void refuse_long_name(const std::string& path, int unit) {
  if (path.size() <= platform::kMaxPathLength) return;
  throw run_failure(kBadFileNameStatus, unit, path);
}

// The gnuplot program, looked up once per batch; empty when there is none.
class Gnuplot {
 public:
  const std::string& program() {
    if (!looked_up_) {
      looked_up_ = true;
      std::vector<std::string> names{"gnuplot", "gnuplot.exe", "wgnuplot.exe"};
      for (const char* variable : {"ProgramFiles", "ProgramFiles(x86)", "ProgramW6432"}) {
        const std::string root = platform::environment_value(variable);
        if (root.empty()) continue;
        names.push_back(root + "\\gnuplot\\bin\\gnuplot.exe");
        names.push_back(root + "\\gnuplot\\bin\\wgnuplot.exe");
      }
      program_ = platform::find_program_on_path(names);
    }
    return program_;
  }
  void cannot_start() {
    program_.clear();
    told_missing = true;
  }
  bool told_missing = false;

 private:
  bool looked_up_ = false;
  std::string program_;
};

// The name a script gives a file: absolute, so that the script also runs
// from elsewhere, and the file the batch wrote, which it opened by the name
// as given; in UTF-8, as the script says.
std::string script_file_name(const std::string& path) {
  std::string full = platform::absolute_file_name(path);
  return full.empty() ? platform::utf8_file_name(path) : full;
}

struct BatchContext {
  const BatchOptions& options;
  std::string prefix;
  Gnuplot gnuplot;
  // The case files of the batch as the system tells files apart: no result
  // file may be one of them.
  std::vector<platform::FileIdentity> case_files;
};

std::vector<platform::FileIdentity> case_file_identities(const BatchOptions& options) {
  std::vector<platform::FileIdentity> identities;
  for (const std::string_view path : options.cases) {
    platform::FileIdentity identity;
    // "-": standard input, when it comes from a file.
    const bool known = path == "-"
                           ? platform::file_identity(platform::standard_input(), identity)
                           : platform::file_identity(std::string(path), identity);
    if (known) identities.push_back(identity);
  }
  return identities;
}

// The notice for a result file that would be written over a case file of the
// batch (another name for it, a link, or on Windows another letter case);
// empty when there is none.
std::string result_over_case_notice(const BatchContext& batch,
                                    const std::vector<std::string>& results) {
  for (const std::string& result : results) {
    platform::FileIdentity identity;
    if (!platform::file_identity(result, identity)) continue;
    for (const platform::FileIdentity& case_file : batch.case_files) {
      if (identity == case_file) {
        return "Caso recusado: o resultado " + result +
               " seria gravado sobre um arquivo de caso do lote (use outro -o ou outro nome)";
      }
    }
  }
  return {};
}

std::string plot_path(const BatchContext& batch, const std::string& name,
                      std::string_view extension) {
  return batch.prefix + "Curva_" + name + std::string(extension);
}

void plot_case(BatchContext& batch, const std::string& name, CaseOutcome& outcome) {
  if (!batch.options.plot) return;
  const std::string program = batch.gnuplot.program();
  if (program.empty()) {
    if (!batch.gnuplot.told_missing) {
      batch.gnuplot.told_missing = true;
      outcome.lines.push_back(
          "arrasto: gnuplot nao encontrado: os graficos PNG nao serao feitos "
          "(use --sem-grafico para nao ver este aviso)\n");
    }
    return;
  }
  const std::string curve = result_paths(batch.prefix, name).curve;
  const std::string png = plot_path(batch, name, ".png");
  const std::string script = plot_path(batch, name, ".gnu");
  refuse_long_name(script, kBatchScriptUnit);
  // gnuplot draws beside the picture's name; a whole picture takes its
  // place afterwards, as every other result does.
  const std::string png_drawn = staged_name_beside(png);
  open_unit_replacing(kBatchScriptUnit, script);
  write_bytes_to_unit(kBatchScriptUnit,
                      batch_plot_script(script_file_name(curve), script_file_name(png_drawn)));
  close_unit(kBatchScriptUnit);

  const std::int32_t status = platform::run_program(program, {script_file_name(script)});
  stay_if_console_event_arrived();
  if (status != 0 || !platform::replace_file(png_drawn, png)) platform::remove_file(png_drawn);
  if (status == -1) {
    // It cannot be started: said once, and not tried again.
    batch.gnuplot.cannot_start();
    outcome.lines.push_back("arrasto: o gnuplot em " + program +
                            " nao pode ser executado: os graficos PNG nao serao feitos\n");
  } else if (status != 0) {
    outcome.lines.push_back("arrasto: aviso: o gnuplot terminou com status " +
                            std::to_string(status) + " ao desenhar " + png + "\n");
  }
}

CaseOutcome refused(CaseOutcome outcome, const std::vector<std::string>& notices) {
  outcome.status = kRefusedCaseStatus;
  outcome.refused = true;
  for (const std::string& notice : notices) outcome.lines.push_back(notice + "\n");
  return outcome;
}

// Reads, checks, computes and writes one case; a failure is caught here.
CaseOutcome run_one_case(BatchContext& batch, const std::string& path) {
  CaseOutcome outcome;
  outcome.label = path;
  const BatchOptions& options = batch.options;
  outcome.model = options.model;
  const FailureTrap trap;
  try {
    CaseInput in;
    if (path == "-") {
      in = read_case_text(read_standard_input(), kStandardInputName);
    } else if (is_design_path(path)) {
      ImportedDesign imported = import_design_file(path, design_import_options(options));
      for (const std::string& note : imported.notes) outcome.lines.push_back("nota: " + note + "\n");
      in = imported.in;
    } else {
      in = read_case_file(path);
    }
    for (const ValueOverride& override_value : options.overrides) {
      apply_override(in, override_value);
    }
    const std::string name = trimmed_text({in.case_name.data(), in.case_name.size()});
    // An all-blank name gives files named "Curva_.txt" and the like; the
    // summary then names the case by its path.
    if (!name.empty()) outcome.label = name;

    // Nothing is written for a case that cannot be run.
    if (const std::vector<std::string> notices = model_refusal_notices(options.model, in);
        !notices.empty()) {
      return refused(std::move(outcome), notices);
    }

    const ResultPaths paths = result_paths(batch.prefix, {in.case_name.data(), in.case_name.size()});
    const std::string components_path = batch.prefix + "Componentes_" + name + ".csv";
    const std::string mach_cd_path = batch.prefix + "Mach_Cd_" + name + ".csv";
    refuse_long_name(paths.curve, kCurveUnit);
    refuse_long_name(paths.trajectory, kTrajectoryUnit);
    refuse_long_name(paths.report, kReportUnit);
    refuse_long_name(components_path, kComponentsUnit);
    refuse_long_name(mach_cd_path, kMachCdUnit);

    std::vector<std::string> results{paths.curve, paths.trajectory, paths.report,
                                     components_path, mach_cd_path};
    if (options.plot) {
      results.push_back(plot_path(batch, name, ".gnu"));
      results.push_back(plot_path(batch, name, ".png"));
    }
    if (std::string notice = result_over_case_notice(batch, results); !notice.empty()) {
      return refused(std::move(outcome), {std::move(notice)});
    }

    CsvFile components(kComponentsUnit, components_path);
    CsvFile mach_cd(kMachCdUnit, mach_cd_path);
    const std::span<const std::string_view> columns = model_columns(options.model);
    components.add(components_header(columns, options.excel_csv));
    BatchStepRows rows(columns.size(), components, mach_cd, options.excel_csv);
    DiscardedRecords console;
    CaseRunOutputs outputs{batch.prefix, console, &rows};
    outputs.replace_whole_files = true;
    const CaseRunResult result = run_case(in, outputs, options.model);
    components.close();
    mach_cd.close();

    outcome.steps = rows.steps();
    outcome.last = result.last;
    outcome.non_finite =
        rows.non_finite_total() || (outcome.steps > 0 && !std::isfinite(result.last.cd_mean));
    if (outcome.non_finite) outcome.status = kNonFiniteResultStatus;
    const std::vector<std::string>& warnings = result.warnings;
    outcome.warnings = warnings.size();
    for (const std::string& warning : warnings) outcome.lines.push_back(warning + "\n");
    plot_case(batch, name, outcome);
  } catch (const DesignRefused& refused) {
    outcome.status = kDesignRefusedStatus;
    outcome.lines.push_back(std::string("projeto recusado: ") + refused.what() + "\n");
  } catch (const RunFailure& failure) {
    outcome.status = failure.status;
    if (failure.hint.has_value()) {
      outcome.lines.push_back(read_hint_line(*failure.hint) + "\n");
    }
    outcome.lines.push_back(failure.message);
    // A failure leaves no file of this case open for the next one.
    for (const int unit : {kCaseUnit, kCurveUnit, kTrajectoryUnit, kReportUnit,
                           kComponentsUnit, kMachCdUnit}) {
      drop_unit(unit);
    }
  }
  return outcome;
}

std::string summary_line(const CaseOutcome& outcome) {
  std::string line = outcome.label + ": ";
  if (outcome.refused) return line + "recusado (" + std::to_string(outcome.status) + ")\n";
  if (outcome.non_finite) {
    line += "aviso";
  } else if (outcome.status != 0) {
    return line + "falha (" + std::to_string(outcome.status) + ")\n";
  } else {
    line += "ok";
  }
  line += " passos=" + std::to_string(outcome.steps);
  if (outcome.steps > 0) {
    line += " mach_final=" + shortest_real_text(outcome.last.mach) +
            " cd_final=" + shortest_real_text(outcome.last.cd_total) +
            " cd_medio=" + shortest_real_text(outcome.last.cd_mean);
  }
  return line + " avisos=" + std::to_string(outcome.warnings) + " modelo=" +
         std::string(model_name(outcome.model)) + "\n";
}

// Each line for standard error, with the case it belongs to in front.
void tell_case_lines(const std::string& path, const CaseOutcome& outcome) {
  std::string text;
  for (const std::string& line : outcome.lines) text += path + ": " + line;
  if (!text.empty()) write_standard_error(text);
}

}  // namespace

std::string csv_number(double value, bool excel) {
  std::string number = shortest_real_text(value);
  if (excel) {
    for (char& c : number) {
      if (c == '.') c = ',';
    }
  }
  return number;
}

std::string components_header(std::span<const std::string_view> columns, bool excel) {
  std::string header;
  for (const std::string_view column : columns) {
    if (!header.empty()) header += excel ? ';' : ',';
    header += column;
  }
  return header + "\n";
}

std::string components_row(const StepRecord& step, std::size_t columns, bool excel) {
  std::string row;
  for (std::size_t i = 0; i < columns; ++i) {
    if (i > 0) row += excel ? ';' : ',';
    row += csv_number(step.columns[i], excel);
  }
  return row + "\n";
}

std::string mach_cd_row(const StepRecord& step, bool excel) {
  return csv_number(step.mach, excel) + (excel ? ";" : ",") +
         csv_number(step.cd_total, excel) + "\n";
}

std::string gnuplot_string(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                       (byte >= '0' && byte <= '9') ||
                       std::string_view(" ._-/:+,()").find(c) != std::string_view::npos;
    if (plain) {
      quoted += c;
    } else {
      quoted += '\\';
      quoted += static_cast<char>('0' + (byte >> 6));
      quoted += static_cast<char>('0' + ((byte >> 3) & 7));
      quoted += static_cast<char>('0' + (byte & 7));
    }
  }
  return quoted + "\"";
}

std::string batch_plot_script(std::string_view curve, std::string_view png) {
  // gnuplot for Windows reads names in the code page of its encoding
  // setting (the system's ANSI one unless told), which may lack letters of
  // a name; UTF-8 has them all. Elsewhere gnuplot opens the bytes as they are.
  return "set encoding utf8\n"
         "set term png nocrop enhanced size 1280,720\n"
         "set output " + gnuplot_string(png) + "\n"
         "set xlabel 'Velocidade (Km/h)'\n"
         "set ylabel 'Coeficiente de Arrasto'\n"
         "set title 'Curva CD vs V'\n"
         "set grid\n"
         "set timestamp\n"
         "set style data linespoints\n"
         "set size noratio\n"
         "set key left bottom\n"
         "plot " + gnuplot_string(curve) + " using 2:3 notitle linetype 7\n"
         "set output\n";
}

int run_batch(const BatchOptions& options) {
  // Taken before anything is written.
  BatchContext batch{options, directory_prefix(options.output_directory), {},
                     case_file_identities(options)};
  // Made when missing; when it cannot be, every case says why at its first
  // open.
  platform::make_directories(options.output_directory);

  Progress progress(options.cases.size());
  int status = 0;
  int output_failure = 0;
  for (std::size_t i = 0; i < options.cases.size(); ++i) {
    const std::string path(options.cases[i]);
    progress.show(i + 1);
    const CaseOutcome outcome = run_one_case(batch, path);
    progress.wipe();
    tell_case_lines(path, outcome);
    if (!options.quiet && !write_standard_output(summary_line(outcome)) &&
        output_failure == 0) {
      output_failure = standard_output_failure_status();
    }
    if (status == 0) status = outcome.status;
  }
  return status != 0 ? status : output_failure;
}

}  // namespace arrasto
