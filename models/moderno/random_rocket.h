// Random valid rockets for the property test and the fuzz target: every
// part and every nose and fin section, sizes over the range a case may give.
#ifndef ARRASTO_MODELS_MODERNO_RANDOM_ROCKET_H_
#define ARRASTO_MODELS_MODERNO_RANDOM_ROCKET_H_

#include <cstdint>

#include "models/moderno/modern_model.h"

namespace arrasto::moderno {

// Draws numbers in [0, 1) from a seed or from fuzzer bytes.
class UnitSource {
 public:
  virtual ~UnitSource() = default;
  virtual double next() = 0;
};

// A small deterministic generator (splitmix64), the same on every platform.
class SplitMix : public UnitSource {
 public:
  explicit SplitMix(std::uint64_t seed) : state_(seed) {}
  double next() override {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) * 0x1.0p-53;
  }

 private:
  std::uint64_t state_;
};

inline double between(UnitSource& u, double lo, double hi) {
  return lo + (hi - lo) * u.next();
}

inline Rocket random_rocket(UnitSource& u) {
  Rocket r;
  r.air_temperature_k = between(u, 180, 330);
  r.air_pressure_pa = between(u, 5e3, 110e3);
  r.body_transition_re = u.next() < 0.1 ? 0 : between(u, 1e4, 1e7);
  r.fin_transition_re = u.next() < 0.1 ? 0 : between(u, 1e4, 1e7);
  const double d = between(u, 0.005, 0.5);
  r.body_diameter = d;
  r.nose_shape = static_cast<NoseShape>(1 + static_cast<int>(u.next() * 7));
  r.nose_exponent = u.next() < 0.2 ? static_cast<int>(u.next() * 5) / 4.0 : u.next();
  r.nose_diameter = d * between(u, 0.5, 1.1);
  r.nose_length = r.nose_diameter * between(u, 0.3, 8);
  r.body_length = d * between(u, 2, 30);
  if (u.next() < 0.5) {
    r.tail_length = r.body_length * between(u, 0, 0.5) * (u.next() < 0.05 ? 0 : 1);
    r.tail_diameter = d * between(u, 0.2, 1.4);
  } else {
    r.tail_diameter = d;
  }
  if (u.next() < 0.3) {
    r.has_m_section = true;
    r.m_section_length = d * between(u, 0.1, 4);
    r.m_section_diameter = d * between(u, 0.5, 1.4);
  }
  if (u.next() < 0.9) {
    r.fin_count = between(u, 1, 8);
    r.fin_section = static_cast<FinSection>(static_cast<int>(u.next() * 6));
    r.fin_root_chord = d * between(u, 0.3, 3);
    r.fin_tip_chord = r.fin_root_chord * between(u, 0, 1);
    r.fin_span = d * between(u, 0.1, 2);
    r.fin_sweep_length = r.fin_span * between(u, 0, 2);
    r.fin_thickness = r.fin_root_chord * between(u, 0.005, 0.15);
    r.fin_bevel = u.next() < 0.5 ? 0 : r.fin_root_chord * u.next();
  }
  if (u.next() < 0.3) r.excluded_base_diameter = d * between(u, 0, 1.2);
  if (u.next() < 0.3) {
    r.has_lug = true;
    r.lug_outer_diameter = d * between(u, 0.02, 0.3);
    r.lug_wall_thickness = r.lug_outer_diameter * between(u, 0, 0.5);
    r.lug_length = d * between(u, 0, 3);
  }
  if (u.next() < 0.3) {
    r.has_estopim = true;
    r.estopim_diameter = d * between(u, 0.01, 0.2);
    r.estopim_length = d * between(u, 0, 1);
  }
  r.roughness = u.next() < 0.5 ? 0 : between(u, 0, 300e-6);
  return r;
}

}  // namespace arrasto::moderno

#endif  // ARRASTO_MODELS_MODERNO_RANDOM_ROCKET_H_
