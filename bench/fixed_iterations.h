// A fixed iteration count on request, for instruction counts under callgrind:
// with ARRASTO_BENCH_ITERATIONS=N in the environment every benchmark that
// applies this runs exactly N iterations (and so the instructions of one
// iteration are the total divided by N); without it the library chooses.
#ifndef ARRASTO_BENCH_FIXED_ITERATIONS_H_
#define ARRASTO_BENCH_FIXED_ITERATIONS_H_

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace arrasto::bench {

inline void iterations_from_environment(benchmark::internal::Benchmark* benchmark) {
  if (const char* count = std::getenv("ARRASTO_BENCH_ITERATIONS")) {
    benchmark->Iterations(std::atoll(count));
  }
}

}  // namespace arrasto::bench

#endif  // ARRASTO_BENCH_FIXED_ITERATIONS_H_
