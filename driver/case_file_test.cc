#include "driver/case_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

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

TEST(CaseRefusalTest, WindowsDeviceNamesAreRefusedOnEverySystem) {
  for (std::string_view name :
       {"CON", "con", "Prn", "aux", "NUL", "nul.x", "COM1", "com9", "LPT1", "lpt9.txt", "  CON",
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
        "CO", "xCON", "COM0", "COM10", "LPT", "NULO.txt", "Foguete.CON", ".nul", "COM1x",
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
