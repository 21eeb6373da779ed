"""The README's section "How accurate is it?", written from the report."""

from . import ValidationError
from .comparisons import band_ranges
from .prose import fill

README_HEADING = "## How accurate is it?\n"


def readme_section(report):
    """The body of the README's section "How accurate is it?"."""
    low, middle, high = band_ranges(report.measured("classico"))
    return fill(f"""
arrasto's drag curves have been compared with the published drag of four
rockets: the Arcas wind-tunnel model, a NACA free-flight model, the Aerobee
150A and the sample rocket of MIL-HDBK-762. The mean difference from each
set of measurements (compared as docs/validation.md's summary says: the
Arcas forebody through Mach 1.2, the NACA model at its natural transition) is {low} below Mach 0.8, {middle} from Mach 0.8
to 1.2, and {high} above Mach 1.2 with the classic model (the default). Below
Mach 0.8 it gives too much drag,
mostly through the fins' pressure term of fin profile 0 (a blunt leading
edge); for thin fins profile 1 comes closer there. Above Mach 1.2 its base
and fin terms grow without bound: do not use those numbers.
[docs/validation.md](docs/validation.md) has the tables, the plots, the case
files and the known limits of the model; `python3 scripts/validate.py`
regenerates it. The modern model (`--modelo moderno`, with the optional
keys that describe fin sections, boattails and nose shapes) differs from
the measurements by {report.facts['modern_mean']} % on average over every
measured dataset and Mach band, {report.facts['modern_point_mean']} % on average over every
measured point (largest band {report.facts['modern_largest']} %,
{report.facts['modern_largest_cell']}):
[docs/modern-model.md](docs/modern-model.md).
""") + "\n\n" + drag_factor_paragraph(report.facts["drag_factor"])


def drag_factor_paragraph(spreads):
    """How to use the modern model's drag factor, with its figures."""
    (_, _, low, _, _), (_, _, middle, _, _), (_, _, high, _, _) = spreads
    return fill(f"""
How far to trust the modern model's curve, for dispersion simulations
(RocketPy's `StochasticRocket`, OpenRocket's simulations): the standard
deviation of its differences from the measured points is {low:.1f} % below
Mach 0.8, {middle:.1f} % from Mach 0.8 to 1.2 and {high:.1f} % above Mach 1.2
(section 6 of docs/validation.md). Its report `N.txt` states it for the
case's Mach range in its last line, "fator de arrasto: desvio padrao X %",
the largest of the bands the sweep reaches. Use a drag factor of 1 with that
standard deviation. It is the model's error on a handful of rockets (the
Arcas tunnel model, a NACA free-flight model, the Aerobee 150A), not a
guarantee for yours.
""")


def readme_with_section(readme, body):
    """The README text with the body of its accuracy section replaced."""
    start = readme.find(README_HEADING)
    if start < 0:
        raise ValidationError(f"README.md sem a secao {README_HEADING.strip()!r}")
    start += len(README_HEADING)
    end = readme.find("\n## ", start)
    end = len(readme) if end < 0 else end + 1
    return readme[:start] + "\n" + body.strip("\n") + "\n\n" + readme[end:]
