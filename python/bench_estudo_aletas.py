#!/usr/bin/env python3
"""Times the fin-span study of examples/estudo_aletas.py: 1,000 cases.

One study is 1,000 calls of compute() on the example rocket (16 Mach steps),
each with another fin span, and the CD at Mach 0.8 taken from each curve
(serially with each drag model):
what a design loop in Python pays per case, module and numpy included. The
same 1,000 cases are also run on a pool of threads, which compute() lets run
at once since it releases the GIL; and eight long sweeps (20,000 steps), where
the computation itself is the time, serially and on two threads.

    PYTHONPATH=build/release/python /usr/bin/python3 python/bench_estudo_aletas.py

Prints the median and the best of REPEATS runs of each (wall time).
"""
import importlib.util
import os
import pathlib
import statistics
import time
from concurrent.futures import ThreadPoolExecutor

import numpy as np

import arrasto

ROOT = pathlib.Path(__file__).resolve().parent.parent
REPEATS = int(os.environ.get("BENCH_REPEATS", "7"))
CASES = 1000
LONG_STEPS = 20000


def load_example():
    spec = importlib.util.spec_from_file_location("estudo_aletas", ROOT / "examples" / "estudo_aletas.py")
    example = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(example)
    return example


def timed(study):
    times = []
    for _ in range(REPEATS):
        start = time.perf_counter()
        study()
        times.append(time.perf_counter() - start)
    return statistics.median(times), min(times)


def main():
    example = load_example()
    case = arrasto.read_case(example.EXAMPLE)
    spans = np.linspace(20.0, 120.0, CASES)

    def serial(model="classico"):
        return example.fin_span_study(case, spans, model=model)

    def on_threads(pool, workers):
        def chunk(part):
            return example.fin_span_study(case, part)
        return np.concatenate(list(pool.map(chunk, np.array_split(spans, workers))))

    reference = serial()
    print(f"arrasto {arrasto.__version__}, {CASES} cases of {case.mach_steps} steps, "
          f"{REPEATS} runs, {os.cpu_count()} CPUs")
    median, best = timed(serial)
    print(f"serial loop:       median {median * 1000:7.1f} ms  best {best * 1000:7.1f} ms  "
          f"({median / CASES * 1e6:.1f} us per case)")
    median, best = timed(lambda: serial("moderno"))
    print(f"serial, moderno:   median {median * 1000:7.1f} ms  best {best * 1000:7.1f} ms  "
          f"({median / CASES * 1e6:.1f} us per case)")
    for workers in (2, 4):
        with ThreadPoolExecutor(max_workers=workers) as pool:
            assert np.array_equal(on_threads(pool, workers), reference)
            median, best = timed(lambda: on_threads(pool, workers))
        print(f"{workers} threads:         median {median * 1000:7.1f} ms  best {best * 1000:7.1f} ms")

    # Long sweeps, where compute() itself is the time: what threads gain.
    long_case = arrasto.read_case(example.EXAMPLE)
    long_case.mach_steps = LONG_STEPS
    long_cases = [long_case] * 8
    median, best = timed(lambda: [arrasto.compute(c) for c in long_cases])
    print(f"8 cases of {LONG_STEPS} steps, serial:    median {median * 1000:7.1f} ms  best {best * 1000:7.1f} ms")
    with ThreadPoolExecutor(max_workers=2) as pool:
        median, best = timed(lambda: list(pool.map(arrasto.compute, long_cases)))
    print(f"8 cases of {LONG_STEPS} steps, 2 threads: median {median * 1000:7.1f} ms  best {best * 1000:7.1f} ms")


if __name__ == "__main__":
    main()
