// Helper for elementary/elementary_accuracy.py, built by hand (no CMake):
//
//   g++ -O2 -std=c++20 -ffp-contract=off -I. elementary/elementary_sample.cc
//       elementary/elementary.cc -o elementary_sample
//
// "elementary_sample eval FILE": FILE holds lines "function xbits ybits" (hex);
// prints for each "ours_bits libc_bits".
// "elementary_sample time": a rough time per call of each function, ours and
// the C library's, over arguments in the ranges the drag models use.
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "elementary/elementary.h"

namespace {

double from_bits(std::uint64_t b) {
  double x;
  std::memcpy(&x, &b, sizeof x);
  return x;
}

std::uint64_t to_bits(double x) {
  std::uint64_t b;
  std::memcpy(&b, &x, sizeof b);
  return b;
}

double ours(const std::string& f, double x, double y) {
  namespace e = arrasto::elementary;
  if (f == "pow") return e::pow(x, y);
  if (f == "log10") return e::log10(x);
  if (f == "asin") return e::asin(x);
  if (f == "atan") return e::atan(x);
  if (f == "sin") return e::sin(x);
  return e::cos(x);
}

double libc(const std::string& f, double x, double y) {
  if (f == "pow") return std::pow(x, y);
  if (f == "log10") return std::log10(x);
  if (f == "asin") return std::asin(x);
  if (f == "atan") return std::atan(x);
  if (f == "sin") return std::sin(x);
  return std::cos(x);
}

int evaluate_file(const char* path) {
  FILE* in = std::fopen(path, "r");
  if (!in) return 1;
  char name[16];
  unsigned long long xb, yb;
  while (std::fscanf(in, "%15s %llx %llx", name, &xb, &yb) == 3) {
    std::string f = name;
    double x = from_bits(xb), y = from_bits(yb);
    std::printf("%016llx %016llx\n", static_cast<unsigned long long>(to_bits(ours(f, x, y))),
                static_cast<unsigned long long>(to_bits(libc(f, x, y))));
  }
  std::fclose(in);
  return 0;
}

template <typename F>
double nanoseconds_per_call(const std::vector<double>& xs, const std::vector<double>& ys, F f) {
  volatile double sink = 0;
  double best = 1e30;
  for (int repeat = 0; repeat < 5; ++repeat) {
    auto start = std::chrono::steady_clock::now();
    double sum = 0;
    for (std::size_t i = 0; i < xs.size(); ++i) sum += f(xs[i], ys[i]);
    auto end = std::chrono::steady_clock::now();
    sink = sink + sum;
    double ns = std::chrono::duration<double, std::nano>(end - start).count() / xs.size();
    if (ns < best) best = ns;
  }
  return best;
}

int time_functions() {
  namespace e = arrasto::elementary;
  std::mt19937_64 rng(12345);
  const std::size_t n = 200000;
  auto fill = [&](double lo, double hi) {
    std::uniform_real_distribution<double> d(lo, hi);
    std::vector<double> v(n);
    for (double& x : v) x = d(rng);
    return v;
  };
  std::vector<double> pow_x = fill(0.5, 15.0), pow_y = fill(-1.3, 12.0);
  std::vector<double> log_x = fill(1.0, 1e9), unit = fill(-1.0, 1.0);
  std::vector<double> wide = fill(-1e3, 1e3), angle = fill(-3.14159, 3.14159);
  std::vector<double> none(n, 0.0);
  struct Row {
    const char* name;
    double ours;
    double libc;
  };
  Row rows[] = {
      {"pow", nanoseconds_per_call(pow_x, pow_y, [](double x, double y) { return e::pow(x, y); }),
       nanoseconds_per_call(pow_x, pow_y, [](double x, double y) { return std::pow(x, y); })},
      {"log10", nanoseconds_per_call(log_x, none, [](double x, double) { return e::log10(x); }),
       nanoseconds_per_call(log_x, none, [](double x, double) { return std::log10(x); })},
      {"asin", nanoseconds_per_call(unit, none, [](double x, double) { return e::asin(x); }),
       nanoseconds_per_call(unit, none, [](double x, double) { return std::asin(x); })},
      {"atan", nanoseconds_per_call(wide, none, [](double x, double) { return e::atan(x); }),
       nanoseconds_per_call(wide, none, [](double x, double) { return std::atan(x); })},
      {"sin", nanoseconds_per_call(angle, none, [](double x, double) { return e::sin(x); }),
       nanoseconds_per_call(angle, none, [](double x, double) { return std::sin(x); })},
      {"cos", nanoseconds_per_call(angle, none, [](double x, double) { return e::cos(x); }),
       nanoseconds_per_call(angle, none, [](double x, double) { return std::cos(x); })},
  };
  std::printf("%-6s %10s %10s %7s\n", "", "ours ns", "libc ns", "ratio");
  for (const Row& r : rows) {
    std::printf("%-6s %10.1f %10.1f %7.2f\n", r.name, r.ours, r.libc, r.ours / r.libc);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "eval") == 0) return evaluate_file(argv[2]);
  if (argc == 2 && std::strcmp(argv[1], "time") == 0) return time_functions();
  std::fprintf(stderr, "usage: elementary_sample eval FILE | time\n");
  return 2;
}
