// The core as the web page calls it (embind): the table of a case file's
// values, a case text in, its values or its curve out, the CSV files as the
// batch run writes them, a design file (.ork) turned into a case. Texts that the
// core keeps in Windows-1252 (the case name, the refusal notices quoting it)
// go out as bytes (Uint8Array) for the page to decode; case texts come in as
// bytes too, so that a case file passes unchanged.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <span>
#include <type_traits>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "case/case_extras.h"
#include "case/case_file.h"
#include "case/case_input.h"
#include "case/case_values.h"
#include "case/case_writer.h"
#include "case/surface_finish.h"
#include "driver/batch_run.h"
#include "driver/case_run.h"
#include "openrocket/design_container.h"
#include "openrocket/design_import.h"
#include "services/diagnostics.h"
#include "services/value_writer.h"
#include "sweep/drag_model.h"

namespace arrasto::web {
namespace {

using emscripten::val;

// Steps between two calls of the progress callback: about a hundred calls.
constexpr std::int64_t kProgressCalls = 100;

val bytes(std::string_view text) {
  return val::global("Uint8Array")
      .new_(emscripten::typed_memory_view(text.size(),
                                          reinterpret_cast<const unsigned char*>(text.data())));
}

val float64_array(const std::vector<double>& values) {
  return val::global("Float64Array")
      .new_(emscripten::typed_memory_view(values.size(), values.data()));
}

template <typename T>
val js_array(const std::vector<T>& items) {
  val array = val::array();
  for (const T& item : items) array.call<void>("push", item);
  return array;
}

// A number's field without the blanks around it.
std::string without_blanks(std::string_view field) {
  const std::size_t first = field.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(field.substr(first, field.find_last_not_of(' ') + 1 - first));
}

// The number as the curve file writes it, without the blanks of its field.
std::string curve_text(double value) { return without_blanks(format_real(value, kReal8Field)); }

std::string trailing_blanks_dropped(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return std::string(text.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

// Value `number` as the form shows it: the name as read, integers in
// decimal, reals as the shortest text that reads back as the same double.
val value_text(CaseInput& in, int number) {
  return std::visit(
      [](auto where) -> val {
        if constexpr (std::is_same_v<decltype(where), std::span<char>>) {
          return bytes(trailing_blanks_dropped({where.data(), where.size()}));
        } else if constexpr (std::is_same_v<decltype(where), std::int32_t*>) {
          return val(std::to_string(*where));
        } else {
          return val(shortest_real_text(*where));
        }
      },
      case_value_ref(in, number));
}

val unknown_model(const std::string& model);

// A case that does not read: the console's status and hint line.
val read_failure(const RunFailure& failure) {
  val result = val::object();
  result.set("status", failure.status);
  if (failure.hint) {
    result.set("dica", read_hint_line(*failure.hint));
    result.set("valor", failure.hint->value_number);
    result.set("linha", failure.hint->line);
    result.set("encontrado", bytes(failure.hint->found));
  } else {
    result.set("dica", std::string(failure.message));
  }
  return result;
}

constexpr std::string_view kRefused = "Caso recusado: ";

// A refused case: status 3, the notices (Windows-1252 bytes), and the value
// each one names.
val refusal(const std::vector<std::string>& notices) {
  val result = val::object();
  std::string joined;
  val refused = val::array();
  for (const std::string& notice : notices) {
    if (!joined.empty()) joined += '\n';
    joined += notice;
    int number = 0;
    std::string key;
    for (const CaseValueInfo& info : kCaseValues) {
      const std::string label = std::string(kRefused) + std::string(info.name) + " = ";
      if (notice.starts_with(label)) number = info.number;
    }
    for (const CaseExtraInfo& info : kCaseExtras) {
      for (const std::string_view named : {info.key, info.name}) {
        if (notice.starts_with(std::string(kRefused) + std::string(named))) key = info.key;
      }
    }
    val one = val::object();
    one.set("valor", number);
    if (!key.empty()) one.set("chave", key);
    one.set("texto", bytes(notice));
    refused.call<void>("push", one);
  }
  result.set("status", 3);
  result.set("dica", bytes(joined));
  result.set("recusas", refused);
  return result;
}

bool read(const std::string& text, const std::string& name, ModelChoice model, CaseInput& in,
          val& failure) {
  try {
    in = read_case_text(text, name, extras_use(model));
    return true;
  } catch (const RunFailure& caught) {
    failure = read_failure(caught);
    return false;
  }
}

// The case's values, and what `model` refuses of it.
val read_case(const std::string& text, const std::string& name, const std::string& model) {
  const std::optional<ModelChoice> choice = find_model(model);
  if (!choice) return unknown_model(model);
  CaseInput in;
  val failure = val::null();
  if (!read(text, name, *choice, in, failure)) return failure;
  val values = val::array();
  for (const CaseValueInfo& info : kCaseValues) values.call<void>("push", value_text(in, info.number));
  val result = val::object();
  result.set("status", 0);
  result.set("valores", values);
  const std::vector<std::string> notices = model_refusal_notices(*choice, in);
  if (!notices.empty()) result.set("recusa", refusal(notices));
  return result;
}

// Every column of the model's breakdown, the curve file's texts, and the
// progress.
class Columns final : public StepRecordObserver {
 public:
  Columns(std::span<const std::string_view> names, std::int64_t expected_steps, val progress)
      : names_(names),
        progress_(std::move(progress)),
        interval_(std::max<std::int64_t>(1, expected_steps / kProgressCalls)),
        values_(names.size()) {
    const auto reserve = static_cast<std::size_t>(std::max<std::int64_t>(0, expected_steps));
    for (std::vector<double>& column : values_) column.reserve(reserve);
  }

  void step_done(const StepRecord& step) override {
    for (std::size_t c = 0; c < values_.size(); ++c) values_[c].push_back(step.columns[c]);
    add_text(0, step.mach);
    add_text(1, step.speed_kmh);
    add_text(2, step.cd_total);
    if (++steps_ % interval_ == 0 && !progress_.isNull()) progress_(val(static_cast<double>(steps_)));
  }

  val result(const StreamedCurve& curve, const CaseInput& in) const {
    val result = val::object();
    result.set("status", 0);
    val components = val::object();
    for (std::size_t c = 0; c < values_.size(); ++c) {
      components.set(std::string(names_[c]), float64_array(values_[c]));
    }
    result.set("componentes", components);
    result.set("mach_texto", texts_[0]);
    result.set("velocidade_kmh_texto", texts_[1]);
    result.set("cd_total_texto", texts_[2]);
    // The lines the read passed over first, then where the model's limits were left.
    std::vector<std::string> warnings = in.read_warnings;
    warnings.insert(warnings.end(), curve.warnings.begin(), curve.warnings.end());
    result.set("avisos", js_array(warnings));
    result.set("relatorio", report(in, curve.report));
    // A nozzle (values 24-25): the batch also writes the power-on and
    // power-off curves.
    result.set("bocal", in.base_exclusion_flag != 0);
    return result;
  }

 private:
  // One line per step: the page splits them.
  void add_text(int column, double value) {
    texts_[column] += curve_text(value);
    texts_[column] += '\n';
  }

  // The figures of the report N.txt, as it writes them: the case's largest
  // Mach number, the last step's terms (the pressure in 4 bytes) and the
  // mean over all steps.
  static val report(const CaseInput& in, const ReportValues& last) {
    val figures = val::object();
    figures.set("mach_max", curve_text(in.max_mach));
    figures.set("cd_atrito", curve_text(last.friction));
    figures.set("cd_base", curve_text(last.base));
    figures.set("cd_tubo_guia", curve_text(last.protuberance));
    figures.set("cd_pressao",
                without_blanks(format_real(static_cast<double>(last.pressure), kReal4Field)));
    figures.set("cd_interferencia", curve_text(last.interference));
    figures.set("cd_total", curve_text(last.total));
    figures.set("cd_medio", curve_text(last.mean));
    return figures;
  }

  std::span<const std::string_view> names_;
  val progress_;
  std::int64_t interval_;
  std::int64_t steps_ = 0;
  std::vector<std::vector<double>> values_;
  std::string texts_[3];
};

// The drag models this build computes, by the names --modelo takes.
std::vector<std::string> model_names() {
  std::vector<std::string> names;
  for (const ModelChoice model : kModels) names.emplace_back(model_name(model));
  return names;
}

val unknown_model(const std::string& model) {
  val result = val::object();
  result.set("erro", "modelo desconhecido: " + model);
  return result;
}

// A case to compute with `model`: read and not refused. Otherwise `failure`
// says why (an unknown model, a value that does not read, the refusals).
struct CaseToCompute {
  ModelChoice model = ModelChoice::kClassico;
  CaseInput in;
  val failure = val::null();
};

CaseToCompute case_to_compute(const std::string& text, const std::string& name,
                              const std::string& model) {
  CaseToCompute to_compute;
  const std::optional<ModelChoice> choice = find_model(model);
  if (!choice) {
    to_compute.failure = unknown_model(model);
    return to_compute;
  }
  to_compute.model = *choice;
  if (!read(text, name, *choice, to_compute.in, to_compute.failure)) return to_compute;
  if (const std::vector<std::string> notices = model_refusal_notices(*choice, to_compute.in);
      !notices.empty()) {
    to_compute.failure = refusal(notices);
  }
  return to_compute;
}

val compute(const std::string& text, const std::string& name, const std::string& model,
            val progress) {
  const CaseToCompute c = case_to_compute(text, name, model);
  if (!c.failure.isNull()) return c.failure;
  Columns columns(model_columns(c.model), c.in.mach_steps, std::move(progress));
  return columns.result(compute_curve_steps(c.in, columns, c.model), c.in);
}

// The rows of one CSV file, as the batch run writes them.
class CsvRows final : public StepRecordObserver {
 public:
  // Without columns: Mach_Cd_N.csv.
  explicit CsvRows(std::span<const std::string_view> columns) : columns_(columns.size()) {
    if (columns_ > 0) text = components_header(columns, false);
  }
  void step_done(const StepRecord& step) override {
    text += columns_ > 0 ? components_row(step, columns_, false) : mach_cd_row(step, false);
  }
  std::string text;

 private:
  std::size_t columns_;
};

// "Componentes", "Mach_Cd" or "Mach_Cd_motor_desligado" (the whole base:
// after burnout): the file's bytes, or the failure.
val csv_file(const std::string& text, const std::string& name, const std::string& model,
             const std::string& which) {
  CaseToCompute c = case_to_compute(text, name, model);
  if (!c.failure.isNull()) return c.failure;
  if (which == "Mach_Cd_motor_desligado") c.in.base_exclusion_flag = 0;
  CsvRows rows(which == "Componentes" ? model_columns(c.model)
                                      : std::span<const std::string_view>());
  compute_curve_steps(c.in, rows, c.model);
  val result = val::object();
  result.set("status", 0);
  result.set("texto", rows.text);
  return result;
}

// A design file (.ork) as a case: {status: 0, texto (the case file's bytes),
// notas} or {status: 5, dica} for a design the importer refuses.
val import_design_file(const std::string& design_bytes, int lowest_stage) {
  val result = val::object();
  try {
    const ImportedDesign design = import_design(design_bytes, DesignImportOptions{lowest_stage});
    result.set("status", 0);
    result.set("texto", bytes(case_file_text(design.in)));
    result.set("notas", js_array(design.notes));
  } catch (const DesignRefused& refused) {
    result.set("status", kDesignRefusedStatus);
    result.set("dica", std::string(refused.what()));
  }
  return result;
}

const char* type_name(CaseValueType type) {
  switch (type) {
    case CaseValueType::kText: return "texto";
    case CaseValueType::kInteger: return "inteiro";
    default: return "real";
  }
}

// The 32 values in file order, for the page's form and its "Salvar caso":
// {n, chave, nome, tipo, comprimento, comentario}.
val case_values() {
  val values = val::array();
  for (const CaseValueInfo& info : kCaseValues) {
    val value = val::object();
    value.set("n", info.number);
    value.set("chave", std::string(info.key));
    value.set("nome", std::string(info.name));
    value.set("tipo", std::string(type_name(info.type)));
    value.set("comprimento", info.length);
    value.set("comentario", case_value_comment(info));
    values.call<void>("push", value);
  }
  return values;
}

// The finishes a case may name: [{nome, micrometros}], and the one taken
// when a case names none.
val surface_finishes() {
  val finishes = val::array();
  for (const SurfaceFinish& finish : kSurfaceFinishes) {
    val one = val::object();
    one.set("nome", std::string(finish.name));
    one.set("micrometros", finish.micrometres);
    finishes.call<void>("push", one);
  }
  return finishes;
}

std::string extra_type(const CaseExtraInfo& info) {
  switch (info.type) {
    case CaseExtraType::kInteger: return "inteiro";
    case CaseExtraType::kName: return "nome";
    case CaseExtraType::kReal: break;
  }
  return "real";
}

// The optional `chave = valor` values, in the order a case file writes
// them: {chave, nome, tipo, comprimento, minimo, minimoExcluido, maximo}
// (maximo Infinity when there is none); a name ("nome") also has its
// words, {nomes, padrao}.
val case_extras() {
  val extras = val::array();
  for (const CaseExtraInfo& info : kCaseExtras) {
    val extra = val::object();
    extra.set("chave", std::string(info.key));
    extra.set("nome", std::string(info.name));
    extra.set("tipo", extra_type(info));
    if (info.type == CaseExtraType::kName) {
      extra.set("nomes", surface_finishes());
      extra.set("padrao", std::string(kSurfaceFinishes[kDefaultSurfaceFinish].name));
    }
    extra.set("comprimento", info.length);
    extra.set("minimo", info.minimum);
    extra.set("minimoExcluido", info.minimum_excluded);
    extra.set("maximo", info.maximum);
    extras.call<void>("push", extra);
  }
  return extras;
}

std::string version() { return ARRASTO_VERSION; }

val models() { return js_array(model_names()); }

}  // namespace
}  // namespace arrasto::web

EMSCRIPTEN_BINDINGS(arrasto) {
  emscripten::function("valoresDoCaso", &arrasto::web::case_values);
  emscripten::function("extrasDoCaso", &arrasto::web::case_extras);
  emscripten::function("lerCaso", &arrasto::web::read_case);
  emscripten::function("calcular", &arrasto::web::compute);
  emscripten::function("csv", &arrasto::web::csv_file);
  emscripten::function("importarOrk", &arrasto::web::import_design_file);
  emscripten::function("versao", &arrasto::web::version);
  emscripten::function("modelos", &arrasto::web::models);
}
