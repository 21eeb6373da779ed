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
constexpr int kMachCdPowerOnUnit = 13;
constexpr int kMachCdPowerOffUnit = 14;
constexpr int kBatchScriptUnit = kPlotScriptUnit;

constexpr std::string_view kStandardInputName = "(entrada padrao)";
// "insufficient virtual memory"
constexpr int kNoMemoryStatus = 41;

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

// Per step: the CSV rows (the drag curve also under its power-on name when
// the case has a nozzle).
class BatchStepRows final : public StepRecordObserver {
 public:
  BatchStepRows(std::size_t columns, CsvFile& components, CsvFile& mach_cd,
                CsvFile* power_on, bool excel)
      : columns_(columns), components_(components), mach_cd_(mach_cd), power_on_(power_on),
        excel_(excel) {}
  void step_done(const StepRecord& step) override {
    components_.add(components_row(step, columns_, excel_));
    const std::string row = mach_cd_row(step, excel_);
    mach_cd_.add(row);
    if (power_on_ != nullptr) power_on_->add(row);
    if (!std::isfinite(step.cd_total)) non_finite_total_ = true;
    ++steps_;
  }
  std::int64_t steps() const { return steps_; }
  bool non_finite_total() const { return non_finite_total_; }

 private:
  std::size_t columns_;
  CsvFile& components_;
  CsvFile& mach_cd_;
  CsvFile* power_on_;
  bool excel_;
  std::int64_t steps_ = 0;
  bool non_finite_total_ = false;
};

// The drag curve's rows alone.
class MachCdRows final : public StepRecordObserver {
 public:
  MachCdRows(CsvFile& file, bool excel) : file_(file), excel_(excel) {}
  void step_done(const StepRecord& step) override { file_.add(mach_cd_row(step, excel_)); }

 private:
  CsvFile& file_;
  bool excel_;
};

// A case with a nozzle (values 24-25: the base less the nozzle's exit) is the
// rocket while its motor burns, the plume filling the exit; after burnout the
// whole base drags. A trajectory simulator takes both curves.
bool has_nozzle(const CaseInput& in) { return in.base_exclusion_flag != 0; }

CaseInput power_off_case(const CaseInput& in) {
  CaseInput off = in;
  off.base_exclusion_flag = 0;
  return off;
}

struct PowerCurvePaths {
  std::string on, off;
};

PowerCurvePaths power_curve_paths(const std::string& prefix, const std::string& name) {
  return {prefix + "Mach_Cd_" + name + "_motor_ligado.csv",
          prefix + "Mach_Cd_" + name + "_motor_desligado.csv"};
}

void write_power_off_curve(const CaseInput& in, const std::string& path, ModelChoice model,
                           bool excel) {
  CsvFile power_off(kMachCdPowerOffUnit, path);
  MachCdRows rows(power_off, excel);
  compute_curve_steps(power_off_case(in), rows, model);
  power_off.close();
}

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

// The most a case read from standard input may hold: room for 32 values
// with long comments, not for an endless stream (`- < /dev/zero`).
constexpr std::size_t kMaxStandardInput = std::size_t{64} << 20;  // 64 MiB

std::string read_standard_input() {
  std::string text;
  char chunk[1 << 14];
  for (;;) {
    const std::ptrdiff_t count =
        platform::read_chunk(platform::standard_input(), chunk, sizeof chunk);
    if (count <= 0) break;  // the end, or nothing more to be had
    text.append(chunk, static_cast<std::size_t>(count));
    if (text.size() > kMaxStandardInput) {
      // 41, as a unit that cannot hold a line: the input is no case.
      RunFailure failure = run_failure(kNoMemoryStatus, kCaseUnit, kStandardInputName);
      failure.hint = ReadHint{};
      failure.hint->file = kStandardInputName;
      failure.hint->advice = "mais de " + std::to_string(kMaxStandardInput >> 20) +
                             " MiB na entrada padrao: nao e um arquivo de caso";
      throw failure;
    }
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

// A result file written whole: beside its name, then put in its place.
void write_result_file(const std::string& path, std::string_view text) {
  open_unit_replacing(kBatchScriptUnit, path);
  write_bytes_to_unit(kBatchScriptUnit, text);
  close_unit(kBatchScriptUnit);
}

// The bytes of `from`, a file of this user's private folder, as the result
// file `to`; nothing when `from` cannot be read.
void copy_into_place(const std::string& from, const std::string& to) {
  const platform::OpenResult source = platform::open_for_reading(from);
  if (source.failure != platform::OpenFailure::kNone) return;
  std::string bytes;
  char chunk[1 << 14];
  std::ptrdiff_t count = 0;
  while ((count = platform::read_chunk(source.handle, chunk, sizeof chunk)) > 0) {
    bytes.append(chunk, static_cast<std::size_t>(count));
  }
  platform::close_file(source.handle);
  if (count == 0) write_result_file(to, bytes);
}

// A new folder only this user may enter, removed with what the run put in it.
struct PrivateFolder {
  PrivateFolder() : path(platform::make_private_directory()) {}
  ~PrivateFolder() {
    if (path.empty()) return;
    for (const char* name : {"Curva.gnu", "Curva.png"}) platform::remove_file(file(name));
    platform::remove_directory(path);
  }
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;
  std::string file(const char* name) const { return path + "/" + name; }

  const std::string path;
};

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
  // The script kept for the user draws the picture in its place.
  write_result_file(script, batch_plot_script(script_file_name(curve), script_file_name(png)));

  // What gnuplot runs and where it draws live in a folder of this user's
  // own: another user who may write the output folder could otherwise swap
  // the script before gnuplot reads it, or plant a link where it draws.
  const PrivateFolder folder;
  if (folder.path.empty()) {
    outcome.lines.push_back("arrasto: aviso: sem pasta temporaria propria ("
                            + platform::system_error_text(platform::last_system_error()) +
                            "): o grafico " + png + " nao foi feito\n");
    return;
  }
  const std::string private_script = folder.file("Curva.gnu");
  const std::string private_png = folder.file("Curva.png");
  write_result_file(private_script, batch_plot_script(script_file_name(curve), private_png));
  const std::int32_t status = platform::run_program(program, {private_script});
  stay_if_console_event_arrived();
  // A whole picture takes its place, as every other result does.
  if (status == 0) copy_into_place(private_png, png);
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
      in = read_case_text(read_standard_input(), kStandardInputName, extras_use(options.model));
    } else if (is_design_path(path)) {
      ImportedDesign imported = import_design_file(path, design_import_options(options));
      for (const std::string& note : imported.notes) outcome.lines.push_back("nota: " + note + "\n");
      in = imported.in;
    } else {
      in = read_case_file(path, extras_use(options.model));
    }
    for (const std::string& warning : in.read_warnings) outcome.lines.push_back(warning + "\n");
    for (const ValueOverride& override_value : options.overrides) {
      apply_override(in, override_value);
    }
    const std::string name = trimmed_text({in.case_name.data(), in.case_name.size()});
    // An all-blank name gives files named "Curva_.txt" and the like; the
    // summary then names the case by its path.
    // Control characters (a refused name may hold them) never reach the
    // terminal; the letters reach it in its encoding, as names of files do.
    if (!name.empty()) {
      outcome.label = platform::file_name_text(with_control_characters_shown(name));
    }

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

    const bool nozzle = has_nozzle(in);
    const PowerCurvePaths power = power_curve_paths(batch.prefix, name);
    if (nozzle) {
      refuse_long_name(power.on, kMachCdPowerOnUnit);
      refuse_long_name(power.off, kMachCdPowerOffUnit);
    }

    std::vector<std::string> results{paths.curve, paths.trajectory, paths.report,
                                     components_path, mach_cd_path};
    if (nozzle) results.insert(results.end(), {power.on, power.off});
    if (options.plot) {
      results.push_back(plot_path(batch, name, ".gnu"));
      results.push_back(plot_path(batch, name, ".png"));
    }
    if (std::string notice = result_over_case_notice(batch, results); !notice.empty()) {
      return refused(std::move(outcome), {std::move(notice)});
    }

    CsvFile components(kComponentsUnit, components_path);
    CsvFile mach_cd(kMachCdUnit, mach_cd_path);
    std::optional<CsvFile> power_on;
    if (nozzle) power_on.emplace(kMachCdPowerOnUnit, power.on);
    const std::span<const std::string_view> columns = model_columns(options.model);
    components.add(components_header(columns, options.excel_csv));
    BatchStepRows rows(columns.size(), components, mach_cd, power_on ? &*power_on : nullptr,
                       options.excel_csv);
    DiscardedRecords console;
    CaseRunOutputs outputs{batch.prefix, console, &rows};
    outputs.replace_whole_files = true;
    const CaseRunResult result = run_case(in, outputs, options.model);
    components.close();
    mach_cd.close();
    if (power_on) power_on->close();
    if (nozzle) write_power_off_curve(in, power.off, options.model, options.excel_csv);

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
                           kComponentsUnit, kMachCdUnit, kMachCdPowerOnUnit,
                           kMachCdPowerOffUnit}) {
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
