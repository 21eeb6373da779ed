// Each component against its source's formula evaluated independently here
// (with the C library, or by hand where the numbers are round).
#include "models/moderno/components.h"

#include <array>
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

namespace arrasto::moderno {
namespace {

constexpr double kTight = 1e-12;

double rel(double expected) { return std::fabs(expected) * kTight + 1e-300; }

// Sea-level standard air, by hand: a = sqrt(1.4*287.05*288.15) = 340.2923 m/s;
// mu = 1.458e-6 * 288.15^1.5 / 398.55 = 1.7894e-5; rho = 101325/(287.05*288.15)
// = 1.22500; nu = mu/rho = 1.4607e-5 m^2/s.
TEST(AirState, SeaLevelMatchesSutherlandAndIdealGas) {
  const Air air = air_state(288.15, 101325);
  const double a = std::sqrt(1.4 * 287.05 * 288.15);
  const double mu = 1.458e-6 * std::pow(288.15, 1.5) / (288.15 + 110.4);
  const double nu = mu / (101325 / (287.05 * 288.15));
  EXPECT_NEAR(air.speed_of_sound, a, rel(a));
  EXPECT_NEAR(air.kinematic_viscosity, nu, 1e-9 * nu);
  EXPECT_NEAR(air.speed_of_sound, 340.2923, 0.0001);
  EXPECT_NEAR(air.kinematic_viscosity, 1.4607e-5, 0.0001e-5);
}

// The Arcas tunnel: Re per metre at M 0.6, 27.2 C, 75.211 kPa is the
// report's 9.84e6.
TEST(AirState, ArcasTunnelReynoldsPerMetre) {
  const Air air = air_state(27.2 + 273.15, 75211);
  EXPECT_NEAR(0.6 * air.speed_of_sound / air.kinematic_viscosity, 9.84e6, 0.01e6);
}

// q_stag/q = (P - 1)/(0.7 M^2): M 0.5, P = 1.05^3.5; M 1: 1.2^3.5, (1.2^3.5-1)/0.7
// = 1.2756 from both branches; M 2: P = 4.8^3.5 (2.4/10.8)^2.5 -> 1.6573.
TEST(FlowFunctions, StagnationPressureRatio) {
  const double m05 = (std::pow(1.05, 3.5) - 1) / (0.7 * 0.25);
  EXPECT_NEAR(stagnation_pressure_ratio(0.5), m05, rel(m05));
  const double m1 = (std::pow(1.2, 3.5) - 1) / 0.7;
  EXPECT_NEAR(stagnation_pressure_ratio(1.0), m1, rel(m1));
  EXPECT_NEAR(stagnation_pressure_ratio(std::nextafter(1.0, 0.0)), m1, 1e-12);
  const double m2 = (std::pow(4.8, 3.5) * std::pow(2.4 / 10.8, 2.5) - 1) / 2.8;
  EXPECT_NEAR(stagnation_pressure_ratio(2.0), m2, rel(m2));
  EXPECT_NEAR(m2, 1.657, 0.001);
  // Towards M 0 it tends to 1, and the series meets the closed form at 0.1.
  EXPECT_DOUBLE_EQ(stagnation_pressure_ratio(1e-9), 1.0);
  EXPECT_NEAR(stagnation_pressure_ratio(0.1 - 1e-15), stagnation_pressure_ratio(0.1), 2e-13);
  EXPECT_NEAR(stagnation_pressure_ratio(0.05), (std::pow(1.0005, 3.5) - 1) / 0.00175, 1e-11);
  EXPECT_NEAR(stagnation_drag(2.0), 0.85 * m2, rel(m2));
}

// Fleeman: 0.12 + 0.13 M^2 below 1 (M 0.5: 0.1525), 0.25/M above (M 2: 0.125),
// vacuum 2/(1.4 M^2) from M 5.714 (M 6: 0.0396825...).
TEST(FlowFunctions, BasePressureBranchesAndVacuumCap) {
  EXPECT_NEAR(base_pressure(0.5), 0.1525, 1e-15);
  EXPECT_NEAR(base_pressure(std::nextafter(1.0, 0.0)), 0.25, 1e-15);
  EXPECT_NEAR(base_pressure(1.0), 0.25, 1e-15);
  EXPECT_NEAR(base_pressure(2.0), 0.125, 1e-15);
  EXPECT_NEAR(base_pressure(6.0), 2 / (1.4 * 36), 1e-15);
}

// Blasius 1.328/sqrt(1e6) = 0.001328; Prandtl-Schlichting 0.455/7^2.58 =
// 0.0030037; Raymer (1 + 0.144*4)^-0.65 = 0.744027 at M 2.
TEST(SkinFriction, PlateLaws) {
  EXPECT_NEAR(laminar_cf(1e6), 0.001328, 1e-15);
  const double turb = 0.455 / std::pow(7.0, 2.58);
  EXPECT_NEAR(turbulent_cf(1e7), turb, rel(turb));
  EXPECT_NEAR(turb, 0.0030037, 1e-7);
  const double kc = std::pow(1.576, -0.65);
  EXPECT_NEAR(compressibility_factor(2.0), kc, rel(kc));
  EXPECT_NEAR(kc, 0.744027, 1e-6);
  EXPECT_DOUBLE_EQ(compressibility_factor(0), 1.0);
}

// Prandtl's rule at M 0, Re 1e7, Re_t 5e5:
// 0.455/7^2.58 - 0.05*(0.455/log10(5e5)^2.58 - 1.328/sqrt(5e5)) = 0.0028423.
TEST(SkinFriction, MixedFlowRule) {
  const double re_t = 5e5;
  const Transition at = transition_at(re_t);
  const double expected =
      0.455 / std::pow(7.0, 2.58) -
      (re_t / 1e7) * (0.455 / std::pow(std::log10(re_t), 2.58) - 1.328 / std::sqrt(re_t));
  EXPECT_NEAR(mixed_cf(1e7, at, 1), expected, rel(expected));
  EXPECT_NEAR(expected, 0.0028423, 1e-7);
  // Laminar up to transition, continuous there, fully turbulent for Re_t <= 1e3.
  const double kc = compressibility_factor(0.5);
  EXPECT_DOUBLE_EQ(mixed_cf(4e5, at, kc), laminar_cf(4e5));
  EXPECT_NEAR(mixed_cf(re_t * (1 + 1e-12), at, kc), laminar_cf(re_t), 1e-12);
  EXPECT_DOUBLE_EQ(mixed_cf(1e7, transition_at(1e3), 0.7), 0.7 * turbulent_cf(1e7));
  EXPECT_DOUBLE_EQ(mixed_cf(1e7, transition_at(0), 0.7), 0.7 * turbulent_cf(1e7));
  // An earlier transition always gives more friction.
  EXPECT_GT(mixed_cf(1e7, transition_at(1e5), kc), mixed_cf(1e7, transition_at(1e6), kc));
  // The Reynolds number is floored at 1e3 (M -> 0).
  EXPECT_DOUBLE_EQ(mixed_cf(1, at, 1), laminar_cf(1e3));
}

// The turbulent plate never below the laminar one at the same Reynolds
// number: Prandtl-Schlichting falls below Blasius under Re 1.2e4, and with
// the turbulent compressibility factor of Mach 6 (0.306) under about Re 1e6.
// There a later transition gave more friction: at Re 2e4, fully turbulent
// 0.01055, with transition at Re 2e3 0.01143.
TEST(SkinFriction, TurbulentPlateNeverBelowLaminar) {
  const double kc6 = compressibility_factor(6);
  EXPECT_DOUBLE_EQ(mixed_cf(5e3, transition_at(0), 1), laminar_cf(5e3));
  EXPECT_DOUBLE_EQ(mixed_cf(3e5, transition_at(0), kc6), laminar_cf(3e5));
  EXPECT_DOUBLE_EQ(mixed_cf(1e7, transition_at(0), 1), turbulent_cf(1e7));
  // Friction never rises with the transition's Reynolds number.
  struct Run {
    double reynolds;
    double kc;
  } runs[] = {{2e4, 1}, {1.5e5, 1}, {1e6, kc6}, {3e6, compressibility_factor(3)}, {1e8, kc6}};
  for (const Run& run : runs) {
    double previous = mixed_cf(run.reynolds, transition_at(0), run.kc);
    for (double re_t = 2e3; re_t < 2 * run.reynolds; re_t *= 1.25) {
      const double cf = mixed_cf(run.reynolds, transition_at(re_t), run.kc);
      EXPECT_LE(cf, previous * (1 + 1e-12)) << "Re " << run.reynolds << ", Re_t " << re_t
                                             << ", kc " << run.kc;
      previous = cf;
    }
  }
}

// Roughness 60 um on 1 m: 0.032*(6e-5)^0.2 = 0.004579; larger than the smooth
// value at Re 1e7 (0.00284), so it is the one taken; a polished 0.5 um
// surface is not (0.032*(5e-7)^0.2 = 0.001758).
TEST(SkinFriction, RoughnessLimitedWhenLarger) {
  const double rough = 0.032 * std::pow(6e-5, 0.2);
  const Transition at = transition_at(5e5);
  EXPECT_NEAR(rough_cf(60e-6, 1.0), rough, rel(rough));
  EXPECT_NEAR(rough, 0.004579, 1e-6);
  EXPECT_NEAR(skin_friction(1e7, at, 1, rough_cf(60e-6, 1.0)), rough, rel(rough));
  EXPECT_DOUBLE_EQ(skin_friction(1e7, at, 1, rough_cf(0.5e-6, 1.0)), mixed_cf(1e7, at, 1));
  EXPECT_EQ(rough_cf(0, 1.0), 0);
}

// The rough wall's factor is Hoerner's, not the smooth plate's: 1 - 0.1 M^2
// below the join (0.975 at M 0.5), 1/(1 + 0.18 M^2) above it (1/1.72 at M 2,
// where the smooth plate's factor would be 0.744, 1.28 times more).
TEST(SkinFriction, RoughWallCompressibility) {
  EXPECT_DOUBLE_EQ(rough_compressibility_factor(0), 1.0);
  EXPECT_NEAR(rough_compressibility_factor(0.5), 0.975, 1e-15);
  EXPECT_NEAR(rough_compressibility_factor(0.9), 0.919, 1e-15);
  EXPECT_NEAR(rough_compressibility_factor(1.1), 1 / 1.2178, 1e-15);
  EXPECT_NEAR(rough_compressibility_factor(2.0), 1 / 1.72, 1e-15);
  EXPECT_NEAR(rough_compressibility_factor(3.0), 1 / 2.62, 1e-15);
  // The join over M 0.9-1.1 keeps the factor continuous and falling: no step
  // at Mach 1, where the two fits differ by 6 %.
  double previous = rough_compressibility_factor(0);
  for (double mach = 0.001; mach <= 6; mach += 0.001) {
    const double factor = rough_compressibility_factor(mach);
    EXPECT_LT(factor, previous) << "M " << mach;
    EXPECT_LT(previous - factor, 1e-3) << "M " << mach;
    previous = factor;
  }
}

// Hoerner: f 10: 1 + 1.5/10^1.5 + 7/1000 = 1.0544342; tau 0.05: 1 + 0.1 +
// 60*0.05^4 = 1.100375.
TEST(SkinFriction, FormFactors) {
  EXPECT_NEAR(body_form_factor(10), 1 + 1.5 / std::pow(10, 1.5) + 0.007, 1e-14);
  EXPECT_NEAR(fin_form_factor(0.05), 1.100375, 1e-14);
}

// Exact areas: cone R 1, L 3: pi sqrt(10); hemisphere (ellipsoid or ogive
// with L = R): 2 pi R^2; prolate ellipsoid L 2, R 1: e = sqrt(3)/2,
// pi(1 + 2 asin(e)/e); oblate L 0.5, R 1: e = sqrt(0.75),
// pi(1 + (0.25/e) atanh(e)); paraboloid R 1, L 1: pi (5^1.5 - 1)/6.
TEST(Geometry, ExactNoseAreas) {
  const double pi = kPi;
  EXPECT_NEAR(nose_wetted_area(NoseShape::kCone, 0, 3, 1), pi * std::sqrt(10.0), 1e-13);
  EXPECT_NEAR(nose_wetted_area(NoseShape::kEllipsoid, 0, 1, 1), 2 * pi, 1e-13);
  EXPECT_NEAR(nose_wetted_area(NoseShape::kTangentOgive, 0, 1, 1), 2 * pi, 1e-13);
  const double e = std::sqrt(3.0) / 2;
  EXPECT_NEAR(nose_wetted_area(NoseShape::kEllipsoid, 0, 2, 1),
              pi * (1 + 2 * std::asin(e) / e), 1e-13);
  const double eo = std::sqrt(0.75);
  EXPECT_NEAR(nose_wetted_area(NoseShape::kEllipsoid, 0, 0.5, 1),
              pi * (1 + (0.25 / eo) * std::atanh(eo)), 1e-13);
  EXPECT_NEAR(nose_wetted_area(NoseShape::kParaboloid, 0, 1, 1),
              pi * (std::pow(5, 1.5) - 1) / 6, 1e-13);
  // Tangent ogive L 3, R 1: rho = 5, 2 pi 5 (3 - 4 asin(0.6)).
  EXPECT_NEAR(nose_wetted_area(NoseShape::kTangentOgive, 0, 3, 1),
              10 * pi * (3 - 4 * std::asin(0.6)), 1e-13);
}

// The extrapolated frusta sum reproduces the exact surfaces: power 0.5 is the
// paraboloid, power 1 the cone (exact for any k); the Haack noses agree with
// a plain sum of 20000 frusta (python3, same points x = L (i/k)^2), L 3,
// R 0.5: von Karman 6.1993214, LV-Haack 6.6677156 (to 1e-8).
TEST(Geometry, FrustaSumMatchesExactAreas) {
  const double parabola = kPi * (std::pow(5, 1.5) - 1) / 6;
  EXPECT_NEAR(nose_wetted_area(NoseShape::kPowerSeries, 0.5, 1, 1), parabola, 1e-8 * parabola);
  const double cone = kPi * std::sqrt(10.0);
  EXPECT_NEAR(nose_wetted_area(NoseShape::kPowerSeries, 1, 3, 1), cone, 1e-13 * cone);
  EXPECT_NEAR(nose_wetted_area(NoseShape::kVonKarman, 0, 3, 0.5), 6.1993214, 1e-6 * 6.2);
  EXPECT_NEAR(nose_wetted_area(NoseShape::kLvHaack, 0, 3, 0.5), 6.6677156, 1e-6 * 6.7);
}

// Haack: r(L) = R; at x = L/2, theta = pi/2: r = R sqrt((pi/2 + C)/pi).
TEST(Geometry, HaackRadius) {
  EXPECT_NEAR(haack_radius(2, 2, 1, 0), 1, 1e-15);
  EXPECT_NEAR(haack_radius(1, 2, 1, 0), std::sqrt(0.5), 1e-15);
  EXPECT_NEAR(haack_radius(1, 2, 1, 1.0 / 3), std::sqrt((kPi / 2 + 1.0 / 3) / kPi), 1e-15);
}

// Root 2, tip 1, span 1, sweep length 1: area 1.5, MAC (2/3)(3 - 2/3) = 14/9,
// sweep 45 degrees; frustum 1 long from 2 to 0 (a cone): pi sqrt(2).
TEST(Geometry, FinPlanformAndFrustum) {
  const FinPlanform fin = fin_planform(2, 1, 1, 1);
  EXPECT_DOUBLE_EQ(fin.area, 1.5);
  EXPECT_NEAR(fin.mean_chord, 14.0 / 9, 1e-15);
  EXPECT_NEAR(fin.sweep_angle, kPi / 4, 1e-15);
  EXPECT_NEAR(frustum_area(1, 2, 0), kPi * std::sqrt(2.0), 1e-14);
  EXPECT_NEAR(frustum_area(3, 1, 1), 3 * kPi, 1e-14);
}

// Stoney's full parabola: 0.016 at 0.975 (a data point), 0.1135 halfway
// between 1.2 and 1.4... (0.119 + 0.113)/2 = 0.116 at 1.3; 0.108 beyond 1.7.
TEST(NoseDrag, StoneyInterpolation) {
  const StoneyCurve parabola = stoney_curve(NoseShape::kTangentOgive);
  EXPECT_NEAR(stoney_value(parabola, 0.975), 0.016, 1e-15);
  EXPECT_NEAR(stoney_value(parabola, 1.3), 0.116, 1e-15);
  EXPECT_NEAR(stoney_value(parabola, 3.0), 0.108, 1e-15);
  EXPECT_NEAR(stoney_value(parabola, 0.5), 0, 1e-15);
}

// Fineness scaling: exponent log4(f + 1) is 1 at f 3 (the data as they are)
// and 0 at f 0 (the blunt face); f 7: C_stag (C3/C_stag)^1.5.
TEST(NoseDrag, FinenessScaling) {
  EXPECT_NEAR(fineness_exponent(3), 1, 1e-15);
  EXPECT_NEAR(fineness_exponent(15), 2, 1e-15);
  const double stag = stagnation_drag(1.5);
  EXPECT_NEAR(fineness_scaled(0.1, 1, stag), 0.1, 1e-15);
  EXPECT_NEAR(fineness_scaled(0.1, 0, stag), stag, 1e-15);
  EXPECT_NEAR(fineness_scaled(0.1, 1.5, stag), stag * std::pow(0.1 / stag, 1.5), 1e-14);
  EXPECT_EQ(fineness_scaled(0, 1.5, stag), 0);
}

// Lamb's spheroid in axial flow: the sphere's peak speed is 1.5 times the
// stream (C_p -1.25); the others from 1 - (2/(2 - alpha0))^2 worked apart
// from the code, alpha0 = 2(1 - e^2)/e^3 (atanh e - e) when prolate and
// 2(1 + z^2)/z^3 (z - atan z) when oblate. Next to 1 the series branches
// meet the sphere; a needle disturbs nothing.
TEST(NoseDrag, SpheroidPeakSuction) {
  const struct {
    double axis_ratio;
    double cp_min;
    double tolerance;
  } cases[] = {
      {1, -1.25, 1e-15},
      {0.9, -1.4553664634602135, 1e-13},
      {2, -0.46413641874994416, 1e-13},
      {6, -0.09240728080469429, 1e-13},
      {1 + 1e-7, -1.25, 1e-6},
      {1 - 1e-7, -1.25, 1e-6},
      {1e9, 0, 1e-15},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(spheroid_min_pressure(c.axis_ratio), c.cp_min, c.tolerance) << c.axis_ratio;
  }
}

// Where Karman-Tsien's C_p = cp0/(beta + M^2/(1 + beta) cp0/2) meets the
// sonic 2/(1.4 M^2) (((2 + 0.4 M^2)/2.4)^3.5 - 1), solved apart from the code:
// the sphere at 0.54547, the spheroids of a/b 0.9 and 6 (an ellipsoid nose of
// fineness 0.45 and 3) at 0.51853 and 0.88841; no suction, no critical Mach.
TEST(NoseDrag, CriticalMach) {
  EXPECT_NEAR(critical_mach(-1.25), 0.5454662607624619, 1e-12);
  EXPECT_NEAR(critical_mach(-1.4553664634602135), 0.5185311999590432, 1e-12);
  EXPECT_NEAR(critical_mach(-0.09240728080469429), 0.8884107897373148, 1e-12);
  EXPECT_EQ(critical_mach(0), 1);
}

// The blunt ellipsoid of fineness 0.45 (worked apart from the code): Hoerner's
// 0.01 up to M_crit 0.51853, then the Hermite rise, flat there, to the first
// point carried to f 0.45, C(1.2) = 0.62738 with slope (C(1.25) - C(1.2))/0.05.
// The old a M^b lead-in gave 0.097, 0.246 and 0.426 at M 0.3, 0.6 and 0.9.
TEST(NoseDrag, RoundedHeadBelowTheFirstPoint) {
  const ScaledNoseCurve blunt = scaled_nose_curve(stoney_curve(NoseShape::kEllipsoid), 0.45, 0);
  ASSERT_TRUE(blunt.rounded_head);
  const struct {
    double mach;
    double value;
  } cases[] = {
      {0.3, 0.01},
      {0.5185, 0.01},
      {0.6, 0.028319039512913438},
      {0.9, 0.30754805324049544},
      {1.0, 0.42872304893921087},
      {1.2 - 1e-12, 0.6273820050087902},
      {1.2, 0.6273820050087902},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(scaled_nose_value(blunt, c.mach), c.value, 1e-11) << c.mach;
  }
  // Longer than a hemisphere, the smooth joint's 0 up to M_crit 0.88841 (the
  // ellipsoid of fineness 3), then the rise to its data, 0.110 at 1.2.
  const ScaledNoseCurve slender = scaled_nose_curve(stoney_curve(NoseShape::kEllipsoid), 3, 0);
  EXPECT_EQ(scaled_nose_value(slender, 0.6), 0);
  EXPECT_EQ(scaled_nose_value(slender, 0.888), 0);
  EXPECT_NEAR(scaled_nose_value(slender, 0.95), 0.007677838161575228, 1e-11);
  EXPECT_NEAR(scaled_nose_value(slender, 1.0), 0.02298505881309605, 1e-11);
  // A head meeting the body at an angle holds 0.8 sin^2 phi when that is
  // larger (the x^1/4 node, tan phi = 0.25/(2f)): at f 0.45 above Hoerner's
  // 0.01, at f 3 (longer than a hemisphere) alone, below it.
  for (const double fineness : {0.45, 3.0}) {
    const double phi = std::atan(0.25 / (2 * fineness));
    const double sin2 = std::sin(phi) * std::sin(phi);
    const ScaledNoseCurve quarter = scaled_nose_curve(stoney_power_curve(1), fineness, sin2);
    EXPECT_NEAR(scaled_nose_value(quarter, 0.3), 0.8 * sin2, 1e-15) << fineness;
  }
  // Curves that start at zero have nothing below their first point.
  const ScaledNoseCurve karman = scaled_nose_curve(stoney_curve(NoseShape::kVonKarman), 4, 0);
  EXPECT_FALSE(karman.rounded_head);
  EXPECT_EQ(scaled_nose_value(karman, 0.5), 0);
}

// Over every fineness the rounded head rises without a dip and meets the
// data: a Hermite end slope beyond 3 (c1 - c0)/h would overshoot downwards
// just after M_crit (the stubbiest noses, whose data are steep at 1.2).
TEST(NoseDrag, RoundedHeadRisesMonotonically) {
  for (const double fineness : {0.05, 0.1, 0.2, 0.45, 1.0, 3.0, 10.0, 100.0}) {
    for (const StoneyCurve& curve : {stoney_curve(NoseShape::kEllipsoid), stoney_power_curve(1)}) {
      const ScaledNoseCurve nose = scaled_nose_curve(curve, fineness, 0);
      double before = scaled_nose_value(nose, 0.01);
      EXPECT_GE(before, 0);
      for (double mach = 0.01; mach < 1.2; mach += 0.001) {
        const double now = scaled_nose_value(nose, mach);
        EXPECT_GE(now, before - 1e-15) << fineness << " at " << mach;
        before = now;
      }
      EXPECT_NEAR(scaled_nose_value(nose, 1.2 - 1e-12), nose.first_value, 1e-10) << fineness;
    }
  }
}

// Each data point is carried to the fineness, and the curve is linear between
// them: f 7 (exponent 1.5) on the parabola at 1.025 is the mean of
// C_stag(1.0)(0.041/C_stag(1.0))^1.5 and C_stag(1.05)(0.092/C_stag(1.05))^1.5.
TEST(NoseDrag, ScaledAtTheDataPoints) {
  const ScaledNoseCurve nose =
      scaled_nose_curve(stoney_curve(NoseShape::kTangentOgive), 7, 0);
  const double s1 = stagnation_drag(1.0);
  const double s2 = stagnation_drag(1.05);
  const double expected =
      0.5 * (s1 * std::pow(0.041 / s1, 1.5) + s2 * std::pow(0.092 / s2, 1.5));
  EXPECT_NEAR(scaled_nose_value(nose, 1.025), expected, 1e-14);
  EXPECT_EQ(scaled_nose_value(nose, 0.9), 0);
}

// Cone f 3: s = 1/sqrt(37); M 1: C = s; M 2: 2.1 s^2 + 0.5 s/sqrt(3);
// M 0: C(0) = 0.8 s^2. The Hermite piece meets 1.3 in value.
TEST(NoseDrag, ConeLaw) {
  const double s = 1 / std::sqrt(37.0);
  EXPECT_NEAR(cone_pressure(3, 1.0), s, 1e-15);
  EXPECT_NEAR(cone_pressure(3, 2.0), 2.1 * s * s + 0.5 * s / std::sqrt(3.0), 1e-15);
  EXPECT_NEAR(cone_pressure(3, 1e-9), 0.8 * s * s, 1e-6);
  EXPECT_NEAR(cone_pressure(3, 1.3 - 1e-12), cone_pressure(3, 1.3), 1e-10);
  EXPECT_NEAR(cone_pressure(3, 1 - 1e-12), s, 1e-10);
}

// Ogive f 3: the parabola to 1.7 (0.108), the cone of f 3 from 2.0, halfway
// at 1.85: 0.5*0.108 + 0.5*cone(3, 1.85).
TEST(NoseDrag, OgiveBlend) {
  const ScaledNoseCurve parabola =
      scaled_nose_curve(stoney_curve(NoseShape::kTangentOgive), 3, 0);
  EXPECT_NEAR(ogive_pressure(parabola, 3, 1.0), 0.041, 1e-15);
  EXPECT_NEAR(ogive_pressure(parabola, 3, 1.85),
              0.5 * 0.108 + 0.5 * cone_pressure(3, 1.85), 1e-14);
  EXPECT_DOUBLE_EQ(ogive_pressure(parabola, 3, 2.5), cone_pressure(3, 2.5));
}

// Barrowman: M 0.5: 0.75^-0.417 - 1 = 0.12745; M 1: 1.214 - 0.502 + 0.1095
// = 0.8215; M 0.9: 0.19^-0.417 - 1 = 0.99883, where his transonic line would
// start at 1. Between 0.9 and 1 the line joins 0.99883 and 0.8215: at 0.95
// their mean, and no step at 0.9.
TEST(FinDrag, RoundedLeadingEdge) {
  const double at_09 = std::pow(0.19, -0.417) - 1;
  EXPECT_NEAR(rounded_edge_drag(0.5), std::pow(0.75, -0.417) - 1, 1e-14);
  EXPECT_NEAR(rounded_edge_drag(1.0), 0.8215, 1e-14);
  EXPECT_NEAR(rounded_edge_drag(0.95), 0.5 * (at_09 + 0.8215), 1e-14);
  EXPECT_NEAR(rounded_edge_drag(0.9 - 1e-12), at_09, 1e-10);
  EXPECT_NEAR(rounded_edge_drag(0.9), at_09, 1e-14);
  EXPECT_NEAR(rounded_edge_drag(1 - 1e-12), 0.8215, 1e-10);
}

// Double wedge tau 0.05, K 4: M 2 linear 4*0.0025/sqrt(3) = 0.0057735;
// M_DD = 0.87 - 0.05 = 0.82 where Lock gives 20*0.1077^4 = 0.0026930;
// zero below M_cr = 0.7123; continuous at 1.2.
TEST(FinDrag, SectionWaveDragBridge) {
  EXPECT_NEAR(section_wave_drag(2.0, 0.05, 4), 0.01 / std::sqrt(3.0), 1e-15);
  EXPECT_NEAR(section_wave_drag(0.82, 0.05, 4), 0.0026930433625398558, 1e-12);
  EXPECT_EQ(section_wave_drag(0.71, 0.05, 4), 0);
  EXPECT_NEAR(section_wave_drag(0.77, 0.05, 4), 20 * std::pow(0.77 - 0.7122782654984058, 4),
              1e-15);
  EXPECT_NEAR(section_wave_drag(1.2 - 1e-12, 0.05, 4), 0.01 / std::sqrt(0.44), 1e-10);
  EXPECT_NEAR(section_wave_drag(0.82 + 1e-12, 0.05, 4), 0.0026930433625398558, 1e-10);
  // The method's Arcas example, tau_n 0.051: 0.0155 at M_n 1.0.
  EXPECT_NEAR(section_wave_drag(1.0, 0.051, 4), 0.0155, 0.0005);
}

// Sears-Haack: V 1, l 2 -> 128/(16 pi) = 8/pi. Fin volumes by hand, t 0.01,
// root 0.03, tip 0.01, span 0.1 (planform 0.002): square t S = 2e-5; rounded
// less a (1 - pi/4) t^2 per station; airfoil 0.68508 t S (NACA Report 460's
// form: 10 (0.19793 - 0.063 - 0.1172 + 0.071075 - 0.0203)); double wedge, and
// sections 4 and 5 with their default bevels, t S/2 on a tapered fin too.
// Single wedge, bevel 0.02: capped by the chord beyond y 0.05, so the wedges
// cover 0.02 x 0.05 + (0.02 + 0.01)/2 x 0.05 = 0.00175 and take t/2 of it.
// Bevelled, 0.008 at each edge: capped by half the chord beyond y 0.07,
// 0.008 x 0.07 + (0.008 + 0.005)/2 x 0.03 = 0.000755, t of it.
TEST(FinAreaRule, SearsHaackAndFinVolumes) {
  EXPECT_NEAR(sears_haack_drag(1, 2), 8 / kPi, 1e-15);
  EXPECT_NEAR(sears_haack_drag(3, 1), 128 * 9 / kPi, 1e-12);
  struct Case {
    FinSection section;
    double bevel;
    double volume;
  };
  const Case cases[] = {
      {FinSection::kSquare, 0, 2e-5},
      {FinSection::kRounded, 0, 2e-5 - (1 - kPi / 4) * 1e-4 * 0.1},
      {FinSection::kAirfoil, 0, 0.6850833333333333 * 2e-5},
      {FinSection::kDoubleWedge, 0, 1e-5},
      {FinSection::kSingleWedge, 0, 1e-5},
      {FinSection::kBevelled, 0, 1e-5},
      {FinSection::kSingleWedge, 0.02, 2e-5 - 0.005 * 0.00175},
      {FinSection::kBevelled, 0.008, 2e-5 - 0.01 * 0.000755},
      {FinSection::kBevelled, 0.002, 2e-5 - 0.01 * 0.002 * 0.1},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(fin_volume(c.section, 0.01, 0.03, 0.01, 0.1, c.bevel), c.volume, 1e-19)
        << static_cast<int>(c.section) << " bevel " << c.bevel;
  }
}

// Root 0.1, tip 0.05 swept 0.03, root at radius 0.05, tip at 0.1. Axial cuts
// (beta 0): from the root leading edge to its trailing edge. Beta 1, the fin
// at cosine -1: the tip trailing edge moves to 0.08 + 0.1 = 0.18, the root
// leading edge to 0.05; at cosine 1 the tip leading edge moves to 0.03 - 0.1
// = -0.07, the root trailing edge to 0.05: the pair spans 0.25.
TEST(FinAreaRule, MachPlaneCuts) {
  const FinOutline fin{0.1, 0.05, 0.03, 0.05, 0.1};
  const FinCut axial = mach_plane_cut(fin, 0, 0.3);
  EXPECT_NEAR(axial.fore, 0, 1e-15);
  EXPECT_NEAR(axial.aft, 0.1, 1e-15);
  const FinCut behind = mach_plane_cut(fin, 1, -1);
  EXPECT_NEAR(behind.fore, 0.05, 1e-15);
  EXPECT_NEAR(behind.aft, 0.18, 1e-15);
  const FinCut ahead = mach_plane_cut(fin, 1, 1);
  EXPECT_NEAR(ahead.fore, -0.07, 1e-15);
  EXPECT_NEAR(ahead.aft, 0.05, 1e-15);
  // A fin swept 0.2 seen from its own side, beta 1: the Mach planes lean
  // with the swept edge, from the root leading edge at -0.05 to the tip
  // trailing edge at 0.25 - 0.1 = 0.15.
  const FinOutline swept{0.1, 0.05, 0.2, 0.05, 0.1};
  const FinCut own_side = mach_plane_cut(swept, 1, 1);
  EXPECT_NEAR(own_side.aft - own_side.fore, 0.2, 1e-15);
}

// Where every pair spans the same length (axial cuts, or fins on the axis)
// the drag is the Sears-Haack drag of the whole volume over it; one fin on
// its own takes its own cut at each roll angle (one fin's volume given).
TEST(FinAreaRule, MachPlaneDragOverPairs) {
  const FinOutline fin{0.1, 0.05, 0.03, 0.05, 0.1};
  EXPECT_NEAR(mach_plane_drag(fin, 4, 1e-4, 0), sears_haack_drag(4e-4, 0.1), 1e-15);
  const FinOutline on_axis{0.1, 0.05, 0.03, 0, 0};
  EXPECT_NEAR(mach_plane_drag(on_axis, 3, 1e-4, 2), sears_haack_drag(3e-4, 0.1), 1e-15);
  // Beta 1, tip at 0.1: under one width of roll, 72 angles of its own cut.
  double own = 0;
  for (int j = 0; j < kRollAngles; ++j) {
    const FinCut cut = mach_plane_cut(fin, 1, std::cos(2 * kPi * j / kRollAngles));
    own += sears_haack_drag(1e-4, cut.aft - cut.fore) / kRollAngles;
  }
  EXPECT_NEAR(mach_plane_drag(fin, 1, 1e-4, 1), own, 1e-12 * own);
  // Two fins opposite: their own terms and twice the pair's joint length's;
  // a count of 1.5 lies halfway between one fin and two.
  double pair = 0;
  for (int j = 0; j < kRollAngles; ++j) {
    const double c = std::cos(2 * kPi * j / kRollAngles);
    const FinCut a = mach_plane_cut(fin, 1, c);
    const FinCut b = mach_plane_cut(fin, 1, -c);
    pair += sears_haack_drag(1e-4, std::max(a.aft, b.aft) - std::min(a.fore, b.fore)) /
            kRollAngles;
  }
  EXPECT_NEAR(mach_plane_drag(fin, 2, 1e-4, 1), 2 * own + 2 * pair, 1e-12 * own);
  EXPECT_NEAR(mach_plane_drag(fin, 1.5, 1e-4, 1), (own + 2 * own + 2 * pair) / 2, 1e-12 * own);
}

// The method's area-rule values on the reference area (its prototype):
// Arcas 0.162 at M 1, Aerobee 0.284. Above M 1 the method cuts the whole
// set over its joint length, which no pair of fins exceeds: its values there
// (Arcas 0.046 at 1.05, 0.016 at 1.2; Aerobee 0.136, 0.070) are a floor.
// Arcas: 4 double wedges 3.125 thick, planform (85.85 + 54.99)/2 x 53.42,
// body 57.15; Aerobee: section 4 with the 152.4 bevel, 27.9 thick,
// 989.6/711.2/409.7/409.7 on the 381 body. Millimetres throughout.
TEST(FinAreaRule, TheMethodsValuesForTheArcasAndTheAerobee) {
  auto values = [](double d, FinSection section, double t, double cr, double ct, double s,
                   double sweep, double bevel) {
    FinOutline fin{cr, ct, sweep, d / 2, d / 2 + s};
    const double volume = fin_volume(section, t, cr, ct, s, bevel);
    const double area = kPi * d * d / 4;
    return std::array<double, 3>{
        sears_haack_drag(4 * volume, cr > sweep + ct ? cr : sweep + ct) / area,
        mach_plane_drag(fin, 4, volume, std::sqrt(1.05 * 1.05 - 1)) / area,
        mach_plane_drag(fin, 4, volume, std::sqrt(1.2 * 1.2 - 1)) / area};
  };
  const auto arcas = values(57.15, FinSection::kDoubleWedge, 3.125, 85.85, 54.99, 53.42, 30.86, 0);
  EXPECT_NEAR(arcas[0], 0.162, 0.0005);
  EXPECT_GT(arcas[1], 0.046 - 0.0005);
  EXPECT_GT(arcas[2], 0.016 - 0.0005);
  EXPECT_LT(arcas[2], arcas[1]);
  const auto aerobee =
      values(381, FinSection::kSingleWedge, 27.9, 989.6, 711.2, 409.7, 409.7, 152.4);
  EXPECT_NEAR(aerobee[0], 0.284, 0.0005);
  EXPECT_GT(aerobee[1], 0.136 - 0.0005);
  EXPECT_GT(aerobee[2], 0.070 - 0.0005);
}

// The streamwise double-wedge curve over its value at M 1, tau 0.05: zero
// below M_cr 0.71228; at M_DD 0.82 Lock's 0.0026930 over the bridge's value
// at 1 (u = 0.18/0.38 between 0.0026930, slope 0.1, and the linear 0.01/
// sqrt(0.44), slope -0.012/0.44^1.5): 0.0152273 by hand -> 0.17686; 1 from M 1.
TEST(FinAreaRule, OnsetByTheStreamwiseSectionCurve) {
  EXPECT_EQ(area_rule_onset(0.7, 0.05), 0);
  EXPECT_NEAR(area_rule_onset(0.82, 0.05), 0.0026930 / 0.0152273, 1e-4);
  EXPECT_NEAR(area_rule_onset(1 - 1e-12, 0.05), 1, 1e-9);
  EXPECT_EQ(area_rule_onset(1.0, 0.05), 1);
  EXPECT_EQ(area_rule_onset(1.5, 0.05), 1);
}

// Sonic value 0.2 to M 1, linear 0.05 with slope -0.1 at M 1.2: at M 1.1
// (u = 1/2) the Hermite gives 0.1 + 0.025 + (1/8 - 1/4) 0.2 (-0.1) = 0.1275;
// flat as it leaves M 1.
TEST(FinAreaRule, FairingFromTheSonicToTheLinearValue) {
  EXPECT_EQ(area_rule_fairing(0.9, 0.2, 0.05, -0.1), 0.2);
  EXPECT_EQ(area_rule_fairing(1.0, 0.2, 0.05, -0.1), 0.2);
  EXPECT_NEAR(area_rule_fairing(1.1, 0.2, 0.05, -0.1), 0.1275, 1e-15);
  EXPECT_NEAR(area_rule_fairing(1.2, 0.2, 0.05, -0.1), 0.05, 1e-15);
  EXPECT_NEAR(area_rule_fairing(1 + 1e-6, 0.2, 0.05, -0.1), 0.2, 1e-10);
  // Never negative, whatever the slope at the end.
  EXPECT_EQ(area_rule_fairing(1.15, 0, 0, 10), 0);
}

// Lug 6 x 0.5 wall x 30 long on reference area 1: l/d 5 -> factor 1, no open
// hole (1 - 5 < 0): pi*9; estopim 4 x 2: l/d 0.5 -> 1.15, pi*4*1.15; a short
// tube 10 x 2 wall x 5 long: l/d 0.5 -> 1.15 on pi*25 - pi*9*0.5.
TEST(BodyDrag, Protuberances) {
  EXPECT_NEAR(protuberance_factor(6, 5, 30, 1), kPi * 9, 1e-12);
  EXPECT_NEAR(protuberance_factor(4, 0, 2, 1), 1.15 * kPi * 4, 1e-12);
  EXPECT_NEAR(protuberance_factor(10, 6, 5, 1), 1.15 * (kPi * 25 - kPi * 9 * 0.5), 1e-12);
  EXPECT_EQ(protuberance_factor(0, 0, 5, 1), 0);
}

TEST(BodyDrag, BoattailFactor) {
  EXPECT_EQ(boattail_factor(0.5), 1);
  EXPECT_EQ(boattail_factor(2), 0.5);
  EXPECT_EQ(boattail_factor(3), 0);
  EXPECT_EQ(boattail_factor(10), 0);
}

// The Arcas values of the method: f_N 4.166, f_B 18.2, r 0.229 give
// M_D 0.978, M_F 1.141, peak 0.071; the rise shape ends at F(1) =
// -8.3474 + 24.543 - 24.946 + 8.6321 + 1.1195 = 1.0012.
TEST(BodyDrag, BodyWaveCorrelation) {
  const double fn = 238.1 / 57.15;
  const double fb = 1040.1 / 57.15;
  const double r = 238.1 / 1040.1;
  const BodyWaveFit fit = body_wave_fit(fn, fb, r);
  EXPECT_NEAR(fit.divergence_mach, -0.0156 * fn * fn + 0.136 * fn + 0.6817, 1e-15);
  EXPECT_NEAR(fit.divergence_mach, 0.978, 0.0005);
  EXPECT_NEAR(fit.final_mach, 1.141, 0.0005);
  EXPECT_NEAR(fit.peak, 0.071, 0.0005);
  EXPECT_EQ(body_wave_rise(fit, 0.9), 0);
  EXPECT_NEAR(body_wave_rise(fit, fit.final_mach), fit.peak * 1.0012, 1e-12);
  EXPECT_NEAR(body_wave_rise(fit, 3.0), fit.peak * 1.0012, 1e-12);
  // Inputs outside the fits' range are taken at its edge.
  const BodyWaveFit stubby = body_wave_fit(1, 3, 0.9);
  const BodyWaveFit edge = body_wave_fit(2, 6, 0.6);
  EXPECT_EQ(stubby.final_mach, edge.final_mach);
  EXPECT_GT(edge.final_mach, edge.divergence_mach);
}

}  // namespace
}  // namespace arrasto::moderno
