#include "case/case_extras.h"

#include <cmath>

#include "case/surface_finish.h"
#include "case/text_field.h"
#include "services/value_reader.h"
#include "services/value_writer.h"

namespace arrasto {
namespace {

constexpr int kSyntaxError = static_cast<int>(ReadOutcome::kSyntaxError);
constexpr int kConversionError = static_cast<int>(ReadOutcome::kConversionError);

std::string_view without_blanks(std::string_view text) { return strip(text, " \t\r"); }

std::string all_keys() {
  std::string keys;
  for (const CaseExtraInfo& info : kCaseExtras) {
    if (!keys.empty()) keys += ", ";
    keys += info.key;
  }
  return keys;
}

// Whole numbers without a point ("de 1 a 7"), others as the CSV files write them.
std::string number_text(double value) {
  if (value == std::floor(value) && std::fabs(value) < 1e15) {
    return std::to_string(static_cast<long long>(value));
  }
  return shortest_real_text(value);
}

// The value is the first word (a description may follow, as after numbers).
std::optional<CaseExtraProblem> set_case_extra_name(CaseExtras& extras, const CaseExtraInfo& info,
                                                    std::string_view value) {
  const std::string_view word = value.substr(0, value.find_first_of(" \t"));
  const std::size_t index = find_surface_finish(word);
  if (index == kSurfaceFinishes.size()) {
    return CaseExtraProblem{kConversionError, std::string(info.key) + " deve ser um de: " +
                                                  surface_finish_names()};
  }
  extras.finish = static_cast<std::int32_t>(index);
  keep_one_surface(extras, info);
  return std::nullopt;
}

}  // namespace

const CaseExtraInfo* find_case_extra(std::string_view key) {
  for (const CaseExtraInfo& info : kCaseExtras) {
    if (info.key == key) return &info;
  }
  return nullptr;
}

CaseExtraRef case_extra_ref(CaseExtras& extras, const CaseExtraInfo& info) {
  const std::string_view key = info.key;
  if (key == "nariz") return &extras.nose_shape;
  if (key == "expoente_nariz") return &extras.nose_exponent;
  if (key == "secao_aletas") return &extras.fin_section;
  if (key == "chanfro_aletas") return &extras.fin_bevel;
  if (key == "cauda_comprimento") return &extras.tail_length;
  if (key == "cauda_diametro") return &extras.tail_diameter;
  if (key == "acabamento") return &extras.finish;
  return &extras.roughness_um;
}

void keep_one_surface(CaseExtras& extras, const CaseExtraInfo& set) {
  if (set.key == "acabamento") extras.roughness_um.reset();
  if (set.key == "rugosidade") extras.finish.reset();
}

std::string_view case_extra_name(const CaseExtraInfo& info, std::int32_t value) {
  if (info.type != CaseExtraType::kName || value < 0 ||
      static_cast<std::size_t>(value) >= kSurfaceFinishes.size()) {
    return {};
  }
  return kSurfaceFinishes[static_cast<std::size_t>(value)].name;
}

std::optional<double> case_extra_value(const CaseExtras& extras, const CaseExtraInfo& info) {
  CaseExtras copy = extras;
  const CaseExtraRef ref = case_extra_ref(copy, info);
  if (const auto* integer = std::get_if<std::optional<std::int32_t>*>(&ref)) {
    if (!**integer) return std::nullopt;
    return static_cast<double>(***integer);
  }
  return *std::get<std::optional<double>*>(ref);
}

std::string case_extra_range_problem(const CaseExtraInfo& info, double value) {
  // Written so that NaN fails every comparison.
  const bool above_minimum = info.minimum_excluded ? value > info.minimum : value >= info.minimum;
  if (above_minimum && value <= info.maximum && std::isfinite(value)) return {};
  if (info.maximum != kNoMaximum) {
    return "deve ser de " + number_text(info.minimum) + " a " + number_text(info.maximum);
  }
  if (info.minimum_excluded) return "deve ser maior que " + number_text(info.minimum);
  return "deve ser " + number_text(info.minimum) + " ou mais";
}

std::string tail_length_problem(const CaseExtras& extras, double body_length) {
  if (!extras.tail_length || *extras.tail_length <= body_length) return {};
  return "cauda_comprimento deve ser no maximo o comprimento do corpo (" +
         number_text(body_length) + ")";
}

std::optional<CaseExtraProblem> set_case_extra(CaseExtras& extras, const CaseExtraInfo& info,
                                               std::string_view text) {
  const std::string key(info.key);
  // A null value (nothing, a comma, a slash) would leave the key unset.
  const std::string_view value = without_blanks(text);
  if (value.empty() || value.front() == ',' || value.front() == '/') {
    return CaseExtraProblem{kSyntaxError, "falta o valor de " + key};
  }
  if (info.type == CaseExtraType::kName) return set_case_extra_name(extras, info, value);
  OneRecord record(text);
  ReadTrace trace;
  double number = 0;
  // Integers are read as numbers too: "2.5" must not pass for a shape.
  if (const ReadOutcome outcome = read_value(record, number, &trace);
      outcome != ReadOutcome::kDone) {
    return CaseExtraProblem{static_cast<int>(outcome),
                            trace.with_decimal_point.empty()
                                ? key + " nao se le como numero"
                                : "use ponto decimal: " + trace.with_decimal_point};
  }
  if (info.type == CaseExtraType::kInteger && number != std::floor(number)) {
    return CaseExtraProblem{kConversionError, key + " deve ser um numero inteiro"};
  }
  if (std::string problem = case_extra_range_problem(info, number); !problem.empty()) {
    return CaseExtraProblem{kConversionError, key + " " + problem};
  }
  const CaseExtraRef ref = case_extra_ref(extras, info);
  if (auto* const* integer_field = std::get_if<std::optional<std::int32_t>*>(&ref)) {
    **integer_field = static_cast<std::int32_t>(number);
  } else {
    *std::get<std::optional<double>*>(ref) = number;
  }
  keep_one_surface(extras, info);
  return std::nullopt;
}

std::optional<CaseExtrasReader::Failure> CaseExtrasReader::read_line(std::string_view line) {
  ++lines_;
  const std::string_view written = without_blanks(line);
  if (written.empty()) return std::nullopt;
  const auto fail = [&](int status, std::string why) {
    return Failure{status, lines_, std::string(written), std::move(why)};
  };

  if (written.find('=') == std::string_view::npos) {
    if (use_ == ExtrasUse::kRead) {
      passed_over_.push_back(Failure{0, lines_, std::string(written),
                                     "ignorada como nota: linha sem \"=\" depois do valor 32"});
    }
    return std::nullopt;
  }
  const std::size_t key_end = written.find_first_of(" \t=");
  const std::string_view key = written.substr(0, key_end);
  const CaseExtraInfo* info = find_case_extra(key);
  const std::size_t equals = written.find_first_not_of(" \t", key.size());
  if (info == nullptr) {
    std::string why = "chave desconhecida depois do valor 32; as chaves sao: " + all_keys();
    if (use_ == ExtrasUse::kRead) return fail(kSyntaxError, std::move(why));
    passed_over_.push_back(Failure{0, lines_, std::string(written), "ignorada: " + why});
    return std::nullopt;
  }
  if (written[equals] != '=') {
    return fail(kSyntaxError, "esperado " + std::string(key) + " = valor");
  }
  if (case_extra_value(extras_, *info)) {
    return fail(kSyntaxError, std::string(key) + " dada duas vezes");
  }
  if ((info->key == "acabamento" && extras_.roughness_um) ||
      (info->key == "rugosidade" && extras_.finish)) {
    return fail(kConversionError, "acabamento e rugosidade descrevem a mesma superficie: de so um");
  }
  if (const std::optional<CaseExtraProblem> problem =
          set_case_extra(extras_, *info, written.substr(equals + 1))) {
    return fail(problem->status, problem->why);
  }
  if (info->key == "cauda_comprimento") {
    tail_length_line_ = lines_;
    tail_length_text_ = std::string(written);
  }
  return std::nullopt;
}

std::optional<CaseExtrasReader::Failure> CaseExtrasReader::finish(double body_length) const {
  std::string problem = tail_length_problem(extras_, body_length);
  if (problem.empty()) return std::nullopt;
  return Failure{kConversionError, tail_length_line_, tail_length_text_, std::move(problem)};
}

std::vector<std::string_view> case_extra_keys_set(const CaseExtras& extras) {
  std::vector<std::string_view> keys;
  for (const CaseExtraInfo& info : kCaseExtras) {
    if (case_extra_value(extras, info)) keys.push_back(info.key);
  }
  return keys;
}

}  // namespace arrasto
