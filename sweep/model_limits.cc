#include "sweep/model_limits.h"

#include <cmath>

#include "services/value_writer.h"

namespace arrasto {
namespace {

constexpr std::int32_t kConeShape = 3;
constexpr std::int32_t kRoundedProfile = 1;
// Above this Mach number the compressibility factor of the friction
// formulas changes sign, and with it every friction term.
constexpr double kFrictionSignMach = 10.0 / 3.0;
// Above this Mach number the classic model's curves part from every
// measured rocket (hundreds of percent): its base and fin terms grow
// without bound. The modern model holds there.
constexpr double kClassicValidatedMach = 1.2;

}  // namespace

ModelLimitWatch::ModelLimitWatch(const CaseInput& in)
    : ignored_extras_(ignored_extras_warning(in.extras)),
      conical_nose_(in.nose_shape == kConeShape),
      fin_profile_1_(in.fin_profile == kRoundedProfile) {}

void ModelLimitWatch::note(Limit limit, double mach) {
  if (met_[limit]) return;
  met_[limit] = true;
  first_mach_[limit] = mach;
}

void ModelLimitWatch::step_done(const StepRecord& step) {
  if (conical_nose_ && step.mach > 1) note(kConicalNose, step.mach);
  if (fin_profile_1_ && step.mach >= 1) note(kFinProfile1, step.mach);
  if (step.mach > kFrictionSignMach) note(kFrictionSign, step.mach);
  if (!std::isfinite(step.cd_total)) note(kTotalNotFinite, step.mach);
  // As the curve file shows it: the step shown as 1.2 has not passed 1.2.
  if (rounded_to_shown_digits(step.mach) > kClassicValidatedMach) {
    note(kBeyondValidation, step.mach);
  }
}

std::vector<std::string> ModelLimitWatch::warnings() const {
  static constexpr const char* kWhat[kLimits] = {
      "nariz conico acima de Mach 1: a formula da pressao do nariz nao tem "
      "ramo supersonico e cresce sem limite",
      "perfil 1 das aletas em Mach 1 ou acima: o arrasto de pressao das "
      "aletas e infinito ou indefinido",
      "Mach acima de 10/3: o arrasto de atrito fica negativo",
      "coeficiente de arrasto total nao finito",
      "modelo classico acima de Mach 1.2, onde difere das medidas em centenas "
      "de por cento (base e aletas crescem sem limite): use --modelo moderno",
  };
  std::vector<std::string> lines;
  if (ignored_extras_) lines.push_back(*ignored_extras_);
  for (int limit = 0; limit < kLimits; ++limit) {
    if (!met_[limit]) continue;
    lines.push_back(std::string("arrasto: aviso: ") + kWhat[limit] + " (a partir de Mach " +
                    mach_text(first_mach_[limit]) + ")");
  }
  return lines;
}

}  // namespace arrasto
