"""The air of each data point: sea level, the standard atmosphere at an
altitude, or the Arcas tunnel's static air per Mach number."""

from dataclasses import dataclass

from . import ValidationError
from .datasets import number, read_data


@dataclass(frozen=True)
class Air:
    temperature_c: float
    pressure_kpa: float

    def definitions(self):
        return {"temperatura": repr(self.temperature_c),
                "pressao": repr(self.pressure_kpa)}


SEA_LEVEL = Air(15.0, 101.325)


def standard_atmosphere(altitude_m):
    """Air of the standard atmosphere's lowest layer (to 11 km), rounded to
    0.01 degC and 1 Pa as a user would type it."""
    lapse = 0.0065                                  # K/m
    t0, p0 = 288.15, 101.325                        # K, kPa
    exponent = 9.80665 * 0.0289644 / (8.31446 * lapse)
    t = t0 - lapse * altitude_m
    return Air(round(t - 273.15, 2), round(p0 * (t / t0) ** exponent, 3))


def interpolate(x, points):
    """Linear interpolation in a list of (x, y) sorted by x."""
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        if x0 <= x <= x1:
            return y0 + (y1 - y0) * (x - x0) / (x1 - x0)
    raise ValidationError(f"{x} fora da tabela ({points[0][0]} a {points[-1][0]})")


def tunnel_air_table():
    """The Arcas tunnel's static air per Mach number; blanks filled by linear
    interpolation in Mach, rounded to 0.1 degC and 1 Pa."""
    rows = read_data("arcas_short_fins_on.csv")
    given = [(float(r["mach"]), number(r["temperature_c"]), number(r["pressure_kpa"]))
             for r in rows if r["temperature_c"].strip()]
    temps = [(m, t) for m, t, _ in given]
    press = [(m, p) for m, _, p in given]

    def air(mach):
        return Air(round(interpolate(mach, temps), 1), round(interpolate(mach, press), 3))
    return air
