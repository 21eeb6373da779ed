#include "sweep/sweep.h"

#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "case/Unidades.h"

namespace arrasto {
namespace {

class MemorySink : public RecordSink {
 public:
  void write_record(std::string_view record) override {
    records.emplace_back(record);
  }
  std::vector<std::string> records;
};

struct Sinks {
  MemorySink console, curve, trajectory;
  SweepOutputs outputs() { return {console, curve, trajectory}; }
};

void set_name(CaseInput& in, const char* name) {
  std::memcpy(in.case_name.data(), name, std::strlen(name));
}

// A conical nose on a 50 mm body with three fins, a launch lug and an
// estopim, in millimetres: four steps to Mach 2.
CaseInput cone_rocket() {
  CaseInput in;
  set_name(in, "Foguete_cone");
  in.length_unit = 1;
  in.air_temperature_c = 20;
  in.air_pressure_kpa = 101.325;
  in.body_transition_re = 5e5;
  in.fin_transition_re = 5e5;
  in.max_mach = 2.0;
  in.mach_steps = 4;
  in.nose_shape = 3;
  in.nose_length = 100;
  in.nose_diameter = 50;
  in.body_length = 800;
  in.body_diameter = 50;
  in.fin_count = 3;
  in.fin_profile = 0;
  in.fin_thickness = 3;
  in.fin_root_chord = 100;
  in.fin_tip_chord = 50;
  in.fin_span = 60;
  in.fin_sweep_length = 40;
  in.m_section_flag = 0;
  in.m_section_length = 100;
  in.m_section_diameter = 40;
  in.base_exclusion_flag = 0;
  in.base_exclusion_diameter = 20;
  in.lug_flag = 1;
  in.lug_outer_diameter = 6;
  in.lug_wall_thickness = 0.5;
  in.lug_length = 30;
  in.estopim_flag = 1;
  in.estopim_diameter = 4;
  in.estopim_length = 10;
  return in;
}

// A tangent ogive given in inches, with an M section wider than the body,
// rounded fin profile, excluded base area and a lug: ten steps to Mach 0.9.
CaseInput ogive_rocket_in_inches() {
  CaseInput in;
  set_name(in, "Ogiva_pol");
  in.length_unit = 3;
  in.air_temperature_c = 25;
  in.air_pressure_kpa = 95.0;
  in.body_transition_re = 1e6;
  in.fin_transition_re = 5e5;
  in.max_mach = 0.9;
  in.mach_steps = 10;
  in.nose_shape = 2;
  in.nose_length = 5;
  in.nose_diameter = 1.6;
  in.body_length = 28;
  in.body_diameter = 1.6;
  in.fin_count = 4;
  in.fin_profile = 1;
  in.fin_thickness = 0.125;
  in.fin_root_chord = 3.5;
  in.fin_tip_chord = 1.5;
  in.fin_span = 2.0;
  in.fin_sweep_length = 1.25;
  in.m_section_flag = 1;
  in.m_section_length = 6;
  in.m_section_diameter = 1.9;
  in.base_exclusion_flag = 1;
  in.base_exclusion_diameter = 0.9;
  in.lug_flag = 1;
  in.lug_outer_diameter = 0.25;
  in.lug_wall_thickness = 0.03;
  in.lug_length = 1.5;
  in.estopim_flag = 0;
  in.estopim_diameter = 3;
  in.estopim_length = 8;
  return in;
}

void to_millimetres_from_inches(CaseInput& in) {
  POLEGADAS(in.nose_length, in.nose_diameter, in.body_length, in.body_diameter,
            in.fin_thickness, in.fin_root_chord, in.fin_tip_chord, in.fin_span,
            in.fin_sweep_length, in.base_exclusion_diameter,
            in.lug_outer_diameter, in.lug_wall_thickness, in.lug_length,
            in.m_section_length, in.m_section_diameter);
}

CaseGeometry geometry_of(const CaseInput& in) {
  CaseGeometry g;
  derive_air_state(in, g);
  derive_geometry(in, g);
  return g;
}

// python3, pi = 3.141592653589793:
//   ((20+273.15)*9)/5 = 527.67          101.325*20.885434273 = 2116.2166277117253
//   pi*25*sqrt(100*100+25*25) = 8095.698964634495
//   (pi*(50*50))*0.25 = 1963.4954084936207   (pi*50)*800 = 125663.70614359173
//   (pi*(20*20))*0.25 = 314.1592653589793     (pi*(40*40))*0.25 = 1256.6370614359173
//   atan(40/60) = 0.5880026035475675
TEST(DeriveGeometryTest, ConeRocket) {
  const CaseGeometry g = geometry_of(cone_rocket());
  EXPECT_EQ(g.temperature_r, 527.67);
  EXPECT_EQ(g.pressure_psf, 2116.2166277117253);
  EXPECT_EQ(g.pi, 3.141592653589793);
  EXPECT_NEAR(g.nose_wetted_area, 8095.698964634495, 1e-11);
  EXPECT_EQ(g.nose_base_area, 1963.4954084936207);
  EXPECT_EQ(g.body_wetted_area, 125663.70614359173);
  EXPECT_EQ(g.body_area, 1963.4954084936207);
  EXPECT_EQ(g.total_length, 900);
  EXPECT_EQ(g.body_total_wetted_area, g.nose_wetted_area + g.body_wetted_area);
  EXPECT_EQ(g.max_diameter, 50);
  EXPECT_EQ(g.reference_area, 1963.4954084936207);
  EXPECT_NEAR(g.fin_sweep_angle, 0.5880026035475675, 1e-15);
  EXPECT_EQ(g.fin_wetted_area, 9000);
  EXPECT_EQ(g.fin_mean_chord, 75);
  EXPECT_EQ(g.base_exclusion_area, 314.1592653589793);
  EXPECT_EQ(g.m_section_area, 1256.6370614359173);
  EXPECT_EQ(g.lug_inner_diameter, 5);
}

TEST(DeriveGeometryTest, LargestDiameterSetsTheReference) {
  struct Case {
    const char* what;
    double nose_diameter;
    std::int32_t m_section_flag;
    double m_section_diameter;
    double expected;
  };
  const Case cases[] = {
      {"body largest", 40, 0, 30, 50},
      {"nose largest", 60, 0, 30, 60},
      {"M section counts when present", 50, 1, 70, 70},
      {"M section counts for any flag but 0", 50, 2, 70, 70},
      {"absent M section does not count", 50, 0, 70, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CaseInput in = cone_rocket();
    in.nose_diameter = c.nose_diameter;
    in.m_section_flag = c.m_section_flag;
    in.m_section_diameter = c.m_section_diameter;
    const CaseGeometry g = geometry_of(in);
    EXPECT_EQ(g.max_diameter, c.expected);
    EXPECT_EQ(g.reference_area,
              (3.141592653589793 * (c.expected * c.expected)) * 0.25);
  }
}

// The cone rocket, record by record. The expected bytes are those of a run
// computed independently of this program (four pressure terms per step on
// two console lines; mach, km/h and drag on the curve; km/h and drag on the
// trajectory).
TEST(RunSweepTest, ConeRocketRecordByRecord) {
  const CaseInput in = cone_rocket();
  const CaseGeometry g = geometry_of(in);
  Sinks sinks;
  StepDrag step;
  run_sweep(in, g, step, sinks.outputs());

  const std::vector<std::string> console = {
      "  0.214146832376843       4.818053402573504E-002  0.000000000000000E+000",
      "  0.000000000000000E+000",
      "  0.275099074280583       0.242535625036333       0.000000000000000E+000",
      "  0.000000000000000E+000",
      "  0.386801052888034        4.04762655876477       0.000000000000000E+000",
      "  0.000000000000000E+000",
      "  0.564425131351029        34.1121585552554       0.000000000000000E+000",
      "  0.000000000000000E+000",
  };
  const std::vector<std::string> curve = {
      "  0.500000000000000        612.000000000000       0.717467098264492     ",
      "   1.00000000000000        1224.00000000000        1.05904050137757     ",
      "   1.50000000000000        1836.00000000000        5.30428709459194     ",
      "   2.00000000000000        2448.00000000000        37.2624089140639     ",
  };
  const std::vector<std::string> trajectory = {
      "   612.000000000000       0.717467098264492     ",
      "   1224.00000000000        1.05904050137757     ",
      "   1836.00000000000        5.30428709459194     ",
      "   2448.00000000000        37.2624089140639     ",
  };
  EXPECT_EQ(sinks.console.records, console);
  EXPECT_EQ(sinks.curve.records, curve);
  EXPECT_EQ(sinks.trajectory.records, trajectory);

  // The last step stays for the report (same independent run): friction
  // 0.112461110289248, base 0.64, lug and estopim 4.2432E-2, pressure
  // 34.67658 (4 bytes), interference 1.653465448889961E-2, mean 11.0858009020745.
  EXPECT_EQ(step.mach, 2.0);
  EXPECT_NEAR(step.cd_friction, 0.112461110289248, 5e-16);
  EXPECT_NEAR(step.cd_base, 0.64, 1e-16);
  EXPECT_NEAR(step.cd_protuberance, 0.042432, 1e-17);
  EXPECT_NEAR(step.cd_pressure, 34.67658f, 4e-6);
  EXPECT_NEAR(step.cd_interference, 0.01653465448889961, 1e-17);
  EXPECT_NEAR(step.cd_mean, 11.0858009020745, 5e-14);
  // The mean over the four totals shown above.
  EXPECT_NEAR(step.cd_mean,
              (0.717467098264492 + 1.05904050137757 + 5.30428709459194 +
               37.2624089140639) / 4,
              1e-13);
}

// The pressure sum enters the total as a 4-byte number: carried in 8 bytes
// the total would differ in digits that the curve file shows.
TEST(RunSweepTest, PressureSumIsNarrowedToFourBytes) {
  const CaseInput in = cone_rocket();
  const CaseGeometry g = geometry_of(in);
  Sinks sinks;
  StepDrag step;
  run_sweep(in, g, step, sinks.outputs());

  const double pressure_8_bytes =
      ((step.cd_pressure_fins + step.cd_pressure_nose) + step.cd_pressure_v1) +
      step.cd_pressure_v2;
  EXPECT_NE(static_cast<double>(step.cd_pressure), pressure_8_bytes);
  const double total_8_bytes =
      ((((step.cd_friction + step.cd_base) + step.cd_protuberance) +
        pressure_8_bytes) + step.cd_interference) * 1.0499999523162842;
  // 37.2624089140639 (shown above) against the 8-byte sum's total:
  // apart in the 7th significant digit, far above the 15 shown.
  EXPECT_GT(std::abs(step.cd_total - total_8_bytes), 1e-7);
  EXPECT_NEAR(step.cd_total, 37.2624089140639, 5e-14);
}

// Ten steps of a rocket with an M section (friction and diameter change),
// rounded fins, excluded base area and a lug, given in inches; curve records
// of the same independent computation. Its first four steps have their
// fins' transition behind the mean chord: no turbulent fin friction there.
TEST(RunSweepTest, OgiveRocketWithMSectionRecordByRecord) {
  CaseInput in = ogive_rocket_in_inches();
  CaseGeometry g;
  derive_air_state(in, g);
  to_millimetres_from_inches(in);
  derive_geometry(in, g);
  Sinks sinks;
  StepDrag step;
  run_sweep(in, g, step, sinks.outputs());

  const std::vector<std::string> curve = {
      "  9.000000000000000E-002   110.160000000000       0.569774431511463     ",
      "  0.180000000000000        220.320000000000       0.606374779742857     ",
      "  0.270000000000000        330.480000000000       0.618894993372924     ",
      "  0.360000000000000        440.640000000000       0.633300143949537     ",
      "  0.450000000000000        550.800000000000       0.664905166436230     ",
      "  0.540000000000000        660.960000000000       0.702993620910268     ",
      "  0.630000000000000        771.120000000000       0.749745982458601     ",
      "  0.720000000000000        881.280000000000       0.812570527981149     ",
      "  0.810000000000000        991.440000000000       0.907411240024502     ",
      "  0.900000000000000        1101.60000000000        1.08965511196882     ",
  };
  EXPECT_EQ(sinks.curve.records, curve);
  ASSERT_EQ(sinks.console.records.size(), 20u);
  EXPECT_EQ(sinks.console.records[0],
            "  2.252732734631782E-002  0.000000000000000E+000  0.247730962998096     ");
  EXPECT_EQ(sinks.console.records[1], "  0.000000000000000E+000");
  EXPECT_EQ(sinks.trajectory.records.size(), 10u);
}

TEST(RunSweepTest, StepCounts) {
  struct Case {
    std::int32_t steps;
    std::size_t records;
  };
  const Case cases[] = {{0, 0}, {-3, 0}, {1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    CaseInput in = cone_rocket();
    in.mach_steps = c.steps;
    const CaseGeometry g = geometry_of(in);
    Sinks sinks;
    StepDrag step;
    run_sweep(in, g, step, sinks.outputs());
    EXPECT_EQ(sinks.console.records.size(), 2 * c.records);
    EXPECT_EQ(sinks.curve.records.size(), c.records);
    EXPECT_EQ(sinks.trajectory.records.size(), c.records);
    if (c.records == 0) {
      // No step: nothing computed, the start values stay.
      EXPECT_TRUE(std::isnan(step.cd_total));
      EXPECT_TRUE(std::isnan(step.cd_mean));
    }
  }
}

// One step lands on max_mach itself and is the fourth step of the cone
// rocket: the same record, and its mean is its own total.
TEST(RunSweepTest, OneStepAtMaxMach) {
  CaseInput in = cone_rocket();
  in.mach_steps = 1;
  const CaseGeometry g = geometry_of(in);
  Sinks sinks;
  StepDrag step;
  run_sweep(in, g, step, sinks.outputs());
  EXPECT_EQ(step.mach, 2.0);
  EXPECT_EQ(step.cd_mean, step.cd_total);
  ASSERT_EQ(sinks.curve.records.size(), 1u);
  EXPECT_EQ(sinks.curve.records[0],
            "   2.00000000000000        2448.00000000000        37.2624089140639     ");
}

// Without an M section its friction and diameter change are 0 even when its
// diameter is the largest; only flag 1 brings them in.
TEST(RunSweepTest, MSectionTermsOnlyWithFlagOne) {
  CaseInput in = cone_rocket();
  in.mach_steps = 1;
  in.m_section_diameter = 70;
  for (std::int32_t flag : {0, 1}) {
    SCOPED_TRACE(flag);
    in.m_section_flag = flag;
    const CaseGeometry g = geometry_of(in);
    Sinks sinks;
    StepDrag step;
    run_sweep(in, g, step, sinks.outputs());
    if (flag == 0) {
      EXPECT_EQ(step.cd_friction_m, 0.0);
      EXPECT_EQ(step.cd_pressure_v1, 0.0);
      EXPECT_EQ(g.max_diameter, 50);
    } else {
      EXPECT_GT(step.cd_friction_m, 0.0);
      EXPECT_GT(step.cd_pressure_v1, 0.0);  // wider than the body: a blunt face
      EXPECT_EQ(g.max_diameter, 70);
    }
  }
}

// A shape or profile code that the models do not know leaves their results
// unset; the sweep then carries NaN into the total of every step, never a
// value left over from an earlier step or an earlier case.
TEST(RunSweepTest, UnknownCodesGiveNotANumber) {
  struct Case {
    const char* what;
    std::int32_t nose_shape, fin_profile;
  };
  const Case cases[] = {{"nose shape 5", 5, 0}, {"fin profile 2", 3, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CaseInput in = cone_rocket();
    in.nose_shape = c.nose_shape;
    in.fin_profile = c.fin_profile;
    CaseGeometry g = geometry_of(cone_rocket());  // a known case first
    derive_geometry(in, g);
    if (c.nose_shape == 5) {
      EXPECT_TRUE(std::isnan(g.nose_wetted_area));
    }
    Sinks sinks;
    StepDrag step;
    step.cd_pressure_fins = 0.5;  // as if left by an earlier step
    run_sweep(in, g, step, sinks.outputs());
    EXPECT_TRUE(std::isnan(step.cd_total));
    EXPECT_EQ(sinks.curve.records.size(), 4u);
  }
}

}  // namespace
}  // namespace arrasto
