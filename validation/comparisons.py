"""Differences from a reference and their means per Mach band."""

import math
from dataclasses import dataclass

from .tables import shown

# Mach bands of the summary: below 0.8, 0.8 to 1.2 (both included), above 1.2.
BANDS = (("below 0.8", lambda m: m < 0.8),
         ("0.8 to 1.2", lambda m: 0.8 <= m <= 1.2),
         ("above 1.2", lambda m: m > 1.2))


def difference(model, reference):
    """Per cent difference of the model from the reference."""
    if model is None or reference is None or not math.isfinite(model):
        return None
    return 100.0 * (model - reference) / reference


def band_mean(points, inside):
    """Mean absolute difference of the points in a band, or None."""
    values = [abs(d) for m, d in points if inside(m) and d is not None]
    return sum(values) / len(values) if values else None


def band_texts(points):
    """The band means as the tables show them, "-" for a band without points."""
    return ["-" if (mean := band_mean(points, inside)) is None else f"{mean:.0f}"
            for _, inside in BANDS]


@dataclass
class Comparison:
    """One line of the summary: a reference against both models' values."""
    dataset: str
    kind: str
    points: list  # (mach, per cent difference or None), the classic model
    modern: list = None  # the same for the modern model

    def band_mean(self, inside):
        return band_mean(self.points, inside)

    def band_means(self):
        return band_texts(self.points)


def band_ranges(cells):
    """Per Mach band, the smallest and largest mean absolute difference over
    the measured cells {dataset: [(mach, diff %)]}."""
    ranges = []
    for _, inside in BANDS:
        means = [mean for points in cells.values()
                 if (mean := band_mean(points, inside)) is not None]
        ranges.append(f"{min(means):.0f} to {max(means):.0f} %")
    return ranges


def worst_points(points, count=3):
    """The `count` largest differences, as "Mach: diff %" text."""
    ranked = sorted((p for p in points if p[1] is not None), key=lambda p: -abs(p[1]))
    return ", ".join(f"{shown(m)}: {d:+.0f}" for m, d in ranked[:count])


def largest_cell(cells, largest):
    """Where the largest measured cell is: "dataset, Mach band"."""
    for name, points in cells.items():
        for band_name, inside in BANDS:
            if band_mean(points, inside) == largest:
                return f"{name}, Mach {band_name}"
    return ""
