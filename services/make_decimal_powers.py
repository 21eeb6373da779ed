#!/usr/bin/env python3
"""Writes services/decimal_powers.inc: 10^q for q in [-330, 345] as a 64-bit
significand cut toward zero and a binary exponent, 10^q ~ significand * 2^exponent,
the significand in [2^63, 2^64). Exact integer arithmetic; no digit typed by hand.

Run from the top of the source tree:  python3 services/make_decimal_powers.py
"""
import os

FIRST, LAST = -330, 345


def power(q):
    """(significand, exponent) of 10^q, the significand cut toward zero."""
    if q >= 0:
        n = 10 ** q
        shift = n.bit_length() - 64
        significand = n >> shift if shift >= 0 else n << -shift
        return significand, shift
    d = 10 ** -q
    s = d.bit_length() + 63  # 2^s / d lies in (2^63, 2^64)
    return (1 << s) // d, -s


def main():
    root = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    lines = [
        "// Written by services/make_decimal_powers.py; do not edit.",
        "// 10^q ~ significand * 2^exponent for q in [kDecimalPowerFirst, kDecimalPowerLast],",
        "// the significand in [2^63, 2^64), cut toward zero (exact for 0 <= q <= 27).",
        "constexpr int kDecimalPowerFirst = %d;" % FIRST,
        "constexpr int kDecimalPowerLast = %d;" % LAST,
        "constexpr DecimalPower kDecimalPowers[] = {",
    ]
    for q in range(FIRST, LAST + 1):
        significand, exponent = power(q)
        assert (1 << 63) <= significand < (1 << 64)
        lines.append("    {0x%016xu, %d},  // 1e%d" % (significand, exponent, q))
    lines.append("};")
    with open(os.path.join(root, "services", "decimal_powers.inc"), "w") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
