"""Section 6: how far to trust the curve, as a drag factor and its standard
deviation per Mach band, from the measured points of both models."""

from .. import ValidationError
from ..cells import ROCKETS, spread
from ..comparisons import BANDS
from ..tables import table

MODEL_NAMES = (("classico", "classic"), ("moderno", "moderno"))


def band_spreads(cells):
    """Per Mach band: (band name, mean, standard deviation, points, rockets)."""
    return [(name, *spread(cells, inside)) for name, inside in BANDS]


def uncertainty_section(report):
    rows = []
    for model, label in MODEL_NAMES:
        for name, mean, sd, points, rockets in band_spreads(report.measured(model)):
            rows.append([label, name, str(points), str(rockets),
                         "-" if mean is None else f"{mean:+.1f}",
                         "-" if sd is None else f"{sd:.1f}"])
    report.facts.update(drag_factor=band_spreads(report.measured("moderno")))
    rockets = len(set(ROCKETS.values()))
    report.add(f"""
## 6. How far to trust the curve: the drag factor

Teams that fly dispersions (RocketPy's `StochasticRocket`, OpenRocket's
simulations) multiply the drag curve by a factor drawn about 1 with a
standard deviation. This table gives that standard deviation from the
comparisons above: per model and per Mach band, the mean and the sample
standard deviation of the per-point differences (diff %) from the
measurements, compared the strict way of the summary, over every measured
point of the band; the estimates (the handbook calculation and the peer
tool) and the NACA model's alternative transition are left out.

It is the model's error on a handful of rockets ({rockets} rockets: the Arcas tunnel
model in three configurations, the NACA free-flight model and the Aerobee
150A), not a guarantee for any other rocket: a rocket unlike these, a rough
or damaged surface, or a case file that describes the rocket loosely can be
further off. The mean is the model's bias on these rockets; a factor of 1
leaves it in, and a band whose mean is far from zero beside its standard
deviation says the curve is off there in one direction.

The modern model's report (`N.txt`) ends with the standard deviation, as
"fator de arrasto: desvio padrao X %", for the Mach range of the case's
sweep: the sweep runs from Mach 0 to the case's largest Mach number, and
where it reaches more than one band the line gives the largest standard
deviation of the bands it reaches, so that no part of the curve is claimed
better than its worst band. The program takes the figures from
`sweep/drag_uncertainty.inc`, which `python3 scripts/validate.py` writes
from this table and its `--check` compares.
""")
    report.add(table(["model", "Mach band", "points", "rockets", "mean diff %",
                      "standard deviation %"], rows))


def uncertainty_inc(report):
    """The text of sweep/drag_uncertainty.inc: the modern model's standard
    deviations per band, as the table shows them, for its report line."""
    spreads = report.facts["drag_factor"]
    if any(sd is None for _, _, sd, _, _ in spreads):
        raise ValidationError("uma faixa de Mach sem pontos medidos bastantes para o desvio padrao")
    values = ", ".join(f"{sd:.1f}" for _, _, sd, _, _ in spreads)
    return f"""// Written by scripts/validate.py from the drag factor table of
// docs/validation.md; do not edit.
// The modern model: standard deviation of its per-point differences from
// measured drag, per cent, Mach below 0.8, 0.8 to 1.2, above 1.2.
{{{values}}}
"""
