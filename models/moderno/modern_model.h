// The modern drag model: one small calculator per drag component, each from a
// published method, summed without margin. It is chosen by the user beside
// the classic model and shares nothing with it but the elementary functions.
//
// Everything here is in SI units (metres, kelvin, pascal): the driver turns a
// case into a Rocket once, where the case is read, and the model never sees
// a case file's units.
#ifndef ARRASTO_MODELS_MODERNO_MODERN_MODEL_H_
#define ARRASTO_MODELS_MODERNO_MODERN_MODEL_H_

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace arrasto::moderno {

enum class NoseShape {
  kEllipsoid = 1,
  kTangentOgive = 2,
  kCone = 3,
  kParaboloid = 4,
  kVonKarman = 5,
  kLvHaack = 6,
  kPowerSeries = 7,  // r = R (x/L)^n
};

enum class FinSection {
  kSquare = 0,       // square leading and trailing edges
  kRounded = 1,      // rounded edges
  kAirfoil = 2,      // rounded leading edge, sharp trailing edge
  kDoubleWedge = 3,
  kSingleWedge = 4,  // sharp leading edge (bevel of length fin_bevel), square trailing edge
  kBevelled = 5,     // bevel of length fin_bevel at both edges
};

// The rocket and its air, as the model needs them. A part that is absent has
// its flag off or a zero size; its other values are not read.
struct Rocket {
  double air_temperature_k = 288.15;
  double air_pressure_pa = 101325;
  double body_transition_re = 5e5;
  double fin_transition_re = 5e5;

  NoseShape nose_shape = NoseShape::kTangentOgive;
  double nose_exponent = 0.5;  // n of kPowerSeries
  double nose_length = 0;
  double nose_diameter = 0;

  // The body cylinder; a boattail or flare takes its last tail_length.
  double body_length = 0;
  double body_diameter = 0;
  double tail_length = 0;
  double tail_diameter = 0;  // equal to body_diameter: no tail

  bool has_m_section = false;  // between nose and body
  double m_section_length = 0;
  double m_section_diameter = 0;

  double fin_count = 0;  // a real: it is a factor
  FinSection fin_section = FinSection::kSquare;
  double fin_thickness = 0;
  double fin_root_chord = 0;
  double fin_tip_chord = 0;
  double fin_span = 0;
  double fin_sweep_length = 0;  // leading edge, tip behind root
  double fin_bevel = 0;         // 0: the section's default bevel

  double excluded_base_diameter = 0;  // 0: the whole base

  bool has_lug = false;
  double lug_outer_diameter = 0;
  double lug_wall_thickness = 0;
  double lug_length = 0;

  bool has_estopim = false;
  double estopim_diameter = 0;
  double estopim_length = 0;

  double roughness = 0;  // equivalent sand roughness height; 0 smooth
};

// The drag terms of one Mach step, each on the reference area (the largest
// cross-section), each finite and not negative for a valid rocket.
struct Terms {
  double friction_body = 0;  // nose, M section, body and tail
  double friction_fins = 0;
  double friction = 0;       // friction_body + friction_fins
  double nose = 0;           // nose pressure and wave drag
  double steps = 0;          // sharp diameter changes along the body
  double tail = 0;           // boattail or flare pressure drag
  double base = 0;
  double fin_edges = 0;      // leading and trailing edges
  double fin_wave = 0;       // thickness wave drag of sharp sections (strip or area rule)
  double body_wave = 0;      // the body's own transonic wave drag
  double interference = 0;   // fins and afterbody: no published method adopted, 0
  double lug = 0;
  double estopim = 0;
  double total = 0;          // the plain sum of the terms (friction counted once)
};

// How a fin section's leading and trailing edges are taken.
enum class EdgeLaw { kNone, kStagnation, kRounded };

// The transition point of a friction run: its Reynolds number and the
// laminar and turbulent plate coefficients there.
struct Transition {
  double reynolds = 0;
  double turbulent_cf = 0;
  double laminar_cf = 0;
};

// A Stoney fineness-3 curve of nose wave drag: Mach and value columns.
struct StoneyCurve {
  const double* mach = nullptr;
  const double* value = nullptr;
  int points = 0;
};

// A Stoney curve carried to the rocket's nose fineness at its data points,
// with the rounded head's subsonic drag below the first point where the
// curve starts above zero.
inline constexpr int kMaxStoneyPoints = 10;
struct ScaledNoseCurve {
  StoneyCurve curve{};
  std::array<double, kMaxStoneyPoints> scaled{};  // at curve.mach
  double first_mach = 0;
  double first_value = 0;
  bool rounded_head = false;  // the subcritical value and rise below the first point
  double critical_mach = 0;
  double subcritical = 0;     // held up to critical_mach
  double rise_end_slope = 0;  // the rise's slope where it meets the first point
};

// How the nose's pressure drag is found: one law, or a blend of two nodes
// (power series).
enum class NoseLaw { kFlatFace, kStoney, kCone, kOgive };
struct NoseNode {
  NoseLaw law = NoseLaw::kStoney;
  ScaledNoseCurve curve;
};

// The parts of a rocket as the Mach steps need them, derived once. Areas are
// kept as ratios to the reference area.

// Friction of the body run (nose, M section, cylinder, tail).
struct BodyFriction {
  double length = 0;  // the run: the total length
  Transition transition;
  double rough_cf = 0;      // roughness-limited coefficient at M 0; 0 smooth
  double wetted_ratio = 0;  // wetted area / A_ref
  double form_factor = 1;
};

// The nose's pressure drag: one law, or a blend of two power-series nodes.
struct NoseDrag {
  double fineness = 0;
  double area_ratio = 0;  // nose base / A_ref
  NoseNode low;
  NoseNode high;
  double blend = 0;  // weight of high
};

// A boattail (annulus times k C_pb) or a flare (cone law on the annulus).
struct TailDrag {
  double annulus_ratio = 0;
  double boattail_factor = 0;
  bool flare = false;
  bool flare_sharp = false;  // fineness below 1e-4: a step facing the flow
  double flare_fineness = 0;
};

// The fins' friction, edges and section wave drag.
struct FinDrag {
  bool present = false;
  double mean_chord = 0;
  Transition transition;
  double rough_cf = 0;
  double wetted_ratio = 0;    // 2 N S_f / A_ref
  double planform_ratio = 0;  // N S_f / A_ref
  double edge_ratio = 0;      // N t s / A_ref
  double form_factor = 1;
  double cos_sweep = 1;
  double normal_thickness = 0;  // tau / cos(sweep)
  EdgeLaw leading_edge = EdgeLaw::kNone;
  double trailing_edge_factor = 0;  // times C_pb
  double wave_k = 0;                // 0: no section wave drag
  double bevel = 0;                 // sections 4 and 5: the bevel taken
  double given_bevel = 0;           // the case's bevel where it is taken, else 0
  bool sharp_trailing_edge = false;  // sections 2, 3 and 5
  double thickness_ratio = 0;       // t / mean chord, streamwise
};

// The fins' planform in their plane: root leading edge at x = 0, the root
// and tip at their distances from the rocket's axis.
struct FinOutline {
  double root_chord = 0;
  double tip_chord = 0;
  double sweep_length = 0;
  double root_radius = 0;
  double tip_radius = 0;
};

// The roll angles of the Mach-plane average: every 5 degrees, the method
// document's count (a quadrature step, not a coefficient of the physics).
inline constexpr int kRollAngles = 72;
// The most fin positions the pairs of the area rule run over: beyond, the
// fins stand at 64 evenly spaced positions (a ring, to the area rule).
// Also the most multiples of kRollAngles its roll average takes.
inline constexpr int kMaxFinPositions = 64;

// The fins' volume as a body of its own (area rule), on the reference area.
struct FinAreaRule {
  bool present = false;
  double sonic = 0;         // at M 1, axial cuts (Whitcomb's sonic area rule)
  double linear = 0;        // at M 1.2, Mach-plane cuts
  double linear_slope = 0;  // its slope in M there
  FinOutline outline;
  double fin_count = 0;
  double volume = 0;        // all fins
  double fin_volume = 0;    // one fin
};

// The body's transonic wave drag correlation.
struct BodyWave {
  double divergence_mach = 0;
  double final_mach = 0;
  double peak = 0;
  double nose_at_final = 0;  // the nose term on A_ref at final_mach
};

// What the model derives once per rocket, before the first Mach step.
struct Prepared {
  Rocket rocket;
  double speed_of_sound = 0;
  double kinematic_viscosity = 0;
  double reference_area = 0;
  BodyFriction body;
  NoseDrag nose;
  std::array<double, 2> step_ratios{};  // diameter steps: + faces the flow, - steps down
  TailDrag tail;
  double base_ratio = 0;
  FinDrag fins;
  double lug_factor = 0;  // coefficient = factor * C_stag(M)
  double estopim_factor = 0;
  BodyWave wave;
  FinAreaRule area_rule;
};

// Derives everything that does not depend on the Mach number.
Prepared prepare(const Rocket& rocket);

// The terms at one Mach number (> 0).
Terms step(const Prepared& prepared, double mach);

// The columns of Componentes_N.csv after mach and velocidade_kmh, in order,
// cd_total last.
struct TermColumn {
  std::string_view column;
  double Terms::*value;
};
extern const std::vector<TermColumn> kTermColumns;

// The report's categories filled from the terms.
struct ReportTerms {
  double friction = 0;
  double base = 0;
  double protuberance = 0;  // lug and estopim
  double pressure = 0;
  double interference = 0;
};
ReportTerms report_terms(const Terms& terms);

// Where the rocket or the sweep leaves the stated range of the methods: one
// ASCII line each, starting "arrasto: aviso:", without line end.
std::vector<std::string> range_warnings(const Rocket& rocket, double max_mach);

}  // namespace arrasto::moderno

#endif  // ARRASTO_MODELS_MODERNO_MODERN_MODEL_H_
