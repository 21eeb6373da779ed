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

namespace {

// A turbulent layer never has less wall friction than a laminar one at the
// same Reynolds and Mach numbers. The Prandtl-Schlichting fit (made for Re
// from about 1e5) falls below Blasius under Re 1.2e4, and with Raymer's
// factor, which the laminar plate does not take, under about Re 1e6 at
// Mach 6; there the layer is taken at the laminar value. With this floor the
// mixed rule's friction never rises with the transition's Reynolds number:
// where the turbulent value is the larger, its local friction d(Re Cf)/dRe,
// at least (1 - 2.58/ln Re) of it, is at least the laminar one's (half of
// its Cf) from Re 174 up, below the floor of 1e3.
double turbulent_not_below_laminar(double compressible_turbulent_cf, double laminar) {
  return max2(compressible_turbulent_cf, laminar);
}

}  // namespace

// Prandtl's mixed-flow rule (Schlichting ch. XXI): the turbulent plate less
// the turbulent drag of the laminar stretch, plus its laminar drag.
double mixed_cf(double reynolds, const Transition& transition, double kc) {
  const double re = reynolds > kReynoldsFloor ? reynolds : kReynoldsFloor;
  const double turbulent = turbulent_not_below_laminar(kc * turbulent_cf(re), laminar_cf(re));
  if (transition.reynolds <= kReynoldsFloor) return turbulent;
  if (re <= transition.reynolds) return laminar_cf(re);
  const double laminar_stretch =
      turbulent_not_below_laminar(kc * transition.turbulent_cf, transition.laminar_cf) -
      transition.laminar_cf;
  return turbulent - (transition.reynolds / re) * laminar_stretch;
}

// Hoerner 5-3 via Niskanen 2013 "Skin friction coefficients".
double rough_cf(double roughness, double length) {
  if (roughness <= 0 || length <= 0) return 0;
  return 0.032 * el::pow(roughness / length, 0.2);
}

// The rough wall's own compressibility (Hoerner 5-3, as Niskanen 2013 gives
// it): 1 - 0.1 M^2 below Mach 1, 1/(1 + 0.18 M^2) above. The two fits step by
// 6 % at Mach 1; the friction of a wall cannot jump there, so our own join
// carries value and slope of each branch across M 0.9-1.1, the band centred
// on Mach 1 where neither fit's data lie.
namespace {
constexpr double kRoughJoinFrom = 0.9;
constexpr double kRoughJoinTo = 1.1;

double rough_subsonic(double mach) { return 1 - 0.1 * mach * mach; }
double rough_subsonic_slope(double mach) { return -0.2 * mach; }
double rough_supersonic(double mach) { return 1 / (1 + 0.18 * mach * mach); }
double rough_supersonic_slope(double mach) {
  const double d = 1 + 0.18 * mach * mach;
  return -0.36 * mach / (d * d);
}
}  // namespace

double rough_compressibility_factor(double mach) {
  if (mach <= kRoughJoinFrom) return rough_subsonic(mach);
  if (mach >= kRoughJoinTo) return rough_supersonic(mach);
  const double h = kRoughJoinTo - kRoughJoinFrom;
  return cubic_hermite((mach - kRoughJoinFrom) / h, h, rough_subsonic(kRoughJoinFrom),
                       rough_subsonic_slope(kRoughJoinFrom), rough_supersonic(kRoughJoinTo),
                       rough_supersonic_slope(kRoughJoinTo));
}

// Niskanen 2013: the roughness-limited value when it is the larger, each
// with its own compressibility factor.
double skin_friction(double reynolds, const Transition& transition, double kc,
                     double rough_cf) {
  const double smooth = mixed_cf(reynolds, transition, kc);
  return rough_cf > smooth ? rough_cf : smooth;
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
