// Fuzz target for the modern drag model: the input's bytes choose a valid
// rocket (every part, nose and fin section, over the sizes a case may give).
// Over Mach 0.01 to 6 every term must be finite and not negative, and the
// total must have no jump: wherever it changes by more than 0.5 % between
// neighbouring steps, the interval is halved towards the larger change 40
// times, and a change that stays above 0.1 % over the last 1e-14 of a Mach
// number is a jump. The model's physical orderings (orderings.h) must hold
// too, on their own Mach grid: each against the rocket with one change, and
// the rocket scaled by a factor the input also chooses.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "models/moderno/modern_model.h"
#include "models/moderno/orderings.h"
#include "models/moderno/random_rocket.h"

namespace {

using arrasto::moderno::Prepared;
using arrasto::moderno::Terms;

// Two bytes a number; zeros once the input is used up.
class ByteSource : public arrasto::moderno::UnitSource {
 public:
  ByteSource(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  double next() override {
    unsigned value = 0;
    for (int i = 0; i < 2; ++i) value = value << 8 | (at_ < size_ ? data_[at_++] : 0);
    return value / 65536.0;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

[[noreturn]] void fail(const char* what, double mach, double value) {
  std::fprintf(stderr, "moderno fuzz: %s at Mach %.17g (%.17g)\n", what, mach, value);
  std::abort();
}

double checked_total(const Prepared& p, double mach) {
  const Terms t = arrasto::moderno::step(p, mach);
  for (const auto& c : arrasto::moderno::kTermColumns) {
    const double v = t.*c.value;
    if (!std::isfinite(v) || v < 0) fail("term not finite or negative", mach, v);
  }
  return t.total;
}

double change(double a, double b) { return std::fabs(b - a) / (a > b ? a : b); }

void look_for_jump(const Prepared& p, double lo, double hi) {
  double total_lo = checked_total(p, lo);
  double total_hi = checked_total(p, hi);
  for (int i = 0; i < 40; ++i) {
    const double mid = 0.5 * (lo + hi);
    const double total_mid = checked_total(p, mid);
    if (change(total_lo, total_mid) >= change(total_mid, total_hi)) {
      hi = mid;
      total_hi = total_mid;
    } else {
      lo = mid;
      total_lo = total_mid;
    }
  }
  if (change(total_lo, total_hi) > 1e-3) fail("jump in the total", lo, total_hi - total_lo);
}

[[noreturn]] void fail_relation(const arrasto::moderno::OrderingFailure& failure,
                                const arrasto::moderno::Rocket& rocket) {
  std::fprintf(stderr, "moderno fuzz: relation failed: %s\n  rocket: %s\n",
               describe(failure).c_str(), describe(rocket).c_str());
  std::abort();
}

// Every ordering, and the same Cd at scale k.
void check_relations(const arrasto::moderno::Rocket& rocket, double k) {
  using namespace arrasto::moderno;
  static const std::vector<double> machs = ordering_machs();
  for (const Ordering& ordering : orderings()) {
    if (const auto failure = check_ordering(ordering, rocket, machs)) fail_relation(*failure, rocket);
  }
  if (const auto failure = check_scaling(rocket, k, machs)) fail_relation(*failure, rocket);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ByteSource source(data, size);
  const arrasto::moderno::Rocket rocket = arrasto::moderno::random_rocket(source);
  const Prepared p = arrasto::moderno::prepare(rocket);
  constexpr double kStep = 0.001;
  double previous = checked_total(p, 0.01);
  for (int i = 11; i <= 6000; ++i) {
    const double mach = i * kStep;
    const double total = checked_total(p, mach);
    if (change(previous, total) > 0.005) look_for_jump(p, mach - kStep, mach);
    previous = total;
  }
  // A scale from 1/100 to 100, after the rocket's numbers.
  check_relations(rocket, std::pow(10.0, -2 + 4 * source.next()));
  return 0;
}
