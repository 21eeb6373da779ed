// The modern model's components: one small pure function per drag term or
// ingredient, each from the published method named beside it. SI units
// throughout (metres, kelvin, pascal); a coefficient's area is named.
#ifndef ARRASTO_MODELS_MODERNO_COMPONENTS_H_
#define ARRASTO_MODELS_MODERNO_COMPONENTS_H_

#include "models/moderno/modern_model.h"

namespace arrasto::moderno {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kGamma = 1.4;
inline constexpr double kGasConstant = 287.05;  // J/(kg K), dry air

// The larger and the smaller of two values; a NaN in b comes through.
inline double max2(double a, double b) { return a > b ? a : b; }
inline double min2(double a, double b) { return a < b ? a : b; }

// The cubic Hermite over an interval of length h, at u = 0 to 1 along it:
// value v0 and slope s0 at its start, v1 and s1 at its end. The form that
// joins the transonic laws to the linear theory (Raymer 12.5.10).
inline double cubic_hermite(double u, double h, double v0, double s0, double v1, double s1) {
  const double u2 = u * u;
  const double u3 = u2 * u;
  return (2 * u3 - 3 * u2 + 1) * v0 + (u3 - 2 * u2 + u) * h * s0 + (-2 * u3 + 3 * u2) * v1 +
         (u3 - u2) * h * s1;
}

// Natural logarithm, inverse cosine and inverse hyperbolic tangent from the
// portable elementary functions, so that every platform gives the same digits.
double ln(double x);
double acos(double x);
double atanh(double x);

// ---- air and flow functions ------------------------------------------------

struct Air {
  double speed_of_sound = 0;       // m/s
  double kinematic_viscosity = 0;  // m^2/s
};

// Ideal gas and Sutherland's viscosity law (US Standard Atmosphere 1976).
Air air_state(double temperature_k, double pressure_pa);

// Stagnation over free-stream dynamic pressure: isentropic below Mach 1,
// Rayleigh pitot formula above (NACA Report 1135, eqs. 44 and 100).
double stagnation_pressure_ratio(double mach);

// Blunt face in axial flow, on its frontal area (Hoerner 3-12 and 16-3).
double stagnation_drag(double mach);

// Coasting base pressure coefficient on the base area (Fleeman, Tactical
// Missile Design, ch. 2), capped at the vacuum limit 2/(gamma M^2).
double base_pressure(double mach);

// ---- skin friction ---------------------------------------------------------

// Laminar flat plate (Blasius).
double laminar_cf(double reynolds);

// Turbulent smooth flat plate (Prandtl-Schlichting, Schlichting ch. XXI).
double turbulent_cf(double reynolds);

// Turbulent compressibility factor, adiabatic wall (Raymer 12.5, eq. 12.27).
double compressibility_factor(double mach);

// The transition point of a run, prepared once.
Transition transition_at(double transition_re);

// Mixed laminar/turbulent plate (Prandtl's mixed-flow rule, Schlichting
// ch. XXI) with the turbulent factor kc of the Mach number; fully turbulent
// for a transition at or below Re 1e3; reynolds floored at 1e3.
double mixed_cf(double reynolds, const Transition& transition, double kc);

// Roughness-limited coefficient for sand roughness k on a run of length L
// at M 0 (Hoerner 5-3 via Niskanen 2013): 0.032 (k/L)^0.2; 0 when smooth.
double rough_cf(double roughness, double length);

// The rough wall's compressibility factor (Hoerner 5-3 via Niskanen 2013),
// its two branches joined over M 0.9-1.1.
double rough_compressibility_factor(double mach);

// The friction coefficient of a run: the smooth mixed one (with the turbulent
// factor kc), or the rough one, already at the Mach number, when larger.
double skin_friction(double reynolds, const Transition& transition, double kc,
                     double rough_cf);

// Streamline body of fineness f (Hoerner, Fluid-Dynamic Drag, ch. VI).
double body_form_factor(double fineness);

// Section of thickness ratio tau (Hoerner, Fluid-Dynamic Drag, ch. VI).
double fin_form_factor(double thickness_ratio);

// ---- geometry --------------------------------------------------------------

// Wetted area of a nose of the given shape, length and base radius: exact
// surfaces of revolution for shapes 1-4, a sum of frusta for 5-7.
double nose_wetted_area(NoseShape shape, double exponent, double length, double radius);

// Radius of a Haack-series nose (C = 0 von Karman, 1/3 LV-Haack) at x.
double haack_radius(double x, double length, double radius, double haack_c);

// Lateral area of a conical frustum between two diameters.
double frustum_area(double length, double diameter_front, double diameter_back);

struct FinPlanform {
  double area = 0;         // one fin, exposed
  double mean_chord = 0;   // mean aerodynamic chord
  double sweep_angle = 0;  // leading edge, radians
};

// Trapezoidal fin planform (Barrowman 1967; Niskanen 2013).
FinPlanform fin_planform(double root_chord, double tip_chord, double span,
                         double sweep_length);

// ---- nose pressure and wave drag (on the nose base area) --------------------

// Stoney's fineness-3 curves (NASA TR R-100, p. 16): linear between points,
// constant beyond the last.
StoneyCurve stoney_curve(NoseShape shape);    // 1, 2 (full parabola), 4, 5, 6
StoneyCurve stoney_power_curve(int quarter);  // x^(1/4) or x^(3/4): 1 or 3
double stoney_value(const StoneyCurve& curve, double mach);

// Carries a fineness-3 value to fineness f (Niskanen, App. "Ellipsoidal,
// power, parabolic and Haack series"): C_stag (C3/C_stag)^log4(f + 1), with
// the exponent log4(f + 1) and C_stag(M) given.
double fineness_exponent(double fineness);
double fineness_scaled(double value_at_3, double exponent, double stagnation);

// Incompressible peak suction 1 - (2/(2 - alpha0))^2 of a spheroid of
// semi-axes ratio a/b (a along the flow) in axial flow (Lamb §373).
double spheroid_min_pressure(double axis_ratio);

// The Mach number at which an incompressible peak suction cp0 < 0 turns
// sonic: Kármán-Tsien against the isentropic sonic C_p; 1 for cp0 >= 0.
double critical_mach(double incompressible_cp_min);

// A Stoney curve at the rocket's fineness: each data point scaled, linear
// between them (Niskanen, "Nose cone pressure drag"). Below the first point,
// where the curve starts above zero, the rounded head: 0.8 sin^2 of the joint
// angle (Niskanen), at least Hoerner's 0.01 for heads no longer than a
// hemisphere, up to the critical Mach of the half-spheroid of the nose's
// length and radius, then a monotone Hermite rise to the first point's value
// and slope. Prepared once.
ScaledNoseCurve scaled_nose_curve(const StoneyCurve& curve, double fineness,
                                  double joint_sin2);
double scaled_nose_value(const ScaledNoseCurve& nose, double mach);

// Cone of fineness f (Hoerner 16-18 to 16-20 via Niskanen, "Conical nose").
double cone_pressure(double fineness, double mach);

// Tangent ogive: Stoney's full parabola to Mach 1.7, the cone of the same
// fineness from 2.0 (NAVORD Rep. 1488 p. 239 via Niskanen), a linear blend
// between.
double ogive_pressure(const ScaledNoseCurve& parabola, double fineness, double mach);

// ---- fins ------------------------------------------------------------------

// Korn's constant for conventional sections at zero lift (Mason, ch. 7).
inline constexpr double kKornConstant = 0.87;
// Lock's rise 20 (M - M_cr)^4 has slope 0.1 at M_DD: M_DD - M_cr = (0.1/80)^(1/3).
inline constexpr double kLockCriticalGap = 0.1077217345015942;
// Where linear theory takes over from a transonic fairing: a transonic
// similarity parameter of about 1.8 for 5 % sections (von Karman 1947).
inline constexpr double kLinearTheoryFrom = 1.2;

// Rounded leading edge, normal to the edge (Barrowman 1967 pp. 48-57).
double rounded_edge_drag(double mach);

// Section wave drag normal to the leading edge: Korn/Lock transonic rise,
// Ackeret's linear theory from M_n 1.2, a cubic Hermite between (Raymer
// 12.5.10; Gur, Mason & Schetz 2010; Liepmann & Roshko ch. 8).
double section_wave_drag(double normal_mach, double normal_thickness, double wave_k);

// ---- fins' area rule (their volume as a body of its own) -------------------

// Sears-Haack minimum wave drag D/q of a body of volume V and length l
// (W. R. Sears, Q. Appl. Math. 4, 1947; Raymer 12.5.9): 128 V^2/(pi l^4).
double sears_haack_drag(double volume, double length);

// Volume of one fin of constant thickness, trapezoidal planform and span,
// by its section (bevel 0: the section's default, the wedges meeting at
// mid-chord or running the whole chord).
double fin_volume(FinSection section, double thickness, double root_chord, double tip_chord,
                  double span, double bevel);

// The fins' extent along the axis: the length of the axial cuts at M 1.
double fin_axial_length(const FinOutline& fin);

// Where the Mach planes, beta = sqrt(M^2 - 1), cut one fin at roll cosine c:
// its first and last cut along the axis (supersonic area rule: R. T. Jones;
// Harris, NASA TM X-947).
struct FinCut {
  double fore = 0;
  double aft = 0;
};
FinCut mach_plane_cut(const FinOutline& fin, double beta, double cosine);

// The wave drag D/q of the fins' volume cut by Mach planes, averaged over
// the roll angles: the sum over every pair of fins of the Sears-Haack drag
// of one fin's volume over the pair's joint length (our pairing; see
// area_rule.cc), never less for a fin more.
double mach_plane_drag(const FinOutline& fin, double fin_count, double fin_volume,
                       double beta);

// Onset of the fins' area-rule drag below M 1, a fraction of its sonic
// value: the streamwise double-wedge section curve over its value at M 1
// (the method's join); 1 from M 1.
double area_rule_onset(double mach, double thickness_ratio);

// The equivalent body's drag above M 1: from its sonic value (slope 0) to
// the linear Mach-plane value and slope at M 1.2, a cubic Hermite (a join of
// this program's: the transonic Mach-number freeze at M 1, linear theory from
// a transonic similarity parameter near 1.8); the sonic value at or below 1.
double area_rule_fairing(double mach, double sonic, double linear, double linear_slope);

// ---- body ------------------------------------------------------------------

// Launch lug (tube) or estopim (solid, inner 0) along the flow (Niskanen
// "Parasitic drag", Hoerner 5-8 and 3-11): its drag on the reference area is
// this factor times C_stag(M).
double protuberance_factor(double outer_diameter, double inner_diameter, double length,
                           double reference_area);

// Boattail factor of fineness L/|d1 - d2| (Niskanen, "Boattail pressure drag").
double boattail_factor(double tail_fineness);

// Whole-body transonic wave drag correlation (Drag Coefficient Prediction,
// ch. 1, as fitted in the EPFL Rocket Team simulator), on the reference area,
// before the nose term is taken out. Inputs clamped to the fits' range.
struct BodyWaveFit {
  double divergence_mach = 0;  // M_D
  double final_mach = 0;       // M_F
  double peak = 0;             // Delta C_max
};
BodyWaveFit body_wave_fit(double nose_fineness, double body_fineness, double nose_ratio);
double body_wave_rise(const BodyWaveFit& fit, double mach);  // on [M_D, M_F]

}  // namespace arrasto::moderno

#endif  // ARRASTO_MODELS_MODERNO_COMPONENTS_H_
