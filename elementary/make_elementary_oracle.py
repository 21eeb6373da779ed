#!/usr/bin/env python3
"""Writes elementary/elementary_oracle.inc: correctly rounded values of pow,
log10, asin, atan, sin and cos from mpmath, over the ranges the drag models
use and their hard corners. Arguments and results are given as the bits of
the doubles, so nothing depends on reading decimals.

Run from anywhere:  python3 elementary/make_elementary_oracle.py
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from elementary_reference import REFERENCE, bits, from_bits  # noqa: E402

rng = random.Random(20261215)


def uniform(lo, hi, n):
    return [rng.uniform(lo, hi) for _ in range(n)]


def log_uniform(lo, hi, n):
    return [math.exp(rng.uniform(math.log(lo), math.log(hi))) for _ in range(n)]


def neighbours(x, count):
    """x and the `count` doubles on either side of it."""
    out = [x]
    up = down = x
    for _ in range(count):
        up = math.nextafter(up, math.inf)
        down = math.nextafter(down, -math.inf)
        out += [up, down]
    return out


def signed(values):
    return [v if rng.random() < 0.5 else -v for v in values]


cases = []  # (function, x, y)


def add(function, xs, y=0.0):
    for x in xs:
        cases.append((function, x, y))


# --- pow: the models' ranges -------------------------------------------------
add("pow", uniform(300.0, 800.0, 200), -1.26)
add("pow", uniform(1.0, 3.0, 200), -0.58)
add("pow", uniform(0.5, 15.0, 200), 2.64)
add("pow", uniform(1e-6, 1.0, 150) + log_uniform(1e-12, 1.0, 50), -0.417)
for _ in range(300):
    cases.append(("pow", rng.uniform(0.01, 5.0), rng.uniform(2.0, 12.0)))
# bases next to 1, where x^y is next to 1 too
for y in (-1.26, -0.58, 2.64, -0.417, 7.4452, 0.5, 3.0, 1e5, -1e8):
    add("pow", neighbours(1.0, 6) + [1.0 + 2.0**-30, 1.0 - 2.0**-30, 1.0 + 1e-9], y)
# exact results: powers of two, powers of ten, squares and cubes
for x, y in [(2.0, 10.0), (2.0, -10.0), (10.0, -3.0), (10.0, 3.0), (9.0, 0.5),
             (4.0, 1.5), (4.0, -1.5), (8.0, 1.0 / 3.0), (0.25, 0.5), (2.0, 0.5),
             (1024.0, 0.1), (2.0, 1023.0), (2.0, -1022.0), (2.0, -1074.0), (2.0, -1075.0),
             (0.5, 1074.0), (3.0, 33.0), (5.0, 22.0), (7.0, 18.0), (1.5, 2.64)]:
    cases.append(("pow", x, y))
for k in range(0, 23):
    cases.append(("pow", 10.0, float(k)))
    cases.append(("pow", 10.0, float(-k)))
# exact midpoints between two doubles: rounded to even
t = 2.0**18 - 1
for x, y in [(2.0**27 - 1, 2.0), (2.0**27 - 3, 2.0), (t, 3.0), (t * t, 1.5), (t - 2, 3.0),
             ((t - 2) ** 2, 1.5), (2.0**13 - 1, 4.0), (2.0**11 - 1, 5.0),
             ((2.0**11 - 1) ** 2, 2.5), (3.0**2 * 2.0**-600, 1.5)]:
    cases.append(("pow", x, y))
# negative bases with integer exponents, overflow and underflow
for x, y in [(-3.0, 3.0), (-2.5, 4.0), (-0.7, -5.0), (-1.5, 2.0), (-10.0, -3.0),
             (10.0, 308.25), (10.0, 309.0), (10.0, -310.5), (10.0, -324.0), (10.0, -323.5),
             (1e-300, 1.01), (1e300, 1.02), (0.999, 7e5), (1.001, 7e5)]:
    cases.append(("pow", x, y))

# --- log10 -------------------------------------------------------------------
add("log10", log_uniform(1.0, 1e12, 400) + uniform(1.0, 1e6, 100) + uniform(1.0, 4.0, 100))
add("log10", [10.0**k for k in range(0, 23)])
for k in (1, 2, 3, 6, 12):
    add("log10", neighbours(10.0**k, 2)[1:])
add("log10", neighbours(1.0, 8)[1:] + [1.0 + 2.0**-30, 1.0 - 2.0**-30])
add("log10", [5e-324, 1e-310, 2.2250738585072014e-308, 1e-100, 0.5, 0.1, 2.0, 1e100,
              1.7976931348623157e308, math.sqrt(2.0), math.sqrt(0.5)])

# --- atan --------------------------------------------------------------------
add("atan", uniform(-1e3, 1e3, 300) + uniform(-1.0, 1.0, 200))
add("atan", signed(log_uniform(1e-10, 1e3, 300)))
add("atan", signed([2.0**-27, math.nextafter(2.0**-27, 0), 2.0**-26, 1e-8, 1e-20, 5e-324]))
add("atan", signed([1e4, 1e8, 1e10, 2.0**60, math.nextafter(2.0**60, 0), 1e20, 1e300,
                    1.7976931348623157e308]))
add("atan", neighbours(1.0, 3) + neighbours(-1.0, 3) + neighbours(1.0 / 128, 2))

# --- asin --------------------------------------------------------------------
add("asin", uniform(-1.0, 1.0, 400))
add("asin", signed(log_uniform(1e-10, 1e-1, 150)))
add("asin", signed([1.0 - d for d in log_uniform(2.0**-53, 1e-2, 150)]))
add("asin", signed([2.0**-26, math.nextafter(2.0**-26, 0), 1e-8, 1e-20, 5e-324]))
add("asin", neighbours(1.0, 0)[:1] + [math.nextafter(1.0, 0), -math.nextafter(1.0, 0),
                                      math.sqrt(0.5), -math.sqrt(0.5), 0.5, -0.5])

# --- sin and cos ---------------------------------------------------------------
for function in ("sin", "cos"):
    add(function, uniform(-math.pi, math.pi, 400))
    add(function, signed(log_uniform(1e-9, 1.0, 80)))
    for k in range(-4, 5):
        add(function, neighbours(k * math.pi / 2, 2))
    add(function, signed([2.0**-26, math.nextafter(2.0**-26, 0), 2.0**-27, 1e-20, 5e-324]))
    add(function, [math.pi / 4, math.nextafter(math.pi / 4, 1), 10.0, 100.0, 1e3, 1e5,
                   1e6, 2.0**20, 1e7, 1e15, 1e22, 1e100, 1e300, 1.7976931348623157e308,
                   -1e22, 6381956970095103.0 * 2.0**797])
    # doubles next to large multiples of pi/2: small remainders after a long reduction
    from mpmath import mp as _mp, mpf as _mpf
    with _mp.workprec(200):
        for k in (2**21 + 1, 2**24 - 3, 2**30 + 3, 2**40 + 5, 2**47 + 9, 2**50 + 7):
            add(function, [float(_mpf(k) * _mp.pi / 2), -float(_mpf(k) * _mp.pi / 2)])


# --- arguments whose result lies next to a midpoint -----------------------------
# Random arguments in the models' ranges whose exact result is within 2^-12
# of an ulp from the midpoint between two doubles: the quick evaluation cannot
# decide their rounding, so these exercise the double-double evaluation.
from mpmath import mp, mpf  # noqa: E402


def distance_from_midpoint(function, x, y):
    """|fraction of an ulp - 1/2| of the exact result, in ulps."""
    with mp.workprec(200):
        if function == "pow":
            v = mpf(x) ** mpf(y)
        else:
            v = {"log10": mp.log10, "asin": mp.asin, "atan": mp.atan,
                 "sin": mp.sin, "cos": mp.cos}[function](mpf(x))
        if v == 0:
            return 1.0
        e = int(mp.floor(mp.log(abs(v), 2)))
        ulp = mpf(2) ** (e - 52)
        fraction = abs(v) / ulp - mp.floor(abs(v) / ulp)
        return float(abs(fraction - 0.5))


near_generators = {
    "pow": lambda: (rng.uniform(0.5, 15.0), rng.choice([-1.26, -0.58, 2.64, -0.417, 7.4452])),
    "log10": lambda: (math.exp(rng.uniform(0.0, math.log(1e12))), 0.0),
    "asin": lambda: (rng.uniform(-1.0, 1.0), 0.0),
    "atan": lambda: (rng.uniform(-1e3, 1e3) if rng.random() < 0.5 else rng.uniform(-1.0, 1.0), 0.0),
    "sin": lambda: (rng.uniform(-math.pi, math.pi), 0.0),
    "cos": lambda: (rng.uniform(-math.pi, math.pi), 0.0),
}
for function, generate in near_generators.items():
    found = 0
    while found < 20:
        x, y = generate()
        if distance_from_midpoint(function, x, y) < 2.0**-12:
            cases.append((function, x, y))
            found += 1


def main():
    lines = ["// Generated by elementary/make_elementary_oracle.py: correctly rounded",
             "// results from mpmath at 400 bits. Do not edit: change the script",
             "// and run it again.",
             "// {function, bits of x, bits of y (pow only), bits of the result}"]
    names = {"pow": "kPow", "log10": "kLog10", "asin": "kAsin", "atan": "kAtan",
             "sin": "kSin", "cos": "kCos"}
    for function, x, y in cases:
        if function == "pow":
            r = REFERENCE["pow"](x, y)
        else:
            r = REFERENCE[function](x)
        lines.append("{OracleFunction::%s, 0x%016xu, 0x%016xu, 0x%016xu}," %
                     (names[function], bits(x), bits(y), bits(r)))
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "elementary_oracle.inc")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
    print("wrote %d cases to %s" % (len(cases), os.path.normpath(path)))


if __name__ == "__main__":
    main()
