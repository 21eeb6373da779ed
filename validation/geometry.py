"""Shapes that the case files can only approximate: the wetted areas the
Arcas geometry table quotes."""

import math


def surface_area(profile):
    """Lateral area of a body of revolution through (x, r) points: a sum of
    cone frusta."""
    return sum(math.pi * (r0 + r1) * math.hypot(x1 - x0, r1 - r0)
               for (x0, r0), (x1, r1) in zip(profile, profile[1:]))


# The Arcas nose's ordinates (x, r) in mm, as the source tabulates them.
ARCAS_NOSE = [(0, 0), (60.3, 10.5), (85.7, 14.1), (111.1, 17.5), (136.5, 20.4),
              (161.9, 23.1), (187.3, 25.1), (212.7, 27.0), (238.1, 28.6)]


def tangent_ogive(length, radius, pieces=2000):
    """(x, r) points of a tangent ogive of this length and base radius."""
    rho = (length * length + radius * radius) / (2 * radius)
    return [(x, math.sqrt(rho * rho - (length - x) ** 2) - (rho - radius))
            for x in (length * i / pieces for i in range(pieces + 1))]
