"""Correctly rounded reference values of pow, log10, asin, atan, sin and cos,
computed with mpmath at 400 bits and rounded to the nearest double (ties to
even, subnormals included). Shared by make_elementary_oracle.py and
elementary_accuracy.py.
"""
import math
import struct
from fractions import Fraction

from mpmath import mp, mpf

PRECISION = 400
mp.prec = PRECISION


def bits(x):
    return struct.unpack("<Q", struct.pack("<d", x))[0]


def from_bits(b):
    return struct.unpack("<d", struct.pack("<Q", b))[0]


def round_to_double(v):
    """The double nearest to the mpmath value v, ties to even."""
    if v == 0:
        return 0.0
    if abs(v) < mpf(2) ** -1022:
        n = v * mpf(2) ** 1074
        f = mp.floor(n)
        rest = n - f
        if rest > 0.5 or (rest == 0.5 and int(f) % 2 == 1):
            f += 1
        return math.ldexp(int(f), -1074)
    with mp.workprec(53):
        r = +v
    if abs(r) >= mpf(2) ** 1024:
        return math.copysign(math.inf, float(mp.sign(v)))
    return float(r)


def _midpoint_near(v):
    """The 54-bit number next to v if v is within the working error of it
    and it is not a double (a midpoint between two doubles), else None."""
    with mp.workprec(54):
        m = +v
    if m == 0 or abs(v - m) > abs(v) * mpf(2) ** (-PRECISION + 40):
        return None
    with mp.workprec(53):
        if +m == m:
            return None
    return m


def _pow_exact_midpoint(x, y, m):
    """True when x^y equals the mpmath value m exactly (x > 0)."""
    fy = Fraction(y)
    if fy <= 0 or fy.denominator > 64 or fy.numerator > 64 * 64:
        return False
    man, exp = mp.frexp(m)  # m = man * 2^exp, 0.5 <= man < 1
    fm = Fraction(int(man * mpf(2) ** 60)) * Fraction(2) ** (int(exp) - 60)
    fx = Fraction(x)
    return fm ** fy.denominator == fx ** fy.numerator


def pow_reference(x, y):
    """Finite x > 0 and finite y (the special cases are tabulated apart)."""
    v = mpf(x) ** mpf(y)
    m = _midpoint_near(v)
    if m is not None and _pow_exact_midpoint(x, y, m):
        return round_to_double(m)  # an exact tie: round to even
    return round_to_double(v)


def log10_reference(x):
    return round_to_double(mp.log10(mpf(x)))


def asin_reference(x):
    return round_to_double(mp.asin(mpf(x)))


def atan_reference(x):
    return round_to_double(mp.atan(mpf(x)))


def sin_reference(x):
    return round_to_double(mp.sin(mpf(x)))


def cos_reference(x):
    return round_to_double(mp.cos(mpf(x)))


REFERENCE = {
    "pow": pow_reference,
    "log10": log10_reference,
    "asin": asin_reference,
    "atan": atan_reference,
    "sin": sin_reference,
    "cos": cos_reference,
}
