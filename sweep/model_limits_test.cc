#include "sweep/model_limits.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace arrasto {
namespace {

StepRecord step_at(double mach, double cd_total = 0.5) {
  StepRecord step;
  step.mach = mach;
  step.cd_total = cd_total;
  return step;
}

std::vector<std::string> watch(const CaseInput& in, const std::vector<StepRecord>& steps) {
  ModelLimitWatch limits(in);
  for (const StepRecord& step : steps) limits.step_done(step);
  return limits.warnings();
}

CaseInput case_with(std::int32_t nose_shape, std::int32_t fin_profile) {
  CaseInput in;
  in.nose_shape = nose_shape;
  in.fin_profile = fin_profile;
  return in;
}

TEST(ModelLimitWatchTest, SubsonicOgiveStaysSilent) {
  EXPECT_TRUE(watch(case_with(2, 0), {step_at(0.4), step_at(0.8)}).empty());
}

struct LimitCase {
  const char* what;
  std::int32_t nose_shape;
  std::int32_t fin_profile;
  std::vector<StepRecord> steps;
  std::vector<std::string> expected;
};

TEST(ModelLimitWatchTest, EachLimitNamesTheFirstMachThatMetIt) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const LimitCase cases[] = {
      {"cone at Mach 1 exactly is still subsonic for its formula", 3, 0,
       {step_at(0.5), step_at(1.0)}, {}},
      {"cone above Mach 1", 3, 0, {step_at(1.0), step_at(1.5), step_at(2.0)},
       {"arrasto: aviso: nariz conico acima de Mach 1: a formula da pressao do nariz "
        "nao tem ramo supersonico e cresce sem limite (a partir de Mach 1.5)",
        "arrasto: aviso: modelo classico acima de Mach 1.2, onde difere das medidas em centenas "
        "de por cento (base e aletas crescem sem limite): use --modelo moderno (a partir de Mach 1.5)"}},
      // Shown as the curve file shows the step: 6 * 0.2 is 1.2000000000000002,
      // not past 1.2; 17 * 0.2 reads 3.4.
      {"the classic model past Mach 1.2", 2, 0, {step_at(6 * 0.2), step_at(17 * 0.2)},
       {"arrasto: aviso: Mach acima de 10/3: o arrasto de atrito fica negativo "
        "(a partir de Mach 3.4)",
        "arrasto: aviso: modelo classico acima de Mach 1.2, onde difere das medidas em centenas "
        "de por cento (base e aletas crescem sem limite): use --modelo moderno (a partir de Mach 3.4)"}},
      {"profile 1 from Mach 1 on", 2, 1, {step_at(0.5), step_at(1.0)},
       {"arrasto: aviso: perfil 1 das aletas em Mach 1 ou acima: o arrasto de pressao "
        "das aletas e infinito ou indefinido (a partir de Mach 1)"}},
      {"beyond 10/3 and a total that is not finite", 2, 0,
       {step_at(3.3), step_at(3.4, nan)},
       {"arrasto: aviso: Mach acima de 10/3: o arrasto de atrito fica negativo "
        "(a partir de Mach 3.4)",
        "arrasto: aviso: coeficiente de arrasto total nao finito (a partir de Mach 3.4)",
        "arrasto: aviso: modelo classico acima de Mach 1.2, onde difere das medidas em centenas "
        "de por cento (base e aletas crescem sem limite): use --modelo moderno (a partir de Mach 3.3)"}},
      {"an infinite total", 1, 0, {step_at(0.25, INFINITY)},
       {"arrasto: aviso: coeficiente de arrasto total nao finito (a partir de Mach 0.25)"}},
  };
  for (const LimitCase& c : cases) {
    EXPECT_EQ(watch(case_with(c.nose_shape, c.fin_profile), c.steps), c.expected) << c.what;
  }
}

TEST(ModelLimitWatchTest, ExtrasAreSaidToBeIgnoredFirst) {
  CaseInput in = case_with(3, 0);
  in.extras.fin_section = 3;
  in.extras.roughness_um = 20;
  EXPECT_EQ(watch(in, {step_at(2.0)}),
            (std::vector<std::string>{
                "arrasto: aviso: o modelo classico ignora secao_aletas, rugosidade, que so o "
                "modelo moderno le (--modelo moderno)",
                "arrasto: aviso: nariz conico acima de Mach 1: a formula da pressao do nariz "
                "nao tem ramo supersonico e cresce sem limite (a partir de Mach 2)",
                "arrasto: aviso: modelo classico acima de Mach 1.2, onde difere das medidas "
                "em centenas de por cento (base e aletas crescem sem limite): use --modelo "
                "moderno (a partir de Mach 2)"}));
}

}  // namespace
}  // namespace arrasto
