// Skin friction of flat plates and the form factors of bodies and sections.
#include "models/elementary.h"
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

// Prandtl's mixed-flow rule (Schlichting ch. XXI).
double mixed_cf(double reynolds, double transition_re, double mach) {
  const double re = reynolds > kReynoldsFloor ? reynolds : kReynoldsFloor;
  const double kc = compressibility_factor(mach);
  if (transition_re <= kReynoldsFloor) return kc * turbulent_cf(re);
  if (re <= transition_re) return laminar_cf(re);
  const double laminar_stretch =
      kc * turbulent_cf(transition_re) - laminar_cf(transition_re);
  return kc * turbulent_cf(re) - (transition_re / re) * laminar_stretch;
}

// Hoerner 5-3 via Niskanen 2013 "Skin friction coefficients"; Raymer's
// turbulent compressibility factor replaces Niskanen's two branches, which
// step by 6 % at Mach 1.
double rough_cf(double roughness, double length, double mach) {
  return 0.032 * el::pow(roughness / length, 0.2) * compressibility_factor(mach);
}

// Niskanen 2013: the roughness-limited value when it is the larger.
double skin_friction(double reynolds, double transition_re, double mach,
                     double roughness, double length) {
  const double smooth = mixed_cf(reynolds, transition_re, mach);
  if (roughness <= 0 || length <= 0) return smooth;
  const double rough = rough_cf(roughness, length, mach);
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
