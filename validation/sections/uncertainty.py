"""Section 6: how far to trust the curve, as a drag factor and its standard
deviation per Mach band, from the measured points of both models."""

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
""")
    report.add(table(["model", "Mach band", "points", "rockets", "mean diff %",
                      "standard deviation %"], rows))
