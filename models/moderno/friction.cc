// Skin friction of flat plates and the form factors of bodies and sections.
#include "elementary/elementary.h"
#include "models/moderno/components.h"

namespace arrasto::moderno {

namespace el = arrasto::elementary;

namespace {
constexpr double kReynoldsFloor = 1e3;
}  // namespace

// Blasius laminar plate.
double laminar_cf(double reynolds) { return 1.328 / el::sqrt(reynolds); }

// Prandtl-Schlichting turbulent plate (Schlichting ch. XXI).
double turbulent_cf(double reynolds) {
  return 0.455 / el::pow(el::log10(reynolds), 2.58);
}

// Raymer, Aircraft Design, 12.5, eq. 12.27.
double compressibility_factor(double mach) {
  return el::pow(1 + 0.144 * mach * mach, -0.65);
}

Transition transition_at(double transition_re) {
  Transition t;
  t.reynolds = transition_re;
  if (transition_re > kReynoldsFloor) {
    t.turbulent_cf = turbulent_cf(transition_re);
    t.laminar_cf = laminar_cf(transition_re);
  }
  return t;
}

// Prandtl's mixed-flow rule (Schlichting ch. XXI): the turbulent plate less
// the turbulent drag of the laminar stretch, plus its laminar drag.
double mixed_cf(double reynolds, const Transition& transition, double kc) {
  const double re = reynolds > kReynoldsFloor ? reynolds : kReynoldsFloor;
  if (transition.reynolds <= kReynoldsFloor) return kc * turbulent_cf(re);
  if (re <= transition.reynolds) return laminar_cf(re);
  const double laminar_stretch = kc * transition.turbulent_cf - transition.laminar_cf;
  return kc * turbulent_cf(re) - (transition.reynolds / re) * laminar_stretch;
}

// Hoerner 5-3 via Niskanen 2013 "Skin friction coefficients".
double rough_cf(double roughness, double length) {
  if (roughness <= 0 || length <= 0) return 0;
  return 0.032 * el::pow(roughness / length, 0.2);
}

// Niskanen 2013: the roughness-limited value when it is the larger. Raymer's
// turbulent factor kc stands for Niskanen's two compressibility branches,
// which step by 6 % at Mach 1.
double skin_friction(double reynolds, const Transition& transition, double kc,
                     double rough_cf_at_rest) {
  const double smooth = mixed_cf(reynolds, transition, kc);
  const double rough = rough_cf_at_rest * kc;
  return rough > smooth ? rough : smooth;
}

// Hoerner, Fluid-Dynamic Drag, ch. VI (streamline bodies).
double body_form_factor(double fineness) {
  return 1 + 1.5 / (fineness * el::sqrt(fineness)) + 7 / (fineness * fineness * fineness);
}

// Hoerner, Fluid-Dynamic Drag, ch. VI (sections).
double fin_form_factor(double thickness_ratio) {
  const double t2 = thickness_ratio * thickness_ratio;
  return 1 + 2 * thickness_ratio + 60 * t2 * t2;
}

}  // namespace arrasto::moderno
