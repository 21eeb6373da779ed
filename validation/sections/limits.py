"""The closing section: the known limits of the classic model."""

from ..comparisons import band_ranges


def limits(report):
    """The section for users: where the numbers hold and what the model
    leaves out, with numbers taken from the comparisons above."""
    f = report.facts
    naca = f["naca_first"]
    low, middle, high = band_ranges(report.measured("classico"))
    return f"""
## Known limits of the classic model

What the comparisons above mean for anyone using the classic model's
numbers (the default; section 5 and [modern-model.md](modern-model.md) give
the modern model's).

**Where the numbers hold.** Below Mach 1.2, as a rough guide only: against
the measurements the mean difference is {low} below Mach 0.8 and
{middle} from Mach 0.8 to 1.2 (where the curve crosses the data, which
helps the mean). Above Mach 1.2 it is {high}: do not use the numbers
there. The closest agreement is for the small NACA model, whose fins are
thin and short, below Mach 0.8.

**Below Mach 0.8** arrasto's drag is too high for every rocket here, and one
term causes most of it: the fins' pressure drag with profile 0, which takes
the leading edge as a blunt face and the trailing edge as a full base. On the
Arcas it is {f['arcas_fin_pressure']} at Mach 0.6, where the tunnel measured
a forebody drag of {f['arcas_forebody']} in all (arrasto: {f['arcas_model_forebody']}); on the Aerobee
it is {f['aerobee_fin_pressure']} at Mach 0.5, against {f['aerobee_on']} for the whole rocket
with the motor on. For thin fins with a sharp or bevelled leading edge,
profile 1 comes much closer below Mach 0.8 (the Arcas forebody, Aerobee and
MIL-HDBK-762 tables). A small, slender model with thin fins, the NACA one,
comes close with either profile.

**From Mach 0.8 to 1.2** the program has no transonic drag rise: its curve
climbs smoothly while measured drag jumps near Mach 1, so it is too high at
Mach 0.8 and too low around Mach 1 (Arcas forebody, Arcas without fins).

**Above Mach 1.2** measured drag falls as the Mach number grows; arrasto's
rises: by Mach 2 it is more than twice the measured value, and the gap
keeps growing. Three terms grow without bound:

- the base drag: the base suction grows with the square of the Mach number.
  From about Mach 1.7 it is more than a perfect vacuum behind the base could
  give (on the MIL-HDBK-762 rocket, {f['mil_base_20']} at Mach 2, where a vacuum gives
  0.357). The handbook's base term falls from {f['mil_base_11'][0]} at Mach 1.1 to {f['mil_base_32'][0]} at
  Mach 3.2; arrasto's rises from {f['mil_base_11'][1]} to {f['mil_base_32'][1]};
- the fins' pressure drag with profile 0: its blunt-face coefficient grows
  with the fourth power of the Mach number and passes the stagnation
  pressure, the most a face can feel, at about Mach 1.65 (on the Arcas,
  {f['arcas_fin_pressure_463']} at Mach 4.63, where the whole rocket measured {f['arcas_463']});
- the friction, the other way: it carries a factor 1 − 0.09 × Mach², which
  turns it negative above Mach 3.33 (the Arcas body friction is
  {f['arcas_friction_396']} at Mach 3.96).

**What the model leaves out or gets wrong**, part by part:

- *Noses other than the cone have no wave drag.* An ogive, ellipsoid or
  paraboloid nose gets no pressure drag at any Mach number; the handbook
  gives the MIL-HDBK-762 ogive {f['mil_nose']} at Mach 1.2.
- *The conical nose's pressure formula above Mach 1* grows as a power of the
  Mach number, a higher power the slenderer the cone: a cone as long as the
  Arcas nose gets {f['cone_12']} at Mach 1.2 and {f['cone_15']} at Mach 1.5. Do not use
  nose shape 3 above Mach 1.
- *Diameter steps are taken the wrong way round.* A nose narrower than the
  body leaves a shoulder facing the flow; the program gives it the base
  suction coefficient (0.12 at low speed) where a face into the flow should
  get the blunt-face one (about 0.9). A nose wider than the body leaves a
  step down, which feels base suction; the program gives it the blunt-face
  coefficient. For the M section the right choice depends on whether it sits
  in front of the body or behind it, which the case file does not say: the
  program takes a wider M section as a face into the flow and a narrower one
  as a step down.
- *The M section's wetted area* is taken as diameter × length, without the
  factor π: its friction is about a third of what it should be.
- *The fins' laminar friction* is taken at the transition Reynolds number and
  counted over the whole fin, whatever share of the chord is laminar. The
  lower the fin transition Reynolds number, the higher the fin friction: on
  the Arcas at Mach 0.6, {' at 5e5, '.join(f['arcas_fin_friction'][:2])} at 1.25e5 and
  {f['arcas_fin_friction'][2]} at 1e4. Do not lower it below the usual 5e5 to describe a
  rough or tripped fin.
- *The laminar area can exceed the body's wetted area.* At the lowest Mach
  numbers of a sweep, or with a high transition Reynolds number, the
  transition point lies behind the end of the body; the laminar area still
  grows with it, and so does the laminar friction, past what a fully laminar
  body would have.
- *The body's turbulent floor.* When the whole body is laminar (small
  models, low speeds, high transition Reynolds numbers) its turbulent part
  is zero and the program puts 0.0148 in its place, several times what a
  turbulent layer would give. With the NACA model's reported transition at
  1.6e6, the total at Mach {naca[0]} is {naca[7]} against {naca[2]} measured
  ({naca[3]} with the usual 5e5); even with 5e5 it jumps from {f['naca_035']} at
  Mach 0.35 to {f['naca_03']} at Mach 0.3.
- *Fin profile 1* holds below Mach 1 only: its fin pressure rises steeply
  from about Mach 0.8, is infinite at Mach 1 and not a number above.
- *Shapes the case file cannot describe* (boattails, tabulated noses, fin
  position, sharp leading edges) must be approximated, as in the sections
  above; a boattail's base is best given through the excluded base area.
"""
