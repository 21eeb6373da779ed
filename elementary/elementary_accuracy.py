#!/usr/bin/env python3
"""Measures, on a large random sample in the ranges the drag models use, how
often pow, log10, asin, atan, sin and cos give the correctly rounded result
(checked against mpmath), for the program's functions and for the C library,
and how often the two agree.

  python3 elementary/elementary_accuracy.py [--count N] [--runner CMD]... [--work DIR]

N arguments per function, 1000000 by default. The mpmath references take a
while to compute the first time (several minutes of one core for the
default); they are kept in DIR and reused by the next run with the same N.

Each runner is a command that runs elementary_sample (elementary/elementary_sample.cc)
and is given "eval ARGS_FILE"; the default builds it with g++. A second runner
such as "wine64 elementary_sample.exe" (mingw build) shows the other platform;
the program's results must then be the same bits on both.
"""
import argparse
import math
import os
import random
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from elementary_reference import REFERENCE, bits, from_bits  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))


def sample(count, seed=7):
    rng = random.Random(seed)
    cases = []
    per = count // 5
    for _ in range(per):
        cases.append(("pow", rng.uniform(300.0, 800.0), -1.26))
        cases.append(("pow", rng.uniform(1.0, 3.0), -0.58))
        cases.append(("pow", rng.uniform(0.5, 15.0), 2.64))
        cases.append(("pow", 1.0 - rng.random() ** 2, -0.417))  # 1 - mach^2
        cases.append(("pow", rng.uniform(0.01, 5.0), rng.uniform(2.0, 12.0)))
    for _ in range(count):
        cases.append(("log10", math.exp(rng.uniform(0.0, math.log(1e12))), 0.0))
    for i in range(count):
        if i % 2:
            x = rng.uniform(-1e3, 1e3)
        else:
            x = math.copysign(math.exp(rng.uniform(math.log(1e-6), math.log(1e3))),
                              rng.random() - 0.5)
        cases.append(("atan", x, 0.0))
    for i in range(count):
        if i % 4:
            x = rng.uniform(-1.0, 1.0)
        else:
            x = math.copysign(1.0 - math.exp(rng.uniform(math.log(2.0**-52), math.log(0.1))),
                              rng.random() - 0.5)
        cases.append(("asin", x, 0.0))
    for f in ("sin", "cos"):
        for _ in range(count):
            cases.append((f, rng.uniform(-math.pi, math.pi), 0.0))
    return cases


def references(cases, path):
    if os.path.exists(path):
        with open(path) as f:
            refs = [int(line, 16) for line in f]
        if len(refs) == len(cases):
            return refs
    refs = []
    for f, x, y in cases:
        r = REFERENCE[f](x, y) if f == "pow" else REFERENCE[f](x)
        refs.append(bits(r))
    with open(path, "w") as out:
        out.write("".join("%016x\n" % r for r in refs))
    return refs


def run(runner, args_path):
    out = subprocess.run(runner + " eval " + args_path, shell=True, check=True,
                         capture_output=True, text=True).stdout.split()
    ours = [int(v, 16) for v in out[0::2]]
    libc = [int(v, 16) for v in out[1::2]]
    return ours, libc


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--count", type=int, default=1000000)
    parser.add_argument("--runner", action="append")
    parser.add_argument("--work", default="/tmp/elementary_accuracy")
    a = parser.parse_args()
    os.makedirs(a.work, exist_ok=True)
    runners = a.runner
    if not runners:
        exe = os.path.join(a.work, "elementary_sample")
        subprocess.run(["g++", "-O2", "-std=c++20", "-ffp-contract=off", "-I", ROOT,
                        os.path.join(ROOT, "elementary", "elementary_sample.cc"),
                        os.path.join(ROOT, "elementary", "elementary.cc"), "-o", exe], check=True)
        runners = [exe]

    cases = sample(a.count)
    args_path = os.path.join(a.work, "args_%d.txt" % a.count)
    with open(args_path, "w") as f:
        f.write("".join("%s %016x %016x\n" % (fn, bits(x), bits(y)) for fn, x, y in cases))
    refs = references(cases, os.path.join(a.work, "refs_%d.txt" % a.count))

    results = [run(r, args_path) for r in runners]
    functions = ["pow", "log10", "asin", "atan", "sin", "cos"]
    for runner, (ours, libc) in zip(runners, results):
        print("runner:", runner)
        print("%-6s %8s %12s %12s %12s" % ("", "args", "ours CR %", "libc CR %", "ours==libc %"))
        for fn in functions:
            idx = [i for i, c in enumerate(cases) if c[0] == fn]
            n = len(idx)
            ours_ok = sum(ours[i] == refs[i] for i in idx)
            libc_ok = sum(libc[i] == refs[i] for i in idx)
            same = sum(ours[i] == libc[i] for i in idx)
            print("%-6s %8d %12.4f %12.4f %12.4f" % (fn, n, 100.0 * ours_ok / n,
                                                    100.0 * libc_ok / n, 100.0 * same / n))
            misses = [i for i in idx if ours[i] != refs[i]][:5]
            for i in misses:
                f, x, y = cases[i]
                print("   miss: %s(%r, %r): got %s expected %s" % (
                    f, x, y, from_bits(ours[i]).hex(), from_bits(refs[i]).hex()))
    if len(results) > 1:
        base = results[0][0]
        for runner, (ours, _) in zip(runners[1:], results[1:]):
            diff = sum(o != b for o, b in zip(ours, base))
            print("program's results differing between %s and %s: %d of %d" % (
                runners[0], runner, diff, len(base)))
        base_libc = results[0][1]
        for runner, (_, libc) in zip(runners[1:], results[1:]):
            for fn in functions:
                idx = [i for i, c in enumerate(cases) if c[0] == fn]
                diff = sum(libc[i] != base_libc[i] for i in idx)
                print("C library %s: %s vs %s differ on %.4f %%" % (
                    fn, runners[0], runner, 100.0 * diff / len(idx)))


if __name__ == "__main__":
    main()
