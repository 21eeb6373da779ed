// The modern model: derives the rocket's geometry once, then sums its
// component terms at each Mach number. The components are in components.h.
#include "models/moderno/modern_model.h"

#include <cmath>

#include "models/elementary.h"
#include "models/moderno/components.h"

namespace arrasto::moderno {

namespace el = arrasto::elementary;

namespace {

constexpr double kSharpTail = 1e-6;  // a tail shorter than 0.001 mm is a step

double max2(double a, double b) { return a > b ? a : b; }
double disc(double diameter) { return kPi * diameter * diameter / 4; }

bool has_tail(const Rocket& r) { return r.tail_diameter != r.body_diameter; }
double base_diameter(const Rocket& r) {
  return has_tail(r) ? r.tail_diameter : r.body_diameter;
}

double reference_diameter(const Rocket& r) {
  double d = max2(r.body_diameter, r.nose_diameter);
  if (r.has_m_section) d = max2(d, r.m_section_diameter);
  if (has_tail(r)) d = max2(d, r.tail_diameter);
  return d;
}

double total_length(const Rocket& r) {
  return r.nose_length + (r.has_m_section ? r.m_section_length : 0) + r.body_length;
}

// Nose, M section, cylinder and tail surfaces (method §3, §17.2).
double body_wetted_area(const Rocket& r) {
  const double nose = nose_wetted_area(r.nose_shape, r.nose_exponent, r.nose_length,
                                       r.nose_diameter / 2);
  const double m = r.has_m_section ? kPi * r.m_section_diameter * r.m_section_length : 0;
  const double tail_length = has_tail(r) ? r.tail_length : 0;
  const double cylinder = kPi * r.body_diameter * (r.body_length - tail_length);
  const double tail =
      has_tail(r) ? frustum_area(tail_length, r.body_diameter, r.tail_diameter) : 0;
  return nose + m + cylinder + tail;
}

double joint_sin2(double exponent, double fineness) {
  const double angle = el::atan(exponent / (2 * fineness));
  const double s = el::sin(angle);
  return s * s;
}

NoseNode stoney_node(const StoneyCurve& curve, double fineness, double sin2) {
  NoseNode node;
  node.law = NoseLaw::kStoney;
  node.curve = scaled_nose_curve(curve, fineness, sin2);
  return node;
}

NoseNode law_node(NoseLaw law) {
  NoseNode node;
  node.law = law;
  return node;
}

// A power-series node n = j/4: flat face, x^1/4, x^1/2, x^3/4, cone.
NoseNode power_node(int quarter, double fineness) {
  if (quarter <= 0) return law_node(NoseLaw::kFlatFace);
  if (quarter >= 4) return law_node(NoseLaw::kCone);
  return stoney_node(stoney_power_curve(quarter), fineness,
                     joint_sin2(quarter / 4.0, fineness));
}

void prepare_nose(const Rocket& r, Prepared& p) {
  const double f = p.nose_fineness;
  switch (r.nose_shape) {
    case NoseShape::kCone: p.nose_low = law_node(NoseLaw::kCone); return;
    case NoseShape::kTangentOgive:
      p.nose_low = stoney_node(stoney_curve(r.nose_shape), f, 0);
      p.nose_low.law = NoseLaw::kOgive;
      return;
    case NoseShape::kPowerSeries: {
      const double n = r.nose_exponent < 0 ? 0 : (r.nose_exponent > 1 ? 1 : r.nose_exponent);
      int quarter = static_cast<int>(n * 4);
      if (quarter > 3) quarter = 3;
      p.nose_low = power_node(quarter, f);
      p.nose_high = power_node(quarter + 1, f);
      p.nose_blend = (n - quarter / 4.0) * 4;
      return;
    }
    default: p.nose_low = stoney_node(stoney_curve(r.nose_shape), f, 0); return;
  }
}

void prepare_steps(const Rocket& r, Prepared& p) {
  const double a_nose = disc(r.nose_diameter);
  const double a_body = disc(r.body_diameter);
  if (r.has_m_section) {
    const double a_m = disc(r.m_section_diameter);
    p.step_ratio[0] = (a_m - a_nose) / p.reference_area;
    p.step_ratio[1] = (a_body - a_m) / p.reference_area;
  } else {
    p.step_ratio[0] = (a_body - a_nose) / p.reference_area;
  }
}

void prepare_tail(const Rocket& r, Prepared& p) {
  if (!has_tail(r)) return;
  const double d_b = r.body_diameter;
  const double d_c = r.tail_diameter;
  p.tail_annulus_ratio = (d_c > d_b ? disc(d_c) - disc(d_b) : disc(d_b) - disc(d_c)) /
                         p.reference_area;
  const double fineness = r.tail_length / (d_c > d_b ? d_c - d_b : d_b - d_c);
  if (d_c < d_b) {
    p.boattail_factor = r.tail_length < kSharpTail ? 1 : boattail_factor(fineness);
  } else {
    p.flare = true;
    p.flare_sharp = r.tail_length < kSharpTail;
    p.flare_fineness = fineness;
  }
}

void prepare_base(const Rocket& r, Prepared& p) {
  const double d = base_diameter(r);
  double area = disc(d);
  if (r.excluded_base_diameter > 0) {
    area -= disc(r.excluded_base_diameter < d ? r.excluded_base_diameter : d);
  }
  p.base_ratio = area / p.reference_area;
}

// Edge laws and wave-drag factor K of each section (method §9, §17.1).
void prepare_fin_section(const Rocket& r, Prepared& p) {
  const double chord = p.fin_mean_chord;
  switch (r.fin_section) {
    case FinSection::kSquare:
      p.leading_edge = EdgeLaw::kStagnation;
      p.trailing_edge_factor = 1;
      break;
    case FinSection::kRounded:
      p.leading_edge = EdgeLaw::kRounded;
      p.trailing_edge_factor = 0.5;
      break;
    case FinSection::kAirfoil: p.leading_edge = EdgeLaw::kRounded; break;
    case FinSection::kDoubleWedge: p.fin_wave_k = 4; break;
    case FinSection::kSingleWedge: {
      const double e = r.fin_bevel > 0 && r.fin_bevel < chord ? r.fin_bevel : chord;
      p.trailing_edge_factor = 1;
      p.fin_wave_k = chord / e;
      break;
    }
    case FinSection::kBevelled: {
      const double e = r.fin_bevel > 0 && r.fin_bevel <= chord / 2 ? r.fin_bevel : chord / 2;
      p.fin_wave_k = 2 * chord / e;
      break;
    }
  }
}

void prepare_fins(const Rocket& r, Prepared& p) {
  const FinPlanform fin =
      fin_planform(r.fin_root_chord, r.fin_tip_chord, r.fin_span, r.fin_sweep_length);
  p.has_fins = r.fin_count > 0 && fin.area > 0 && fin.mean_chord > 0;
  if (!p.has_fins) return;
  p.fin_mean_chord = fin.mean_chord;
  p.fin_transition = transition_at(r.fin_transition_re);
  p.fin_rough_cf = rough_cf(r.roughness, fin.mean_chord);
  const double tau = r.fin_thickness / fin.mean_chord;
  p.fin_wetted_ratio = 2 * r.fin_count * fin.area / p.reference_area;
  p.fin_planform_ratio = r.fin_count * fin.area / p.reference_area;
  p.fin_edge_ratio = r.fin_count * r.fin_thickness * r.fin_span / p.reference_area;
  p.fin_form_factor = fin_form_factor(tau);
  p.fin_cos_sweep = el::cos(fin.sweep_angle);
  p.fin_normal_thickness = tau / p.fin_cos_sweep;
  prepare_fin_section(r, p);
}

void prepare_protuberances(const Rocket& r, Prepared& p) {
  if (r.has_lug) {
    const double inner = r.lug_outer_diameter - 2 * r.lug_wall_thickness;
    p.lug_factor = protuberance_factor(r.lug_outer_diameter, inner > 0 ? inner : 0,
                                       r.lug_length, p.reference_area);
  }
  if (r.has_estopim) {
    p.estopim_factor =
        protuberance_factor(r.estopim_diameter, 0, r.estopim_length, p.reference_area);
  }
}

double nose_node_value(const NoseNode& node, double fineness, double mach,
                       double stagnation) {
  switch (node.law) {
    case NoseLaw::kFlatFace: return stagnation;
    case NoseLaw::kCone: return cone_pressure(fineness, mach);
    case NoseLaw::kOgive: return ogive_pressure(node.curve, fineness, mach);
    case NoseLaw::kStoney: break;
  }
  return scaled_nose_value(node.curve, mach);
}

// The nose term on the reference area.
double nose_term(const Prepared& p, double mach, double stagnation) {
  double c = nose_node_value(p.nose_low, p.nose_fineness, mach, stagnation);
  if (p.nose_blend > 0) {
    const double high = nose_node_value(p.nose_high, p.nose_fineness, mach, stagnation);
    c = (1 - p.nose_blend) * c + p.nose_blend * high;
  }
  return c * p.nose_ratio;
}

void prepare_body_wave(const Rocket& r, Prepared& p) {
  const double d_ref = reference_diameter(r);
  const BodyWaveFit fit = body_wave_fit(r.nose_length / d_ref, p.total_length / d_ref,
                                        r.nose_length / p.total_length);
  p.wave_divergence_mach = fit.divergence_mach;
  p.wave_final_mach = fit.final_mach;
  p.wave_peak = fit.peak;
  const double m = fit.final_mach;
  p.wave_nose_at_final = nose_term(p, m, stagnation_drag(m));
}

// The correlation's excess over the nose term; above M_F it follows the nose
// term's decay (a join of this program's: the source holds it constant).
double body_wave_term(const Prepared& p, double mach, double nose) {
  if (mach <= p.wave_divergence_mach) return 0;
  BodyWaveFit fit;
  fit.divergence_mach = p.wave_divergence_mach;
  fit.final_mach = p.wave_final_mach;
  fit.peak = p.wave_peak;
  double whole = body_wave_rise(fit, mach);
  if (mach > p.wave_final_mach && p.wave_nose_at_final > 0) {
    whole = body_wave_rise(fit, p.wave_final_mach) * nose / p.wave_nose_at_final;
  }
  return max2(0, whole - nose);
}

double step_term(const Prepared& p, double stagnation, double base_pressure_c) {
  double sum = 0;
  for (const double ratio : p.step_ratio) {
    if (ratio > 0) sum += stagnation * ratio;
    if (ratio < 0) sum += base_pressure_c * -ratio;
  }
  return sum;
}

double tail_term(const Prepared& p, double mach, double stagnation, double base_pressure_c) {
  if (p.tail_annulus_ratio <= 0) return 0;
  if (!p.flare) return p.boattail_factor * base_pressure_c * p.tail_annulus_ratio;
  if (p.flare_sharp) return stagnation * p.tail_annulus_ratio;
  return cone_pressure(p.flare_fineness, mach) * p.tail_annulus_ratio;
}

double fin_edge_term(const Prepared& p, double mach, double stagnation,
                     double base_pressure_c) {
  double leading = 0;
  if (p.leading_edge == EdgeLaw::kStagnation) leading = stagnation;
  if (p.leading_edge == EdgeLaw::kRounded) leading = rounded_edge_drag(mach);
  const double cos2 = p.fin_cos_sweep * p.fin_cos_sweep;
  return (leading * cos2 + p.trailing_edge_factor * base_pressure_c) * p.fin_edge_ratio;
}

// Simple sweep: C_D,w = cos^3(sweep) C_dn(M cos, tau/cos) on the planform.
double fin_wave_term(const Prepared& p, double mach) {
  if (p.fin_wave_k <= 0) return 0;
  const double c = p.fin_cos_sweep;
  return c * c * c * section_wave_drag(mach * c, p.fin_normal_thickness, p.fin_wave_k) *
         p.fin_planform_ratio;
}

}  // namespace

Prepared prepare(const Rocket& rocket) {
  Prepared p;
  p.rocket = rocket;
  const Air air = air_state(rocket.air_temperature_k, rocket.air_pressure_pa);
  p.speed_of_sound = air.speed_of_sound;
  p.kinematic_viscosity = air.kinematic_viscosity;
  const double d_ref = reference_diameter(rocket);
  p.reference_area = disc(d_ref);
  p.total_length = total_length(rocket);
  p.body_transition = transition_at(rocket.body_transition_re);
  p.body_rough_cf = rough_cf(rocket.roughness, p.total_length);
  p.body_wetted_ratio = body_wetted_area(rocket) / p.reference_area;
  p.body_form_factor = body_form_factor(p.total_length / d_ref);
  p.nose_fineness = rocket.nose_length / rocket.nose_diameter;
  p.nose_ratio = disc(rocket.nose_diameter) / p.reference_area;
  prepare_nose(rocket, p);
  prepare_steps(rocket, p);
  prepare_tail(rocket, p);
  prepare_base(rocket, p);
  prepare_fins(rocket, p);
  prepare_protuberances(rocket, p);
  prepare_body_wave(rocket, p);
  return p;
}

Terms step(const Prepared& p, double mach) {
  const double speed_over_nu = mach * p.speed_of_sound / p.kinematic_viscosity;
  const double stagnation = stagnation_drag(mach);
  const double base_c = base_pressure(mach);
  Terms t;
  const double kc = compressibility_factor(mach);
  t.friction_body = skin_friction(speed_over_nu * p.total_length, p.body_transition, kc,
                                  p.body_rough_cf) *
                    p.body_form_factor * p.body_wetted_ratio;
  if (p.has_fins) {
    t.friction_fins = skin_friction(speed_over_nu * p.fin_mean_chord, p.fin_transition, kc,
                                    p.fin_rough_cf) *
                      p.fin_form_factor * p.fin_wetted_ratio;
    t.fin_edges = fin_edge_term(p, mach, stagnation, base_c);
    t.fin_wave = fin_wave_term(p, mach);
  }
  t.friction = t.friction_body + t.friction_fins;
  t.nose = nose_term(p, mach, stagnation);
  t.steps = step_term(p, stagnation, base_c);
  t.tail = tail_term(p, mach, stagnation, base_c);
  t.base = base_c * p.base_ratio;
  t.body_wave = body_wave_term(p, mach, t.nose);
  t.interference = 0;
  t.lug = p.lug_factor * stagnation;
  t.estopim = p.estopim_factor * stagnation;
  t.total = t.friction + t.nose + t.steps + t.tail + t.base + t.fin_edges + t.fin_wave +
            t.body_wave + t.interference + t.lug + t.estopim;
  return t;
}

const std::vector<TermColumn> kTermColumns = {
    {"cd_atrito_corpo", &Terms::friction_body},
    {"cd_atrito_aletas", &Terms::friction_fins},
    {"cd_atrito", &Terms::friction},
    {"cd_nariz", &Terms::nose},
    {"cd_degraus", &Terms::steps},
    {"cd_cauda", &Terms::tail},
    {"cd_base", &Terms::base},
    {"cd_bordos_aletas", &Terms::fin_edges},
    {"cd_onda_aletas", &Terms::fin_wave},
    {"cd_onda_corpo", &Terms::body_wave},
    {"cd_tubo_guia", &Terms::lug},
    {"cd_estopim", &Terms::estopim},
    {"cd_total", &Terms::total},
};

ReportTerms report_terms(const Terms& t) {
  ReportTerms report;
  report.friction = t.friction;
  report.base = t.base;
  report.protuberance = t.lug + t.estopim;
  report.pressure = t.nose + t.steps + t.tail + t.fin_edges + t.fin_wave + t.body_wave;
  report.interference = t.interference;
  return report;
}

namespace {

// x with two decimals, by integer arithmetic: the same text on every
// platform's C library.
std::string number(double x) {
  if (!(x >= 0 && x < 1e12)) return x < 0 ? "-" + number(-x) : "muito grande";
  const long long hundredths = std::llround(x * 100);
  const long long fraction = hundredths % 100;
  return std::to_string(hundredths / 100) + (fraction < 10 ? ".0" : ".") +
         std::to_string(fraction);
}

}  // namespace

std::vector<std::string> range_warnings(const Rocket& r, double max_mach) {
  std::vector<std::string> lines;
  const std::string head = "arrasto: aviso: modelo moderno: ";
  const double d_ref = reference_diameter(r);
  const double length = total_length(r);
  const double body_fineness = length / d_ref;
  const double nose_fineness = r.nose_length / r.nose_diameter;
  if (body_fineness < 5) {
    lines.push_back(head + "foguete curto (comprimento/diametro " + number(body_fineness) +
                    ", metodos para 5 ou mais)");
  }
  if (nose_fineness < 2 || nose_fineness > 6) {
    lines.push_back(head + "nariz com comprimento/diametro " + number(nose_fineness) +
                    " (dados de arrasto de onda para 2 a 6)");
  }
  if (body_fineness < 6 || body_fineness > 25 || r.nose_length / length < 0.1 ||
      r.nose_length / length > 0.6) {
    lines.push_back(head +
                    "onda transonica do corpo fora da faixa da correlacao "
                    "(comprimento/diametro 6 a 25, nariz 0.1 a 0.6 do comprimento)");
  }
  const FinPlanform fin =
      fin_planform(r.fin_root_chord, r.fin_tip_chord, r.fin_span, r.fin_sweep_length);
  if (r.fin_count > 0 && fin.mean_chord > 0 && r.fin_thickness / fin.mean_chord > 0.1) {
    lines.push_back(head + "aletas grossas (espessura/corda media " +
                    number(r.fin_thickness / fin.mean_chord) +
                    ", metodos para ate 0.10)");
  }
  if (max_mach > 5) {
    lines.push_back(head + "Mach maximo " + number(max_mach) + " acima de 5, o limite testado");
  }
  return lines;
}

}  // namespace arrasto::moderno
