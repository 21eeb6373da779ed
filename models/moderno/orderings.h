// Physical orderings of the modern model: for the same rocket in every other
// respect, a change that can only add drag never gives less, and a change of
// scale that keeps the Reynolds and Mach numbers gives the same Cd. The
// model's property test and the fuzz target check the same relations.
#ifndef ARRASTO_MODELS_MODERNO_ORDERINGS_H_
#define ARRASTO_MODELS_MODERNO_ORDERINGS_H_

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "models/moderno/modern_model.h"

namespace arrasto::moderno {

// Mach 0.05 to 6 by 0.05, and the transonic band 0.9 to 1.3 by 0.01 where
// the wave terms rise and fall within a tenth of a Mach number.
inline std::vector<double> ordering_machs() {
  std::vector<double> machs;
  for (int i = 1; i <= 120; ++i) machs.push_back(i * 0.05);
  for (int i = 90; i <= 130; ++i) {
    if (i % 5 != 0) machs.push_back(i * 0.01);
  }
  return machs;
}

// An ordering's rounding allowance, relative to the value it must not fall below.
inline constexpr double kOrderingTolerance = 1e-12;
// Scaling changes every intermediate number, so its rounding is larger.
inline constexpr double kScalingTolerance = 1e-9;

// Two rockets the same in every other respect: `greater` has the change
// that cannot lower `value` (from from_mach up).
struct OrderedPair {
  Rocket lesser;
  Rocket greater;
  std::string change;  // what differs, for the message
};

struct Ordering {
  const char* name;
  std::vector<OrderedPair> (*pairs)(const Rocket&);  // empty: does not apply
  double Terms::*value;
  double from_mach;
};

struct OrderingFailure {
  std::string relation;
  std::string change;
  double mach = 0;
  double lesser = 0;   // the value that should not be the larger
  double greater = 0;
};

namespace ordering_detail {

inline bool has_fins(const Rocket& r) {
  return r.fin_count > 0 && r.fin_root_chord + r.fin_tip_chord > 0 && r.fin_span > 0;
}

inline OrderedPair pair(const Rocket& lesser, const Rocket& greater, std::string change) {
  return OrderedPair{lesser, greater, std::move(change)};
}

inline std::string number(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", x);
  return text;
}

inline Rocket with_section(Rocket r, FinSection section) {
  r.fin_section = section;
  return r;
}

// Square edges face the flow with a blunt leading edge and a blunt base at
// the trailing edge: every other section of the same planform, thickness
// and bevel takes some of that away.
inline std::vector<OrderedPair> square_edge_pairs(const Rocket& r) {
  std::vector<OrderedPair> pairs;
  if (!has_fins(r)) return pairs;
  const Rocket square = with_section(r, FinSection::kSquare);
  for (const FinSection s : {FinSection::kRounded, FinSection::kAirfoil,
                             FinSection::kDoubleWedge, FinSection::kSingleWedge,
                             FinSection::kBevelled}) {
    pairs.push_back(pair(with_section(r, s), square,
                         "section " + std::to_string(static_cast<int>(s)) + " -> 0"));
  }
  return pairs;
}

// A longer bevel is a finer wedge: less wave drag from Mach 1 up. The bevel
// 0 is the section's longest (the whole chord, or half of it at each edge).
inline std::vector<OrderedPair> longer_bevel_pairs(const Rocket& r) {
  std::vector<OrderedPair> pairs;
  if (!has_fins(r)) return pairs;
  const double bevel = r.fin_bevel > 0 ? r.fin_bevel : 0.2 * r.fin_root_chord;
  for (const FinSection s : {FinSection::kSingleWedge, FinSection::kBevelled}) {
    Rocket shorter = with_section(r, s);
    shorter.fin_bevel = bevel;
    Rocket longer = shorter;
    longer.fin_bevel = 1.5 * bevel;
    Rocket longest = shorter;
    longest.fin_bevel = 0;
    const std::string section = "section " + std::to_string(static_cast<int>(s)) + ", bevel ";
    pairs.push_back(pair(longer, shorter, section + "x1.5"));
    pairs.push_back(pair(longest, shorter, section + "0 (the longest)"));
  }
  return pairs;
}

inline std::vector<OrderedPair> rougher_pairs(const Rocket& r) {
  Rocket rougher = r;
  rougher.roughness = 2 * r.roughness + 20e-6;
  return {pair(r, rougher, "roughness x2 + 20 um")};
}

inline std::vector<OrderedPair> thicker_fin_pairs(const Rocket& r) {
  if (!has_fins(r)) return {};
  Rocket thicker = r;
  thicker.fin_thickness = 1.25 * r.fin_thickness;
  return {pair(r, thicker, "thickness x1.25")};
}

inline std::vector<OrderedPair> more_fin_pairs(const Rocket& r) {
  if (!has_fins(r)) return {};
  Rocket more = r;
  more.fin_count = r.fin_count + 1;
  return {pair(r, more, "one fin more")};
}

// A lug or an estopim of the rocket's own sizes, or of a typical one.
inline std::vector<OrderedPair> protuberance_pairs(const Rocket& r) {
  Rocket bare = r;
  bare.has_lug = false;
  bare.has_estopim = false;
  Rocket lug = bare;
  lug.has_lug = true;
  if (!r.has_lug) {
    lug.lug_outer_diameter = 0.1 * r.body_diameter;
    lug.lug_wall_thickness = 0.01 * r.body_diameter;
    lug.lug_length = r.body_diameter;
  }
  Rocket estopim = bare;
  estopim.has_estopim = true;
  if (!r.has_estopim) {
    estopim.estopim_diameter = 0.05 * r.body_diameter;
    estopim.estopim_length = 0.2 * r.body_diameter;
  }
  return {pair(bare, lug, "lug"), pair(bare, estopim, "estopim")};
}

// A later transition keeps more of the run laminar: never more friction.
inline std::vector<OrderedPair> later_transition_pairs(const Rocket& r) {
  Rocket body = r;
  body.body_transition_re = 1.5 * r.body_transition_re + 1e4;
  Rocket fins = r;
  fins.fin_transition_re = 1.5 * r.fin_transition_re + 1e4;
  return {pair(body, r, "body transition Re x1.5 + 1e4"),
          pair(fins, r, "fin transition Re x1.5 + 1e4")};
}

// a falls below b by more than rounding.
inline bool below(double a, double b, double tolerance) {
  return a < b - tolerance * std::fabs(b);
}

}  // namespace ordering_detail

inline const std::vector<Ordering>& orderings() {
  namespace d = ordering_detail;
  static const std::vector<Ordering> all = {
      {"square edges give at least any other section", d::square_edge_pairs, &Terms::total, 0},
      {"a longer bevel adds no drag from Mach 1", d::longer_bevel_pairs,
       &Terms::total, 1},
      {"more roughness gives no less drag", d::rougher_pairs, &Terms::total, 0},
      {"thicker fins give no less drag", d::thicker_fin_pairs, &Terms::total, 0},
      {"more fins give no less drag", d::more_fin_pairs, &Terms::total, 0},
      {"a lug or an estopim gives no less drag", d::protuberance_pairs, &Terms::total, 0},
      {"a later transition gives no more friction", d::later_transition_pairs,
       &Terms::friction, 0},
  };
  return all;
}

// The first Mach of `machs` where the relation fails for rocket r.
inline std::optional<OrderingFailure> check_ordering(const Ordering& o, const Rocket& r,
                                                     const std::vector<double>& machs) {
  for (const OrderedPair& p : o.pairs(r)) {
    const Prepared lesser = prepare(p.lesser);
    const Prepared greater = prepare(p.greater);
    for (const double mach : machs) {
      if (mach < o.from_mach) continue;
      const double low = step(lesser, mach).*o.value;
      const double high = step(greater, mach).*o.value;
      if (ordering_detail::below(high, low, kOrderingTolerance)) {
        return OrderingFailure{o.name, p.change, mach, low, high};
      }
    }
  }
  return std::nullopt;
}

// Every length (the roughness height too) times k and the pressure over k:
// the same Reynolds and Mach numbers, so the same Cd.
inline Rocket scaled(Rocket r, double k) {
  for (double* length :
       {&r.nose_length, &r.nose_diameter, &r.body_length, &r.body_diameter, &r.tail_length,
        &r.tail_diameter, &r.m_section_length, &r.m_section_diameter, &r.fin_thickness,
        &r.fin_root_chord, &r.fin_tip_chord, &r.fin_span, &r.fin_sweep_length, &r.fin_bevel,
        &r.excluded_base_diameter, &r.lug_outer_diameter, &r.lug_wall_thickness,
        &r.lug_length, &r.estopim_diameter, &r.estopim_length, &r.roughness}) {
    *length *= k;
  }
  r.air_pressure_pa /= k;
  return r;
}

inline std::optional<OrderingFailure> check_scaling(const Rocket& r, double k,
                                                    const std::vector<double>& machs) {
  const Prepared original = prepare(r);
  const Prepared scaled_up = prepare(scaled(r, k));
  for (const double mach : machs) {
    const double a = step(original, mach).total;
    const double b = step(scaled_up, mach).total;
    if (std::fabs(a - b) > kScalingTolerance * std::fmax(std::fabs(a), std::fabs(b))) {
      return OrderingFailure{"lengths x k and pressure / k give the same Cd",
                             "k = " + ordering_detail::number(k), mach, a, b};
    }
  }
  return std::nullopt;
}

// The rocket's key numbers (metres, pascal, kelvin), for a failure message.
inline std::string describe(const Rocket& r) {
  const auto n = ordering_detail::number;
  const auto code = [](auto value) { return std::to_string(static_cast<int>(value)); };
  return "body d " + n(r.body_diameter) + " L " + n(r.body_length) + "; nose " +
         code(r.nose_shape) + " n " + n(r.nose_exponent) + " L " + n(r.nose_length) + " d " +
         n(r.nose_diameter) + "; tail L " + n(r.tail_length) + " d " + n(r.tail_diameter) +
         "; M section " + code(r.has_m_section) + " L " + n(r.m_section_length) + " d " +
         n(r.m_section_diameter) + "; fins " + n(r.fin_count) + " section " +
         code(r.fin_section) + " t " + n(r.fin_thickness) + " root " + n(r.fin_root_chord) +
         " tip " + n(r.fin_tip_chord) + " span " + n(r.fin_span) + " sweep " +
         n(r.fin_sweep_length) + " bevel " + n(r.fin_bevel) + "; excluded base " +
         n(r.excluded_base_diameter) + "; lug " + code(r.has_lug) + " d " +
         n(r.lug_outer_diameter) + " wall " + n(r.lug_wall_thickness) + " L " +
         n(r.lug_length) + "; estopim " + code(r.has_estopim) + " d " +
         n(r.estopim_diameter) + " L " + n(r.estopim_length) + "; transition Re " +
         n(r.body_transition_re) + " / " + n(r.fin_transition_re) + "; roughness " +
         n(r.roughness) + "; air " + n(r.air_pressure_pa) + " Pa " +
         n(r.air_temperature_k) + " K";
}

inline std::string describe(const OrderingFailure& f) {
  const auto n = ordering_detail::number;
  return f.relation + " (" + f.change + "): at Mach " + n(f.mach) + ", " + n(f.lesser) +
         " becomes " + n(f.greater);
}

}  // namespace arrasto::moderno

#endif  // ARRASTO_MODELS_MODERNO_ORDERINGS_H_
