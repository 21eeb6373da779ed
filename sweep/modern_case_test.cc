#include "sweep/modern_case.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "case/case_file.h"
#include "case/case_values.h"
#include "case/surface_finish.h"
#include "models/moderno/orderings.h"

namespace arrasto {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using moderno::FinSection;
using moderno::NoseShape;

// A runnable case in millimetres, round numbers.
CaseInput plain_case() {
  CaseInput in;
  const std::string_view name = "Foguete";
  std::copy(name.begin(), name.end(), in.case_name.begin());
  in.length_unit = 1;
  in.air_temperature_c = 15;
  in.air_pressure_kpa = 101.325;
  in.body_transition_re = 5e5;
  in.fin_transition_re = 4e5;
  in.max_mach = 2;
  in.mach_steps = 4;
  in.nose_shape = 2;
  in.nose_length = 100;
  in.nose_diameter = 50;
  in.body_length = 800;
  in.body_diameter = 50;
  in.fin_count = 3;
  in.fin_profile = 1;
  in.fin_thickness = 3;
  in.fin_root_chord = 100;
  in.fin_tip_chord = 50;
  in.fin_span = 60;
  in.fin_sweep_length = 40;
  in.base_exclusion_flag = 1;
  in.base_exclusion_diameter = 20;
  in.lug_flag = 1;
  in.lug_outer_diameter = 6;
  in.lug_wall_thickness = 0.5;
  in.lug_length = 30;
  in.estopim_flag = 0;
  in.estopim_diameter = 4;
  in.estopim_length = 10;
  return in;
}

TEST(ModernCaseTest, TheCaseInSiUnitsWithTheValuesInPlaceOfMissingExtras) {
  const moderno::Rocket r = modern_rocket(plain_case());
  EXPECT_DOUBLE_EQ(r.air_temperature_k, 288.15);
  EXPECT_DOUBLE_EQ(r.air_pressure_pa, 101325);
  EXPECT_EQ(r.body_transition_re, 5e5);
  EXPECT_EQ(r.fin_transition_re, 4e5);
  EXPECT_EQ(r.nose_shape, NoseShape::kTangentOgive);  // value 9
  EXPECT_EQ(r.nose_exponent, 0.5);
  EXPECT_DOUBLE_EQ(r.nose_length, 0.1);
  EXPECT_DOUBLE_EQ(r.body_length, 0.8);
  EXPECT_EQ(r.fin_section, FinSection::kRounded);  // value 15 = 1
  EXPECT_EQ(r.fin_bevel, 0);
  EXPECT_EQ(r.tail_length, 0);
  EXPECT_EQ(r.tail_diameter, r.body_diameter) << "no tail";
  EXPECT_DOUBLE_EQ(r.excluded_base_diameter, 0.02);
  EXPECT_TRUE(r.has_lug);
  EXPECT_DOUBLE_EQ(r.lug_wall_thickness, 0.0005);
  EXPECT_FALSE(r.has_estopim);
  EXPECT_FALSE(r.has_m_section);
  EXPECT_DOUBLE_EQ(r.roughness, 60e-6) << "a painted hobby rocket's finish";

  CaseInput square = plain_case();
  square.fin_profile = 0;
  square.base_exclusion_flag = 0;
  EXPECT_EQ(modern_rocket(square).fin_section, FinSection::kSquare);
  EXPECT_EQ(modern_rocket(square).excluded_base_diameter, 0);
}

TEST(ModernCaseTest, ExtrasReplaceTheValuesTheyDescribeBetter) {
  CaseInput in = plain_case();
  in.extras.nose_shape = 7;
  in.extras.nose_exponent = 0.25;
  in.extras.fin_section = 4;
  in.extras.fin_bevel = 12;
  in.extras.tail_length = 60;
  in.extras.tail_diameter = 40;
  in.extras.roughness_um = 20;
  const moderno::Rocket r = modern_rocket(in);
  EXPECT_EQ(r.nose_shape, NoseShape::kPowerSeries);
  EXPECT_EQ(r.nose_exponent, 0.25);
  EXPECT_EQ(r.fin_section, FinSection::kSingleWedge);
  EXPECT_DOUBLE_EQ(r.fin_bevel, 0.012);
  EXPECT_DOUBLE_EQ(r.tail_length, 0.06);
  EXPECT_DOUBLE_EQ(r.tail_diameter, 0.04);
  EXPECT_DOUBLE_EQ(r.roughness, 20e-6);
  EXPECT_DOUBLE_EQ(r.body_length, 0.8) << "the tail is part of the body";
}

double modern_total(const CaseInput& in, double mach) {
  return moderno::step(moderno::prepare(modern_rocket(in)), mach).total;
}

// Without a finish the surface is the default paint, exactly as if named; a
// rougher named finish never gives less drag, at any speed.
TEST(ModernCaseTest, NamedFinishes) {
  const double machs[] = {0.1, 0.5, 0.8, 0.95, 1.0, 1.05, 1.2, 2, 3, 5};
  CaseInput named = plain_case();
  named.extras.finish = static_cast<std::int32_t>(kDefaultSurfaceFinish);
  for (const double mach : machs) {
    EXPECT_EQ(modern_total(plain_case(), mach), modern_total(named, mach)) << "M " << mach;
  }
  for (std::size_t i = 0; i < kSurfaceFinishes.size(); ++i) {
    CaseInput in = plain_case();
    in.extras.finish = static_cast<std::int32_t>(i);
    EXPECT_DOUBLE_EQ(modern_rocket(in).roughness, kSurfaceFinishes[i].micrometres * 1e-6);
    if (i == 0) continue;
    CaseInput smoother = plain_case();
    smoother.extras.finish = static_cast<std::int32_t>(i - 1);
    for (const double mach : machs) {
      EXPECT_GE(modern_total(in, mach), modern_total(smoother, mach))
          << kSurfaceFinishes[i].name << " at M " << mach;
    }
  }
  // A height given holds over the default.
  CaseInput smooth = plain_case();
  smooth.extras.roughness_um = 0;
  EXPECT_EQ(modern_rocket(smooth).roughness, 0);
}

TEST(ModernCaseTest, RefusalsOfTheModernModel) {
  EXPECT_THAT(modern_refusal_notices(plain_case()), IsEmpty());

  // Codes an extra replaces are not refused; the others are.
  CaseInput coded = plain_case();
  coded.nose_shape = 9;
  coded.fin_profile = 7;
  EXPECT_EQ(modern_refusal_notices(coded).size(), 2u);
  coded.extras.nose_shape = 5;
  coded.extras.fin_section = 3;
  EXPECT_THAT(modern_refusal_notices(coded), IsEmpty());
  coded.m_section_flag = 2;
  EXPECT_THAT(modern_refusal_notices(coded),
              ElementsAre(HasSubstr("secao M = 2")));

  struct Bad {
    int number;
    double value;
    std::string_view notice;
  };
  const Bad table[] = {
      {3, -300, "temperatura do ar = -300 ("},
      {4, 0, "pressao do ar = 0 ("},
      {7, 0, "Mach maximo = 0"},
      {10, 0, "comprimento do nariz = 0"},
      {11, -1, "diametro do nariz = -1"},
      {12, 0, "comprimento do corpo = 0"},
      {13, std::nan(""), "diametro do corpo = nan"},
      {14, -3, "numero de aletas = -3 ("},
      {17, 0, "corda na raiz = 0"},
      {19, 0, "envergadura = 0"},
      {27, 0, "diametro externo do tubo-guia = 0"},
  };
  for (const Bad& bad : table) {
    CaseInput in = plain_case();
    *std::get<double*>(case_value_ref(in, bad.number)) = bad.value;
    EXPECT_THAT(modern_refusal_notices(in),
                ElementsAre(HasSubstr("Caso recusado: " + std::string(bad.notice))))
        << bad.number;
  }

  // Sizes of parts that are absent are not looked at.
  CaseInput bare = plain_case();
  bare.fin_count = 0;
  bare.fin_root_chord = 0;
  bare.lug_flag = 0;
  bare.lug_outer_diameter = 0;
  bare.mach_steps = 0;
  bare.max_mach = 0;
  EXPECT_THAT(modern_refusal_notices(bare), IsEmpty());
}

// Extras given where the modern model has no use for them are told among
// its warnings; used ones are not.
TEST(ModernCaseTest, ExtrasTheModelDoesNotUseAreTold) {
  const auto warnings_of = [](const CaseInput& in) {
    return prepare_modern_model(in)->limit_watch()->warnings();
  };
  const auto told = [&](const CaseInput& in, std::string_view what) {
    for (const std::string& line : warnings_of(in)) {
      if (line.find(what) != std::string::npos) return true;
    }
    return false;
  };
  CaseInput in = plain_case();
  in.extras.nose_exponent = 0.3;
  in.extras.fin_bevel = 10;
  in.extras.tail_length = 50;
  EXPECT_TRUE(told(in, "expoente_nariz ignorado"));
  EXPECT_TRUE(told(in, "chanfro_aletas ignorado"));
  EXPECT_TRUE(told(in, "cauda_comprimento sem cauda_diametro"));
  in.extras.nose_shape = 7;
  in.extras.fin_section = 5;
  in.extras.tail_diameter = 40;
  EXPECT_FALSE(told(in, "ignorado"));
  EXPECT_FALSE(told(in, "cauda_comprimento sem"));
}

// One rocket written in millimetres, in feet and in inches, every length
// exact in each unit (multiples of 1/128 ft): the model sees the same
// rocket and gives the same Cd at every Mach number of the orderings' grid. The estopim is in
// millimetres in every unit, the roughness in micrometres.
TEST(ModernCaseTest, MillimetresFeetAndInchesGiveTheSameCd) {
  struct Length {
    double CaseInput::*field;
    double millimetres, feet, inches;
  };
  const Length lengths[] = {
      {&CaseInput::nose_length, 228.6, 0.75, 9},
      {&CaseInput::nose_diameter, 76.2, 0.25, 3},
      {&CaseInput::body_length, 914.4, 3, 36},
      {&CaseInput::body_diameter, 76.2, 0.25, 3},
      {&CaseInput::fin_thickness, 2.38125, 0.0078125, 0.09375},
      {&CaseInput::fin_root_chord, 152.4, 0.5, 6},
      {&CaseInput::fin_tip_chord, 76.2, 0.25, 3},
      {&CaseInput::fin_span, 95.25, 0.3125, 3.75},
      {&CaseInput::fin_sweep_length, 57.15, 0.1875, 2.25},
      {&CaseInput::base_exclusion_diameter, 28.575, 0.09375, 1.125},
      {&CaseInput::lug_outer_diameter, 9.525, 0.03125, 0.375},
      {&CaseInput::lug_wall_thickness, 0.5953125, 0.001953125, 0.0234375},
      {&CaseInput::lug_length, 76.2, 0.25, 3},
      {&CaseInput::m_section_length, 114.3, 0.375, 4.5},
      {&CaseInput::m_section_diameter, 85.725, 0.28125, 3.375},
  };
  struct Extra {
    std::optional<double> CaseExtras::*field;
    double millimetres, feet, inches;
  };
  const Extra extras[] = {
      {&CaseExtras::fin_bevel, 19.05, 0.0625, 0.75},
      {&CaseExtras::tail_length, 57.15, 0.1875, 2.25},
      {&CaseExtras::tail_diameter, 57.15, 0.1875, 2.25},
  };
  const auto rocket_in = [&](std::int32_t unit) {
    CaseInput in = plain_case();
    in.length_unit = unit;
    in.m_section_flag = 1;
    in.estopim_flag = 1;
    in.extras.fin_section = 4;
    in.extras.roughness_um = 20;
    for (const Length& l : lengths) {
      in.*l.field = unit == 1 ? l.millimetres : unit == 2 ? l.feet : l.inches;
    }
    for (const Extra& e : extras) {
      in.extras.*e.field = unit == 1 ? e.millimetres : unit == 2 ? e.feet : e.inches;
    }
    convert_lengths_to_millimetres(in);
    EXPECT_THAT(modern_refusal_notices(in), IsEmpty());
    return moderno::prepare(modern_rocket(in));
  };
  const moderno::Prepared millimetres = rocket_in(1);
  EXPECT_GT(millimetres.rocket.fin_bevel, 0);
  EXPECT_GT(millimetres.rocket.estopim_diameter, 0);
  for (const std::int32_t unit : {2, 3}) {
    SCOPED_TRACE(unit);
    const moderno::Prepared other = rocket_in(unit);
    for (const double mach : moderno::ordering_machs()) {
      const double expected = moderno::step(millimetres, mach).total;
      EXPECT_NEAR(moderno::step(other, mach).total, expected, 1e-12 * expected)
          << "Mach " << mach;
    }
  }
}

}  // namespace
}  // namespace arrasto
