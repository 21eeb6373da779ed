#include "case/case_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>

#include "case/text_field.h"

namespace arrasto {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

CaseInput runnable_case(std::string_view name) {
  CaseInput in;
  std::copy(name.begin(), name.end(), in.case_name.begin());
  in.nose_shape = 3;
  in.fin_profile = 0;
  in.m_section_flag = 0;
  in.air_temperature_c = 20;
  in.air_pressure_kpa = 101.325;
  return in;
}

TEST(CaseRefusalTest, CaseNamesThatWouldLeaveTheOutputFolderAreRefused) {
  for (std::string_view name : {"a/b", "..\\fora", "C:x", "O'Neil", "  /x", "'"}) {
    SCOPED_TRACE(std::string(name));
    const auto notices = case_refusal_notices(runnable_case(name));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_THAT(notices[0], HasSubstr("nome do caso"));
    // The notice shows the name as it names the files: without blanks around.
    std::string shown(name);
    shown.erase(0, shown.find_first_not_of(' '));
    EXPECT_THAT(notices[0], HasSubstr("\"" + shown + "\""));
  }
}

// Characters no Windows file name holds, and control characters: a NUL cut
// the file names short ("Makefile\0" wrote ./Makefile), ESC and CR would
// reach the console. Refused on every system; the notice shows each control
// character as "?".
TEST(CaseRefusalTest, NamesWithCharactersNoFileNameHoldsAreRefused) {
  using namespace std::string_view_literals;
  const struct {
    std::string_view name;
    std::string_view shown;
  } cases[] = {
      {"Makefile\0"sv, "Makefile?"}, {"x\0y"sv, "x?y"},     {"\x1b[31mvermelho", "?[31mvermelho"},
      {"a\tb", "a?b"},                {"a\rb", "a?b"},        {"sino\a", "sino?"},
      {"del\x7f", "del?"},            {"a*b", "a*b"},         {"a?b", "a?b"},
      {"a\"b", "a\"b"},               {"a<b", "a<b"},         {"a>b", "a>b"},
      {"a|b", "a|b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.shown));
    const auto notices = case_refusal_notices(runnable_case(c.name));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_THAT(notices[0], HasSubstr("nome do caso = \"" + std::string(c.shown) + "\""));
    EXPECT_THAT(notices[0], HasSubstr("caracteres de controle"));
    for (const char ch : notices[0]) EXPECT_FALSE(is_control_character(ch));
  }
}

TEST(CaseRefusalTest, WindowsDeviceNamesAreRefusedOnEverySystem) {
  for (std::string_view name :
       {"CON", "con", "Prn", "aux", "NUL", "nul.x", "COM1", "com9", "LPT1", "lpt9.txt", "  CON",
        "COM0", "lpt0.txt",
        "NUL .x", "Aux.a.b", "CONIN$", "conout$.txt", "Conin$ .x",
        // Superscript digits: Windows-1252 bytes, then UTF-8.
        "COM\xB9", "com\xB2.txt", "LPT\xB3", "COM\xC2\xB9", "lpt\xC2\xB2", "LPT\xC2\xB3.x"}) {
    SCOPED_TRACE(std::string(name));
    const auto notices = case_refusal_notices(runnable_case(name));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_THAT(notices[0], HasSubstr("nome do caso"));
    EXPECT_THAT(notices[0], HasSubstr("dispositivos do Windows"));
  }
}

TEST(CaseRefusalTest, OtherNamesAreAccepted) {
  for (std::string_view name :
       {"Foguete_cone", "  Elipse pes", "", "caf\xE9", "a&b%c", "x.y-z (2)", "CONE",
        "CO", "xCON", "COM10", "LPT", "NULO.txt", "Foguete.CON", ".nul", "COM1x",
        "CONIN", "CONOUT", "CONIN$x", "COM\xB4", "LPT\xC2\xB9x", "COM\xB9\xB2", "\xC2\xB9"}) {
    SCOPED_TRACE(std::string(name));
    EXPECT_THAT(case_refusal_notices(runnable_case(name)), IsEmpty());
  }
}

TEST(CaseRefusalTest, UnknownCodesAreRefusedNamingFieldAndValue) {
  struct Case {
    std::int32_t nose_shape, fin_profile, m_section_flag;
    std::string_view notice;
  } cases[] = {
      {0, 0, 0, "forma do nariz = 0"},
      {5, 1, 1, "forma do nariz = 5"},
      {-1, 0, 0, "forma do nariz = -1"},
      {1, 2, 0, "perfil das aletas = 2"},
      {4, -1, 1, "perfil das aletas = -1"},
      {2, 1, 2, "secao M = 2"},
      {3, 0, -7, "secao M = -7"},
  };
  for (const Case& c : cases) {
    CaseInput in = runnable_case("ok");
    in.nose_shape = c.nose_shape;
    in.fin_profile = c.fin_profile;
    in.m_section_flag = c.m_section_flag;
    const auto notices = case_refusal_notices(in);
    ASSERT_EQ(notices.size(), 1u) << c.notice;
    EXPECT_THAT(notices[0], HasSubstr(c.notice));
  }
}

TEST(CaseRefusalTest, KnownCodesAreAccepted) {
  for (std::int32_t shape = 1; shape <= 4; ++shape) {
    for (std::int32_t profile : {0, 1}) {
      for (std::int32_t flag : {0, 1}) {
        CaseInput in = runnable_case("ok");
        in.nose_shape = shape;
        in.fin_profile = profile;
        in.m_section_flag = flag;
        EXPECT_THAT(case_refusal_notices(in), IsEmpty());
      }
    }
  }
}

TEST(CaseRefusalTest, EveryRefusedFieldGetsItsNotice) {
  CaseInput in = runnable_case("a:b");
  in.nose_shape = 9;
  in.fin_profile = 3;
  in.m_section_flag = 4;
  EXPECT_THAT(case_refusal_notices(in),
              ElementsAre(HasSubstr("nome do caso"), HasSubstr("forma do nariz = 9"),
                          HasSubstr("perfil das aletas = 3"), HasSubstr("secao M = 4")));
  for (const std::string& notice : case_refusal_notices(in)) {
    EXPECT_TRUE(std::all_of(notice.begin(), notice.end(),
                            [](char c) { return c >= ' ' && c <= '~'; }))
        << notice;
  }
}

// A rocket with every part, and every value sound.
CaseInput rocket_with_every_part() {
  CaseInput in = runnable_case("Completo");
  in.max_mach = 0.8;
  in.mach_steps = 16;
  in.body_transition_re = in.fin_transition_re = 5e5;
  in.nose_length = 120;
  in.nose_diameter = in.body_diameter = 41.6;
  in.body_length = 500;
  in.fin_count = 3;
  in.fin_thickness = 2;
  in.fin_root_chord = 80;
  in.fin_tip_chord = 40;
  in.fin_span = 50;
  in.fin_sweep_length = -10;  // swept forward: a real shape
  in.m_section_flag = 1;
  in.m_section_length = 60;
  in.m_section_diameter = 50;
  in.base_exclusion_flag = 1;
  in.base_exclusion_diameter = 20;
  in.lug_flag = 1;
  in.lug_outer_diameter = 6;
  in.lug_wall_thickness = 0.5;
  in.lug_length = 40;
  in.estopim_flag = 1;
  in.estopim_diameter = 4;
  in.estopim_length = 10;
  return in;
}

TEST(CaseRefusalTest, ImpossibleValuesAreRefusedNamingTheValue) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Impossible {
    double CaseInput::*field;
    double value;
    std::string_view notice;
  };
  const Impossible cases[] = {
      {&CaseInput::air_temperature_c, -273.15, "temperatura do ar = -273.15"},
      {&CaseInput::air_temperature_c, nan, "temperatura do ar = nan"},
      {&CaseInput::air_pressure_kpa, 0, "pressao do ar = 0"},
      {&CaseInput::air_pressure_kpa, inf, "pressao do ar = inf"},
      {&CaseInput::body_transition_re, -1, "Reynolds de transicao do corpo = -1"},
      {&CaseInput::fin_transition_re, nan, "Reynolds de transicao das aletas = nan"},
      {&CaseInput::max_mach, 0, "Mach maximo = 0"},
      {&CaseInput::nose_length, -1, "comprimento do nariz = -1"},
      {&CaseInput::nose_diameter, inf, "diametro do nariz = inf"},
      {&CaseInput::body_length, -0.5, "comprimento do corpo = -0.5"},
      {&CaseInput::body_diameter, -41.6, "diametro do corpo = -41.6"},
      {&CaseInput::fin_count, -3, "numero de aletas = -3"},
      {&CaseInput::fin_thickness, -2, "espessura das aletas = -2"},
      {&CaseInput::fin_root_chord, nan, "corda na raiz = nan"},
      {&CaseInput::fin_tip_chord, -1, "corda na ponta = -1"},
      {&CaseInput::fin_span, -60, "envergadura = -60"},
      {&CaseInput::fin_sweep_length, inf, "enflechamento do bordo de ataque = inf"},
      {&CaseInput::m_section_length, -1, "comprimento da secao M = -1"},
      {&CaseInput::m_section_diameter, nan, "diametro da secao M = nan"},
      {&CaseInput::base_exclusion_diameter, -20, "diametro excluido da base = -20"},
      {&CaseInput::lug_outer_diameter, -6, "diametro externo do tubo-guia = -6"},
      {&CaseInput::lug_wall_thickness, nan, "espessura da parede do tubo-guia = nan"},
      {&CaseInput::lug_length, -40, "comprimento do tubo-guia = -40"},
      {&CaseInput::estopim_diameter, -4, "diametro do estopim = -4"},
      {&CaseInput::estopim_length, inf, "comprimento do estopim = inf"},
  };
  ASSERT_THAT(case_refusal_notices(rocket_with_every_part()), IsEmpty());
  for (const Impossible& impossible : cases) {
    SCOPED_TRACE(std::string(impossible.notice));
    CaseInput in = rocket_with_every_part();
    in.*impossible.field = impossible.value;
    EXPECT_THAT(case_refusal_notices(in), ElementsAre(HasSubstr(impossible.notice)));
  }
}

TEST(CaseRefusalTest, ValuesOfAbsentPartsAndEdgesThatCanBeAreFree) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  CaseInput in = rocket_with_every_part();
  // No sweep: the largest Mach number is never used.
  in.mach_steps = 0;
  in.max_mach = nan;
  // No fins, M section, excluded base, lug or estopim: their values are any
  // numbers, as a case file without them may give.
  in.fin_count = 0;
  in.fin_span = in.fin_root_chord = in.fin_sweep_length = nan;
  in.m_section_flag = 0;
  in.m_section_length = -1;
  in.base_exclusion_flag = 0;
  in.base_exclusion_diameter = -1;
  in.lug_flag = 2;
  in.lug_length = -1;
  in.estopim_flag = 0;
  in.estopim_diameter = nan;
  // Just above absolute zero, zero lengths and Reynolds numbers.
  in.air_temperature_c = -273.14;
  in.nose_length = in.body_transition_re = 0;
  EXPECT_THAT(case_refusal_notices(in), IsEmpty());
}

// Sets the 15 lengths given in length_unit to 1 and every other value to a
// number of its own; returns the case.
CaseInput case_with_unit_lengths(std::int32_t length_unit) {
  CaseInput in;
  in.length_unit = length_unit;
  for (double* length :
       {&in.nose_length, &in.nose_diameter, &in.body_length, &in.body_diameter,
        &in.fin_thickness, &in.fin_root_chord, &in.fin_tip_chord, &in.fin_span,
        &in.fin_sweep_length, &in.base_exclusion_diameter, &in.lug_outer_diameter,
        &in.lug_wall_thickness, &in.lug_length, &in.m_section_length,
        &in.m_section_diameter}) {
    *length = 1.0;
  }
  in.air_temperature_c = 20;
  in.fin_count = 3;
  in.estopim_diameter = 4;
  in.estopim_length = 10;
  return in;
}

TEST(LengthUnitTest, FeetAndInchesBecomeMillimetres) {
  struct Case {
    std::int32_t length_unit;
    double millimetres_per_unit;
  } cases[] = {{1, 1.0}, {2, 304.8}, {3, 25.4}, {0, 1.0}, {4, 1.0}, {-1, 1.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length_unit);
    CaseInput in = case_with_unit_lengths(c.length_unit);
    convert_lengths_to_millimetres(in);
    for (double length :
         {in.nose_length, in.nose_diameter, in.body_length, in.body_diameter,
          in.fin_thickness, in.fin_root_chord, in.fin_tip_chord, in.fin_span,
          in.fin_sweep_length, in.base_exclusion_diameter, in.lug_outer_diameter,
          in.lug_wall_thickness, in.lug_length, in.m_section_length,
          in.m_section_diameter}) {
      EXPECT_EQ(length, c.millimetres_per_unit);
    }
    // The estopim is always in millimetres; nothing else is a length.
    EXPECT_EQ(in.estopim_diameter, 4.0);
    EXPECT_EQ(in.estopim_length, 10.0);
    EXPECT_EQ(in.air_temperature_c, 20.0);
    EXPECT_EQ(in.fin_count, 3.0);
  }
}

}  // namespace
}  // namespace arrasto
