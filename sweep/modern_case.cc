#include "sweep/modern_case.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "case/case_file.h"
#include "case/case_values.h"
#include "case/surface_finish.h"
#include "services/routine_marker.h"
#include "sweep/sweep.h"

namespace arrasto {
namespace {

using moderno::FinSection;
using moderno::NoseShape;

constexpr double kMetresPerMillimetre = 1e-3;
constexpr double kMetresPerMicrometre = 1e-6;
constexpr double kKelvinAtZeroCelsius = 273.15;
constexpr double kPascalsPerKilopascal = 1000;
constexpr double kKmhPerMetrePerSecond = 3.6;

double metres(double millimetres) { return millimetres * kMetresPerMillimetre; }

FinSection fin_section(const CaseInput& in) {
  if (in.extras.fin_section) return static_cast<FinSection>(*in.extras.fin_section);
  return in.fin_profile == 1 ? FinSection::kRounded : FinSection::kSquare;
}

const std::vector<std::string_view>& modern_columns() {
  static const std::vector<std::string_view> columns = [] {
    std::vector<std::string_view> names{"mach", "velocidade_kmh"};
    for (const moderno::TermColumn& term : moderno::kTermColumns) names.push_back(term.column);
    // A step record holds at most kMaxStepColumns values.
    if (names.size() > kMaxStepColumns) throw std::length_error("modern model: too many columns");
    return names;
  }();
  return columns;
}

// The method's stated ranges, known before the sweep, and any step whose
// terms are not finite or not positive.
class ModernLimitWatch final : public LimitWatch {
 public:
  explicit ModernLimitWatch(std::vector<std::string> ranges) : ranges_(std::move(ranges)) {}
  void step_done(const StepRecord& step) override {
    if (bad_term_mach_) return;
    const std::size_t count = modern_columns().size();
    for (std::size_t i = 2; i < count; ++i) {
      if (!(step.columns[i] >= 0) || !std::isfinite(step.columns[i])) {
        bad_term_mach_ = step.mach;
        bad_term_ = modern_columns()[i];
        return;
      }
    }
  }
  std::vector<std::string> warnings() const override {
    std::vector<std::string> lines = ranges_;
    if (bad_term_mach_) {
      lines.push_back("arrasto: aviso: modelo moderno: " + std::string(bad_term_) +
                      " negativo ou nao finito (a partir de Mach " +
                      mach_text(*bad_term_mach_) + ")");
    }
    return lines;
  }

 private:
  std::vector<std::string> ranges_;
  std::optional<double> bad_term_mach_;
  std::string_view bad_term_;
};

// Extras given where the model does not use them: most likely a slip.
std::vector<std::string> unused_extras(const CaseInput& in) {
  const std::string head = "arrasto: aviso: modelo moderno: ";
  std::vector<std::string> lines;
  const bool power_nose =
      in.extras.nose_shape.value_or(in.nose_shape) == static_cast<int>(NoseShape::kPowerSeries);
  if (in.extras.nose_exponent && !power_nose) {
    lines.push_back(head + "expoente_nariz ignorado: so vale para o nariz 7");
  }
  const FinSection section = fin_section(in);
  if (in.extras.fin_bevel && section != FinSection::kSingleWedge &&
      section != FinSection::kBevelled) {
    lines.push_back(head + "chanfro_aletas ignorado: so vale para as secoes 4 e 5");
  }
  if (in.extras.tail_length && *in.extras.tail_length > 0 && !in.extras.tail_diameter) {
    lines.push_back(head + "cauda_comprimento sem cauda_diametro: o foguete fica sem cauda");
  }
  return lines;
}

class ModernModel final : public PreparedModel {
 public:
  explicit ModernModel(const CaseInput& in)
      : rocket_(modern_rocket(in)),
        prepared_(moderno::prepare(rocket_)),
        max_mach_(in.max_mach),
        mach_steps_(in.mach_steps),
        unused_extras_(unused_extras(in)) {}

  ModelChoice model() const override { return ModelChoice::kModerno; }

  SweepResult sweep(const ModelSweepOutputs& out) const override {
    ARRASTO_ROUTINE();
    SweepResult result;
    StepRecord& s = result.last;
    moderno::Terms terms;
    double cd_sum = 0;
    // The steps of the classic sweep: the same Mach numbers, bit for bit.
    for (std::int64_t step = 1; step <= mach_steps_; ++step) {
      s.mach = (max_mach_ / static_cast<double>(mach_steps_)) * static_cast<double>(step);
      // The air's own speed of sound, not one speed for every temperature.
      s.speed_kmh = s.mach * prepared_.speed_of_sound * kKmhPerMetrePerSecond;
      terms = moderno::step(prepared_, s.mach);
      s.cd_total = terms.total;
      cd_sum = cd_sum + s.cd_total;
      s.cd_mean = cd_sum / static_cast<double>(step);
      s.columns[0] = s.mach;
      s.columns[1] = s.speed_kmh;
      std::size_t i = 2;
      for (const moderno::TermColumn& term : moderno::kTermColumns) {
        s.columns[i++] = terms.*term.value;
      }
      ARRASTO_LINE(); write_curve_step(out.curve, out.trajectory, s.mach, s.speed_kmh, s.cd_total);
      if (out.observer != nullptr) out.observer->step_done(s);
    }
    if (mach_steps_ > 0) {
      const moderno::ReportTerms report = moderno::report_terms(terms);
      result.report = ReportValues{report.friction,     report.base,
                                   report.protuberance, static_cast<float>(report.pressure),
                                   report.interference, s.cd_total,
                                   s.cd_mean};
    }
    return result;
  }

  std::unique_ptr<LimitWatch> limit_watch() const override {
    std::vector<std::string> lines = unused_extras_;
    for (std::string& line : moderno::range_warnings(rocket_, max_mach_)) {
      lines.push_back(std::move(line));
    }
    return std::make_unique<ModernLimitWatch>(std::move(lines));
  }

 private:
  moderno::Rocket rocket_;
  moderno::Prepared prepared_;
  double max_mach_;
  std::int32_t mach_steps_;
  std::vector<std::string> unused_extras_;
};

// "Caso recusado: comprimento do nariz = 0 (...)": value `number` of the case.
std::string size_notice(int number, double value, std::string_view needs) {
  const CaseValueInfo& info = kCaseValues[static_cast<std::size_t>(number - 1)];
  return "Caso recusado: " + std::string(info.name) + " = " + shortest_real_text(value) +
         " (o modelo moderno precisa de " + std::string(needs) + ")";
}

}  // namespace

moderno::Rocket modern_rocket(const CaseInput& in) {
  moderno::Rocket r;
  r.air_temperature_k = in.air_temperature_c + kKelvinAtZeroCelsius;
  r.air_pressure_pa = in.air_pressure_kpa * kPascalsPerKilopascal;
  r.body_transition_re = in.body_transition_re;
  r.fin_transition_re = in.fin_transition_re;

  r.nose_shape = static_cast<NoseShape>(in.extras.nose_shape.value_or(in.nose_shape));
  r.nose_exponent = in.extras.nose_exponent.value_or(r.nose_exponent);
  r.nose_length = metres(in.nose_length);
  r.nose_diameter = metres(in.nose_diameter);

  r.body_length = metres(in.body_length);
  r.body_diameter = metres(in.body_diameter);
  r.tail_length = metres(in.extras.tail_length.value_or(0));
  r.tail_diameter = metres(in.extras.tail_diameter.value_or(in.body_diameter));

  r.has_m_section = in.m_section_flag == 1;
  r.m_section_length = metres(in.m_section_length);
  r.m_section_diameter = metres(in.m_section_diameter);

  r.fin_count = in.fin_count;
  r.fin_section = fin_section(in);
  r.fin_thickness = metres(in.fin_thickness);
  r.fin_root_chord = metres(in.fin_root_chord);
  r.fin_tip_chord = metres(in.fin_tip_chord);
  r.fin_span = metres(in.fin_span);
  r.fin_sweep_length = metres(in.fin_sweep_length);
  r.fin_bevel = metres(in.extras.fin_bevel.value_or(0));

  r.excluded_base_diameter =
      in.base_exclusion_flag != 0 ? metres(in.base_exclusion_diameter) : 0;

  r.has_lug = in.lug_flag == 1;
  r.lug_outer_diameter = metres(in.lug_outer_diameter);
  r.lug_wall_thickness = metres(in.lug_wall_thickness);
  r.lug_length = metres(in.lug_length);

  r.has_estopim = in.estopim_flag == 1;
  r.estopim_diameter = metres(in.estopim_diameter);
  r.estopim_length = metres(in.estopim_length);

  r.roughness = case_surface(in.extras).micrometres * kMetresPerMicrometre;
  return r;
}

std::vector<std::string> modern_refusal_notices(const CaseInput& in) {
  // The codes an extra replaces are not the model's to refuse.
  CaseInput codes = in;
  if (in.extras.nose_shape) codes.nose_shape = 1;
  if (in.extras.fin_section) codes.fin_profile = 0;
  std::vector<std::string> notices = case_refusal_notices(codes);

  // A value every model refuses is told once.
  const auto refused_already = [&notices](int number) {
    const std::string start = "Caso recusado: " +
        std::string(kCaseValues[static_cast<std::size_t>(number - 1)].name) + " =";
    return std::any_of(notices.begin(), notices.end(),
                       [&start](const std::string& notice) { return notice.starts_with(start); });
  };
  // Real value `number`, read through the table of values. NaN fails
  // every test.
  CaseInput values = in;
  const auto real = [&values](int number) {
    return *std::get<double*>(case_value_ref(values, number));
  };
  const auto positive = [&](int number) {
    if (!refused_already(number) && !(real(number) > 0)) {
      notices.push_back(size_notice(number, real(number), "um valor maior que 0"));
    }
  };
  const auto not_negative = [&](int number) {
    if (!refused_already(number) && !(real(number) >= 0)) {
      notices.push_back(size_notice(number, real(number), "um valor de 0 ou mais"));
    }
  };
  if (!refused_already(3) && !(in.air_temperature_c > -kKelvinAtZeroCelsius)) {
    notices.push_back(size_notice(3, in.air_temperature_c,
                                  "uma temperatura acima do zero absoluto"));
  }
  positive(4);   // air pressure
  not_negative(5);
  not_negative(6);
  if (in.mach_steps > 0) positive(7);  // max_mach
  positive(10);  // nose
  positive(11);
  positive(12);  // body
  positive(13);
  not_negative(14);  // fin count
  if (in.fin_count > 0) {
    not_negative(16);
    positive(17);
    not_negative(18);
    positive(19);
  }
  if (in.m_section_flag == 1) {
    not_negative(22);
    positive(23);
  }
  if (in.base_exclusion_flag != 0) not_negative(25);
  if (in.lug_flag == 1) {
    positive(27);
    not_negative(28);
    not_negative(29);
  }
  if (in.estopim_flag == 1) {
    positive(31);
    not_negative(32);
  }
  return notices;
}

std::span<const std::string_view> modern_model_columns() { return modern_columns(); }

std::unique_ptr<PreparedModel> prepare_modern_model(const CaseInput& in) {
  return std::make_unique<ModernModel>(in);
}

}  // namespace arrasto
